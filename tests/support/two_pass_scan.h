#pragma once
// What the one-pass scan of a recording must give: the recording cut at the section marker, then its
// picture section cut at the frame separator.
#include <string_view>
#include <vector>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/section_scan.h"

namespace taliro::test {

inline core::SectionScan scanInTwoPasses(std::string_view data) {
  core::SectionScan scan;
  scan.sections = core::splitBytes(data, core::sectionMarker);
  if (scan.sections.size() > core::sectionsRead) scan.sections.resize(core::sectionsRead);
  if (!scan.sections.empty())
    scan.framePictures = core::splitBytes(scan.sections.front(), core::frameSeparator);
  return scan;
}

// The same pieces at the same places.
inline bool sameViews(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].data() != b[i].data() || a[i].size() != b[i].size()) return false;
  }
  return true;
}

}  // namespace taliro::test
