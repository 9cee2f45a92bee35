// Every committed fixture through the format table, checked pixel by pixel, then cut at every length
// and damaged at every byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_structure.h"
#include "graphics/picture_format.h"
#include "picture_fixtures.h"

namespace taliro::graphics {
namespace {

using test::blue;
using test::green;
using test::quadrant;
using test::red;
using test::white;

// Splits the 7x5 pictures into 4+3 columns and 3+2 rows. The halves differ in size, so a mirrored
// or flipped decode moves the borders as well as the colours: (3, 2) is red, (4, 2) green, (3, 3)
// blue and (4, 3) white.
Pixel opaquePattern(int x, int y) {
  return quadrant(x, y, 4, 3);
}
// The same split, with 0 passed for the top right quadrant: a pixel whose alpha is 0 too.
Pixel clearPattern(int x, int y) {
  return quadrant(x, y, 4, 3, 0);
}
Pixel jpegPattern(int x, int y) {
  return quadrant(x, y, 8, 8);
}
Pixel greyPattern(int x, int y) {
  // ImageMagick forms grey with Rec. 709 weights.
  const Pixel grey[] = {opaque(54, 54, 54), opaque(182, 182, 182), opaque(18, 18, 18), white};
  // The lower half adds 2 to the index and the right half adds 1, so (12, 3) picks entry 1, the
  // 182 that stands for green, and (3, 12) picks entry 2, the 18 that stands for blue.
  return grey[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)];
}
// A 7x5 frame at (2, 1) on a 9x8 logical screen.
Pixel offsetPattern(int x, int y) {
  // The frame covers columns 2 to 8 and rows 1 to 5. The rest of the screen must come out as
  // transparent pixels, not as some background colour.
  if (x < 2 || y < 1 || x >= 9 || y >= 6) return 0;
  return quadrant(x - 2, y - 1, 4, 3);
}

// One row per fixture, shared by the decoding, prefix and damage tests, so a new row is also cut
// and damaged at every byte.
struct GoodFile {
  const char* name;
  PictureFormat format;
  int width;
  int height;
  // Compared with hasTransparency(), so it is also true where the only transparent pixels lie
  // outside the frame, as in gif_offset.gif.
  bool transparent;
  Pixel (*expected)(int x, int y);
  int tolerance;  // per colour channel, for the lossy format
};

const GoodFile goodFiles[] = {
    {"bmp_24.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_24_core.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_4.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_8_rle.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_16_565.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_16_555.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},
    {"bmp_32_alpha.bmp", PictureFormat::bmp, 7, 5, false, opaquePattern, 0},  // alpha is ignored
    {"jpeg_baseline.jpg", PictureFormat::jpeg, 16, 16, false, jpegPattern, 12},
    {"jpeg_progressive.jpg", PictureFormat::jpeg, 16, 16, false, jpegPattern, 12},
    {"jpeg_grey.jpg", PictureFormat::jpeg, 16, 16, false, greyPattern, 8},
    {"jpeg_cmyk.jpg", PictureFormat::jpeg, 16, 16, false, jpegPattern, 24},
    {"ico_32.ico", PictureFormat::ico, 7, 5, true, clearPattern, 0},
    {"cur_32.cur", PictureFormat::cur, 7, 5, true, clearPattern, 0},
    {"gif_transparent.gif", PictureFormat::gif, 7, 5, true, clearPattern, 0},
    {"gif_interlaced.gif", PictureFormat::gif, 7, 5, false, opaquePattern, 0},
    {"gif_animated.gif", PictureFormat::gif, 7, 5, false, opaquePattern, 0},
    {"gif_offset.gif", PictureFormat::gif, 9, 8, true, offsetPattern, 0},
    {"pcx_8.pcx", PictureFormat::pcx8, 7, 5, false, opaquePattern, 0},
    {"pcx_24.pcx", PictureFormat::pcx8, 7, 5, false, opaquePattern, 0},
};

bool near(Pixel actual, Pixel expected, int tolerance) {
  // Alpha has to match exactly even for the lossy files; the tolerance covers only the three
  // colour channels.
  if (alphaOf(actual) != alphaOf(expected)) return false;
  if (alphaOf(expected) == 0) return true;  // colour under a transparent pixel does not matter
  // Inclusive on both sides: with a tolerance of 12, an expected 255 accepts 243 but not 242.
  // Taking int keeps the difference signed until abs.
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return close(redOf(actual), redOf(expected)) && close(greenOf(actual), greenOf(expected)) &&
         close(blueOf(actual), blueOf(expected));
}

TEST(DecodePicture, DecodesEveryFixtureToItsPattern) {
  for (const GoodFile& file : goodFiles) {
    SCOPED_TRACE(file.name);
    const std::string data = test::readFixture(file.name);
    // Stops at a fixture that gave no bytes, which would otherwise show up as a puzzling format
    // mismatch.
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(sniffPictureFormat(asBytes(data)), file.format);
    Result<Picture> picture = decodePicture(asBytes(data));
    ASSERT_TRUE(picture.ok()) << picture.error().what;
    // The size is asserted before the loops because they index the picture by the expected width
    // and height.
    ASSERT_EQ(picture->width(), file.width);
    ASSERT_EQ(picture->height(), file.height);
    EXPECT_EQ(picture->hasTransparency(), file.transparent);
    for (int y = 0; y < file.height; ++y) {
      for (int x = 0; x < file.width; ++x) {
        // ASSERT ends the test at the first wrong pixel instead of reporting every pixel of a bad
        // picture.
        ASSERT_TRUE(near(picture->at(x, y), file.expected(x, y), file.tolerance))
            << "at " << x << "," << y << ": " << std::hex << picture->at(x, y) << " expected "
            << file.expected(x, y);
      }
    }
  }
}

// Kept out of goodFiles because two colours cannot show the four quadrants. The pixels tested are
// the first and the last of a 7x5 picture.
TEST(DecodePicture, MonochromeBitmapKeepsItsTwoColours) {
  Result<Picture> picture = decodePicture(asBytes(test::readFixture("bmp_1.bmp")));
  ASSERT_TRUE(picture.ok()) << picture.error().what;
  ASSERT_EQ(picture->width(), 7);
  EXPECT_EQ(picture->at(6, 4), white);
  EXPECT_EQ(picture->at(0, 0), test::black);
  EXPECT_FALSE(picture->hasTransparency());
}

// A shortened file fails, or (where only padding or later frames are missing) decodes at its full size;
// it never reads past its end. JPEG and the palette PCX always fail: their ends carry what is needed.
TEST(DecodePicture, EveryPrefixOfAFixtureFailsOrKeepsItsSize) {
  for (const GoodFile& file : goodFiles) {
    SCOPED_TRACE(file.name);
    const std::string data = test::readFixture(file.name);
    // The PCX file is picked by name because pcx_24.pcx has the same format value but is not held
    // to this stricter rule. The std::string makes == compare the text, not two pointers.
    const bool mustFail = file.format == PictureFormat::jpeg || std::string(file.name) == "pcx_8.pcx";
    // Runs from the empty prefix to one byte short of the file. The whole file is left out, since
    // it does decode and would break the mustFail rule.
    for (std::size_t length = 0; length < data.size(); ++length) {
      Result<Picture> picture = decodePicture(asBytes(std::string_view(data).substr(0, length)));
      if (mustFail) {
        EXPECT_FALSE(picture.ok()) << "prefix of " << length;
      }
      if (picture.ok()) {
        EXPECT_EQ(picture->width(), file.width) << "prefix of " << length;
        EXPECT_EQ(picture->height(), file.height) << "prefix of " << length;
      }
    }
  }
}

// Damaging any single byte may change the result but must never read or write out of bounds (this test
// earns its keep under the address sanitizer).
TEST(DecodePicture, SurvivesEverySingleByteDamage) {
  for (const GoodFile& file : goodFiles) {
    SCOPED_TRACE(file.name);
    const std::string data = test::readFixture(file.name);
    for (std::size_t i = 0; i < data.size(); ++i) {
      // All bits clear, all bits set, and only the top bit set. In a little-endian signed field,
      // 0x80 in the last byte turns a small positive number into a negative one.
      for (char damage : {'\x00', '\xFF', '\x80'}) {
        // A fresh copy for each value keeps the damage to one byte; otherwise it would pile up
        // from one round to the next.
        std::string broken = data;
        broken[i] = damage;
        Result<Picture> picture = decodePicture(asBytes(broken));
        if (picture.ok()) {
          // A damaged header can declare a huge picture, so whatever still decodes has to stay
          // within the pixel limit.
          EXPECT_LE(picture->pixelCount(), maxDecodedPixels);
        }
      }
    }
  }
}

TEST(DecodeJpeg, StrayBytesFailOnlyWhenEveryWarningDoes) {
  std::string jpeg = test::readFixture("jpeg_baseline.jpg");
  // FF DA is the start-of-scan marker, so the insertion below lands between the last header
  // segment and the scan.
  const std::size_t startOfScan = jpeg.find("\xff\xda");
  ASSERT_NE(startOfScan, std::string::npos);
  // None of the three bytes is FF, so they cannot be taken for the start of a marker, and none is
  // zero, which would end the literal early.
  jpeg.insert(startOfScan, "\x01\x02\x03");
  EXPECT_TRUE(decodeJpeg(asBytes(jpeg), JpegWarnings::failOnMissingData));
  EXPECT_FALSE(decodeJpeg(asBytes(jpeg), JpegWarnings::failOnAny));
}

TEST(JpegStructure, IsCompleteOnlyUpToTheEndOfImageMarker) {
  for (const char* name : {"jpeg_baseline.jpg", "jpeg_progressive.jpg", "jpeg_grey.jpg", "jpeg_cmyk.jpg"}) {
    SCOPED_TRACE(name);
    const std::string data = test::readFixture(name);
    const JpegStructure whole = inspectJpegStructure(asBytes(data));
    EXPECT_TRUE(whole.headerComplete);
    EXPECT_EQ(whole.width, 16);
    EXPECT_EQ(whole.height, 16);
    EXPECT_TRUE(whole.complete);
    EXPECT_FALSE(whole.strayBytes);
    // Even the prefix lacking just the last byte must be incomplete. This needs fixtures that end
    // right at their end marker, with nothing behind it.
    for (std::size_t length = 0; length < data.size(); ++length) {
      ASSERT_FALSE(inspectJpegStructure(asBytes(std::string_view(data).substr(0, length))).complete)
          << length;
    }
  }
  // Restart markers and stuffed zeros belong to the scan; anything else between segments is stray.
  using namespace std::string_literals;
  // After the start marker comes a scan header of length 2, which counts only the length field
  // itself. The scan data holds FF 00 (a stuffed zero), FF D3 (a restart marker) and an extra FF
  // as fill before the end marker FF D9. The s suffix keeps the zero bytes, at which a plain
  // literal would end.
  const std::string scan = "\xff\xd8\xff\xda\x00\x02\x12\xff\x00\x34\xff\xd3\x56\xff\xff\xd9"s;
  EXPECT_TRUE(inspectJpegStructure(asBytes(scan)).complete);
  EXPECT_FALSE(inspectJpegStructure(asBytes(scan)).strayBytes);
  // Here 01 02 sits between the start marker and an empty comment segment, so the file is complete
  // and has stray bytes at once.
  const std::string stray = "\xff\xd8\x01\x02\xff\xfe\x00\x02\xff\xd9"s;
  EXPECT_TRUE(inspectJpegStructure(asBytes(stray)).complete);
  EXPECT_TRUE(inspectJpegStructure(asBytes(stray)).strayBytes);
  // A segment length counts its own two bytes, so a length of 1 is impossible and the walk must
  // not reach the end marker as if all were well.
  EXPECT_FALSE(inspectJpegStructure(asBytes("\xff\xd8\xff\xfe\x00\x01\xff\xd9"s)).complete);
}

TEST(JpegStructure, APlainLayoutGivesTheFrameSizeAndAnyOtherNone) {
  for (const char* name : {"jpeg_baseline.jpg", "jpeg_progressive.jpg", "jpeg_grey.jpg", "jpeg_cmyk.jpg"}) {
    SCOPED_TRACE(name);
    const std::string data = test::readFixture(name);
    const std::optional<JpegFrameSize> size = frameSizeOfPlainJpeg(asBytes(data));
    const Result<Picture> decoded = decodeJpeg(asBytes(data));
    ASSERT_TRUE(size && decoded);
    EXPECT_EQ(size->width, decoded->width());
    EXPECT_EQ(size->height, decoded->height());
  }
  using namespace std::string_literals;
  // A comment, then a frame of 300 x 2 (height first).
  const std::string frame = "\xff\xd8\xff\xfe\x00\x03x\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c\x01\x01\x11\x00"s;
  // The comment's length 3 is two length bytes plus the x. In the frame segment, 00 02 is the
  // height and 01 2C is the width, 1 * 256 + 44 = 300. The data ends right behind this segment, so
  // the size must be found without a scan or an end marker.
  const std::optional<JpegFrameSize> plain = frameSizeOfPlainJpeg(asBytes(frame));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 300);
  EXPECT_EQ(plain->height, 2);
  // What a decoder may read in a way of its own: fill bytes, stray bytes, a scan first, a cut segment.
  const std::string others[] = {
      "\xff\xd8\xff\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c\x01\x01\x11\x00"s,
      "\xff\xd8\x00\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c\x01\x01\x11\x00"s,
      "\xff\xd8\xff\xda\x00\x02\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c\x01\x01\x11\x00"s,
      "\xff\xd8\xff\xfe\x00\x40x\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c"s,
      "\xff\xd8\xff\xd0\xff\xc0\x00\x0b\x08\x00\x02\x01\x2c\x01\x01\x11\x00"s,
  };
  // The fourth string's comment claims 0x40 = 64 bytes, more than the 16 the whole string has. The
  // fifth puts a restart marker, FF D0, in front of the frame.
  for (const std::string& other : others) EXPECT_FALSE(frameSizeOfPlainJpeg(asBytes(other))) << other.size();
}

}  // namespace
}  // namespace taliro::graphics
