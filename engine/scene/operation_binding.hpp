/*
 * Wraps member functions of different signatures in one uniform call that takes a component, a
 * message argument and a string for a mismatch report. BindOperation reads the signature through
 * FunctionTraits and chooses at compile time between no parameter, an object pointer and a plain
 * value. It records the parameter's kind, so callers can check it without calling. The stored call
 * extracts the value from the variant and returns false, without running the function, when the
 * argument does not fit.
 */
#pragma once
// Turns a member function of a component into an operation reachable by
// name: parameterless, or with one parameter of a message argument kind.

#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/message_argument.hpp"
#include "engine/scene/type_info.hpp"

namespace engine::detail {

// Left undefined, so anything but a member function pointer matching a specialization below fails
// to compile.
template <class Fn>
struct FunctionTraits;
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
  // The void appended to the list below keeps element 0 valid without parameters: Parameter is
  // void for f() and int for f(int).
  static constexpr std::size_t arity = sizeof...(A);
  using Parameter = std::tuple_element_t<0, std::tuple<A..., void>>;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};

// From returns a pointer into the argument itself, valid only as long as the argument is, or null
// when it holds another kind. Nothing is converted: an int 3 sent to a float parameter gives null
// and the call fails.
template <class P>
struct ParameterTraits;

template <>
struct ParameterTraits<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static const int* From(const MessageArgument& argument, std::string&) { return std::get_if<int>(&argument); }
};
template <>
struct ParameterTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static const float* From(const MessageArgument& argument, std::string&) {
    return std::get_if<float>(&argument);
  }
};
template <>
struct ParameterTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static const bool* From(const MessageArgument& argument, std::string&) { return std::get_if<bool>(&argument); }
};
template <>
struct ParameterTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static const std::string* From(const MessageArgument& argument, std::string&) {
    return std::get_if<std::string>(&argument);
  }
};
template <>
struct ParameterTraits<Vector3> {
  static constexpr ValueKind kind = ValueKind::Vector3;
  static const Vector3* From(const MessageArgument& argument, std::string&) {
    return std::get_if<Vector3>(&argument);
  }
};

// An object parameter takes the argument's object when it is of the
// parameter's class; a null reference passes as null.
template <class U>
struct ObjectParameter {
  static constexpr ValueKind kind = ValueKind::Object;
  static bool Extract(const MessageArgument& argument, U*& out, std::string& mismatch) {
    const Ref<Object>* reference = std::get_if<Ref<Object>>(&argument);
    // An argument of another kind fails with mismatch untouched; only an object of the wrong class
    // gets a message.
    if (reference == nullptr) return false;
    // A reference to a destroyed object also yields null here, so the operation receives a null
    // pointer instead of the call failing.
    Object* object = reference->get();
    out = dynamic_cast<U*>(object);
    if (object != nullptr && out == nullptr) {
      mismatch = "the object argument is not a " + std::string(typeid(U).name());
      return false;
    }
    return true;
  }
};

// The stored call casts to T unchecked, so it may only be given a component that is a T.
template <class T, class Fn>
OperationInfo BindOperation(std::string name, Fn function) {
  OperationInfo operation;
  operation.name = std::move(name);
  using Traits = FunctionTraits<Fn>;
  static_assert(Traits::arity <= 1, "operations reachable by name take at most one parameter");
  if constexpr (Traits::arity == 0) {
    // The argument is ignored whatever its kind, so this call always reports success once the
    // function returns.
    operation.call = [function](Component& target, const MessageArgument&, std::string&) {
      (static_cast<T&>(target).*function)();
      return true;
    };
  } else {
    using Raw = std::remove_cvref_t<typename Traits::Parameter>;
    // Raw has lost const and reference, so a const std::string& parameter uses the std::string
    // traits.
    if constexpr (std::is_pointer_v<Raw>) {
      using U = std::remove_pointer_t<Raw>;
      static_assert(std::is_base_of_v<Object, U>, "an operation's pointer parameter must be an engine object");
      operation.parameter = ValueKind::Object;
      operation.call = [function](Component& target, const MessageArgument& argument, std::string& mismatch) {
        U* object = nullptr;
        if (!ObjectParameter<U>::Extract(argument, object, mismatch)) return false;
        (static_cast<T&>(target).*function)(object);
        return true;
      };
    } else {
      using Param = ParameterTraits<Raw>;
      operation.parameter = Param::kind;
      operation.call = [function](Component& target, const MessageArgument& argument, std::string& mismatch) {
        const Raw* value = Param::From(argument, mismatch);
        if (value == nullptr) return false;
        (static_cast<T&>(target).*function)(*value);
        return true;
      };
    }
  }
  return operation;
}

}  // namespace engine::detail
