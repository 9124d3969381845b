// Taking the first element off a list.
#pragma once

#include <iterator>
#include <optional>
#include <utility>

namespace tl::ListExtensions {

// Removes the first element and returns it; none for an empty list. Works on any container with
// begin, erase and empty (a vector, a deque, a list).
template <class List>
std::optional<typename List::value_type> Pop(List& list) {
  if (list.empty()) return std::nullopt;
  std::optional<typename List::value_type> first(std::move(*list.begin()));
  list.erase(list.begin());
  return first;
}

}  // namespace tl::ListExtensions
