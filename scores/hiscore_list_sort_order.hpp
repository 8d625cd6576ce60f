#pragma once
// How HiscoreList::Insert places a new entry. The numbers are the stored and
// scene-visible values of the order.

enum class HiscoreListSortOrder {
  // At the end, with no cap and no position reported.
  Append = 0,
  // Lower score first (race times).
  Ascending = 1,
  // Higher score first.
  Descending = 2,
};
