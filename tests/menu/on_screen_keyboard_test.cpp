// The texture keyboard: where a touch lands (pointer positions, y up, on the
// 480 x 320 screen), what its keys do, and what it draws.

#include "menu/on_screen_keyboard.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Rect;
using engine::Vector2;

// The worked layout: rows from GUI y 150 to 270, three of 40 pixels; row 1 from x 20 to 380.
OnScreenKeyboard WorkedKeyboard(const std::string& middleRow) {
  OnScreenKeyboard keyboard;
  // (270 - 150) / 3 gives the row height of 40. The rows must be set before their keys, since
  // SetRow throws for an index outside the row count.
  keyboard.SetRows(150, 270, 3);
  // Columns are as wide as a row is high, here 40 pixels, whatever the number of keys: nine keys
  // exactly fill the 360 pixels from 20 to 380.
  keyboard.SetRow(0, 20, 380, "QWERTYUIO");
  keyboard.SetRow(1, 20, 380, middleRow);
  keyboard.SetRow(2, 20, 380,
                  std::string("ZXCVBN") + OnScreenKeyboard::backspaceKey + OnScreenKeyboard::enterKey);
  return keyboard;
}

// Opened, with the ignored first touch spent.
void Open(OnScreenKeyboard& keyboard, const std::string& text, int maxLength) {
  keyboard.Open(text, maxLength);
  // The point need not lie on a key for the touch to be spent. In the worked layout it would be
  // column 4 of row 1; in the layout with a single 40 pixel row it is outside the key area, and
  // the next touch counts all the same.
  keyboard.HandleTouch(Vector2(200, 100));
}

TEST(OnScreenKeyboard, StartsClosedWithItsDefaults) {
  const OnScreenKeyboard keyboard;
  EXPECT_FALSE(keyboard.IsActive());
  EXPECT_FALSE(keyboard.IsDone());
  EXPECT_EQ(keyboard.GetText(), "");
  EXPECT_EQ(keyboard.maxLength, 20);
  EXPECT_EQ(keyboard.rowHeight, 1);
  EXPECT_EQ(keyboard.labelRect, Rect(0, 0, 200, 32));
  EXPECT_EQ(keyboard.keyArea, Rect());
  // Opening the keyboard is what arms this flag; a new keyboard has nothing to ignore.
  EXPECT_FALSE(keyboard.ignoreNextTouch);
}

TEST(OnScreenKeyboard, TheWorkedCaseFindsItsKeysByArithmetic) {
  OnScreenKeyboard keyboard = WorkedKeyboard("ASDFGHJKL");
  EXPECT_EQ(keyboard.keyArea.y, 150.0f);
  EXPECT_EQ(keyboard.keyArea.height, 120.0f);
  EXPECT_EQ(keyboard.rowHeight, 40);
  keyboard.Open("", 20);
  EXPECT_TRUE(keyboard.IsActive());
  EXPECT_FALSE(keyboard.HandleTouch(Vector2(105, 100))) << "the first touch after an open, on a key";
  EXPECT_EQ(keyboard.GetText(), "");
  EXPECT_TRUE(keyboard.HandleTouch(Vector2(105, 100))) << "depth 70: row 1; dx 85: column 2";
  EXPECT_TRUE(keyboard.HandleTouch(Vector2(375, 100))) << "dx 355: column 8";
  EXPECT_EQ(keyboard.GetText(), "DL");

  // Eight keys of 40 pixels end at dx 320, so dx 355 still gives column 8. That index is brought
  // back to the last key, 7, instead of missing.
  OnScreenKeyboard shorter = WorkedKeyboard("ASDFGHJK");
  Open(shorter, "", 20);
  EXPECT_TRUE(shorter.HandleTouch(Vector2(375, 100))) << "past the row's last key: that key";
  EXPECT_EQ(shorter.GetText(), "K");
}

