/*
 * Reports a core failure: out of memory with the byte count requested, any other kind with its
 * run-time error.
 */
#include "recording/failure_report.h"

#include "runtime/runtime_error.h"

namespace taliro::recording {

void raiseFailure(const core::Failure& failure) {
  if (failure.kind == core::Failure::Kind::outOfMemory)
    runtime::raiseAllocationFailure(failure.requestedBytes);
  runtime::raiseRuntimeError(failure.error);
}

}  // namespace taliro::recording
