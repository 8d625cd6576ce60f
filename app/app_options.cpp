/*
 * Turns the argument list into an AppOptions in one pass from left to right, throwing OptionError
 * at the first thing it can't accept. An option that takes a value pulls it from the next
 * argument, numbers go through ReadNumber, and each range is checked right after its number is
 * read. A repeated option overwrites the earlier one, except --set, which adds an entry each time.
 * Rules between options wait until the loop has ended.
 */
#include "app/app_options.hpp"

#include <charconv>
#include <cmath>
#include <limits>

const char* const kUsage =
    "usage: slipmark [--headless] [--scene NAME] [--frames N] [--seconds S] [--input FILE]\n"
    "                [--prefs FILE] [--data PATH] [--seed N] [--set KEY=VALUE]... [--log FILE]\n"
    "                [--scale N] [--screenshot FILE [--screenshot-frame N]] [--mute]\n";

namespace {

template <class Number>
Number ReadNumber(const std::string& option, const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" parses as 12 but stops before the x, so it is refused,
  // as are an empty text and, for the unsigned seed, "-1".
  if (error != std::errc() || end != text.data() + text.size()) {
    throw OptionError(option + " needs a number, not '" + text + "'");
  }
  return value;
}

}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& arguments) {
  AppOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Advances i as well, so the loop doesn't read the value as an option. It takes the next
    // argument whatever it looks like: "--scene --mute" selects a scene called "--mute".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw OptionError(option + " needs a value");
      return arguments[++i];
    };
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--scene") {
      options.scene = value();
    } else if (option == "--frames") {
      options.frames = ReadNumber<long long>(option, value());
      if (*options.frames < 0) throw OptionError("--frames cannot be negative");
    } else if (option == "--seconds") {
      options.seconds = ReadNumber<double>(option, value());
      // from_chars accepts "inf" and "nan" for a double, and a NaN would pass the < 0 test alone.
      if (!std::isfinite(*options.seconds) || *options.seconds < 0)
        throw OptionError("--seconds must be 0 or more");
    } else if (option == "--input") {
      options.inputScript = value();
    } else if (option == "--prefs") {
      options.prefsFile = value();
    } else if (option == "--data") {
      options.dataPath = value();
    } else if (option == "--seed") {
      options.seed = ReadNumber<std::uint32_t>(option, value());
    } else if (option == "--set") {
      const std::string& setting = value();
      // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
      // value.
      const auto equals = setting.find('=');
      if (equals == std::string::npos || equals == 0)
        throw OptionError("--set needs KEY=VALUE, not '" + setting + "'");
      options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else if (option == "--log") {
      options.logFile = value();
    } else if (option == "--scale") {
      options.scale = ReadNumber<int>(option, value());
      if (options.scale < 1 || options.scale > 8) throw OptionError("--scale must be 1 to 8");
    } else if (option == "--screenshot") {
      options.screenshot = value();
      // An empty name elsewhere means that no screenshot was asked for.
      if (options.screenshot.empty()) throw OptionError("--screenshot needs a file name");
    } else if (option == "--screenshot-frame") {
      options.screenshotFrame = ReadNumber<long long>(option, value());
      if (options.screenshotFrame < 1) throw OptionError("--screenshot-frame counts from 1");
    } else if (option == "--mute") {
      options.mute = true;
    } else {
      throw OptionError("unknown option '" + option + "'");
    }
  }
  if (options.headless && !options.screenshot.empty()) {
    throw OptionError("--screenshot renders a frame and cannot be combined with --headless");
  }
  return options;
}
