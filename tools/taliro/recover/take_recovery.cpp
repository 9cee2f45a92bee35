/*
 * Rebuilds a recording from a take and its journal. The journal is parsed and its header checked,
 * then wholeFrames walks the mapped take to find how many leading frames are whole. The player and
 * those frames' pictures are copied as one range, and the remaining three sections are made from
 * the journal and appended. The output is staged and committed before the take and journal are
 * unlinked, so a failure before that point leaves both for another try.
 */
#include "taliro/recover/take_recovery.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/container_format.h"
#include "core/separator_search.h"
#include "platform/input_file.h"
#include "platform/mapped_file.h"
#include "taliro/output/capped_file.h"
#include "taliro/output/file_copy.h"
#include "taliro/output/latest_pictures.h"
#include "taliro/output/staged_file.h"
#include "taliro/output/take_journal.h"
#include "taliro/output/take_journal_format.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

// The output begins with the player copied from the take, so it has to be executable.
constexpr mode_t executableMode = 0755;
// Some 30 bytes a frame without tiles, 300 with all of them: days of recording at 10 frames a second.
constexpr CappedFileKind journalKind{
    .name = "the journal", .tooLarge = "the journal is too large", .limit = std::uintmax_t{1} << 30};

// The kept frames are always the first `count` of the journal's frames, so `count` also serves as
// a bound for indexing them.
struct KeptFrames {
  std::size_t count = 0;
  std::uint64_t end = 0;  // where the last kept frame's picture entry ends
  LatestPictures latest;  // for a last frame without tiles
};

// The pictures of an entry, or nullopt when it does not hold exactly `count` of them.
std::optional<std::vector<std::string_view>> picturesOf(std::string_view entry, std::size_t count) {
  // The views point into the entry's own bytes; wholeFrames relies on that to work out offsets in
  // the take.
  std::vector<std::string_view> pictures;
  if (entry.empty()) return count == 0 ? std::optional(pictures) : std::nullopt;
  // Reads at most one picture more than `count`, which is enough to prove a mismatch: with a count
  // of 2, a third picture ends the loop and the sizes differ. A separator at the very end leaves
  // an empty picture, which is refused.
  for (std::size_t at = 0; pictures.size() <= count;) {
    const std::size_t separator = std::min(core::findBytes(entry, core::tileSeparator, at), entry.size());
    pictures.push_back(entry.substr(at, separator - at));
    if (pictures.back().empty()) return std::nullopt;
    if (separator == entry.size()) break;
    at = separator + core::tileSeparator.size();
  }
  if (pictures.size() != count) return std::nullopt;
  return pictures;
}

// The frames whose entries are whole in the take, in order, up to the first that is not.
KeptFrames wholeFrames(std::string_view take, const JournalContents& journal) {
  KeptFrames kept;
  if (journal.playerBytes > take.size()) return kept;
  std::uint64_t start = journal.playerBytes;
  for (const JournalFrame& frame : journal.frames) {
    // Picture ends are offsets from the start of the take. If the player has 1000 bytes and the
    // first entry ends at 1500, "BBBB" must fill 1500 to 1503 and the second entry starts at 1504.
    // If that one has no tiles, it ends at 1504 too.
    if (kept.count > 0) {
      if (take.size() - start < core::frameSeparator.size() ||
          take.substr(start, core::frameSeparator.size()) != core::frameSeparator) {
        break;
      }
      start += core::frameSeparator.size();
    }
    if (frame.pictureEnd < start || frame.pictureEnd > take.size()) break;
    auto pictures = picturesOf(take.substr(start, frame.pictureEnd - start), frame.tileNumbers.size());
    if (!pictures) break;
    for (std::size_t i = 0; i < pictures->size(); ++i) {
      const std::string_view picture = (*pictures)[i];
      kept.latest.stored(
          {frame.tileNumbers[i], static_cast<std::uint64_t>(picture.data() - take.data()), picture.size()});
    }
    ++kept.count;
    // Moves only once the frame has proved whole, so a separator followed by a broken entry is not
    // copied.
    kept.end = start = frame.pictureEnd;
  }
  return kept;
}

