#pragma once
// The scene that both runs of the restart test load: a remembering name input
// that shows at most three characters, and a remembering option cycler.

#include <string_view>

namespace inputs_test {

inline constexpr std::string_view kSceneName = "remembered";
inline constexpr std::string_view kNameKey = "testName";
inline constexpr std::string_view kOptionKey = "testOption";

inline constexpr std::string_view kScene = R"({"objects": [
  {"id": "nameLabel", "name": "NameLabel", "components": [
    {"type": "TextMesh"}, {"type": "VGUILabel"}]},
  {"id": "name", "name": "Name", "components": [{"type": "VGUITextInput", "fields": {
    "label": {"ref": "nameLabel"}, "prefsKey": "testName", "remember": true, "maxLength": 3}}]},
  {"id": "optionLabel", "name": "OptionLabel", "components": [
    {"type": "TextMesh"}, {"type": "VGUILabel"}]},
  {"id": "option", "name": "Option", "components": [{"type": "VGUIOptionCycler", "fields": {
    "options": ["A", "B", "C"], "label": {"ref": "optionLabel"}, "prefsKey": "testOption",
    "remember": true}}]}
]})";

}  // namespace inputs_test
