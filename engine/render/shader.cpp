/*
 * Holds a shader that is either a named built-in kind or a pair of GLSL sections split from source
 * text. Splitting happens once, at creation, and bad text is remembered as absent sections, not
 * thrown. Compiling waits until program() is called while a graphics context exists; isSupported()
 * goes through the same path, so both share one attempt and one cached result.
 */
#include "engine/render/shader.hpp"

#include <stdexcept>
#include <string_view>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/render/graphics_context.hpp"
#include "engine/render/shader_program.hpp"

namespace engine {

namespace {

constexpr std::string_view kVertexLine = "[vertex]";
constexpr std::string_view kFragmentLine = "[fragment]";
constexpr std::string_view kSpace = " \t\r";

std::string_view Trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // The early return above means a last non-space exists here. "  [vertex]\r" has first 2 and last
  // 9, giving 8 characters, so indented markers and CRLF files still match.
  return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

Shader::Shader(std::string name, std::optional<detail::ShaderKind> kind, std::optional<Sections> sections)
    : Object(std::move(name)), kind_(kind), sections_(std::move(sections)) {}

Shader::~Shader() = default;

std::unique_ptr<Shader> Shader::BuiltIn(const std::string& name) {
  const auto kind = detail::FindShader(name);
  if (!kind) throw ArgumentError("no shader named '" + name + "' (known: " + detail::ShaderNames() + ")");
  return std::unique_ptr<Shader>(new Shader(name, kind, std::nullopt));
}

std::unique_ptr<Shader> Shader::FromSource(std::string name, const std::string& source) {
  return std::unique_ptr<Shader>(new Shader(std::move(name), std::nullopt, Split(source)));
}

std::optional<Shader::Sections> Shader::Split(const std::string& source) {
  Sections sections;
  std::string* current = nullptr;
  bool vertexSeen = false;
  bool fragmentSeen = false;
  std::string_view rest = source;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline leaves end at npos; rest is then emptied by hand, as end + 1
    // would wrap to 0 and loop forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::string_view trimmed = Trimmed(line);
    if (trimmed == kVertexLine || trimmed == kFragmentLine) {
      bool& seen = trimmed == kVertexLine ? vertexSeen : fragmentSeen;
      if (seen) return std::nullopt;
      seen = true;
      current = trimmed == kVertexLine ? &sections.vertex : &sections.fragment;
    } else if (current != nullptr) {
      // The line goes in as written, not trimmed, and gains a newline even when the text ended
      // without one.
      current->append(line).push_back('\n');
    } else if (!trimmed.empty()) {
      return std::nullopt;
    }
  }
  if (!vertexSeen || !fragmentSeen || Blank(sections.vertex) || Blank(sections.fragment)) return std::nullopt;
  return sections;
}

bool Shader::isSupported() {
  if (kind_) return true;
  if (!sections_) return false;
  // This answer is provisional: the same shader can turn false once a context exists and its GLSL
  // fails to compile.
  if (!detail::HasGraphicsContext()) return true;
  return program() != nullptr;
}

const detail::ShaderProgram* Shader::program() {
  if (!compileTried_ && sections_ && detail::HasGraphicsContext()) {
    // Set before the attempt, so a source that fails is logged once and not compiled again on
    // later calls.
    compileTried_ = true;
    try {
      program_ = std::make_unique<detail::ShaderProgram>(sections_->vertex, sections_->fragment);
    } catch (const std::runtime_error& error) {
      Debug::LogWarning("shader '" + name() + "': " + error.what());
    }
  }
  return program_.get();
}

}  // namespace engine
