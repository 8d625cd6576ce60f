/*
 * Turns command-line words into an AppOptions and prints the matching help, both from one table.
 * ParseOptions looks up each word in kOptions and lets the row's own function check the value and
 * store it. HelpText walks the same table and then the engine's setting table, so an option added
 * as a row is parsed and documented at once. Bad input leaves as an OptionError, and the
 * half-filled options are dropped with it.
 */
#include "app/app_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/core/setting_table.hpp"

const char* const kUsage =
    "usage: slipmark [--headless] [--scene NAME] [--frames N] [--seconds S] [--input FILE]\n"
    "                [--prefs FILE] [--data PATH] [--seed N] [--set KEY=VALUE]... [--log FILE]\n"
    "                [--scale N] [--screenshot FILE [--screenshot-frame N]] [--mute]\n";

namespace {

// Reads the whole text as one number or throws. std::from_chars skips no blanks and takes no
// leading plus sign, and for an unsigned type it refuses a minus sign, so "--seed -1" is an error
// and does not wrap round.
template <class Number>
Number ReadNumber(std::string_view option, const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12x" parses as 12 without an error, but end stops at the x. Empty text
  // and a number too large for the type come back as an error code.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw OptionError(std::string(option) + " needs a number, not '" + text + "'");
  }
  return value;
}

// One option of the command line: how --help shows it and what it does.
struct OptionDefinition {
  std::string_view name;
  std::string_view alias;      // empty: none
  std::string_view valueForm;  // empty: the option takes no value
  std::string_view description;
  // Given the option's value (empty for one without); throws OptionError.
  void (*apply)(AppOptions& options, std::string_view name, const std::string& value);
};

// The valueForm column also steers parsing: a row with an empty one takes no word after it, any
// other row takes exactly one. The functions capture nothing, which lets them be stored as plain
// function pointers.
constexpr OptionDefinition kOptions[] = {
    {"--headless", "", "", "run without a window, in fixed frames of 1/60 s: nothing is drawn or heard",
     [](AppOptions& options, std::string_view, const std::string&) { options.headless = true; }},
    {"--scene", "", "NAME", "start in that scene instead of the menu; a level's key starts that level",
     [](AppOptions& options, std::string_view, const std::string& value) { options.scene = value; }},
    {"--frames", "", "N", "stop after N frames",
     [](AppOptions& options, std::string_view name, const std::string& value) {
       options.frames = ReadNumber<long long>(name, value);
       if (*options.frames < 0) throw OptionError("--frames cannot be negative");
     }},
    {"--seconds", "", "S", "stop once S seconds of game time have passed",
     [](AppOptions& options, std::string_view name, const std::string& value) {
       options.seconds = ReadNumber<double>(name, value);
       // std::from_chars accepts "inf" and "nan" for a double. A NaN would also pass the test for
       // negative numbers, since every comparison with it is false.
       if (!std::isfinite(*options.seconds) || *options.seconds < 0)
         throw OptionError("--seconds must be 0 or more");
     }},
    {"--input", "", "FILE", "play an input script",
     [](AppOptions& options, std::string_view, const std::string& value) { options.inputScript = value; }},
    {"--prefs", "", "FILE", "keep saved data in FILE instead of $XDG_DATA_HOME/slipmark/prefs.sqlite",
     [](AppOptions& options, std::string_view, const std::string& value) { options.prefsFile = value; }},
    {"--data", "", "PATH",
     "read the game's data from an archive or an unpacked folder (default: the archive beside the program)",
     [](AppOptions& options, std::string_view, const std::string& value) { options.dataPath = value; }},
    {"--seed", "", "N", "seed the random numbers (default 0)",
     [](AppOptions& options, std::string_view name, const std::string& value) {
       options.seed = ReadNumber<std::uint32_t>(name, value);
     }},
    {"--set", "", "KEY=VALUE", "a setting of this run (below); it wins over the settings file",
     [](AppOptions& options, std::string_view, const std::string& value) {
       // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". "a=" is
       // allowed and gives an empty value; "=b" has no key and is refused.
       const auto equals = value.find('=');
       if (equals == std::string::npos || equals == 0)
         throw OptionError("--set needs KEY=VALUE, not '" + value + "'");
       // Appends, so --set may be repeated and the pairs keep their command-line order.
       options.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
     }},
    {"--log", "", "FILE", "also write the log to FILE",
     [](AppOptions& options, std::string_view, const std::string& value) { options.logFile = value; }},
    {"--scale", "", "N", "show the 480 x 320 screen N times larger (1 to 8, default 2)",
     [](AppOptions& options, std::string_view name, const std::string& value) {
       options.scale = ReadNumber<int>(name, value);
       if (options.scale < 1 || options.scale > 8) throw OptionError("--scale must be 1 to 8");
     }},
    {"--screenshot", "", "FILE",
     "render offscreen in fixed 1/60 s frames, write one frame as a PNG, then stop",
     [](AppOptions& options, std::string_view, const std::string& value) {
       options.screenshot = value;
       // An empty name has to be refused here, because an empty screenshot field means that no
       // screenshot was asked for.
       if (options.screenshot.empty()) throw OptionError("--screenshot needs a file name");
     }},
    {"--screenshot-frame", "", "N", "the frame, counted from 1, that --screenshot writes (default 1)",
     [](AppOptions& options, std::string_view name, const std::string& value) {
       // Has an effect only together with --screenshot; on its own it is checked and stored but
       // changes nothing.
       options.screenshotFrame = ReadNumber<long long>(name, value);
       if (options.screenshotFrame < 1) throw OptionError("--screenshot-frame counts from 1");
     }},
    {"--mute", "", "", "play no sound; headless and screenshot runs are always mute",
     [](AppOptions& options, std::string_view, const std::string&) { options.mute = true; }},
    {"--help", "-h", "", "print this help and stop",
     [](AppOptions& options, std::string_view, const std::string&) { options.help = true; }},
};

