#pragma once
// The one-based list of the form runtime. Every indexed access is bounds-tested: an index below 1 is
// run-time error 4, one above the count is run-time error 1.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/runtime_error.h"

namespace taliro::runtime {

template <class T>
class List {
 public:
  List() = default;
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
  bool empty() const { return items_.empty(); }

  const T& at(std::int64_t index) const { return items_[checkedPosition(index)]; }
  T& at(std::int64_t index) { return items_[checkedPosition(index)]; }

  void append(T item) { items_.push_back(std::move(item)); }
  const std::vector<T>& items() const { return items_; }

 private:
  std::size_t checkedPosition(std::int64_t index) const {
    if (const auto error = platform::oneBasedIndexError(index, items_.size())) raiseRuntimeError(*error);
    return static_cast<std::size_t>(index - 1);
  }

  std::vector<T> items_;
};

}  // namespace taliro::runtime
