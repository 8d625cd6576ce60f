/*
 * Builds a test's data folder and starts its engine lazily on the first StartEngine or Load. The
 * preference store is a process-wide instance, so it is reset on both sides of each test.
 */
#include "tests/support/engine_fixture.hpp"

#include <filesystem>
#include <fstream>

#include "engine/data/data_source.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine_types.hpp"

namespace testing_support {

EngineTest::EngineTest() {
  engine::RegisterEngineTypes();
  engine::detail::PreferenceStore::Instance().Reset();
}

EngineTest::~EngineTest() {
  // The engine goes first, so the reset also clears anything stored during its teardown.
  engine_.reset();
  engine::detail::PreferenceStore::Instance().Reset();
}

void EngineTest::WriteData(const std::string& path, const std::string& text) {
  const std::filesystem::path file = data_.path() / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void EngineTest::WriteScene(const std::string& name, const std::string& json) {
  WriteData("scenes/" + name + ".json", json);
  scenes_.push_back(name);
  // The registry is rewritten in full on each call: after scenes a and b it reads {"scenes": ["a",
  // "b"]}.
  std::string registry = "{\"scenes\": [";
  for (std::size_t i = 0; i < scenes_.size(); ++i) registry += (i == 0 ? "\"" : ", \"") + scenes_[i] + "\"";
  WriteData("scenes/registry.json", registry + "]}");
}

engine::detail::Engine& EngineTest::StartEngine() {
  // The data source is chosen once; later calls return the same engine.
  if (!engine_) {
    engine_ = std::make_unique<engine::detail::Engine>(
        engine::DataSource::OpenFolder(gameAssets_ ? std::filesystem::path("assets") : data_.path()));
  }
  return *engine_;
}

engine::detail::Engine& EngineTest::Load(const std::string& scene) {
  StartEngine().LoadScene(scene);
  return *engine_;
}

// Needs an engine already started by StartEngine or Load.
void EngineTest::RunFrames(int count, double frameTime) {
  for (int i = 0; i < count; ++i) engine_->RunFrame(frameTime);
}

}  // namespace testing_support
