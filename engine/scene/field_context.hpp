#pragma once
// What a field needs from the file it is read from: its objects by id, its
// assets and prefabs by path, and a way to fail with the field's full name.

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Object;

// A field value that cannot be applied; the loader adds the file, object and
// component to the message.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;

  // The object with that id in the file's namespace ("id", or "instance/id"
  // inside a prefab instance).
  virtual GameObject& FindObject(std::string_view id) = 0;
  // An asset of the given class, loaded (once per run) from the data files.
  virtual Object& LoadAsset(std::string_view path, std::type_index type) = 0;
  // The root of a prefab's template, loaded once per run.
  virtual GameObject& LoadPrefab(std::string_view path) = 0;

  // Throws FieldError naming the field being applied ("gates[2]", "drawState.lapClip").
  [[noreturn]] void Fail(const std::string& message) const;

  // The field path grows while nested values (array items, plain objects) are applied.
  class Scope {
   public:
    Scope(FieldContext& context, std::string segment) : context_(context) {
      context_.path_.push_back(std::move(segment));
    }
    ~Scope() { context_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldContext& context_;
  };

  std::string FieldPath() const;

 private:
  std::vector<std::string> path_;
};

}  // namespace engine
