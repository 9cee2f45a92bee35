/*
 * Turns a failure met while loading a recording or composing a frame into a problem a user can
 * read: its kind, the frame if there is one, a byte offset in the file and a sentence on what the
 * player does there. Offsets come from the position of string views inside the file's own bytes.
 * Frame failures are sorted by memory, pointer field or missing entry; load failures by memory,
 * header field or the number of sections found.
 */
#include "taliro/info/failure_problem.h"

#include <array>

#include "core/container_format.h"

namespace taliro::tools {
namespace {

using core::Entry;
using core::Failure;

// In the order of the header's fields, so field number n is found at n - 1.
constexpr std::array<std::string_view, core::headerFieldCount> headerFieldNames{
    "the title",       "the caption",      "the password", "the web address",
    "the frame width", "the frame height", "the rate"};

// piece has to be a view into file itself and not a copy, as the offset is the distance between
// their data pointers.
std::uint64_t offsetIn(std::string_view file, std::string_view piece) {
  return static_cast<std::uint64_t>(piece.data() - file.data());
}
std::uint64_t endOffsetIn(std::string_view file, std::string_view piece) {
  return offsetIn(file, piece) + piece.size();
}

std::string stopsThere(const Failure& failure) {
  if (failure.kind == Failure::Kind::outOfMemory) {
    return ": the player stops there with its error box (out of memory)";
  }
  return ": the player stops there with its error box (run-time error " +
         std::to_string(static_cast<int>(failure.error)) + ")";
}

// Rounds up, so a small request never reads as 0 MB: 1 byte gives 1 MB, and 1048577 bytes give 2
// MB.
std::string megabytes(long long bytes) {
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The frame's own entry of the list the failure is about; empty when there is none.
std::string_view entryOf(const Failure& failure, const core::FrameEntries& entries) {
  const auto at = [&](const std::vector<std::string_view>& list) {
    // Frames count from 1. Frame 0 would wrap round to a huge index, which the bounds check turns
    // into an empty entry.
    const auto index = static_cast<std::size_t>(failure.frame - 1);
    return index < list.size() ? list[index] : std::string_view();
  };
  switch (failure.entry) {
    case Entry::framePictures:
      return at(entries.pictures);
    case Entry::frameTileLists:
      return at(entries.tileLists);
    case Entry::framePointers:
    case Entry::pointerField:
      return at(entries.pointers);
    default:
      return {};
  }
}

// Treats every entry but frameTileLists as a pointer position, so it suits only failures about
// those two lists. The offset is the end of the section, where the missing entry would have
// followed.
Problem missingEntry(const Failure& failure, const FrameContext& context, const std::string& prefix) {
  const bool tileLists = failure.entry == Entry::frameTileLists;
  const std::size_t held = tileLists ? context.entries.tileLists.size() : context.entries.pointers.size();
  const std::string_view section = tileLists ? context.sections.tileLists : context.sections.pointers;
  return {tileLists ? ProblemKind::missingTileList : ProblemKind::missingPointer, failure.frame,
          endOffsetIn(context.file, section),
          prefix + (tileLists ? "section 3 holds tile numbers" : "section 4 holds pointer positions") +
              " for only " + std::to_string(held) + " frames" + stopsThere(failure)};
}

}  // namespace

Problem problemOfFrameFailure(const Failure& failure, const FrameContext& context) {
  const std::string prefix = "frame " + std::to_string(failure.frame) + ": ";
  const std::string_view entry = entryOf(failure, context.entries);
  // Tested first because running out of memory can concern any entry, while the cases below read
  // the entry as something absent.
  if (failure.kind == Failure::Kind::outOfMemory) {
    return {ProblemKind::outOfMemory, failure.frame, offsetIn(context.file, entry),
            prefix + "the list of its pieces would need " + megabytes(failure.requestedBytes) +
                stopsThere(failure)};
  }
  if (failure.entry == Entry::pointerField) {
    // index names the field that could not be read: without the first the entry is empty, without
    // the other it holds just one.
    return {ProblemKind::pointerFields, failure.frame, offsetIn(context.file, entry),
            prefix +
                (failure.index == core::pointerXField ? "the pointer entry is empty"
                                                      : "the pointer entry has one field") +
                stopsThere(failure)};
  }
  return missingEntry(failure, context, prefix);
}

Problem problemOfLoadFailure(const Failure& failure, const LoadContext& context) {
  const std::uint64_t end = endOffsetIn(context.file, context.recording);
  // While the header section is still unknown, the start of the recording is the closest place to
  // point at.
  const std::string_view where = context.headerSection.empty() ? context.recording : context.headerSection;
  if (failure.kind == Failure::Kind::outOfMemory) {
    return {
        ProblemKind::outOfMemory, std::nullopt, offsetIn(context.file, where),
        std::string(failure.entry == Entry::headerField ? "the header's fields" : "the list of sections") +
            " would need " + megabytes(failure.requestedBytes) + stopsThere(failure)};
  }
  const std::string atStartUp = ": the player stops at start-up with its error box (run-time error 1)";
  // The bounds keep the lookup in headerFieldNames within the array; an index outside them falls
  // through to the section count.
  if (failure.entry == Entry::headerField && failure.index >= 1 && failure.index <= core::headerFieldCount) {
    const auto field = static_cast<std::size_t>(failure.index);
    // index is the first field missing, so one fewer is present: index 5 reports 4 fields held and
    // names the frame width. The offset is where the header ends.
    return {ProblemKind::missingHeaderField, std::nullopt, endOffsetIn(context.file, context.headerSection),
            "the header holds " + std::to_string(field - 1) + " of its " +
                std::to_string(core::headerFieldCount) + " fields: when it reads field " +
                std::to_string(field) + ", " + std::string(headerFieldNames[field - 1]) +
                ", the player stops with its error box (run-time error 1)"};
  }
  // Here index counts sections, again naming the first one missing: index 3 means 2 were found.
  // Finding one means that there are bytes but no marker divides them, so it is reported as no
  // recording rather than as a missing section.
  const std::int64_t found = failure.index - 1;
  if (found == 0) {
    return {ProblemKind::notARecording, std::nullopt, end,
            context.behindPlayer ? "nothing follows the player" + atStartUp
                                 : std::string("nothing follows the program: there is no recording")};
  }
  if (found == 1) {
    return {ProblemKind::notARecording, std::nullopt, end,
            context.behindPlayer
                ? "the bytes behind the player hold no section marker \"<lei>\"" + atStartUp
                : std::string("no section marker \"<lei>\": these bytes are not a recording")};
  }
  return {ProblemKind::missingSection, std::nullopt, end,
          "the recording holds " + std::to_string(found) + " of its " + std::to_string(core::sectionCount) +
              " sections" + atStartUp};
}

}  // namespace taliro::tools
