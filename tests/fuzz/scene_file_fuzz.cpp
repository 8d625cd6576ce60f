// Scene files from outside: any bytes either build or fail with a SceneError.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/data/data_source.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/engine/scene/test_components.hpp"

namespace {

class MemoryData final : public engine::DataSource {
 public:
  // The transparent comparator std::less<> lets find take a string_view without building a
  // std::string for each lookup.
  std::map<std::string, std::string, std::less<>> files;

  // Hands out a copy of the stored text, or nullopt for a path that is not in the map.
  std::optional<std::string> Read(std::string_view path) const override {
    auto found = files.find(path);
    return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  bool Exists(std::string_view path) const override { return files.find(path) != files.end(); }
  std::vector<std::string> List(std::string_view) const override { return {}; }
  std::string Describe() const override { return "fuzz data"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer calls this function many times in one process; the static initializer registers the
  // types on the first call only.
  static const bool registered = [] {
    engine::RegisterEngineTypes();
    scene_test::RegisterTestTypes();
    return true;
  }();
  static_cast<void>(registered);

  MemoryData files;
  files.files["scenes/fuzz.json"] = std::string(reinterpret_cast<const char*>(data), size);
  // The probe on body refers to wheel, which comes later in the file and is its child, so an input
  // that uses this prefab also exercises references inside a prefab.
  files.files["prefabs/probe.json"] =
      R"({"objects": [{"id": "body", "components": [{"type": "Probe", "fields": {"other": {"ref": "wheel"}}}]},
                      {"id": "wheel", "parent": "body"}]})";
  // A prefab that contains itself: an input naming it checks that the builder stops instead of
  // recursing without end.
  files.files["prefabs/self.json"] = R"({"objects": [{"id": "again", "prefab": "prefabs/self.json"}]})";
  engine::detail::AssetStore assets(files);
  engine::detail::Container built(engine::detail::ContainerKind::Building);
  try {
    // Only SceneError counts as a refusal. Any other exception leaves the function and ends the
    // run as a finding.
    engine::detail::SceneBuilder(assets, built).BuildScene("scenes/fuzz.json");
  } catch (const engine::SceneError&) {
  }
  return 0;
}
