#pragma once
// A name keyboard drawn with the immediate-mode GUI over the whole screen: a
// prompt, a text field showing the text, and 30 buttons at fixed places: 26
// letters in three staggered rows (keys 0 to 25), space (26), backspace (27),
// clear (28) and done (29). There is one keyboard per run, so its state is
// class-wide and lasts across scenes. A host opens it, draws it from its
// OnGUI at every GUI event until it is done, and takes the text:
//
//   void Host::Open() { GuiKeyboard::Open(name, 12); editing = true; }
//   void Host::OnGUI() {
//     if (!editing) return;
//     GuiKeyboard::Draw();
//     if (GuiKeyboard::IsDone()) { editing = false; name = GuiKeyboard::GetText(); }
//   }
//
// A draw that finds the text longer than the maximum length removes its last
// character, one per draw: a letter pressed at full length is appended and
// taken away in the same draw, and a text opened (or typed into the field)
// several characters too long shrinks by one a draw. Lengths count
// characters, not bytes.
//
// Styles come from the current skin at every draw, by name: kFieldStyle for
// the prompt and the field, kLetterStyle for the letters, kCommandStyle for
// the four other keys; the full-screen box has the skin's box style.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/rect.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "scores/hiscore_list.hpp"

// A scene may carry one, but an instance adds nothing: everything is class-wide.
class GuiKeyboard : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GuiKeyboard, engine::MonoBehaviour>& type);

  static constexpr std::size_t kKeyCount = 30;
  static constexpr std::size_t kSpaceKey = 26;
  static constexpr std::size_t kBackspaceKey = 27;
  static constexpr std::size_t kClearKey = 28;
  static constexpr std::size_t kDoneKey = 29;
  // What keys 0 to 25 show and type, in three rows as on a QWERTY keyboard.
  static constexpr std::string_view kFirstRow = "QWERTYUIOP";
  static constexpr std::string_view kSecondRow = "ASDFGHJKL";
  // Its fourth key, key 22, types the lead character of the score lists' and trophies' preference
  // keys, defined once with them: on this layout it is the V key.
  static constexpr std::array<char, 7> kThirdRow{'Z', 'X', 'C', HiscoreList::kKeyLead, 'B', 'N', 'M'};
  static constexpr char kSpaceCharacter = ' ';
  static constexpr std::string_view kSpaceLabel = "Space";
  static constexpr std::string_view kBackspaceLabel = "Back";
  static constexpr std::string_view kClearLabel = "Clear";
  static constexpr std::string_view kDoneLabel = "Done";
  static constexpr std::string_view kFieldStyle = "nameField";
  static constexpr std::string_view kLetterStyle = "keyboardLetterStyle";
  static constexpr std::string_view kCommandStyle = "keyboardCommandStyle";
  // Shown above the field.
  static constexpr std::string_view prompt = "Enter your name";

  static constexpr int kDefaultKeyHeight = 35;
  static constexpr int kDefaultKeyWidth = 45;
  static constexpr int kDefaultMaxLength = 20;

  // The letters', space's and done's height; backspace and clear are 3 pixels shorter. Read, like the
  // width, when the first open builds the key rectangles.
  static inline int keyHeight = kDefaultKeyHeight;
  static inline int keyWidth = kDefaultKeyWidth;
  static inline std::string text;
  static inline bool done = false;
  static inline int maxLength = kDefaultMaxLength;
  // GUI pixels, by key index: built by the first open and kept for the rest of the run, whatever the
  // screen size does later.
  static inline std::optional<std::array<engine::Rect, kKeyCount>> keyRects;

  // Starts an entry: the text, not done, the maximum length; the key rectangles on the first call.
  static void Open(std::string initialText, int newMaxLength);
  // Draws the keyboard for the current GUI event and applies a key press. Before the first open (no
  // key rectangles yet) and outside OnGUI it does nothing.
  static void Draw();
  static bool IsDone() { return done; }
  static std::string GetText() { return text; }
  // Removes the last character, if there is one.
  static void Backspace();

  // The state before the first open, as a new run starts; for tests.
  static void Reset();
};
