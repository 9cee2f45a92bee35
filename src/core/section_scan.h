#pragma once
// One pass over a recording that finds its sections, cut at the section marker, and, while the scan is
// still inside the picture section, that section's frame entries, cut at the frame separator. The result
// is exactly that of cutting the recording and then its picture section; but the picture section, nearly
// all of a recording, is read once, in parts on as many threads as given. The pieces are views into
// recording.
#include <cstddef>
#include <string_view>
#include <vector>

namespace taliro::core {

// Sections after the fourth are never read.
inline constexpr std::size_t sectionsRead = 4;

struct SectionScan {
  std::vector<std::string_view> sections;       // at most sectionsRead
  std::vector<std::string_view> framePictures;  // the picture section's frame entries
  bool framePicturesTooMany = false;            // their list did not fit the machine: framePictures is empty
};

SectionScan scanSections(std::string_view recording, unsigned threads = 1);

}  // namespace taliro::core
