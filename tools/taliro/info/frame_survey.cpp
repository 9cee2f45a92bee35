#include "taliro/info/frame_survey.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/tile_grid.h"
#include "platform/gbk.h"
#include "taliro/info/failure_problem.h"

namespace taliro::tools {
namespace {

using core::ByteView;

// Frames are handed to the workers in chunks, so a few huge frames cannot leave the other cores idle;
// a chunk holds at least this many frames, and there are never more than maxChunks of them.
constexpr std::int32_t minFramesPerChunk = 256;
constexpr std::int32_t maxChunks = 4096;

std::uint64_t offsetIn(std::string_view file, ByteView piece) {
  return static_cast<std::uint64_t>(piece.data() - file.data());
}

std::string framePrefix(std::int32_t frame) {
  return "frame " + std::to_string(frame) + ": ";
}

// Which chunks still list their problems: once the chunks before a chunk have listed maxListedProblems
// among them (or the player stops in one), that chunk and those after it only count theirs. So no more
// than about one list per core is held at once, however many frames have problems.
class ListingLimit {
 public:
  explicit ListingLimit(std::size_t chunks) : listed_(chunks, unfinished) {}

  bool lists(std::size_t chunk) const { return chunk < firstUnlisted_.load(); }

  void finished(std::size_t chunk, const FrameSurvey& survey) {
    std::lock_guard lock(mutex_);
    listed_[chunk] = survey.stop ? maxListedProblems : survey.problems.size();
    while (finishedPrefix_ < listed_.size() && listed_[finishedPrefix_] != unfinished) {
      listedInPrefix_ += listed_[finishedPrefix_++];
    }
    if (listedInPrefix_ >= maxListedProblems)
      firstUnlisted_ = std::min(firstUnlisted_.load(), finishedPrefix_);
  }

 private:
  static constexpr std::size_t unfinished = SIZE_MAX;
  std::mutex mutex_;
  std::vector<std::size_t> listed_;
  std::size_t finishedPrefix_ = 0;
  std::size_t listedInPrefix_ = 0;
  std::atomic<std::size_t> firstUnlisted_{SIZE_MAX};
};

// Surveys the frames of one chunk into a survey of its own; the chunks' surveys are merged in order. Once
// the player stops at a frame (stop), later frames still count but show no problems.
class ChunkSurveyor {
 public:
  ChunkSurveyor(const SurveyRequest& request, std::size_t chunk, const ListingLimit& limit,
                FrameSurvey& result)
      : request_(request),
        chunk_(chunk),
        limit_(limit),
        result_(result),
        tileSize_(core::tileSizeOf(request.frameWidth, request.frameHeight)) {}

  void survey(std::int32_t n) {
    const ByteView pictureEntry = request_.entries.pictures[static_cast<std::size_t>(n - 1)];
    if (pictureEntry.size() > result_.largestFrameBytes || result_.largestFrame == 0) {
      result_.largestFrame = n;
      result_.largestFrameBytes = pictureEntry.size();
    }
    auto frame = core::readFrame(request_.entries, n);
    if (!frame) {
      countTiles(tilesOf(pictureEntry));
      if (!stopped()) {
        result_.stop =
            problemOfFrameFailure(frame.error(), {request_.sections, request_.entries, request_.file});
      }
      return;
    }
    countTiles(frame->tiles);
    if (!stopped()) checkFrame(*frame, pictureEntry);
  }

 private:
  // The tiles of a frame the player stops at before it splits them; counted all the same.
  static std::vector<ByteView> tilesOf(ByteView pictureEntry) {
    try {
      return core::splitBytes(pictureEntry, core::tileSeparator);
    } catch (const std::bad_alloc&) {
      return {};
    }
  }

  void countTiles(const std::vector<ByteView>& tiles) {
    result_.storedTiles += tiles.size();
    for (ByteView tile : tiles) {
      ++result_
            .tilesByFormat[static_cast<std::size_t>(graphics::sniffPictureFormat(graphics::asBytes(tile)))];
    }
  }

  bool stopped() const { return result_.stop.has_value(); }

  void report(Problem problem) {
    if (limit_.lists(chunk_) && result_.problems.size() < maxListedProblems) {
      result_.problems.push_back(std::move(problem));
    } else {
      ++result_.unlistedProblems;
    }
  }

  void checkFrame(const core::Frame& frame, ByteView pictureEntry) {
    if (frame.tiles.size() != frame.tileNumbers.size()) {
      report({ProblemKind::tileCountMismatch, frame.number, offsetIn(request_.file, pictureEntry),
              framePrefix(frame.number) + std::to_string(frame.tiles.size()) + " pictures but " +
                  std::to_string(frame.tileNumbers.size()) +
                  " tile numbers: the frame shows no tiles, no caption and no counter"});
      return;
    }
    for (std::size_t j = 0; j < frame.tiles.size(); ++j) {
      checkTilePicture(frame.number, j + 1, frame.tiles[j]);
      checkTileNumber(frame.number, j + 1, frame.tileNumbers[j]);
    }
  }

