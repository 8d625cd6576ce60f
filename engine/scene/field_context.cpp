/*
 * Joins the path segments of the open scopes into a field name and throws FieldError with it.
 */
#include "engine/scene/field_context.hpp"

namespace engine {

void FieldContext::Fail(const std::string& message) const {
  throw FieldError("field '" + FieldPath() + "': " + message);
}

std::string FieldContext::FieldPath() const {
  std::string path;
  for (const std::string& segment : path_) {
    // Index segments attach without a dot: "gates", "[2]", "name" becomes "gates[2].name".
    if (!path.empty() && segment.front() != '[') path += '.';
    path += segment;
  }
  return path;
}

}  // namespace engine
