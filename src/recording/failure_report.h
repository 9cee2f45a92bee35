#pragma once
// The player has no recoverable errors: a failure the core returns becomes the fatal report, the numbered
// run-time error or the allocation failure.
#include <utility>

#include "core/failure.h"

namespace taliro::recording {

[[noreturn]] void raiseFailure(const core::Failure& failure);

template <class T>
T valueOrRaise(core::Checked<T> checked) {
  if (!checked) raiseFailure(checked.error());
  return std::move(checked).value();
}

}  // namespace taliro::recording
