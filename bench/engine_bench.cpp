// Costs of the object model, for a scene about the size of a level: a few
// hundred objects, a hundred behaviours.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/data_source.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace {

// The benchmarks' only behaviour: a little work in each update pass, and an operation that
// SendMessage can reach by name.
class Spinner : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Spinner, engine::MonoBehaviour>& type) {
    type.Name("Spinner").Field("rate", &Spinner::rate).Operation("Nudge", &Spinner::Nudge);
  }
  void Update() override { transform().Rotate(0, rate, 0); }
  void FixedUpdate() override { angle += rate; }
  void Nudge(float amount) { angle += amount; }
  float rate = 1.0f;
  float angle = 0.0f;
};

// A scene of `groups` objects with a Spinner, each with four plain children.
std::filesystem::path WriteData(int groups) {
  // The group count is part of the name, so worlds of different sizes don't share a folder.
  const auto folder = std::filesystem::temp_directory_path() / ("slipmark-bench-" + std::to_string(groups));
  std::filesystem::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes/registry.json") << R"({"scenes": ["bench"]})";
  std::ofstream scene(folder / "scenes/bench.json");
  scene << "{\"objects\": [\n";
  for (int g = 0; g < groups; ++g) {
    // Each object but the very first writes the comma before itself, which keeps the JSON list
    // free of a trailing one. Children always follow their parent, so theirs is unconditional.
    scene << (g == 0 ? "" : ",\n") << "{\"id\": \"g" << g << "\", \"transform\": {\"position\": [" << g
          << ", 0, 0]}, \"components\": [{\"type\": \"Spinner\", \"fields\": {\"rate\": 0.5}}]}";
    for (int c = 0; c < 4; ++c) scene << ",\n{\"id\": \"g" << g << "c" << c << "\", \"parent\": \"g" << g << "\"}";
  }
  scene << "\n]}\n";
  return folder;
}

// Owns the scene folder and the engine that reads it. The folder is written in the initialiser,
// before the engine opens it.
struct World {
  explicit World(int groups) : folder(WriteData(groups)) {
    engine::RegisterEngineTypes();
    engine::RegisterType<Spinner>();
    engine::detail::PreferenceStore::Instance().Reset();
    engine = std::make_unique<engine::detail::Engine>(engine::DataSource::OpenFolder(folder));
  }
  ~World() {
    // The engine goes first, so that its data source is closed before the files are deleted.
    engine.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<engine::detail::Engine> engine;
};

void BM_SceneLoad(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.engine->LoadScene("bench");
  // Five objects a group, the parent and its four children: 100 groups count as 500 items per
  // load.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_SceneLoad)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  // Loaded outside the timed loop, so that only frames are measured.
  world.engine->LoadScene("bench");
  for (auto _ : state) world.engine->RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_Frame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SendMessage(benchmark::State& state) {
  World world(1);
  world.engine->LoadScene("bench");
  // Looked up once, before timing starts; the loop measures the send alone. One group is enough,
  // as only "g0" gets the message.
  engine::GameObject* target = engine::GameObject::Find("g0");
  for (auto _ : state) target->SendMessage("Nudge", 0.25f);
}
BENCHMARK(BM_SendMessage);

}  // namespace

BENCHMARK_MAIN();