  void checkTilePicture(std::int32_t frame, std::size_t index, ByteView tile) {
    const auto format = graphics::sniffPictureFormat(graphics::asBytes(tile));
    const std::string where = framePrefix(frame) + "tile " + std::to_string(index);
    if (format == graphics::PictureFormat::none) {
      report({ProblemKind::unknownTileFormat, frame, offsetIn(request_.file, tile),
              where + " is not a picture the player decodes: it is skipped"});
      return;
    }
    // Decoded without pixels: it fails exactly where drawing it would.
    if (request_.decodeTiles &&
        !graphics::decodePicture(graphics::asBytes(tile), graphics::PictureWindow::none())) {
      report({ProblemKind::undecodableTile, frame, offsetIn(request_.file, tile),
              where + " (" + std::string(pictureFormatName(format).text) +
                  ") does not decode: the player draws nothing for it"});
    }
  }

  void checkTileNumber(std::int32_t frame, std::size_t index, ByteView text) {
    const std::int32_t number = core::readNumber(text);
    if (number >= 1 && number <= core::tileCount) return;
    const core::TileOrigin origin = core::tileOrigin(number, tileSize_);
    std::string written = std::to_string(number);
    if (text != written) written = "\"" + platform::gbkToUtf8(text) + "\", read as " + written + ",";
    report({ProblemKind::tileOutsideGrid, frame, offsetIn(request_.file, text),
            framePrefix(frame) + "tile " + std::to_string(index) + " has the tile number " + written +
                " outside the 10 by 10 grid: its picture is drawn at (" + std::to_string(origin.x) + ", " +
                std::to_string(origin.y) + ")"});
  }

  const SurveyRequest& request_;
  std::size_t chunk_;
  const ListingLimit& limit_;
  FrameSurvey& result_;
  core::TileSize tileSize_;
};

void merge(FrameSurvey& total, FrameSurvey& part) {
  total.storedTiles += part.storedTiles;
  for (std::size_t i = 0; i < pictureFormatCount; ++i) total.tilesByFormat[i] += part.tilesByFormat[i];
  if (part.largestFrame != 0 &&
      (total.largestFrame == 0 || part.largestFrameBytes > total.largestFrameBytes)) {
    total.largestFrame = part.largestFrame;
    total.largestFrameBytes = part.largestFrameBytes;
  }
  if (total.stop) return;
  for (Problem& problem : part.problems) {
    if (total.problems.size() < maxListedProblems) {
      total.problems.push_back(std::move(problem));
    } else {
      ++total.unlistedProblems;
    }
  }
  total.unlistedProblems += part.unlistedProblems;
  total.stop = std::move(part.stop);
}

unsigned workerCount(std::size_t chunks) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(cores, chunks));
}

// Runs work on this thread and as many others as there are cores for, and waits for all of them. A
// thread the system will not give just leaves more to the others.
void onAllCores(std::size_t chunks, const std::function<void()>& work) {
  std::vector<std::jthread> workers;
  try {
    for (unsigned w = 1; w < workerCount(chunks); ++w) workers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
}

}  // namespace

const PictureFormatName& pictureFormatName(graphics::PictureFormat format) {
  return pictureFormatNames[static_cast<std::size_t>(format)];
}

FrameSurvey surveyFrames(const SurveyRequest& request) {
  const std::int32_t frameCount = request.entries.frameCount();
  const std::int32_t framesPerChunk = std::max(minFramesPerChunk, frameCount / maxChunks + 1);
  const std::size_t chunkCount = (static_cast<std::size_t>(frameCount) + framesPerChunk - 1) / framesPerChunk;
  std::vector<FrameSurvey> chunks(chunkCount);
  std::atomic<std::size_t> nextChunk{0};
  ListingLimit limit(chunkCount);
  const auto work = [&] {
    for (std::size_t c = nextChunk++; c < chunkCount; c = nextChunk++) {
      ChunkSurveyor surveyor(request, c, limit, chunks[c]);
      const auto first = static_cast<std::int64_t>(c) * framesPerChunk + 1;
      const std::int64_t last = std::min<std::int64_t>(frameCount, first + framesPerChunk - 1);
      for (std::int64_t n = first; n <= last; ++n) surveyor.survey(static_cast<std::int32_t>(n));
      limit.finished(c, chunks[c]);
    }
  };
  onAllCores(chunkCount, work);

  FrameSurvey total;
  total.frameCount = frameCount;
  for (FrameSurvey& chunk : chunks) merge(total, chunk);
  return total;
}

}  // namespace taliro::tools
