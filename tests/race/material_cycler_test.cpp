// The material pool: pictures by key on materials handed out in turn.

#include "race/material_cycler.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Material;
using engine::Texture2D;

// The longest accepted key and the shortest one that is too long, so an error of one in the length
// limit shows up.
const std::string kLongKey(32, 'a');
const std::string kTooLongKey(33, 'a');

// Pictures under resources/flags/ named <key>_s, among them files that refused keys would name.
const std::vector<std::string> kPictures = {
    "k1", "k2", "k3", "k4", "UP", "k-1_2", kLongKey, kTooLongKey, "", "sub/k1", "k 1",
};

// The encoder writes to a path, so the picture goes through a temporary folder and its bytes are
// read back while that folder still exists.
std::string OnePixelPng() {
  testing_support::TempDir folder;
  const auto file = folder.path() / "p.png";
  engine::detail::WritePng(file, 1, 1, std::vector<std::uint8_t>{10, 20, 30, 255});
  return engine::detail::ReadFileBytes(file);
}

class MaterialCyclerTest : public testing_support::EngineTest {
 protected:
  // All assets are written before a test loads the pool.
  MaterialCyclerTest() {
    RegisterRaceTypes();
    const std::string png = OnePixelPng();
    // The empty key makes "_s.png" and "sub/k1" a file in a subfolder. With such files in place, a
    // refused key cannot get the fallback merely because its picture is missing.
    for (const std::string& key : kPictures) WriteData("resources/flags/" + key + "_s.png", png);
    WriteData("resources/k1_s.png", png);  // what "../k1" would name
    for (const char* name : {"a", "b", "c", "fallback"}) {
      WriteData(std::string("materials/") + name + ".json", R"({"shader": "Unlit/Texture"})");
    }
  }

  // `materials` is a JSON array as the scene holds it, so a test can pass one with a null entry or
  // an empty one.
  MaterialCycler& LoadPool(const std::string& materials = R"([{"asset": "materials/a.json"},
        {"asset": "materials/b.json"}, {"asset": "materials/c.json"}])") {
    const std::string fields = R"("materials": )" + materials +
                               R"(, "texturePrefix": "flags/", "textureSuffix": "_s",
                                  "fallbackMaterial": {"asset": "materials/fallback.json"})";
    WriteScene("s", R"({"objects": [{"id": "pool", "name": "pool",
                        "components": [{"type": "MaterialCycler", "fields": {)" +
                        fields + "}}]}]}");
    Load("s");
    MaterialCycler& pool = *engine::GameObject::Find("pool")->GetComponent<MaterialCycler>();
    // An empty pool has no first entry to read, so `a` stays null there.
    a = pool.materials.empty() ? nullptr : pool.materials[0].get();
    fallback = pool.fallbackMaterial.get();
    return pool;
  }

  // Builds the same path as the pool, prefix, key and suffix. The tests compare pointers, so they
  // count on both loads giving the same texture object.
  static Texture2D* Picture(const std::string& key) {
    return engine::Resources::Load<Texture2D>("flags/" + key + "_s");
  }

  Material* a = nullptr;
  Material* fallback = nullptr;
};

// Three materials serve four keys: k4 comes round to slot 0 and replaces the picture of k1 there.
// A caller that still shows the first material would see the new picture, so the pool has to be at
// least as large as the number of pictures shown together.
TEST_F(MaterialCyclerTest, HandsOutThePoolInTurnAndRepaintsAMaterialAtItsNextTurn) {
  MaterialCycler& pool = LoadPool();
  std::vector<Material*> got;
  for (const char* key : {"k1", "k2", "k3", "k4"}) got.push_back(pool.GetMaterial(key));

  const std::vector<Material*> expected = {a, pool.materials[1].get(), pool.materials[2].get(), a};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(a->mainTexture(), Picture("k4"));
  EXPECT_EQ(got[1]->mainTexture(), Picture("k2"));
  EXPECT_EQ(got[2]->mainTexture(), Picture("k3"));
  EXPECT_EQ(pool.nextIndex, 1);
}