// Needs at least one frame, because it looks at the last one. The tiles carry numbers without
// picture bytes, as neither the tile list nor the pointer section reads them.
std::string sectionsAfter(const JournalContents& journal, std::size_t frames, const RecordedFrame& closing) {
  std::vector<RecordedFrame> lists(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const JournalFrame& frame = journal.frames[i];
    for (std::int32_t tile : frame.tileNumbers) lists[i].tiles.push_back({tile, {}});
    lists[i].pointer = frame.pointer;
  }
  if (lists.back().tiles.empty()) lists.back().tiles = closing.tiles;
  // Starts with a section marker because the picture section is already in the output when this is
  // written.
  return std::string(core::sectionMarker) + headerSectionOf(journal.header) +
         std::string(core::sectionMarker) + tileListSectionOf(lists) + std::string(core::sectionMarker) +
         pointerSectionOf(lists);
}

}  // namespace

Result<RecoveredTake> recoverTake(const std::string& takePath, const std::string& outputPath) {
  auto journalText = readCappedFile(TakeJournal::pathFor(takePath), journalKind);
  if (!journalText)
    return makeError(takePath + ": no journal of a take beside it (" + journalText.error().what + ")");
  auto journal = parseJournal(*journalText);
  if (!journal) return makeError(TakeJournal::pathFor(takePath) + ": " + journal.error().what);
  // The journal's texts go into the header section again, where a separator inside one would shift
  // the fields or sections after it.
  if (auto error = checkHeader(journal->header))
    return makeError(TakeJournal::pathFor(takePath) + ": " + error->what);
  auto take = platform::MappedFile::open(takePath);
  if (!take) return makeError(takePath + ": " + take.error().what);
  const KeptFrames kept = wholeFrames(take->bytes(), *journal);
  const std::optional<StoredPicture> smallest = kept.latest.smallest();
  // Frames may be whole and yet all without tiles; then there is no picture to close the recording
  // with.
  if (kept.count == 0 || !smallest) {
    return makeError(takePath + ": the take holds no whole frame; nothing to recover");
  }
  // A recording's last frame must list a tile, as checkFrames also demands. When the last kept
  // frame has none, a picture already in the take is written again as that frame's entry, so the
  // frame count stays the same.
  const bool closes = journal->frames[kept.count - 1].tileNumbers.empty();
  RecordedFrame closing;
  if (closes) closing.tiles.push_back({smallest->tileNumber, {}});
  const std::string_view closingPicture = take->bytes().substr(smallest->offset, smallest->size);

  auto output = StagedFile::create(outputPath, executableMode);
  if (!output) return output.error();
  auto source = platform::InputFile::open(takePath);
  if (!source) return makeError(takePath + ": " + source.error().what);
  const std::string sections = sectionsAfter(*journal, kept.count, closing);
  // The range from 0 to kept.end covers the player and the kept entries. Each later write runs
  // only if those before it succeeded, so the first error is the one reported.
  std::optional<Error> error = copyRange(source->fd(), 0, kept.end, output->fd());
  if (!error && closes) error = writeAll(output->fd(), closingPicture);
  if (!error) error = writeAll(output->fd(), sections);
  if (error) return makeError(outputPath + ": " + error->what);
  // Must come before the removals below: until the output is in place, the take is the only copy
  // of the pictures.
  if (auto failed = output->commit()) return *failed;
  ::unlink(TakeJournal::pathFor(takePath).c_str());
  ::unlink(takePath.c_str());
  // The closing picture counts as a tile: frames listing tiles 1 and 2, then 5, then none give 3 +
  // 1 = 4.
  std::size_t tiles = closes ? 1 : 0;
  for (std::size_t i = 0; i < kept.count; ++i) tiles += journal->frames[i].tileNumbers.size();
  return RecoveredTake{.frameCount = kept.count,
                       .tileCount = tiles,
                       .framesPerSecond = journal->header.framesPerSecond,
                       .fileBytes = kept.end + (closes ? closingPicture.size() : 0) + sections.size()};
}

}  // namespace taliro::tools
