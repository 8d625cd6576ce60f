/*
 * Turns JSON values from scene files into C++ field values, choosing the conversion at compile
 * time from the field's type. A FieldCodec specialisation checks the JSON and writes the field
 * through Apply, and the codecs for containers and plain objects call the codec of what they hold,
 * so nested types compose. Plain classes list their members in a PlainTypeBuilder, which keeps one
 * type-erased setter per name for lookup by JSON key. References are resolved through the
 * FieldContext. Unfit input ends in FieldContext::Fail, which throws, so code after a check may
 * rely on it having passed.
 */
#pragma once
// Reading scene-file values into fields, by the field's C++ type.
//
//   bool, integers, float, double, std::string, enums (as integers)
//   Vector2 [x, y]   Vector3 [x, y, z]   Color [r, g, b] or [r, g, b, a]
//   Rect [x, y, width, height]   Quaternion [x, y, z] Euler degrees or [x, y, z, w]
//   std::vector<E>   a JSON array of E
//   std::optional<E> null (none) or an E
//   Ref<T>           null, {"ref": "id"} (a GameObject, or the first component of T on it;
//                    "component": "Type" narrows it), or {"asset": "path"} (an asset, or a
//                    prefab's root object or component for GameObject and component fields)
//   Ref<Object>      any of them: {"ref": "id"} is the object itself, {"ref": "id", "component":
//                    "Type"} that component, {"asset": "path", "type": "Material"} an asset of
//                    that kind (the asset kinds' names are those they are registered under)
//   plain objects    classes with static Describe(PlainTypeBuilder<T>&): a JSON object whose
//                    keys are their fields, applied into the existing object (so what the
//                    owner's constructor made keeps every value the file does not set)
//   std::unique_ptr<P> to such a plain object: applied into the object it holds

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/field_context.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_info.hpp"

namespace engine {

// Only declared here, so a field whose type matches no specialisation is a compile error where it
// is used, not a failure while a scene loads.
template <class T>
struct FieldCodec;

// Collects the fields of a plain class T. Describe fills it and FieldCodec<T> searches the entries
// by name; if a name is added twice, the first entry wins because the search stops there.
template <class T>
class PlainTypeBuilder {
 public:
  using Apply = std::function<void(T&, const nlohmann::json&, FieldContext&)>;
  struct Entry {
    std::string name;
    Apply apply;
  };

  // C is deduced apart from T because the address of an inherited member has the base class's
  // member pointer type; this lets Describe list inherited fields too. The stored lambda holds the
  // member pointer and no object, so one entry serves different instances of T.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  PlainTypeBuilder& Field(std::string name, M C::*member) {
    entries_.push_back({std::move(name), [member](T& target, const nlohmann::json& value, FieldContext& context) {
                          FieldCodec<M>::Apply(static_cast<C&>(target).*member, value, context);
                        }});
    return *this;
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Holds for a class whose static Describe accepts a builder of that same class. A derived class
// that inherits a Describe written for its base's builder does not match, since the two builder
// types are unrelated.
template <class T>
concept PlainDescribed = requires(PlainTypeBuilder<T>& builder) { T::Describe(builder); };

namespace detail {

// Names T for error messages: the registered name for a component class that has one, otherwise
// the compiler's own type name, whose spelling differs between compilers and so must not be
// compared or stored.
template <class T>
std::string FieldTypeName() {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(T)))) return type->name();
  }
  return typeid(T).name();
}

// Whole numbers and fractions both pass, so 3 reads as 3.0, but a quoted "3" is a string and
// fails.
inline double ReadNumber(const nlohmann::json& value, FieldContext& context) {
  if (!value.is_number()) context.Fail("expected a number, got " + std::string(value.type_name()));
  return value.get<double>();
}

// The range is checked on the double before narrowing, because converting a finite double beyond
// the float range is undefined. For example 1e39 exceeds the float maximum of about 3.4e38 and
// fails, while 0.1 only loses precision.
inline float ReadFloat(const nlohmann::json& value, FieldContext& context) {
  const double number = ReadNumber(value, context);
  if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
    context.Fail("number out of float range");
  }
  return static_cast<float>(number);
}

