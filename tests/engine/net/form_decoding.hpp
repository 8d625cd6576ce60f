#pragma once
// Reading a posted form body back in tests.

#include <string>
#include <utility>
#include <vector>

namespace net_test {

// The form body split into its fields, each percent-decoded; a '+' or any
// other byte that should have been escaped fails the test.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

}  // namespace net_test
