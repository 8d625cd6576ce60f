#pragma once
// How a component class declares itself, once:
//
//   class Car : public engine::MonoBehaviour {
//    public:
//     static void Describe(engine::TypeBuilder<Car, engine::MonoBehaviour>& type);
//   };
//   void Car::Describe(engine::TypeBuilder<Car, engine::MonoBehaviour>& type) {
//     type.Name("Car").Field("mass", &Car::mass).Operation("ZeroThrottle", &Car::ZeroThrottle);
//   }
//
// and is registered by engine::RegisterType<Car>() before a scene names it.
// The base class is part of the Describe signature, so forgetting Describe in
// a derived class fails to compile instead of silently using the parent's.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/operation_binding.hpp"
#include "engine/scene/type_info.hpp"

namespace engine {

template <class T, class Base>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name_ = std::move(name);
    return *this;
  }

  // A scene-settable field: a data member of T or of one of its bases.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, M C::*member) {
    info_.fields_.push_back({std::move(name), [member](Component& target, const nlohmann::json& value,
                                                       FieldContext& context) {
                               FieldCodec<M>::Apply(static_cast<C&>(static_cast<T&>(target)).*member, value,
                                                    context);
                             }});
    return *this;
  }

  // An operation reachable by message and delayed call under this name.
  template <class Fn>
  TypeBuilder& Operation(std::string name, Fn function) {
    info_.operations_.push_back(detail::BindOperation<T>(std::move(name), function));
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {

template <class Fn>
struct DescribeTraits;
template <class T, class Base>
struct DescribeTraits<void (*)(TypeBuilder<T, Base>&)> {
  using Self = T;
  using Parent = Base;
};

}  // namespace detail

// Registers T (and its bases first); registering again returns the same type.
template <class T>
const TypeInfo& RegisterType() {
  TypeRegistry& registry = TypeRegistry::Instance();
  if (const TypeInfo* known = registry.Find(std::type_index(typeid(T)))) return *known;

  using Traits = detail::DescribeTraits<decltype(&T::Describe)>;
  static_assert(std::is_same_v<typename Traits::Self, T>,
                "each component class needs its own static Describe(TypeBuilder<Class, Base>&)");
  using Parent = typename Traits::Parent;

  auto info = std::make_unique<TypeInfo>();
  if constexpr (!std::is_same_v<Parent, void>) info->base_ = &RegisterType<Parent>();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  TypeBuilder<T, Parent> builder(*info);
  T::Describe(builder);
  return registry.Add(std::type_index(typeid(T)), std::move(info));
}

}  // namespace engine