// Depth below the key area's top = 320 - y - 150; dx = x - 20; row 1 of the worked layout.
TEST(OnScreenKeyboard, EveryBoundIsStrict) {
  struct Case {
    const char* where;
    Vector2 at;
    bool hits;
  };
  // The two directions round differently. Depth is cut to whole pixels before it is compared, so
  // 0.5 becomes 0 and misses while 119.5 becomes 119 and hits; dx is compared as it is, so 0.5
  // already hits.
  const Case cases[] = {
      {"depth 0.5, which is 0 in whole pixels", {105, 169.5f}, false},
      {"depth 1", {105, 169}, true},
      {"depth 0", {105, 170}, false},
      {"above the area", {105, 250}, false},
      {"depth 119.5, the lowest row", {105, 50.5f}, true},
      {"depth 120, the area's height", {105, 50}, false},
      {"dx 0, the row's left edge", {20, 100}, false},
      {"dx 0.5", {20.5f, 100}, true},
      {"dx 359.5", {379.5f, 100}, true},
      {"dx 360, the row's width", {380, 100}, false},
      {"left of the row", {5, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A fresh keyboard for each case, so the text's size of 0 or 1 tells about this touch alone.
    OnScreenKeyboard keyboard = WorkedKeyboard("ASDFGHJKL");
    Open(keyboard, "", 20);
    EXPECT_EQ(keyboard.HandleTouch(c.at), c.hits);
    EXPECT_EQ(keyboard.GetText().size(), c.hits ? 1u : 0u);
  }
}

TEST(OnScreenKeyboard, PointerHeightCountsFromTheBottomOfTheScreen) {
  OnScreenKeyboard keyboard;
  keyboard.SetRows(200, 320, 3);
  keyboard.SetRow(0, 0, 480, "T");
  keyboard.SetRow(1, 0, 480, "M");
  keyboard.SetRow(2, 0, 480, "B");
  Open(keyboard, "", 20);
  // The area is 120 pixels high with rows of 40. Pointer y 10 is GUI y 310, depth 110, row 2; y 60
  // gives depth 60, row 1; y 110 gives depth 10, row 0. At x 100 the column is 2, which falls back
  // to each row's single key.
  for (const float y : {10.0f, 60.0f, 110.0f}) keyboard.HandleTouch(Vector2(100, y));
  EXPECT_EQ(keyboard.GetText(), "BMT") << "the lowest touch in the lowest row";
}

TEST(OnScreenKeyboard, BackspaceEnterAndTheLengthLimit) {
  OnScreenKeyboard keyboard = WorkedKeyboard("ASDFGHJKL");
  const Vector2 letterA(25, 100);
  // Depth 320 - 60 - 150 = 110 gives row 2, and dx 250 / 40 gives column 6. Enter, at dx 290, is
  // column 7.
  const Vector2 backspace(270, 60);  // row 2, column 6
  const Vector2 enter(310, 60);
  Open(keyboard, "AB", 3);
  EXPECT_TRUE(keyboard.HandleTouch(letterA));
  // The return value says whether a key was hit, not whether the text changed: the text already
  // has its three characters and stays "ABA".
  EXPECT_TRUE(keyboard.HandleTouch(letterA)) << "a letter at the maximum length still hits";
  EXPECT_EQ(keyboard.GetText(), "ABA");
  EXPECT_TRUE(keyboard.HandleTouch(backspace));
  EXPECT_EQ(keyboard.GetText(), "AB");
  EXPECT_TRUE(keyboard.HandleTouch(enter));
  EXPECT_TRUE(keyboard.IsDone());
  EXPECT_FALSE(keyboard.IsActive());
  EXPECT_EQ(keyboard.GetText(), "AB") << "enter keeps the text";

  // A new entry: the first touch is ignored again; with a maximum of 0 only the special keys act.
  keyboard.Open("", 0);
  EXPECT_TRUE(keyboard.IsActive());
  EXPECT_FALSE(keyboard.IsDone());
  // The ignored touch is placed on enter because there it would show: if it counted, the keyboard
  // would be done.
  EXPECT_FALSE(keyboard.HandleTouch(enter));
  EXPECT_TRUE(keyboard.IsActive());
  EXPECT_TRUE(keyboard.HandleTouch(letterA));
  EXPECT_TRUE(keyboard.HandleTouch(backspace)) << "backspace on an empty text";
  EXPECT_EQ(keyboard.GetText(), "");
  EXPECT_TRUE(keyboard.HandleTouch(enter));
  EXPECT_TRUE(keyboard.IsDone());

  keyboard.Open("ÄÖ", 3);
  keyboard.Close();
  EXPECT_TRUE(keyboard.IsDone());
  EXPECT_FALSE(keyboard.IsActive());
  // Called directly on a closed keyboard, so it does not depend on a touch or on the keyboard
  // being active. In UTF-8 the text is four bytes, and removing a single byte would leave half a
  // character.
  keyboard.Backspace();
  EXPECT_EQ(keyboard.GetText(), "Ä") << "a whole character goes";
}

TEST(OnScreenKeyboard, LengthsAndKeysCountCharactersNotBytes) {
  OnScreenKeyboard keyboard;
  keyboard.SetRows(0, 40, 1);
  keyboard.SetRow(0, 0, 200, "ÄÖÜ");
  // One character but two bytes: counted in bytes, the text would already be at its limit of 2 and
  // the next letter would be dropped.
  Open(keyboard, "é", 2);
  // Depth 20 is in the only row, and 50 / 40 gives column 1. Sharing the 200 pixels among three
  // keys would give column 0 instead, so this also fixes the column width to the row height.
  EXPECT_TRUE(keyboard.HandleTouch(Vector2(50, 300)));
  EXPECT_TRUE(keyboard.HandleTouch(Vector2(150, 300))) << "past the last key; the text is full";
  EXPECT_EQ(keyboard.GetText(), "éÖ");
}

// Layouts that leave touches with nothing to hit.
TEST(OnScreenKeyboard, WhereTheLayoutHasNoKeyATouchMisses) {
  struct Case {
    const char* layout;
    int bottom;
    int count;
    std::vector<const char*> keys;  // one per row; null: never given
    float depth;
  };
  // Worked through: depth 99.5 becomes 99, and 99 / 33 is row 3, one past the last. Two pixels for
  // three rows give a row height of 0, which must miss and not be divided by. Depth 75 with rows
  // of 50 is row 1, the one without keys.
  const Case cases[] = {
      {"the strip below the last row (100 pixels, 3 rows of 33)", 100, 3, {"A", "B", "C"}, 99.5f},
      {"no rows", 100, 0, {}, 50},
      {"fewer pixels than rows", 2, 3, {"A", "B", "C"}, 1.5f},
      {"a row never given its keys", 100, 2, {"A", nullptr}, 75},
      {"a row with no keys", 100, 2, {"A", ""}, 75},
      {"a negative row count", 100, -2, {}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    OnScreenKeyboard keyboard;
    keyboard.SetRows(0, c.bottom, c.count);
    for (std::size_t row = 0; row < c.keys.size(); ++row) {
      if (c.keys[row] != nullptr) keyboard.SetRow(static_cast<int>(row), 0, 480, c.keys[row]);
    }
    Open(keyboard, "X", 20);
    // The area starts at GUI y 0 here, so turning the depth into a pointer height takes only the
    // screen height: depth 75 is y 245.
    EXPECT_FALSE(keyboard.HandleTouch(Vector2(100, 320.0f - c.depth)));
    EXPECT_EQ(keyboard.GetText(), "X");
    EXPECT_TRUE(keyboard.IsActive());
  }
  OnScreenKeyboard keyboard;
  keyboard.SetRows(0, 100, 2);
  // Two rows take the indices 0 and 1, so 2 is the first one refused.
  EXPECT_THROW(keyboard.SetRow(2, 0, 480, "A"), engine::IndexError);
  EXPECT_THROW(keyboard.SetRow(-1, 0, 480, "A"), engine::IndexError);
}

// Draws a keyboard at every GUI event.
class PictureHost final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PictureHost, engine::MonoBehaviour>& type) {
    type.Name("PictureHost").Field("skin", &PictureHost::skin);
  }
  void OnGUI() override {
    // Draw looks up the label's style by name in the current skin, so the skin has to be set
    // before it.
    engine::GUI::set_skin(skin.get());
    keyboard.Draw();
  }
  engine::Ref<engine::GUISkin> skin;
  OnScreenKeyboard keyboard;
};

class OnScreenKeyboardDrawing : public testing_support::EngineTest {
 protected:
  OnScreenKeyboardDrawing() {
    // The types must be registered before the load, because the scene file names PictureHost as
    // text.
    engine::RegisterGuiTypes();
    engine::RegisterType<PictureHost>();
    WriteData("skins/keys.json",
              R"({"customStyles": [{"name": "typed", "backgroundColor": [0.5, 0.25, 0.125, 1]}]})");
    WriteScene("s", R"({"objects": [{"id": "host", "name": "host", "components": [
        {"type": "PictureHost", "fields": {"skin": {"asset": "skins/keys.json"}}}]}]})");
    StartEngine().GetSubsystem<engine::detail::GuiWorld>();
    Load("s");
  }
  static const std::vector<engine::detail::ScreenQuad>& Drawn() {
    return engine::detail::Engine::Current().GetSubsystem<engine::detail::GuiWorld>().drawn();
  }
};