// The result holds between least and most numbers, so a caller may index the first least items
// unchecked but must test the size before reading further. With least 3 and most 4, a two-item
// array fails with "expected an array of 3 to 4 numbers".
inline std::vector<float> ReadFloats(const nlohmann::json& value, FieldContext& context, std::size_t least,
                                     std::size_t most) {
  if (!value.is_array() || value.size() < least || value.size() > most) {
    const std::string count = least == most ? std::to_string(least)
                                            : std::to_string(least) + " to " + std::to_string(most);
    context.Fail("expected an array of " + count + " numbers");
  }
  std::vector<float> numbers;
  for (const nlohmann::json& item : value) numbers.push_back(ReadFloat(item, context));
  return numbers;
}

// Takes the first component of class T on the object, in the order they were attached. An optional
// "component" key narrows the choice further but cannot widen it: a named type that no T on the
// object satisfies ends in the failure below. Does not return null.
template <class T>
T* PickComponent(GameObject& object, const nlohmann::json& reference, FieldContext& context) {
  const TypeInfo* wanted = nullptr;
  if (auto named = reference.find("component"); named != reference.end()) {
    if (!named->is_string()) context.Fail("\"component\" must name a component type");
    wanted = TypeRegistry::Instance().Find(named->get<std::string>());
    if (wanted == nullptr) context.Fail("unknown component type '" + named->get<std::string>() + "'");
  }
  for (Component* component : object.GetComponents<T>()) {
    if (wanted == nullptr || TypeRegistry::Instance().Of(*component).IsA(*wanted)) return static_cast<T*>(component);
  }
  context.Fail("object '" + object.name() + "' has no " +
               (wanted != nullptr ? wanted->name() : FieldTypeName<T>()) + " component");
}

// For a field that can hold any engine object.
Object* ResolveAnyReference(const nlohmann::json& value, FieldContext& context);

// Maps null to a null pointer and otherwise returns an object of class T or fails. Whether T is a
// GameObject or component, or else an asset class, is settled at compile time and decides what
// "ref" and "asset" mean.
template <class T>
T* ResolveReference(const nlohmann::json& value, FieldContext& context) {
  // Object fields leave first because their references may carry a "type" key, which the key check
  // below rejects.
  if constexpr (std::is_same_v<T, Object>) return ResolveAnyReference(value, context);
  if (value.is_null()) return nullptr;
  if (!value.is_object()) context.Fail("expected {\"ref\": id}, {\"asset\": path} or null");
  constexpr bool sceneObject = std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;
  // Checking the keys up front makes a misspelt one fail by name instead of being ignored.
  for (const auto& [key, item] : value.items()) {
    if (key != "ref" && key != "asset" && key != "component") context.Fail("unknown reference key '" + key + "'");
  }
  // "ref" is looked up before "asset", so it decides when a value has both.
  if (auto reference = value.find("ref"); reference != value.end()) {
    if (!reference->is_string()) context.Fail("\"ref\" must be an object id");
    if constexpr (sceneObject) {
      GameObject& object = context.FindObject(reference->get<std::string>());
      if constexpr (std::is_same_v<T, GameObject>) {
        if (value.contains("component")) context.Fail("a GameObject field takes no \"component\"");
        return &object;
      } else {
        return PickComponent<T>(object, value, context);
      }
    } else {
      context.Fail("a scene object cannot fill a " + FieldTypeName<T>() + " field");
    }
  }
  if (auto asset = value.find("asset"); asset != value.end()) {
    if (!asset->is_string()) context.Fail("\"asset\" must be a path");
    if constexpr (sceneObject) {
      // For scene classes a path means a prefab, and the field then points into the prefab's
      // template itself; no instance is made here.
      GameObject& root = context.LoadPrefab(asset->get<std::string>());
      if constexpr (std::is_same_v<T, GameObject>) {
        return &root;
      } else {
        return PickComponent<T>(root, value, context);
      }
    } else {
      Object& loaded = context.LoadAsset(asset->get<std::string>(), std::type_index(typeid(T)));
      // LoadAsset returns a plain Object, so the cast confirms the class before the pointer is
      // used as a T.
      T* typed = dynamic_cast<T*>(&loaded);
      if (typed == nullptr) context.Fail("asset '" + asset->get<std::string>() + "' is not a " + FieldTypeName<T>());
      return typed;
    }
  }
  context.Fail("expected {\"ref\": id}, {\"asset\": path} or null");
}

}  // namespace detail

