#pragma once
// Unicode's simple upper-case mapping as data, made by scripts/make-upper-case-table.

#include <span>

namespace engine::detail {

struct CaseMapping {
  char32_t from;
  char32_t to;
};

// Every character whose simple upper-case form is another one, ascending by `from`.
std::span<const CaseMapping> UpperCaseMappings();

}  // namespace engine::detail
