/*
 * Cuts recording data into lists of pieces and turns a failed allocation into the fatal report,
 * with a size worked out from the input.
 */
#include "recording/entry_lists.h"

#include <new>

#include "recording/byte_splitting.h"
#include "recording/text_splitting.h"
#include "runtime/runtime_error.h"

namespace taliro::recording {
namespace {

[[noreturn]] void reportListTooLarge(runtime::ByteView data, std::size_t separatorSize) {
  // An upper bound: 10 bytes hold at most five 2-byte separators, hence 6 pieces. An empty
  // separator counts as one byte, which avoids dividing by zero.
  const std::size_t mostPieces = data.size() / (separatorSize == 0 ? 1 : separatorSize) + 1;
  runtime::raiseAllocationFailure(static_cast<long long>(mostPieces * sizeof(runtime::ByteView)));
}

}  // namespace

Pieces splitIntoPieces(runtime::ByteView data, runtime::ByteView separator) {
  try {
    return Pieces(splitBytes(data, separator));
  } catch (const std::bad_alloc&) {
    reportListTooLarge(data, separator.size());
  }
}

Pieces fieldsOf(runtime::ByteView bytes) {
  const runtime::ByteView text = runtime::textOf(bytes);
  try {
    return Pieces(splitText(text));
  } catch (const std::bad_alloc&) {
    reportListTooLarge(text, 1);
  }
}

}  // namespace taliro::recording