// Accepts only JSON true and false; the numbers 0 and 1 are refused.
template <>
struct FieldCodec<bool> {
  static void Apply(bool& field, const nlohmann::json& value, FieldContext& context) {
    if (!value.is_boolean()) context.Fail("expected true or false, got " + std::string(value.type_name()));
    field = value.get<bool>();
  }
};

// Covers integers of different widths and enums, which are range-checked against their underlying
// type. A number written as 2.0 is floating point in JSON terms and fails even though its value is
// whole.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>
struct FieldCodec<T> {
  static void Apply(T& field, const nlohmann::json& value, FieldContext& context) {
    using Integer =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if (!value.is_number_integer()) context.Fail("expected an integer, got " + std::string(value.type_name()));
    // The JSON parser stores non-negative integers as unsigned and negative ones as signed.
    // Reading them separately lets a 64-bit unsigned field take values above the signed maximum.
    // For example 300 into an 8-bit unsigned field is compared with 255 and fails.
    if (value.is_number_unsigned()) {
      const auto number = value.get<unsigned long long>();
      if (number > static_cast<unsigned long long>(std::numeric_limits<Integer>::max())) {
        context.Fail("integer out of range");
      }
      field = static_cast<T>(number);
    } else {
      const auto number = value.get<long long>();
      // The lower bound is compared as signed, so -1 fails for an unsigned field, whose minimum is
      // 0. The upper bound is compared as unsigned, and only for positive numbers, because a
      // 64-bit unsigned maximum would turn negative if cast to long long.
      if (number < static_cast<long long>(std::numeric_limits<Integer>::min()) ||
          (number > 0 && static_cast<unsigned long long>(number) >
                             static_cast<unsigned long long>(std::numeric_limits<Integer>::max()))) {
        context.Fail("integer out of range");
      }
      field = static_cast<T>(number);
    }
  }
};

template <>
struct FieldCodec<float> {
  static void Apply(float& field, const nlohmann::json& value, FieldContext& context) {
    field = detail::ReadFloat(value, context);
  }
};

template <>
struct FieldCodec<double> {
  static void Apply(double& field, const nlohmann::json& value, FieldContext& context) {
    field = detail::ReadNumber(value, context);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Apply(std::string& field, const nlohmann::json& value, FieldContext& context) {
    if (!value.is_string()) context.Fail("expected a string, got " + std::string(value.type_name()));
    field = value.get<std::string>();
  }
};

template <>
struct FieldCodec<Vector2> {
  static void Apply(Vector2& field, const nlohmann::json& value, FieldContext& context) {
    const auto v = detail::ReadFloats(value, context, 2, 2);
    field = Vector2(v[0], v[1]);
  }
};

template <>
struct FieldCodec<Vector3> {
  static void Apply(Vector3& field, const nlohmann::json& value, FieldContext& context) {
    const auto v = detail::ReadFloats(value, context, 3, 3);
    field = Vector3(v[0], v[1], v[2]);
  }
};

// Three numbers leave alpha at 1, so [1, 0, 0] gives the same color as [1, 0, 0, 1].
template <>
struct FieldCodec<Color> {
  static void Apply(Color& field, const nlohmann::json& value, FieldContext& context) {
    const auto v = detail::ReadFloats(value, context, 3, 4);
    field = Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
  }
};

template <>
struct FieldCodec<Rect> {
  static void Apply(Rect& field, const nlohmann::json& value, FieldContext& context) {
    const auto v = detail::ReadFloats(value, context, 4, 4);
    field = Rect(v[0], v[1], v[2], v[3]);
  }
};

// The array length decides the meaning: three numbers are Euler angles to convert, four are the
// quaternion's components, passed on as given without normalising them here.
template <>
struct FieldCodec<Quaternion> {
  static void Apply(Quaternion& field, const nlohmann::json& value, FieldContext& context) {
    const auto v = detail::ReadFloats(value, context, 3, 4);
    field = v.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
  }
};

// The reference is resolved before the assignment, so a failure leaves the old one in the field.
// JSON null assigns a Ref made from a null pointer.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Apply(Ref<T>& field, const nlohmann::json& value, FieldContext& context) {
    field = Ref<T>(detail::ResolveReference<T>(value, context));
  }
};

