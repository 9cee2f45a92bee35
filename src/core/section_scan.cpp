#include "core/section_scan.h"

#include <new>

#include "core/container_format.h"
#include "core/separator_search.h"

namespace taliro::core {
namespace {

constexpr std::size_t notFound = std::string_view::npos;

class Scanner {
 public:
  explicit Scanner(std::string_view recording) : recording_(recording) {}

  SectionScan scan() {
    const std::size_t rest = scanPictureSection();
    if (rest != notFound) scanLaterSections(rest);
    return std::move(scan_);
  }

 private:
  // Up to the first section marker; where the bytes behind it begin, or notFound without one.
  std::size_t scanPictureSection() {
    std::size_t entryStart = 0;
    for (std::size_t at = 0;;) {
      const SeparatorHit hit = scan_.framePicturesTooMany
                                   ? SeparatorHit{findBytes(recording_, sectionMarker, at), 0}
                                   : findEither(recording_, sectionMarker, frameSeparator, at);
      const std::size_t end = hit.at == notFound ? recording_.size() : hit.at;
      if (hit.at == notFound || hit.which == 0) {
        // As with any cut, an empty last piece is dropped and empty data give no piece at all.
        if (entryStart < end) addFramePicture(recording_.substr(entryStart, end - entryStart));
        if (hit.at != notFound || !recording_.empty()) scan_.sections.push_back(recording_.substr(0, end));
        return hit.at == notFound ? notFound : hit.at + sectionMarker.size();
      }
      addFramePicture(recording_.substr(entryStart, hit.at - entryStart));
      entryStart = at = hit.at + frameSeparator.size();
    }
  }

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
  SectionScan scan_;
};

}  // namespace

SectionScan scanSections(std::string_view recording) {
  return Scanner(recording).scan();
}

}  // namespace taliro::core
