#pragma once
// The one-based lists the recording is cut into. Data made of little but separators yields an entry for
// every few bytes; a list the machine cannot hold is the allocation failure of the fatal report, never an
// abort.
#include "runtime/list.h"
#include "runtime/text.h"

namespace taliro::recording {

using Pieces = runtime::List<runtime::ByteView>;

Pieces splitIntoPieces(runtime::ByteView data, runtime::ByteView separator);
// The fields of a text (cut at its first zero byte) at "|".
Pieces fieldsOf(runtime::ByteView bytes);

}  // namespace taliro::recording
