#pragma once
// The one value a message or a delayed call carries.

#include <string>
#include <variant>

#include "engine/math/vector3.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

// In the order of MessageArgument's alternatives.
enum class ValueKind { None, Int, Float, Bool, String, Vector3, Object };

using MessageArgument = std::variant<std::monostate, int, float, bool, std::string, Vector3, Ref<Object>>;

inline ValueKind KindOf(const MessageArgument& argument) { return static_cast<ValueKind>(argument.index()); }
const char* KindName(ValueKind kind);

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
