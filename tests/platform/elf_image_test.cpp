#include "platform/elf_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace taliro::platform {
namespace {

using test::readWholeFile;

// The built player when it is there, else this test program: both are ordinary linker output.
std::string someExecutable() {
  const std::string player = TALIRO_PLAYER_PATH;
  if (std::filesystem::is_regular_file(player)) return readWholeFile(player);
  return readWholeFile("/proc/self/exe");
}

TEST(BareImageLength, IsTheFileLengthOfARealExecutable) {
  const std::string image = someExecutable();
  ASSERT_GT(image.size(), 64u);
  EXPECT_EQ(bareImageLength(image), image.size());
}

TEST(BareImageLength, FindsWhereAppendedDataBegin) {
  const std::string bare = someExecutable();
  for (const std::string& extra : {std::string("x"), std::string("<lei>|<no>"), std::string(100000, '\0')}) {
    EXPECT_EQ(bareImageLength(bare + extra), bare.size()) << extra.size();
  }
}

TEST(BareImageLength, BrokenImagesHaveNothingBehindThem) {
  const std::string bare = someExecutable();
  const std::string rows[] = {
      "",
      "\x7f"
      "ELF",
      "MZ not an elf file at all, long enough to hold an ELF header......",
      bare.substr(0, 16),  // ident only
      bare.substr(0, 63),  // header cut short
      bare.substr(0, 64),  // tables point past the end
      bare.substr(0, bare.size() / 2),
      bare.substr(0, bare.size() - 1),
  };
  for (const std::string& image : rows) EXPECT_EQ(bareImageLength(image), image.size()) << image.size();
}

TEST(BareImageLength, RejectsHeadersThatOverflowOrLie) {
  std::string image = someExecutable();
  std::string bigEndian = image;
  bigEndian[5] = 2;
  EXPECT_EQ(bareImageLength(bigEndian + "tail"), bigEndian.size() + 4);

  std::string farSections = image;
  for (int i = 0; i < 8; ++i) farSections[40 + i] = '\xff';  // section table offset near 2^64
  EXPECT_EQ(bareImageLength(farSections + "tail"), farSections.size() + 4);

  std::string tinyEntries = image;
  tinyEntries[54] = 8;  // program header entries too small to hold an entry
  EXPECT_EQ(bareImageLength(tinyEntries + "tail"), tinyEntries.size() + 4);
}

// A minimal 32-bit executable: header, one program header, one loaded byte, a section table.
std::string tinyElf32() {
  std::string image(52 + 32 + 4 + 2 * 40, '\0');
  auto put = [&](std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  image.replace(0, 4,
                "\x7f"
                "ELF");
  image[4] = 1;  // 32-bit
  image[5] = 1;  // little-endian
  image[6] = 1;
  put(28, 52, 4);          // e_phoff
  put(32, 88, 4);          // e_shoff
  put(42, 32, 2);          // e_phentsize
  put(44, 1, 2);           // e_phnum
  put(46, 40, 2);          // e_shentsize
  put(48, 2, 2);           // e_shnum
  put(52 + 4, 84, 4);      // p_offset
  put(52 + 16, 4, 4);      // p_filesz
  put(88 + 40 + 4, 8, 4);  // second section: NOBITS, so its size takes no file bytes
  put(88 + 40 + 16, 100, 4);
  put(88 + 40 + 20, 1000, 4);
  return image;
}

TEST(BareImageLength, ReadsThirtyTwoBitFiles) {
  const std::string image = tinyElf32();
  EXPECT_EQ(bareImageLength(image + "recording"), image.size());
  EXPECT_EQ(bareImageLength(image.substr(0, image.size() - 1)), image.size() - 1);
}

}  // namespace
}  // namespace taliro::platform
