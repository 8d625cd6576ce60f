// Prefab files from outside, among the game's own data: the input is served
// as a prefab beside every file of the game's data archive, so it can name the
// game's components, assets and other prefabs. It is instanced by a scene,
// which builds or fails with a SceneError, and loaded by name through
// Resources, which gives the template, or null and one error line that says
// what is wrong. Any other end (a crash, another exception) is a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/all_types.hpp"
#include "engine/core/debug.hpp"
#include "engine/data/data_source.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;

// A few files of this run in front of the game's data archive.
class OverlaidData final : public engine::DataSource {
 public:
  OverlaidData(const engine::DataSource& archive, std::map<std::string, std::string, std::less<>> files)
      : archive_(archive), files_(std::move(files)) {}

  std::optional<std::string> Read(std::string_view path) const override {
    if (auto found = files_.find(path); found != files_.end()) return found->second;
    return archive_.Read(path);
  }
  bool Exists(std::string_view path) const override { return files_.contains(path) || archive_.Exists(path); }
  std::vector<std::string> List(std::string_view folder) const override {
    std::vector<std::string> paths = archive_.List(folder);
    std::string prefix(folder);
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    for (const auto& [path, bytes] : files_) {
      if (path.starts_with(prefix) && !archive_.Exists(path)) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }
  std::string Describe() const override { return archive_.Describe() + " and the fuzz input"; }

 private:
  const engine::DataSource& archive_;
  std::map<std::string, std::string, std::less<>> files_;
};

const engine::DataSource& GameArchive() {
  static const std::unique_ptr<engine::DataSource> archive = [] {
    RegisterAllTypes();
    return engine::DataSource::OpenArchive(SLIPMARK_FUZZ_DATA_ARCHIVE);
  }();
  return *archive;
}

void InstanceInAScene(engine::detail::Engine& engine) {
  engine::detail::Container built(engine::detail::ContainerKind::Building);
  try {
    engine::detail::SceneBuilder(engine.assets(), built).BuildScene("scenes/fuzz_prefab.json");
  } catch (const engine::SceneError&) {
  }
}

void LoadByName() {
  const engine::detail::LogCapture log(false);
  const engine::GameObject* root = engine::Resources::Load<engine::GameObject>("fuzz_prefab");
  const int errors = static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
    return line.level == engine::LogLevel::Error;
  }));
  if (root != nullptr) {
    Require(root->IsTemplate(), "a loaded prefab is a template");
    Require(errors == 0, "a prefab that loads logs no error");
    return;
  }
  Require(errors == 1, "a damaged prefab logs one error");
  const std::string& message = log.lines().back().message;
  Require(!message.empty() && message.find('\n') == std::string::npos, "the error is one line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string prefab(reinterpret_cast<const char*>(data), size);
  engine::detail::Engine engine(std::make_unique<OverlaidData>(
      GameArchive(), std::map<std::string, std::string, std::less<>>{
                         {"prefabs/fuzz_prefab.json", prefab},
                         {"resources/fuzz_prefab.json", prefab},
                         {"scenes/fuzz_prefab.json",
                          R"({"objects": [{"id": "stage"},
                                          {"id": "fuzz", "prefab": "prefabs/fuzz_prefab.json", "parent": "stage",
                                           "transform": {"position": [1, 2, 3]}}]})"},
                     }));
  InstanceInAScene(engine);
  LoadByName();
  return 0;
}
