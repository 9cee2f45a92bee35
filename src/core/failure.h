#pragma once
// What reading or composing a recording fails with, as a value: the run-time error the player would
// raise, or the memory it could not have, and where it happened. The player turns a failure into its
// fatal report; other front ends say it in their own words.
#include <cstdint>
#include <string>

#include "platform/error_numbers.h"
#include "platform/result.h"

namespace taliro::core {

using platform::RuntimeError;

// The one-based list an index went into.
enum class Entry {
  section,         // the four sections of the recording
  headerField,     // the fields of the header
  framePictures,   // the frame entries of section 1
  frameTileLists,  // the frame entries of section 3
  framePointers,   // the frame entries of section 4
  pointerField,    // the fields of one pointer entry
};

struct Failure {
  enum class Kind { runtimeError, outOfMemory };
  Kind kind = Kind::runtimeError;
  RuntimeError error = RuntimeError::indexAboveRange;  // for runtimeError
  Entry entry = Entry::section;
  std::int64_t index = 0;        // the one-based index asked for
  std::int32_t frame = 0;        // the frame being read, 0 while loading
  long long requestedBytes = 0;  // for outOfMemory: what the list would have needed

  // "frame 3: pointer entries: index 3 above the count (run-time error 1)" and the like.
  std::string describe() const;
};

template <class T>
using Checked = Result<T, Failure>;

}  // namespace taliro::core
