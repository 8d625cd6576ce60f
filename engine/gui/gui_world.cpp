/*
 * After LateUpdate, one frame's input becomes a list of events, and the behaviours' OnGUI runs
 * once for each event. The draw methods append quads in call order, and the finished list goes to
 * the render world in one piece. Control count, skin and tint start afresh for each behaviour in
 * each pass, while hotControl lasts across passes and frames so that a press can be matched with
 * its release.
 */
#include "engine/gui/gui_world.hpp"

#include "engine/input/input_state.hpp"
#include "engine/render/font.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/mono_behaviour.hpp"

namespace engine::detail {

namespace {

GuiWorld* running = nullptr;

Vector2 ToGui(Vector2 pointer) { return Vector2(pointer.x, InputState::kScreenHeight - pointer.y); }

// Splits typed text into one KeyDown per character (UTF-8 sequences kept whole).
void AddTypedCharacters(const std::string& text, Vector2 mouse, std::vector<Event>& events) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) becomes one event with two
    // bytes.
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
      ++length;
    Event event;
    event.type = EventType::KeyDown;
    event.mousePosition = mouse;
    event.character = text.substr(at, length);
    events.push_back(event);
    at += length;
  }
}

}  // namespace

GuiWorld::GuiWorld() : defaultSkin_(std::make_unique<GUISkin>()) {}

GuiWorld* GuiWorld::Running() { return running; }

GUISkin& GuiWorld::skin() {
  GUISkin* chosen = skin_.get();
  return chosen != nullptr ? *chosen : *defaultSkin_;
}

// The behaviour's key fills the upper half and the count within its OnGUI call the lower: key 5,
// second control gives 5 << 32 | 2. A control therefore keeps its id between passes only if OnGUI
// asks for ids in the same order each time. Counting from 1 keeps ids apart from the 0 that means
// no control.
std::uint64_t GuiWorld::NextControlId() { return behaviourKey_ << 32 | ++controlCount_; }

void GuiWorld::BeforeSceneTeardown() {
  hotControl = 0;
  keyboardControl = 0;
}

void GuiWorld::AfterLateUpdate() {
  const InputState& input = InputState::Instance();
  const Vector2 mouse = ToGui(input.position());
  std::vector<Event> events;
  auto add = [&](EventType type) {
    Event event;
    event.type = type;
    event.mousePosition = mouse;
    events.push_back(event);
  };
  add(EventType::Layout);
  // Down goes before up, so a tap that starts and ends within one frame still makes a press and
  // then a release.
  if (input.down()) add(EventType::MouseDown);
  if (input.up()) add(EventType::MouseUp);
  AddTypedCharacters(input.text(), mouse, events);
  for (const std::string& key : input.keys()) {
    Event event;
    event.type = EventType::KeyDown;
    event.mousePosition = mouse;
    event.keyCode = key;
    events.push_back(event);
  }
  add(EventType::Repaint);

  quads_.clear();
  running = this;
  for (const Event& event : events) RunPass(event);
  running = nullptr;
  SetCurrentEvent(nullptr);
  if (RenderWorld* world = Engine::Current().FindSubsystem<RenderWorld>()) world->DrawScreenQuads(quads_);
}

void GuiWorld::RunPass(const Event& pass) {
  // The behaviours share this copy, so Use() in one shows Used to those after it, while `pass`
  // keeps the original type for the tests below.
  event_ = pass;
  SetCurrentEvent(&event_);
  Engine::Current().RunBehaviours("OnGUI", [this, &pass](MonoBehaviour& behaviour) {
    if (pass.type == EventType::Layout && !behaviour.useGUILayout) return;
    behaviourKey_ = static_cast<std::uint32_t>(behaviour.GetInstanceID());
    controlCount_ = 0;
    skin_ = nullptr;
    color = Color::white();
    behaviour.OnGUI();
  });
  // A release ends every press, also one whose control was not drawn to see it.
  if (pass.type == EventType::MouseUp) hotControl = 0;
}

void GuiWorld::DrawRect(const Rect& rect, const Color& tint) {
  const Color shown = tint * color;
  // A fully transparent fill, such as a style's default background, adds no quad.
  if (shown.a <= 0.0f) return;
  quads_.push_back({rect, shown, std::nullopt, {0.0f, 0.0f}, {1.0f, 1.0f}});
}

void GuiWorld::DrawImage(const Rect& rect, Texture& texture) {
  quads_.push_back({rect, color, Ref<Texture>(&texture), {0.0f, 0.0f}, {1.0f, 1.0f}});
}

void GuiWorld::DrawText(const Rect& rect, std::string_view text, const GUIStyle& style) {
  RenderWorld* world = Engine::Current().FindSubsystem<RenderWorld>();
  if (world == nullptr || text.empty()) return;
  Font& font = world->font();
  // The anchor is read as row * 3 + column, so the order of its values matters: 5 gives column 2
  // (right) and row 1 (middle).
  const int column = static_cast<int>(style.alignment) % 3;
  const int row = static_cast<int>(style.alignment) / 3;
  const TextLayout layout = font.Layout(text, static_cast<TextAlignment>(column), 1.0f);
  const float scale = style.fontSize / font.lineHeight();
  const float innerX = rect.x + static_cast<float>(style.padding.left);
  const float innerY = rect.y + static_cast<float>(style.padding.top);
  const float innerWidth = rect.width - static_cast<float>(style.padding.left + style.padding.right);
  const float innerHeight = rect.height - static_cast<float>(style.padding.top + style.padding.bottom);
  // Half the column number is the share of spare width put on the left: with 100 inside and text
  // 40 wide, column 1 starts 30 in. Text wider than the space makes this negative and spills out
  // on both sides when centred.
  const float left = innerX + (innerWidth - layout.width * scale) * static_cast<float>(column) / 2.0f;
  const float top = innerY + (innerHeight - layout.height * scale) * static_cast<float>(row) / 2.0f;
  const Color tint = style.textColor * color;
  for (const GlyphQuad& quad : layout.quads) {
    // Layout runs y up from the block's top; GUI pixels run down.
    const Rect glyph(left + quad.min.x * scale, top - quad.max.y * scale, (quad.max.x - quad.min.x) * scale,
                     (quad.max.y - quad.min.y) * scale);
    quads_.push_back({glyph, tint, Ref<Texture>(&font.page(quad.page)), quad.uvMin, quad.uvMax});
  }
}

}  // namespace engine::detail
