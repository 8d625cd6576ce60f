// Scene and prefab files: every field kind, prefab instances, and the
// messages that bad files fail with.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;

// The constructor writes a prefab but loads no scene, so a test can add its own files first and
// choose when to load.
class SceneFiles : public testing_support::EngineTest {
 protected:
  SceneFiles() {
    RegisterTestTypes();
    Journal::Clear();
    // References in a prefab use the ids of that same file: here body's Probe points to wheel. The
    // count of 1 is what tests compare with after overriding or reading it.
    WriteData("prefabs/probe.json", R"({"objects": [
      {"id": "body", "components": [{"type": "Probe", "fields": {"count": 1, "other": {"ref": "wheel"}}}]},
      {"id": "wheel", "parent": "body", "transform": {"position": [0, 0, 2]}}
    ]})");
  }
};

TEST_F(SceneFiles, FieldsOfEveryKindAreRead) {
  // Ids and names are separate: references in the file use the id "config", while Find below uses
  // the name "Config".
  WriteScene("s", R"({"objects": [
    {"id": "config", "name": "Config", "layer": 8, "components": [{"type": "Configured", "fields": {
      "flag": true, "number": -12, "ratio": 0.25, "precise": 0.1, "title": "Sunset Loop", "mode": 2,
      "offset": [1, 2, 3], "tint": [1, 0, 0], "turn": [0, 90, 0], "steps": [3, 1, 2],
      "points": [{"ref": "p1"}, {"ref": "p0"}], "target": {"ref": "p0"},
      "probe": {"ref": "withProbe", "component": "Probe"},
      "prefab": {"asset": "prefabs/probe.json"}, "prefabProbe": {"asset": "prefabs/probe.json"},
      "tuning": {"grip": 0.75}, "phase": {"grip": 0.5}}}]},
    {"id": "p0"},
    {"id": "p1", "parent": "p0"},
    {"id": "withProbe", "components": [{"type": "Probe", "enabled": false}]}
  ]})");
  Load("s");
  GameObject* object = GameObject::Find("Config");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->layer(), 8);
  const auto& c = *object->GetComponent<Configured>();
  EXPECT_TRUE(c.flag);
  EXPECT_EQ(c.number, -12);
  EXPECT_EQ(c.ratio, 0.25f);
  // 0.1 has no exact binary form, so this holds only if the value is read as a double and does not
  // pass through a float on the way. The 0.25 above is exact in both.
  EXPECT_EQ(c.precise, 0.1);
  EXPECT_EQ(c.title, "Sunset Loop");
  // Enums are written in the file as their integer value.
  EXPECT_EQ(c.mode, Mode::Fast);
  EXPECT_EQ(c.offset, engine::Vector3(1, 2, 3));
  // Three numbers are enough for a color; the missing alpha becomes 1.
  EXPECT_EQ(c.tint, engine::Color(1, 0, 0, 1));
  // Rotations are written as three Euler angles in degrees, not as the four quaternion numbers.
  EXPECT_EQ(c.turn, engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(c.steps, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(c.points.size(), 2u);
  // The list keeps the order of the file, p1 before p0, though both objects are defined later in
  // it and in the other order.
  EXPECT_EQ(c.points[0]->name(), "p1");
  EXPECT_EQ(c.target, GameObject::Find("p0"));
  ASSERT_TRUE(c.probe);
  // A disabled component can still be the target of a reference, and "enabled" is read for any
  // component entry of this kind.
  EXPECT_FALSE(c.probe->enabled());
  EXPECT_TRUE(c.prefab->IsTemplate());
  EXPECT_EQ(c.prefabProbe->count, 1);
  // Both fields name the same path, one as an object and one as a component, and they lead to the
  // same template instead of two copies.
  EXPECT_EQ(c.prefabProbe.get(), c.prefab->GetComponent<Probe>());
  // Nested settings are applied into the objects the constructor made.
  EXPECT_EQ(c.tuning.grip, 0.75f);
  // Keys absent from the file keep the constructor's values: gears stays 5 here and 7 in phase,
  // although both are the same kind of settings.
  EXPECT_EQ(c.tuning.gears, 5);
  EXPECT_EQ(c.phase->grip, 0.5f);
  EXPECT_EQ(c.phase->gears, 7);
}

TEST_F(SceneFiles, AnyObjectAndOptionalFields) {
  WriteData("materials/m.json", R"({"shader": "Unlit/Color"})");
  WriteScene("s", R"({"objects": [
    {"id": "config", "name": "Config", "components": [{"type": "Configured", "fields": {"anything": [
      {"ref": "withProbe"}, {"ref": "withProbe", "component": "Probe"},
      {"asset": "materials/m.json", "type": "Material"}, null], "note": null, "limit": 4}}]},
    {"id": "withProbe", "name": "With Probe", "components": [{"type": "Probe"}]}
  ]})");
  Load("s");
  const auto& anything = GameObject::Find("Config")->GetComponent<Configured>()->anything;
  // The null entry keeps its slot, so the list has four items and the positions below match the
  // file.
  ASSERT_EQ(anything.size(), 4u);
  GameObject* withProbe = GameObject::Find("With Probe");
  EXPECT_EQ(anything[0].get(), withProbe);
  // The same id gives the object itself above, and its Probe here because the entry adds
  // "component".
  EXPECT_EQ(anything[1].get(), withProbe->GetComponent<Probe>());
  // The list takes objects of various kinds, so an asset entry has to state its type; the cast
  // checks that a real Material was made.
  EXPECT_NE(dynamic_cast<engine::Material*>(anything[2].get()), nullptr);
  EXPECT_FALSE(anything[3]);
  // An optional value reads null as none.
  EXPECT_FALSE(GameObject::Find("Config")->GetComponent<Configured>()->note.has_value());
  EXPECT_EQ(GameObject::Find("Config")->GetComponent<Configured>()->limit, 4);
}

TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndAreReachableByPath) {
  // The instance's own id, name, parent and transform apply to the prefab's root. Overrides are
  // keyed by the ids inside the prefab and then by component type, and whatever they leave out
  // keeps the prefab's value.
  WriteScene("s", R"({"objects": [
    {"id": "cars"},
    {"id": "car", "prefab": "prefabs/probe.json", "parent": "cars", "name": "Car 1",
     "transform": {"position": [5, 0, 0]},
     "overrides": {"body": {"components": {"Probe": {"count": 9, "other": {"ref": "cars"}}}},
                   "wheel": {"active": false}}},
    {"id": "watcher", "components": [{"type": "Probe", "fields": {"other": {"ref": "car/wheel"}}}]}
  ]})");
  Load("s");
  GameObject* car = GameObject::Find("Car 1");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().parent()->name(), "cars");
  EXPECT_EQ(car->transform().position(), engine::Vector3(5, 0, 0));
  auto* probe = car->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 9);
  // A reference inside an override is looked up in the scene file, so it can replace the prefab's
  // own wheel with an object the prefab knows nothing about.
  EXPECT_EQ(probe->other->name(), "cars");
  GameObject& wheel = car->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(wheel.active());
  // The path "car/wheel" joins the instance's id with the id inside the prefab. It resolves even
  // though the override has made the wheel inactive.
  EXPECT_EQ(GameObject::Find("watcher")->GetComponent<Probe>()->other.get(), &wheel);
}

// One row of the table below: a title, which also becomes the test's name, a faulty scene, and the
// text its error must contain.
struct BadFile {
  const char* what;
  const char* scene;
  const char* message;  // the whole message, but for the data folder's name
};

// GoogleTest finds this by its argument's namespace and prints the title for a failing case,
// instead of the raw bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

// Built on SceneFiles so that rows can use prefabs/probe.json, as the override cases do.
class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

// The good scene is loaded first, so the test can check both the error and that a failed load
// leaves the running scene in place.
TEST_P(BadSceneFiles, FailWithAMessageNamingFileObjectAndField) {
  WriteScene("bad", GetParam().scene);
  WriteScene("good", R"({"objects": [{"id": "keep"}]})");
  Load("good");
  try {
    // Calls the engine directly so that the exception reaches this test. Only SceneError is
    // caught; another exception type fails the case.
    engine().LoadScene("bad");
    FAIL() << "the scene loaded";
  } catch (const engine::SceneError& error) {
    // A substring match, because the missing-prefab message goes on with the path of the data
    // folder, and some rows give only the end of the text.
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message));
  }
  // The scene that was loaded stays.
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  // Together with the lookup above, this shows that a fault is found before the old scene is torn
  // down.
  EXPECT_EQ(engine().loadedSceneName(), "good");
}

