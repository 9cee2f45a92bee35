// Cutting bytes at a separator: the section marker, the frame and tile separators, or a separator taken
// from the input itself. Pieces are views that tile the data in order, each followed by the separator
// but for the last, hold no separator themselves, and agree with std::string_view::find. The one-pass
// scan of a recording and the search for either of two separators agree with the plain cuts and finds.
#include <array>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/section_scan.h"
#include "fuzz_support.h"
#include "support/two_pass_scan.h"

namespace {

using namespace taliro;

void checkSplit(std::string_view data, std::string_view separator) {
  const auto pieces = core::splitBytes(data, separator);
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    fuzz::require(piece.data() == data.data() + at, "pieces follow each other");
    fuzz::require(piece.find(separator) == std::string_view::npos, "no separator inside a piece");
    at += piece.size();
    if (at == data.size()) {
      fuzz::require(i + 1 == pieces.size(), "only the last piece reaches the end");
      break;
    }
    fuzz::require(data.substr(at, separator.size()) == separator, "the separator follows each piece");
    at += separator.size();
  }
  fuzz::require(at == data.size(), "the pieces and their separators cover the data");
  fuzz::require(data.empty() == pieces.empty(), "only empty data has no pieces");
  for (std::size_t from = 0; from <= data.size(); from += 1 + data.size() / 8) {
    fuzz::require(core::findBytes(data, separator, from) == data.find(separator, from),
                  "findBytes agrees with find");
  }
}

void checkOnePassScan(std::string_view data) {
  const core::SectionScan once = core::scanSections(data);
  const core::SectionScan twice = test::scanInTwoPasses(data);
  fuzz::require(test::sameViews(once.sections, twice.sections), "one pass gives the sections of two");
  fuzz::require(test::sameViews(once.framePictures, twice.framePictures), "one pass gives the frames of two");
  for (std::size_t from = 0; from <= data.size(); from += 1 + data.size() / 8) {
    const auto hit = core::findEither(data, core::sectionMarker, core::frameSeparator, from);
    fuzz::require(
        hit.at == std::min(data.find(core::sectionMarker, from), data.find(core::frameSeparator, from)),
        "findEither agrees with find");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::textOf(data, size);
  for (std::string_view separator : {core::sectionMarker, core::frameSeparator, core::tileSeparator}) {
    checkSplit(bytes, separator);
  }
  checkOnePassScan(bytes);
  // The first byte gives the length of a separator taken from the bytes behind it.
  if (!bytes.empty()) {
    const std::size_t length = 1 + static_cast<unsigned char>(bytes[0]) % 6;
    if (bytes.size() > length) checkSplit(bytes.substr(1 + length), bytes.substr(1, length));
  }
  return 0;
}