// Replaces the whole vector rather than merging with it. Items start from default-constructed E
// values and are built aside, so a failure in one of them leaves the field as it was, and an empty
// array clears it.
template <class E>
struct FieldCodec<std::vector<E>> {
  static void Apply(std::vector<E>& field, const nlohmann::json& value, FieldContext& context) {
    if (!value.is_array()) context.Fail("expected an array, got " + std::string(value.type_name()));
    std::vector<E> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Adds the index to the field path for this item only; the scope's destructor removes it
      // again, also when Apply throws.
      FieldContext::Scope scope(context, "[" + std::to_string(i) + "]");
      FieldCodec<E>::Apply(items[i], value[i], context);
    }
    field = std::move(items);
  }
};

// A non-null value is applied to a fresh E, not to the one already held. For a plain object this
// means keys the file omits take E's defaults, not the previous values.
template <class E>
struct FieldCodec<std::optional<E>> {
  static void Apply(std::optional<E>& field, const nlohmann::json& value, FieldContext& context) {
    if (value.is_null()) {
      field.reset();
      return;
    }
    E item{};
    FieldCodec<E>::Apply(item, value, context);
    field = std::move(item);
  }
};

// Applies a JSON object key by key into the existing T, so omitted keys leave their members alone.
// Fields are set in the JSON object's iteration order, not in Describe order, and those set before
// a failure stay set.
template <PlainDescribed T>
struct FieldCodec<T> {
  static const PlainTypeBuilder<T>& Fields() {
    // Describe runs once per class, on first use, and the table is then shared by later calls, so
    // what it lists must not depend on a particular object.
    static const PlainTypeBuilder<T> fields = [] {
      PlainTypeBuilder<T> builder;
      T::Describe(builder);
      return builder;
    }();
    return fields;
  }
  static void Apply(T& field, const nlohmann::json& value, FieldContext& context) {
    if (!value.is_object()) context.Fail("expected an object, got " + std::string(value.type_name()));
    for (auto item = value.begin(); item != value.end(); ++item) {
      const std::string& key = item.key();
      const auto& entries = Fields().entries();
      auto entry = std::find_if(entries.begin(), entries.end(), [&key](const auto& e) { return e.name == key; });
      // Opened before the lookup result is tested so that an unknown key is part of the reported
      // path: a wrong key "x" inside "pose" is reported as "pose.x".
      FieldContext::Scope scope(context, key);
      if (entry == entries.end()) context.Fail("no such field");
      entry->apply(field, *item, context);
    }
  }
};

// Configures the object the pointer already owns and does not create one, so the owner must have
// made it beforehand. JSON null does not reset the pointer; it fails in the plain object codec as
// not being an object.
template <PlainDescribed T>
struct FieldCodec<std::unique_ptr<T>> {
  static void Apply(std::unique_ptr<T>& field, const nlohmann::json& value, FieldContext& context) {
    if (!field) context.Fail("the object to configure does not exist");
    FieldCodec<T>::Apply(*field, value, context);
  }
};

}  // namespace engine
