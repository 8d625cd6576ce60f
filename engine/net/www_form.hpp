#pragma once
// The fields of a web form, kept in the order they were added, and their
// encoding as an application/x-www-form-urlencoded body.
//
// Every byte of a name or value is percent-escaped (%XX, upper-case hex)
// except the unreserved ASCII letters, digits and - . _ ~ ; a space becomes
// %20, never +, so a server cannot confuse a '+' of Base64 text with a space.
// Texts are sent as the UTF-8 bytes they hold.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WWWForm {
 public:
  struct Field {
    std::string name;
    std::string value;
  };

  void AddField(std::string name, std::string value);

  const std::vector<Field>& fields() const { return fields_; }
  // name=value pairs joined with '&', in the order added.
  std::string data() const;
  // The headers a post of this form carries.
  std::map<std::string, std::string> headers() const;

 private:
  std::vector<Field> fields_;
};

// Percent-escapes every byte but the unreserved ones (see above).
std::string EscapeFormText(const std::string& text);

}  // namespace engine
