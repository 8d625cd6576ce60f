#pragma once
// What the engine knows of each component class: its name in scene files,
// its base class, its scene-settable fields and the operations reachable by
// name. Every class declares this once (a static Describe, see
// type_builder.hpp); the scene loader, SendMessage and Invoke all read it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/message_argument.hpp"

namespace engine {

class Component;
class FieldContext;
class TypeInfo;
template <class T>
const TypeInfo& RegisterType();

struct OperationInfo {
  std::string name;
  ValueKind parameter = ValueKind::None;
  // Calls the operation; false with the reason when the argument does not fit.
  std::function<bool(Component& target, const MessageArgument& argument, std::string& mismatch)> call;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component& target, const nlohmann::json& value, FieldContext& context)> apply;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const { return create_(); }

  // Looked up in this class first, then up the base classes.
  const OperationInfo* FindOperation(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;

 private:
  template <class T, class Base>
  friend class TypeBuilder;
  template <class T>
  friend const TypeInfo& RegisterType();
  friend class TypeRegistry;

  std::string name_;
  const TypeInfo* base_ = nullptr;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<OperationInfo> operations_;
  std::vector<FieldInfo> fields_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The type of a live component (its most derived registered class).
  const TypeInfo& Of(const Component& component) const;
  // A registered class; throws std::logic_error for a class never registered.
  template <class T>
  const TypeInfo& Of() const {
    const TypeInfo* type = Find(std::type_index(typeid(T)));
    if (type == nullptr) NotRegistered(typeid(T).name());
    return *type;
  }

  // Adds a described type; the name must be new. Use RegisterType<T>().
  const TypeInfo& Add(std::type_index type, std::unique_ptr<TypeInfo> info);

 private:
  [[noreturn]] static void NotRegistered(const char* className);

  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace engine