// k1 takes slot 0, the missing picture uses up slot 1 without painting it, and k2 gets slot 2.
TEST_F(MaterialCyclerTest, AKeyWithoutAPictureGivesTheFallbackAndStillTakesATurn) {
  MaterialCycler& pool = LoadPool();
  Material* b = pool.materials[1].get();
  EXPECT_EQ(pool.GetMaterial("k1"), a);
  EXPECT_EQ(pool.GetMaterial("nopicture"), fallback);
  EXPECT_EQ(b->mainTexture(), nullptr) << "the skipped material keeps what it had";
  EXPECT_EQ(fallback->mainTexture(), nullptr);
  EXPECT_EQ(pool.GetMaterial("k2"), pool.materials[2].get());
  EXPECT_EQ(log().lines().size(), 0u) << "a missing picture is no fault";
}

// The pool does not look for a material that already shows the key. After two calls slot 2 would
// be next, so getting slot 0 again proves the reset.
TEST_F(MaterialCyclerTest, TheSameKeyTwiceGivesTwoMaterialsAndResetStartsOver) {
  MaterialCycler& pool = LoadPool();
  Material* first = pool.GetMaterial("k1");
  Material* second = pool.GetMaterial("k1");
  EXPECT_NE(first, second);
  EXPECT_EQ(first->mainTexture(), Picture("k1"));
  EXPECT_EQ(second->mainTexture(), Picture("k1"));
  pool.ResetIndex();
  EXPECT_EQ(pool.GetMaterial("k2"), a);
}

// Keys come from the score service: only plain names of 1 to 32 characters (letters in either case, digits,
// '_' and '-') can name a picture. Every other key gives the fallback and takes its turn, even where a file
// of the formed name exists. A capital letter is no danger and the key is used as given (the callers
// lower-case it); non-ASCII letters are refused, among them the capital dotted I, which some case mappings
// turn into "i".
TEST_F(MaterialCyclerTest, OnlyPlainKeysNameAPicture) {
  struct Case {
    std::string key;
    bool accepted;
  };
  // The explicit length 3 keeps the NUL inside the key; built from the literal alone it would be a
  // plain, accepted "k1".
  const std::vector<Case> cases = {
      {"k-1_2", true},
      {"UP", true},
      {kLongKey, true},
      {"", false},
      {kTooLongKey, false},
      {"sub/k1", false},
      {"sub\\k1", false},
      {"../k1", false},
      {"..", false},
      {"k 1", false},
      {std::string("k1\0", 3), false},
      {"k\xC3\xBC", false},
      {"\xC4\xB0up", false},
  };
  MaterialCycler& pool = LoadPool();
  for (const Case& c : cases) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    // Index, slot and picture are taken before the call, because the call moves the index on and
    // may repaint the slot.
    const int index = pool.nextIndex;
    Material* slot = pool.materials[static_cast<std::size_t>(index)].get();
    engine::Texture* before = slot->mainTexture();
    Material* got = pool.GetMaterial(c.key);
    // Checked for both outcomes: a refused key also takes its turn, wrapping from 2 to 0.
    EXPECT_EQ(pool.nextIndex, (index + 1) % 3);
    if (c.accepted) {
      EXPECT_EQ(got, slot);
      EXPECT_EQ(slot->mainTexture(), Picture(c.key));
    } else {
      EXPECT_EQ(got, fallback);
      // The material whose turn was used up keeps the picture of an earlier key, or none.
      EXPECT_EQ(slot->mainTexture(), before);
    }
  }
}

// Unlike a missing picture, a missing material does not use up a turn. The index stays at 1, so
// slot 2 is never reached and each further call logs the error again, twice here.
TEST_F(MaterialCyclerTest, AGapInThePoolGivesTheFallbackWithoutMovingOn) {
  MaterialCycler& pool = LoadPool(R"([{"asset": "materials/a.json"}, null, {"asset": "materials/c.json"}])");
  EXPECT_EQ(pool.GetMaterial("k1"), a);
  EXPECT_EQ(pool.GetMaterial("k2"), fallback);
  EXPECT_EQ(pool.GetMaterial("k3"), fallback);
  EXPECT_EQ(pool.nextIndex, 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no pool material at index 1"), 2);
}

// The index must not be advanced here, as there is no pool size to wrap it by.
TEST_F(MaterialCyclerTest, AnEmptyPoolGivesTheFallback) {
  MaterialCycler& pool = LoadPool("[]");
  EXPECT_EQ(pool.GetMaterial("k1"), fallback);
  EXPECT_EQ(pool.nextIndex, 0);
  EXPECT_EQ(fallback->mainTexture(), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no pool material at index 0"), 1);
}

}  // namespace
