/*
 * Holds the descriptions of component classes and answers lookups by name or by C++ type. Each
 * description points to its base's, and the member lookups and IsA follow that chain upwards. The
 * registry owns the descriptions through the type map, while the name map only points at them.
 */
#include "engine/scene/type_info.hpp"

#include <stdexcept>
#include <typeinfo>

#include "engine/scene/component.hpp"

namespace engine {

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "no argument";
    case ValueKind::Int: return "an int";
    case ValueKind::Float: return "a float";
    case ValueKind::Bool: return "a bool";
    case ValueKind::String: return "a string";
    case ValueKind::Vector3: return "a Vector3";
    case ValueKind::Object: return "an object";
  }
  // Reached only by a value outside the listed kinds.
  return "an unknown kind";
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
    if (type == &other) return true;
  }
  return false;
}

// Because the walk starts at the most derived class, an operation declared there hides a base's
// operation of the same name. Within one class the first declared wins.
const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
    for (const OperationInfo& operation : type->operations_) {
      if (operation.name == name) return &operation;
    }
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->base_) {
    for (const FieldInfo& field : type->fields_) {
      if (field.name == name) return &field;
    }
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so registration does not depend on the initialization order of other
  // static objects.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second.get();
}

const TypeInfo& TypeRegistry::Of(const Component& component) const {
  // The match is on the exact class: an unregistered class throws even when its base is
  // registered.
  const TypeInfo* type = Find(std::type_index(typeid(component)));
  if (type == nullptr) NotRegistered(typeid(component).name());
  return *type;
}

void TypeRegistry::NotRegistered(const char* className) {
  throw std::logic_error(std::string("component class not registered: ") + className);
}

// Both checks run before either map changes, so a rejected type leaves the registry as it was.
const TypeInfo& TypeRegistry::Add(std::type_index type, std::unique_ptr<TypeInfo> info) {
  if (info->name_.empty()) throw std::logic_error("a component type must be given a name in its Describe");
  if (byName_.count(info->name_) != 0) throw std::logic_error("two component types are named " + info->name_);
  // Moving the unique_ptr hands over ownership but not the object's address, so this reference and
  // the name map's pointer stay valid.
  const TypeInfo& added = *info;
  byName_[info->name_] = info.get();
  byType_[type] = std::move(info);
  return added;
}

}  // namespace engine
