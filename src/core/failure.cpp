/*
 * Builds one line of text from left to right: a frame prefix when there is a frame, the list's
 * name, then either the bytes that could not be had or the index with its error number.
 */
#include "core/failure.h"

namespace taliro::core {
namespace {

const char* entryName(Entry entry) {
  switch (entry) {
    case Entry::section:
      return "sections";
    case Entry::headerField:
      return "header fields";
    case Entry::framePictures:
      return "picture entries";
    case Entry::frameTileLists:
      return "tile-number entries";
    case Entry::framePointers:
      return "pointer entries";
    case Entry::pointerField:
      return "pointer fields";
  }
  return "entries";
}

}  // namespace

std::string Failure::describe() const {
  std::string text = frame != 0 ? "frame " + std::to_string(frame) + ": " : std::string();
  text += entryName(entry);
  if (kind == Kind::outOfMemory) {
    return text + ": " + std::to_string(requestedBytes) + " bytes of memory could not be had";
  }
  const int number = static_cast<int>(error);
  text += ": index " + std::to_string(index);
  // Every error other than indexBelowOne is worded as above the count.
  text += error == RuntimeError::indexBelowOne ? " below 1" : " above the count";
  return text + " (run-time error " + std::to_string(number) + ")";
}

}  // namespace taliro::core
