#pragma once
// Sorts a list of records, or of pointers to them, by their CompareTo (missing ones first, as
// CompareTo has it). Stable, so records that compare equal keep their list order on every load.

#include <algorithm>

template <class List>
void SortByCompareTo(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if constexpr (requires { a.CompareTo(&b); }) {
      return a.CompareTo(&b) < 0;
    } else {
      if (!b) return false;
      if (!a) return true;
      return a->CompareTo(&*b) < 0;
    }
  });
}
