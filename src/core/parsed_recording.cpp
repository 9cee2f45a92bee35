/*
 * Cuts a recording into sections, header fields and frame entries, and reads single frames from
 * those entries. The pieces are views, so the recording's bytes must outlive every result. Each
 * step returns the first failure it meets, tagged with the entry and frame concerned, and the
 * order of the reads therefore decides which failure a damaged recording gives. Indexes are
 * one-based and pass through entryAt, while a list too large for memory is caught where the text
 * is split.
 */
#include "core/parsed_recording.h"

#include <algorithm>
#include <new>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/section_scan.h"
#include "core/text_splitting.h"
#include "platform/gbk.h"

namespace taliro::core {
namespace {

// Data made of little but separators yields an entry for every few bytes; a list the machine cannot hold
// is a failure, never an abort.
Failure listTooLarge(ByteView data, std::size_t separatorSize, Entry entry, std::int32_t frame) {
  // An upper bound, reached when the data is nothing but separators: 10 bytes with a 2-byte
  // separator give at most 10 / 2 + 1 = 6 pieces. An empty separator counts as one byte to avoid
  // dividing by zero.
  const std::size_t mostPieces = data.size() / (separatorSize == 0 ? 1 : separatorSize) + 1;
  return {.kind = Failure::Kind::outOfMemory,
          .entry = entry,
          .frame = frame,
          .requestedBytes = static_cast<long long>(mostPieces * sizeof(ByteView))};
}

Checked<std::vector<ByteView>> pieces(ByteView data, ByteView separator, Entry entry,
                                      std::int32_t frame = 0) {
  try {
    return splitBytes(data, separator);
  } catch (const std::bad_alloc&) {
    return listTooLarge(data, separator.size(), entry, frame);
  }
}

Checked<std::vector<ByteView>> fields(ByteView bytes, Entry entry, std::int32_t frame = 0) {
  // The text is reduced by textOf before splitting, so bytes it drops never become fields; pieces,
  // in contrast, splits the whole of its data.
  const ByteView text = platform::textOf(bytes);
  try {
    return splitText(text);
  } catch (const std::bad_alloc&) {
    return listTooLarge(text, 1, entry, frame);
  }
}

// The one-based, bounds-tested access of the player's lists.
Checked<ByteView> entryAt(const std::vector<ByteView>& list, std::int64_t index, Entry entry,
                          std::int32_t frame = 0) {
  // The test runs on the signed index before the cast, so 0 or a negative number is a failure and
  // not a huge offset. Index 1 is the first element.
  if (const auto error = platform::oneBasedIndexError(index, list.size())) {
    return Failure{.error = *error, .entry = entry, .index = index, .frame = frame};
  }
  return list[static_cast<std::size_t>(index - 1)];
}

}  // namespace

Checked<CutRecording> cutRecording(ByteView recording, unsigned threads) {
  // A thread is worth starting only for a share of many pages.
  constexpr std::size_t leastShare = std::size_t{8} << 20;
  // Each full 8 MiB allows one more part, up to threads: 20 MiB gives 1 + 2 = 3 parts even with 8
  // threads, and anything below 8 MiB is read in one.
  const auto parts = static_cast<unsigned>(std::min<std::size_t>(threads, 1 + recording.size() / leastShare));
  SectionScan scan = scanSections(recording, parts);
  CutRecording cut;
  // Listed in section-number order, since the loop stores section number at targets[number - 1].
  ByteView* targets[] = {&cut.sections.pictures, &cut.sections.header, &cut.sections.tileLists,
                         &cut.sections.pointers};
  for (int number = pictureSectionNumber; number <= sectionCount; ++number) {
    auto piece = entryAt(scan.sections, number, Entry::section);
    if (!piece) return piece.error();
    *targets[number - 1] = *piece;
  }
  cut.framePictures = std::move(scan.framePictures);
  // Kept in the result and not returned, so that the header can still be read and a header failure
  // is raised before this one.
  if (scan.framePicturesTooMany) {
    cut.framePicturesFailure =
        listTooLarge(cut.sections.pictures, frameSeparator.size(), Entry::framePictures, 0);
  }
  return cut;
}

Checked<Header> Header::of(ByteView headerSection) {
  auto cut = fields(headerSection, Entry::headerField);
  if (!cut) return cut.error();
  Header header;
  header.fields_ = std::move(*cut);
  return header;
}

Checked<ByteView> Header::field(int number) const {
  return entryAt(fields_, number, Entry::headerField);
}

// The comparison is exact; a field with extra spaces around the marker counts as present.
bool isAbsent(ByteView field) {
  return field == absentMarker;
}

Checked<HeaderValues> readHeaderValues(const Header& header) {
  HeaderValues values;
  // Both pointer arrays follow the order of the field numbers, because each loop finds its target
  // by the distance from its first field. Reordering one without the field constants would put
  // values in the wrong members.
  std::optional<ByteView>* optionalFields[] = {&values.title, &values.caption, &values.password,
                                               &values.address};
  for (int number = titleField; number <= addressField; ++number) {
    auto field = header.field(number);
    if (!field) return field.error();
    // An absent field stays nullopt, whereas a field that is there but empty is stored as an empty
    // view.
    if (!isAbsent(*field)) *optionalFields[number - titleField] = *field;
  }
  std::int32_t* numbers[] = {&values.frameWidth, &values.frameHeight, &values.framesPerSecond};
  for (int number = frameWidthField; number <= framesPerSecondField; ++number) {
    auto field = header.field(number);
    // Only a missing field fails here. Text without a leading number reads as 0, "25.9" as 25 and
    // "-5" as -5, so callers get values with no range check.
    if (!field) return field.error();
    *numbers[number - frameWidthField] = readNumber(*field);
  }
  return values;
}

// The three lists may differ in length; nothing compares them here.
Checked<FrameEntries> readFrameEntries(const Sections& sections) {
  auto pictures = pieces(sections.pictures, frameSeparator, Entry::framePictures);
  if (!pictures) return pictures.error();
  auto tileLists = pieces(sections.tileLists, frameSeparator, Entry::frameTileLists);
  if (!tileLists) return tileLists.error();
  auto pointers = pieces(sections.pointers, frameSeparator, Entry::framePointers);
  if (!pointers) return pointers.error();
  return FrameEntries{std::move(*pictures), std::move(*tileLists), std::move(*pointers)};
}

// Takes the cut by value because it moves the picture list out; callers hand theirs over with
// std::move and must not use its list afterwards.
Checked<FrameEntries> readFrameEntries(CutRecording cut) {
  // The postponed failure is given before the other two lists are cut, the same place where the
  // overload above fails on its pictures.
  if (cut.framePicturesFailure) return *cut.framePicturesFailure;
  auto tileLists = pieces(cut.sections.tileLists, frameSeparator, Entry::frameTileLists);
  if (!tileLists) return tileLists.error();
  auto pointers = pieces(cut.sections.pointers, frameSeparator, Entry::framePointers);
  if (!pointers) return pointers.error();
  return FrameEntries{std::move(cut.framePictures), std::move(*tileLists), std::move(*pointers)};
}

// An n outside a list is a failure from entryAt, so callers need no check of their own. The
// numbers of tiles and of tile numbers are not compared, and a frame can come back with more of
// one than of the other.
Checked<Frame> readFrame(const FrameEntries& entries, std::int32_t n) {
  Frame frame{.number = n};
  auto pictureEntry = entryAt(entries.pictures, n, Entry::framePictures, n);
  if (!pictureEntry) return pictureEntry.error();
  auto tiles = pieces(*pictureEntry, tileSeparator, Entry::framePictures, n);
  if (!tiles) return tiles.error();
  frame.tiles = std::move(*tiles);

  auto tileListEntry = entryAt(entries.tileLists, n, Entry::frameTileLists, n);
  if (!tileListEntry) return tileListEntry.error();
  auto numbers = fields(*tileListEntry, Entry::frameTileLists, n);
  if (!numbers) return numbers.error();
  frame.tileNumbers = std::move(*numbers);

  auto pointerEntry = entryAt(entries.pointers, n, Entry::framePointers, n);
  if (!pointerEntry) return pointerEntry.error();
  // A missing pointer entry is reported as framePointers, a coordinate missing within it as
  // pointerField with the field's index.
  auto pointerFields = fields(*pointerEntry, Entry::pointerField, n);
  if (!pointerFields) return pointerFields.error();
  auto x = entryAt(*pointerFields, pointerXField, Entry::pointerField, n);
  if (!x) return x.error();
  auto y = entryAt(*pointerFields, pointerYField, Entry::pointerField, n);
  if (!y) return y.error();
  frame.pointer = {readNumber(*x), readNumber(*y)};
  return frame;
}

Checked<ParsedRecording> parseRecording(ByteView recording) {
  auto cut = cutRecording(recording);
  if (!cut) return cut.error();
  // Copied before the cut is moved from below; the copied views still point into the recording
  // itself.
  const Sections sections = cut->sections;
  auto header = Header::of(sections.header);
  if (!header) return header.error();
  auto values = readHeaderValues(*header);
  if (!values) return values.error();
  auto frames = readFrameEntries(std::move(*cut));
  if (!frames) return frames.error();
  return ParsedRecording{sections, *values, std::move(*frames)};
}

}  // namespace taliro::core
