/*
 * Checks the recording layout byte for byte and splits it again with the core functions, so that
 * writing and reading agree on the markers. writeRecording returns the whole text or refuses input
 * that would be split in the wrong place, while the section helpers join what they are given, so
 * that malformed recordings can be built too. The last tests append a recording to an ELF image
 * and check the bitmap helper that supplies pictures.
 */
#include "taliro/recording_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/text_splitting.h"
#include "platform/elf_image.h"
#include "support/bmp_fixture.h"
#include "support/file_bytes.h"

namespace taliro::tools {
namespace {

using core::splitBytes;
using core::splitText;

RecordingHeader plainHeader() {
  RecordingHeader header;
  header.title = "t";
  header.width = 800;
  header.height = 600;
  header.framesPerSecond = 5;
  return header;
}

TilePicture tile(std::int32_t number, std::string bytes = "\xff\xd8picture") {
  return {number, std::move(bytes)};
}

TEST(WriteRecording, LaysOutTheFourSections) {
  RecordingHeader header = plainHeader();
  header.address = "https://example.org/";
  const std::vector<RecordedFrame> frames = {
      {{tile(1, "P1"), tile(2, "P2")}, {10, 20}},
      {{}, {11, 21}},
      {{tile(37, "P3")}, {-1, 0}},
  };
  auto written = writeRecording(header, frames);
  ASSERT_TRUE(written) << written.error().what;
  // The second frame has no tiles and leaves an empty entry, so two frame separators stand side by
  // side in both the picture and the tile list section.
  EXPECT_EQ(*written,
            "P1AAAAP2BBBBBBBBP3<lei>t|<no>|<no>|https://example.org/|800|600|5<lei>1|2BBBBBBBB37"
            "<lei>10|20BBBB11|21BBBB-1|0");

  const auto sections = splitBytes(*written, core::sectionMarker);
  ASSERT_EQ(sections.size(), 4u);
  const auto pictures = splitBytes(sections[0], core::frameSeparator);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(splitBytes(pictures[0], core::tileSeparator).size(), 2u);
  EXPECT_TRUE(pictures[1].empty());
  const auto fields = splitText(sections[1]);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(core::readNumber(fields[4]), 800);
}

TEST(WriteRecording, RefusesTextsThatWouldBreakTheLayout) {
  // The last text needs its length of 3: without it the string would end at the zero byte and be a
  // plain "a".
  const std::string badTexts[] = {"a|b", "|", "end|", "x<lei>y", "xBBBBy", std::string("a\0b", 3)};
  // Each of the six texts is tried in each of the four optional fields, with the rest of the
  // header valid, so a refusal can only come from that text.
  for (std::optional<std::string> RecordingHeader::*field :
       {&RecordingHeader::title, &RecordingHeader::caption, &RecordingHeader::password,
        &RecordingHeader::address}) {
    for (const std::string& text : badTexts) {
      RecordingHeader header = plainHeader();
      header.*field = text;
      EXPECT_FALSE(writeRecording(header, {{{tile(1)}, {0, 0}}})) << text;
    }
  }
}

TEST(WriteRecording, AcceptsTextsTheFieldRulesKeepWhole) {
  RecordingHeader header = plainHeader();
  header.title = "\x81\x7c\xd6\xd0";  // a two-byte character whose second byte is "|"
  // An empty text is not the same as an unset field and must read back as empty.
  header.caption = "";
  // The tile separator has no meaning in the header, and the mark of an unset field is only a part
  // of this longer text.
  header.password = "AAAA<no>";
  auto written = writeRecording(header, {{{tile(1)}, {0, 0}}});
  ASSERT_TRUE(written) << written.error().what;
  const auto fields = splitText(splitBytes(*written, core::sectionMarker)[1]);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[0], "\x81\x7c\xd6\xd0");
  EXPECT_EQ(fields[1], "");
  EXPECT_EQ(fields[2], "AAAA<no>");
}

TEST(WriteRecording, RefusesTilesAndFramesThatWouldBeMisread) {
  // In the last rows, "endsA" followed by the separator AAAA gives "endsAAAAA". The first match
  // begins at the picture's own A, so the picture would shrink to "ends" and the next one would
  // gain an A.
  const std::vector<std::vector<RecordedFrame>> rows = {
      {},                                   // no frames
      {{{tile(1)}, {0, 0}}, {{}, {0, 0}}},  // an empty last entry is not a frame
      {{{tile(0)}, {0, 0}}},                // tile numbers run from 1 to 100
      {{{tile(101)}, {0, 0}}},
      {{{tile(1, "")}, {0, 0}}},
      {{{tile(1, "xAAAAy")}, {0, 0}}},
      {{{tile(1, "xBBBBy")}, {0, 0}}},
      {{{tile(1, "x<lei>y")}, {0, 0}}},
      {{{tile(1, "endsA")}, {0, 0}}},  // would be cut one byte early at the next separator
      {{{tile(1, "endsB")}, {0, 0}}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_FALSE(writeRecording(plainHeader(), rows[i])) << "row " << i;
}

TEST(WriteRecording, ErrorsNeverQuoteThePassword) {
  RecordingHeader header = plainHeader();
  // The bar and the BBBB each get this password refused, which is what brings up an error about
  // it.
  header.password = "hunter2|BBBB";
  auto written = writeRecording(header, {{{tile(1)}, {0, 0}}});
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().what.find("password"), std::string::npos);
  EXPECT_EQ(written.error().what.find("hunter2"), std::string::npos);
}

TEST(RawAssembly, BuildsMalformedShapes) {
  const std::vector<RecordedFrame> frames = {{{tile(1, "P")}, {1, 2}}};
  // The frame rate is left out here, and the pointer section in the join below.
  const std::string sixFields = joinWith({"t", "<no>", "<no>", "<no>", "800", "600"}, "|");
  const std::string threeSections =
      joinSections({pictureSectionOf(frames), sixFields, tileListSectionOf(frames)});
  EXPECT_EQ(threeSections, "P<lei>t|<no>|<no>|<no>|800|600<lei>1");
  const std::string trailing = joinSections({pictureSectionOf(frames), headerSectionOf(plainHeader()),
                                             tileListSectionOf(frames), pointerSectionOf(frames), ""});
  EXPECT_TRUE(trailing.ends_with("1|2<lei>"));
  // Five sections were joined, but the empty one after the last marker is not counted when
  // splitting.
  EXPECT_EQ(splitBytes(trailing, core::sectionMarker).size(), 4u);
}

TEST(AppendToPlayer, TheRecordingBeginsWhereTheBarePlayerEnds) {
  // The running test is itself an ELF file, so bareImageLength has a real image whose end it must
  // find with other bytes behind it.
  const std::string player = test::readWholeFile("/proc/self/exe");
  auto recording = writeRecording(plainHeader(), {{{tile(1, test::solidBmp(8, 6, 0x336699))}, {0, 0}}});
  ASSERT_TRUE(recording);
  const std::string file = appendToPlayer(player, *recording);
  ASSERT_EQ(platform::bareImageLength(file), player.size());
  EXPECT_EQ(file.substr(player.size()), *recording);
}

TEST(SolidBmp, IsASeparatorSafeTileForOrdinaryColours) {
  const std::string bmp = test::solidBmp(3, 2, 0x102030);
  EXPECT_TRUE(bmp.starts_with("BM"));
  // The headers take 14 + 40 bytes, and a row of 3 pixels takes 9 bytes padded to 12, so the file
  // has 78 bytes.
  EXPECT_EQ(bmp.size(), 54u + 2 * 12);  // rows padded to four bytes
  EXPECT_TRUE(isSeparatorSafePicture(bmp));
  // 0x41 is the letter A, so the pixels form one long run of A's that contains the tile separator.
  EXPECT_FALSE(isSeparatorSafePicture(test::solidBmp(4, 4, 0x414141)));
}

}  // namespace
}  // namespace taliro::tools
