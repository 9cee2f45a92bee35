#include "core/section_scan.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

#include "core/container_format.h"
#include "core/separator_search.h"

namespace taliro::core {
namespace {

constexpr std::size_t notFound = std::string_view::npos;

// One part of the recording, scanned on its own: the frame separators that begin in it, up to the first
// section marker that begins in it. A part begins just after a byte that is not 'B' (or at the start), so
// no frame separator runs into it from before and the separators found in it are those one scan from the
// start would find there. A marker may run past the part's end; no separator can begin inside one.
struct PartScan {
  std::vector<std::string_view> separators;
  std::size_t marker = notFound;
  bool tooMany = false;  // the list of separators did not fit the machine: separators is empty
};

PartScan scanPart(std::string_view recording, std::size_t begin, std::size_t end) {
  const std::string_view reach =
      recording.substr(0, std::min(recording.size(), end + sectionMarker.size() - 1));
  PartScan part;
  for (std::size_t at = begin;;) {
    const SeparatorHit hit = part.tooMany ? SeparatorHit{findBytes(reach, sectionMarker, at), 0}
                                          : findEither(reach, sectionMarker, frameSeparator, at);
    if (hit.at == notFound || hit.at >= end) return part;
    if (hit.which == 0) {
      part.marker = hit.at;
      return part;
    }
    if (!part.tooMany) {
      try {
        part.separators.push_back(reach.substr(hit.at, frameSeparator.size()));
      } catch (const std::bad_alloc&) {
        part.separators = {};
        part.tooMany = true;
      }
    }
    at = hit.at + frameSeparator.size();
  }
}

// Where the parts begin: about equal shares, each moved on past any run of 'B' it would cut.
std::vector<std::size_t> partStarts(std::string_view recording, unsigned parts) {
  std::vector<std::size_t> starts{0};
  const std::size_t share = recording.size() / std::max(1u, parts);
  for (unsigned i = 1; i < parts && share > 0; ++i) {
    std::size_t start = std::max(starts.back() + 1, i * share);
    while (start < recording.size() && recording[start - 1] == frameSeparator[0]) ++start;
    if (start >= recording.size()) break;
    starts.push_back(start);
  }
  return starts;
}

std::vector<PartScan> scanParts(std::string_view recording, unsigned parts) {
  const std::vector<std::size_t> starts = partStarts(recording, parts);
  std::vector<PartScan> scans(starts.size());
  const auto scanOne = [&](std::size_t i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : recording.size();
    scans[i] = scanPart(recording, starts[i], end);
  };
  {
    // A thread the system will not give leaves its part, and the ones after it, to this thread. The
    // workers are joined before the scans are handed on.
    std::vector<std::jthread> workers;
    workers.reserve(starts.size());
    std::size_t i = 1;
    try {
      for (; i < starts.size(); ++i) workers.emplace_back(scanOne, i);
    } catch (const std::system_error&) {
      for (; i < starts.size(); ++i) scanOne(i);
    }
    scanOne(0);
  }
  return scans;
}

class Scanner {
 public:
  Scanner(std::string_view recording, unsigned threads) : recording_(recording), threads_(threads) {}

  SectionScan scan() {
    const std::size_t rest = scanPictureSection();
    if (rest != notFound) scanLaterSections(rest);
    return std::move(scan_);
  }

 private:
  // Up to the first section marker; where the bytes behind it begin, or notFound without one.
  std::size_t scanPictureSection() {
    std::vector<PartScan> parts = scanParts(recording_, threads_);
    std::size_t marker = notFound;
    std::size_t entryStart = 0;
    for (PartScan& part : parts) {
      scan_.framePicturesTooMany = scan_.framePicturesTooMany || part.tooMany;
      if (!scan_.framePicturesTooMany) entryStart = addEntriesBefore(std::move(part.separators), entryStart);
      part.separators = {};
      if (part.marker != notFound) {
        marker = part.marker;
        break;
      }
    }
    const std::size_t end = marker == notFound ? recording_.size() : marker;
    // As with any cut, an empty last piece is dropped and empty data give no piece at all.
    if (entryStart < end) addFramePicture(recording_.substr(entryStart, end - entryStart));
    if (scan_.framePicturesTooMany) scan_.framePictures = {};
    if (marker != notFound || !recording_.empty()) scan_.sections.push_back(recording_.substr(0, end));
    return marker == notFound ? notFound : marker + sectionMarker.size();
  }

  // The entries that end at the separators, the first beginning at entryStart; where the next begins.
  // The first part's list becomes the entries in place.
  std::size_t addEntriesBefore(std::vector<std::string_view> separators, std::size_t entryStart) {
    const std::size_t next = separators.empty() ? entryStart : endOf(separators.back());
    for (std::size_t i = separators.size(); i-- > 0;) {
      const std::size_t begin = i == 0 ? entryStart : endOf(separators[i - 1]);
      separators[i] = recording_.substr(begin, startOf(separators[i]) - begin);
    }
    if (scan_.framePictures.empty()) {
      scan_.framePictures = std::move(separators);
      return next;
    }
    try {
      scan_.framePictures.insert(scan_.framePictures.end(), separators.begin(), separators.end());
    } catch (const std::bad_alloc&) {
      scan_.framePicturesTooMany = true;
    }
    return next;
  }

  std::size_t startOf(std::string_view piece) const {
    return static_cast<std::size_t>(piece.data() - recording_.data());
  }
  std::size_t endOf(std::string_view piece) const { return startOf(piece) + piece.size(); }

  void scanLaterSections(std::size_t start) {
    while (scan_.sections.size() < sectionsRead) {
      const std::size_t at = findBytes(recording_, sectionMarker, start);
      if (at == notFound) {
        if (start < recording_.size()) scan_.sections.push_back(recording_.substr(start));
        return;
      }
      scan_.sections.push_back(recording_.substr(start, at - start));
      start = at + sectionMarker.size();
    }
  }

  // Data of little but frame separators make an entry every few bytes; a list the machine cannot hold is
  // noted, to be reported where the frame entries are read, as a cut of its own would be.
  void addFramePicture(std::string_view entry) {
    if (scan_.framePicturesTooMany) return;
    try {
      scan_.framePictures.push_back(entry);
    } catch (const std::bad_alloc&) {
      scan_.framePictures = {};
      scan_.framePicturesTooMany = true;
    }
  }

  std::string_view recording_;
  unsigned threads_;
  SectionScan scan_;
};

}  // namespace

SectionScan scanSections(std::string_view recording, unsigned threads) {
  return Scanner(recording, threads).scan();
}

}  // namespace taliro::core