TEST_F(OnScreenKeyboardDrawing, ThePictureSitsCentredAtItsOwnSizeAndTheTextOnItsLabel) {
  PictureHost& host = *engine::GameObject::Find("host")->GetComponent<PictureHost>();
  // Odd sizes make the rounding visible: (480 - 401) / 2 is 39.5 and (320 - 161) / 2 is 79.5, and
  // both halves are dropped. The keyboard gets a plain pointer, so this owner has to outlive the
  // drawn frame.
  const auto picture = std::make_unique<engine::Texture2D>(401, 161);
  host.keyboard.SetTexture(picture.get());
  host.keyboard.SetLabel(Rect(140, 30, 200, 32), "typed");
  host.keyboard.Open("AB", 8);
  RunFrames(1);
  // Exactly two quads, the picture first and the text after it, so that the text lies on top. The
  // test stops here on another count, as the checks below index both.
  ASSERT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(Drawn()[0].rect, Rect(39, 79, 401, 161)) << "halved in whole pixels";
  EXPECT_EQ(Drawn()[0].texture->get(), picture.get());
  EXPECT_EQ(Drawn()[1].rect, Rect(140, 30, 200, 32));
  EXPECT_EQ(Drawn()[1].color, engine::Color(0.5f, 0.25f, 0.125f)) << "the label's style, by its name";
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