// Messages lead to the fault by path: steps[1] is the second item, counted from 0, tuning.grap is
// a key inside nested settings, and car/body is an object inside a prefab instance. Numbers sit on
// the edge where there is one: layer 32 is the first past the limit of 31, and the cut-off JSON is
// 13 characters long, so its end is reported at column 14. The JSON row includes the parser's own
// wording and changes if that does.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneFiles,
    ::testing::Values(
        BadFile{"bad JSON", R"({"objects": [)",
                "scenes/bad.json: not valid JSON: parse error at line 1, column 14: syntax error while parsing "
                "value - unexpected end of input; expected '[', '{', or a literal"},
        BadFile{"no object list", R"({"things": []})", "scenes/bad.json: unknown key 'things' in the file"},
        BadFile{"unknown type", R"({"objects": [{"id": "a", "components": [{"type": "Rocket"}]}]})",
                "scenes/bad.json: object 'a': unknown component type 'Rocket'"},
        BadFile{"abstract type", R"({"objects": [{"id": "a", "components": [{"type": "MonoBehaviour"}]}]})",
                "scenes/bad.json: object 'a': component type MonoBehaviour cannot be created"},
        BadFile{"unknown field",
                R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
                "scenes/bad.json: object 'a', component Probe: no field named 'cuont'"},
        BadFile{"wrong value type",
                R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"count": "three"}}]}]})",
                "scenes/bad.json: object 'a', component Probe: field 'count': expected an integer, got string"},
        BadFile{"fraction for an integer",
                R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})",
                "scenes/bad.json: object 'a', component Probe: field 'count': expected an integer, got number"},
        BadFile{"dangling reference",
                R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"other": {"ref": "b"}}}]}]})",
                "scenes/bad.json: object 'a', component Probe: field 'other': no object with id 'b' in this file"},
        BadFile{"missing component on a reference",
                R"({"objects": [{"id": "a", "components": [{"type": "Configured", "fields": {"probe": {"ref": "a"}}}]}]})",
                "scenes/bad.json: object 'a', component Configured: field 'probe': object 'a' has no Probe component"},
        BadFile{"asset of unnamed kind for any object",
                R"({"objects": [{"id": "a", "components": [{"type": "Configured", "fields": {"anything": [
                   {"asset": "materials/m.json"}]}}]}]})",
                "field 'anything[0]': an asset here needs its \"type\", such as \"Material\""},
        BadFile{"asset of unknown kind for any object",
                R"({"objects": [{"id": "a", "components": [{"type": "Configured", "fields": {"anything": [
                   {"asset": "materials/m.json", "type": "Rocket"}]}}]}]})",
                "field 'anything[0]': unknown asset type 'Rocket'"},
        BadFile{"bad array item",
                R"({"objects": [{"id": "a", "components": [{"type": "Configured", "fields": {"steps": [1, true]}}]}]})",
                "scenes/bad.json: object 'a', component Configured: field 'steps[1]': expected an integer, got boolean"},
        BadFile{"bad nested field",
                R"({"objects": [{"id": "a", "components": [{"type": "Configured", "fields": {"tuning": {"grap": 1}}}]}]})",
                "scenes/bad.json: object 'a', component Configured: field 'tuning.grap': no such field"},
        BadFile{"short vector",
                R"({"objects": [{"id": "a", "transform": {"position": [1, 2]}}]})",
                "scenes/bad.json: object 'a': field 'transform.position': expected an array of 3 numbers"},
        BadFile{"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})",
                "scenes/bad.json: object 'a': the id is used twice"},
        BadFile{"unknown object key", R"({"objects": [{"id": "a", "activ": false}]})",
                "scenes/bad.json: object 'a': unknown key 'activ' in an object"},
        BadFile{"unknown parent", R"({"objects": [{"id": "a", "parent": "z"}]})",
                "scenes/bad.json: object 'a': no parent with id 'z' in this file"},
        BadFile{"parent loop", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
                "scenes/bad.json: object 'b': the parents form a loop"},
        BadFile{"layer out of range", R"({"objects": [{"id": "a", "layer": 32}]})",
                "scenes/bad.json: object 'a': \"layer\" must be an integer from 0 to 31"},
        BadFile{"missing prefab", R"({"objects": [{"id": "a", "prefab": "prefabs/none.json"}]})",
                "prefabs/none.json: no such file in the data folder /"},
        BadFile{"bad field inside a prefab instance override",
                R"({"objects": [{"id": "car", "prefab": "prefabs/probe.json",
                   "overrides": {"body": {"components": {"Probe": {"count": "x"}}}}}]})",
                "scenes/bad.json: object 'car/body', component Probe: field 'count': expected an integer, got string"},
        BadFile{"override of an object the prefab lacks",
                R"({"objects": [{"id": "car", "prefab": "prefabs/probe.json", "overrides": {"roof": {}}}]})",
                "scenes/bad.json: object 'car': the prefab has no object with id 'roof'"},
        BadFile{"path outside the data", R"({"objects": [{"id": "a", "prefab": "../secret.json"}]})",
                "the path \"../secret.json\" has a \"..\" component"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "bad JSON" becomes
      // "bad_JSON". Titles must still differ after this, since names in a suite have to be unique.
      std::string name = info.param.what;
      for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold;
        // hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(SceneFiles, AFaultInsideAPrefabNamesThePrefabAndWhereItIsUsed) {
  WriteData("prefabs/broken.json", R"({"objects": [{"id": "root", "components": [{"type": "Nope"}]}]})");
  WriteScene("s", R"({"objects": [{"id": "thing", "prefab": "prefabs/broken.json"}]})");
  // No scene is loaded beforehand in this test, so the engine is started explicitly before it is
  // asked to load one.
  StartEngine();
  try {
    engine().LoadScene("s");
    FAIL();
  } catch (const engine::SceneError& error) {
    // The whole text is compared. It names the prefab first, since the fault is in that file, then
    // the instance and the scene using it, then the id inside the prefab. A fault in an override
    // is reported against the scene file instead.
    EXPECT_STREQ(error.what(),
                 "prefabs/broken.json (instance 'thing' in scenes/s.json): object 'root': unknown component type 'Nope'");
  }
}

}  // namespace
}  // namespace scene_test
