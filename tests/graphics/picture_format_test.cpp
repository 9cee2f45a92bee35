/*
 * Checks that picture data is recognised by its leading bytes and that probing predicts decoding.
 * A table of short byte strings pins the sniffing rules, then real files on disk go through both
 * the probe and the full decoder so their shapes can be compared. A JPEG cut inside its scan
 * covers the one permitted difference, where the probe succeeds and decoding fails.
 */
#include "graphics/picture_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace taliro::graphics {
namespace {

struct SniffRow {
  std::string bytes;
  PictureFormat expected;
};

// Takes ints so that values above 0x7F, such as 0xFF, need no cast in the rows, and zero bytes are
// kept because each value is appended singly.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(SniffPictureFormat, FollowsTheLeadingByteTableInOrder) {
  // Refused rows mostly sit beside an accepted one and differ in a byte or two: 0x0A 5 1 8 is
  // pcx8, while version 6 or a zero third byte gives none.
  const SniffRow rows[] = {
      {bytes({0x42, 0x4D, 0, 0, 0, 0}), PictureFormat::bmp},
      {bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0}), PictureFormat::jpeg},
      {bytes({0, 0, 1, 0, 1, 0}), PictureFormat::ico},
      {bytes({0, 0, 1, 0, 0, 1}), PictureFormat::ico},   // 256 images
      {bytes({0, 0, 1, 0, 0, 0}), PictureFormat::none},  // no image
      {bytes({0, 0, 2, 0, 3, 0}), PictureFormat::cur},
      {bytes({0, 0, 2, 0, 0, 0}), PictureFormat::none},
      {"GIF87a", PictureFormat::gif},
      {"GIF89a", PictureFormat::gif},
      {"GIF88a", PictureFormat::none},
      {"GIF89b", PictureFormat::none},
      {bytes({0x0A, 5, 1, 8, 0, 0}), PictureFormat::pcx8},
      {bytes({0x0A, 0, 1, 8, 0, 0}), PictureFormat::pcx8},
      {bytes({0x0A, 6, 1, 8, 0, 0}), PictureFormat::none},
      {bytes({0x0A, 5, 0, 8, 0, 0}), PictureFormat::none},
      {bytes({0x0A, 3, 1, 1, 0, 0}), PictureFormat::pcx1},
      {bytes({0x0A, 5, 1, 1, 0, 0}), PictureFormat::none},  // 1-bit only as version 3
      {bytes({0x0A, 3, 1, 4, 0, 0}), PictureFormat::none},
      {"BM", PictureFormat::none},  // shorter than six bytes
      {bytes({0xFF, 0xD8, 0xFF, 0xE0, 0}), PictureFormat::none},
      {"", PictureFormat::none},
      {"hello!", PictureFormat::none},
  };
  for (const SniffRow& row : rows) {
    EXPECT_EQ(sniffPictureFormat(asBytes(row.bytes)), row.expected) << "bytes of length " << row.bytes.size();
  }
}

TEST(DecodePicture, RefusesUnknownAndEmptyData) {
  EXPECT_FALSE(decodePicture(asBytes("")).ok());
  EXPECT_FALSE(decodePicture(asBytes("not a picture")).ok());
}

// Every sample, every seed of the picture fuzzer and every input kept from it: what the probe says is
// what decoding gives, and only JPEG data that is broken behind its header probes well and still fails to
// decode.
TEST(ProbePicture, GivesTheShapeDecodingGives) {
  namespace fs = std::filesystem;
  const fs::path data(TALIRO_TEST_DATA_DIR);
  // Two levels above the data folder: for root/tests/data this gives root/fuzz.
  const fs::path fuzz = data.parent_path().parent_path() / "fuzz";
  int decoded = 0;
  for (const fs::path& folder :
       {data / "pictures", fuzz / "corpus" / "picture_fuzzer", fuzz / "crashers" / "picture_fuzzer"}) {
    // The fuzz folders may be absent, so a missing one is passed over.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string bytes = taliro::test::readWholeFile(entry.path().string());
      SCOPED_TRACE(entry.path().filename().string());
      const Result<Picture> picture = decodePicture(asBytes(bytes));
      const Result<PictureShape> shape = probePicture(asBytes(bytes));
      if (picture) {
        ++decoded;
        // A failure here ends the whole test, and the trace above names the file.
        ASSERT_TRUE(shape);
        EXPECT_EQ(*shape, picture->shape());
      } else if (shape) {
        EXPECT_EQ(sniffPictureFormat(asBytes(bytes)), PictureFormat::jpeg);
      }
    }
  }
  // Without this count, missing or undecodable samples would let the loop pass having compared
  // nothing.
  EXPECT_GT(decoded, 15);
  EXPECT_EQ(
      probePicture(asBytes(taliro::test::readWholeFile((data / "pictures" / "gif_transparent.gif").string())))
          ->opaque,
      false);
  const std::string jpeg = taliro::test::readWholeFile((data / "pictures" / "jpeg_baseline.jpg").string());
  // Cut a few bytes into the scan: the header is whole, the data is not.
  const std::string headerOnly = jpeg.substr(0, jpeg.find("\xFF\xDA") + 16);
  // In a scan of three components the marker and its header take 14 bytes, so keeping 16 leaves
  // two bytes of image data.
  EXPECT_TRUE(probePicture(asBytes(headerOnly)));
  EXPECT_FALSE(decodePicture(asBytes(headerOnly)));
  EXPECT_FALSE(probePicture(asBytes("not a picture")));
}

}  // namespace
}  // namespace taliro::graphics