// Matches the whole word, so "--frames=10" is not found; the value has to be a word of its own.
// The result points into the static table, or is null for an unknown name.
const OptionDefinition* FindOption(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kOptions), std::end(kOptions), [name](const OptionDefinition& option) {
        // Without the test for an empty alias, an empty argument would match the first row that
        // has none.
        return option.name == name || (!option.alias.empty() && option.alias == name);
      });
  return found == std::end(kOptions) ? nullptr : found;
}

// Gives the left column of the help, such as "-h, --help" or "--frames N".
std::string OptionTerm(const OptionDefinition& option) {
  std::string term = option.alias.empty() ? "" : std::string(option.alias) + ", ";
  term += option.name;
  if (!option.valueForm.empty()) term += " " + std::string(option.valueForm);
  return term;
}

std::string SettingTerm(const engine::SettingDefinition& setting) {
  return std::string(setting.key) + "=" + std::string(setting.valueForm);
}

// The default is left out when it is empty, which avoids a bare "(default )".
std::string SettingText(const engine::SettingDefinition& setting) {
  std::string text(setting.description);
  if (!setting.defaultValue.empty()) text += " (default " + std::string(setting.defaultValue) + ")";
  return text;
}

// The terms line up in one column across both lists.
std::string HelpLine(const std::string& term, std::string_view text, std::size_t termWidth) {
  // termWidth must be at least the length of the term: the subtraction is unsigned and would wrap
  // to a huge count. With a width of 20, "--mute" (6 characters) is followed by 20 - 6 + 2 = 16
  // blanks.
  return "  " + term + std::string(termWidth - term.size() + 2, ' ') + std::string(text) + "\n";
}

}  // namespace

// Expects the words without the program's name, since the first one is already looked up as an
// option. When an option is repeated the last value wins, except for --set, which collects. --help
// does not end the loop, so a mistake after it still throws.
AppOptions ParseOptions(const std::vector<std::string>& arguments) {
  AppOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    const OptionDefinition* option = FindOption(name);
    if (option == nullptr) throw OptionError("unknown option '" + name + "'");
    if (option->valueForm.empty()) {
      option->apply(options, name, {});
      continue;
    }
    if (i + 1 >= arguments.size()) throw OptionError(name + " needs a value");
    // Takes the next word whatever it looks like, so "--scene --mute" asks for a scene called
    // "--mute". The increment skips the value, which would otherwise be looked up as an option in
    // the next round.
    option->apply(options, name, arguments[++i]);
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (options.headless && !options.screenshot.empty()) {
    throw OptionError("--screenshot renders a frame and cannot be combined with --headless");
  }
  return options;
}

std::string HelpText() {
  const std::span<const engine::SettingDefinition* const> settings = engine::SettingTable::All();
  std::size_t termWidth = 0;
  // Both lists have to be measured before any line is written: the common width lines up the two
  // columns and keeps the subtraction in HelpLine from going below zero.
  for (const OptionDefinition& option : kOptions) termWidth = std::max(termWidth, OptionTerm(option).size());
  for (const auto* setting : settings) termWidth = std::max(termWidth, SettingTerm(*setting).size());

  std::string text = std::string(kUsage) + "\noptions:\n";
  for (const OptionDefinition& option : kOptions)
    text += HelpLine(OptionTerm(option), option.description, termWidth);
  text += "\nsettings (--set KEY=VALUE, or KEY=VALUE lines in $XDG_CONFIG_HOME/slipmark/settings.ini):\n";
  for (const auto* setting : settings)
    text += HelpLine(SettingTerm(*setting), SettingText(*setting), termWidth);
  return text;
}
