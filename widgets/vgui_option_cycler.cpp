#include "widgets/vgui_option_cycler.hpp"

#include <cstddef>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/type_builder.hpp"

using engine::PlayerPrefs;

void VGUIOptionCycler::Describe(engine::TypeBuilder<VGUIOptionCycler, VGUIButton>& type) {
  type.Name("VGUIOptionCycler")
      .Field("options", &VGUIOptionCycler::options)
      .Field("label", &VGUIOptionCycler::label)
      .Field("prefsKey", &VGUIOptionCycler::prefsKey)
      .Field("remember", &VGUIOptionCycler::remember)
      .Field("defaultIndex", &VGUIOptionCycler::defaultIndex)
      .Operation("Next", &VGUIOptionCycler::Next)
      .Operation("Previous", &VGUIOptionCycler::Previous);
}

void VGUIOptionCycler::Start() {
  Select(defaultIndex);
  // Select ignores a remembered index that the options no longer reach (the list may have become
  // shorter since it was saved), which stays in the store.
  if (remember) Select(PlayerPrefs::GetInt(prefsKey, index));
}

void VGUIOptionCycler::Select(int i) {
  const std::string* option = OptionAt(i);
  if (option == nullptr) return;
  index = i;
  label->SetText(*option);
}

void VGUIOptionCycler::Next() { Step(1); }

void VGUIOptionCycler::Previous() { Step(Count() - 1); }

void VGUIOptionCycler::Save() {
  if (remember) PlayerPrefs::SetInt(prefsKey, index);
}

const std::string& VGUIOptionCycler::GetSelected() const {
  const std::string* option = OptionAt(index);
  if (option == nullptr) {
    throw engine::IndexError("option " + std::to_string(index) + " of " + std::to_string(options.size()) +
                             " options");
  }
  return *option;
}

int VGUIOptionCycler::GetSaved(std::string key, int defaultIndex) {
  return PlayerPrefs::GetInt(key, defaultIndex);
}

int VGUIOptionCycler::Count() const { return static_cast<int>(options.size()); }

void VGUIOptionCycler::Step(int steps) {
  if (options.empty()) return;
  // index is below the count, so the sum cannot overflow; the remainder of a negative index stays
  // negative, and the negative-index rule shows it.
  Select((index + steps) % Count());
  Save();
}

const std::string* VGUIOptionCycler::OptionAt(int i) const {
  const int n = Count();
  if (n == 0 || i >= n) return nullptr;
  if (i >= 0) return &options[static_cast<std::size_t>(i)];
  return &options[static_cast<std::size_t>(i < -n ? 0 : n + i)];
}
