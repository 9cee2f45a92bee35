#pragma once
// The byte layout of a recording: four sections cut by a marker, frame entries cut by a frame separator,
// tile pictures cut by a tile separator, text fields cut by '|'. Nothing else gives it structure: there
// is no magic, length or checksum, and no separator can be escaped.
#include <string_view>

namespace taliro::core {

inline constexpr std::string_view sectionMarker = "<lei>";
inline constexpr std::string_view frameSeparator = "BBBB";
inline constexpr std::string_view tileSeparator = "AAAA";
inline constexpr char fieldSeparator = '|';
inline constexpr std::string_view absentMarker = "<no>";

// Sections in file order, numbered from 1.
inline constexpr int pictureSectionNumber = 1;
inline constexpr int headerSectionNumber = 2;
inline constexpr int tileListSectionNumber = 3;
inline constexpr int pointerSectionNumber = 4;
inline constexpr int sectionCount = 4;

// Header fields, numbered from 1. Fields 1 to 4 may hold absentMarker; later fields are ignored.
inline constexpr int titleField = 1;
inline constexpr int captionField = 2;
inline constexpr int passwordField = 3;
inline constexpr int addressField = 4;
inline constexpr int frameWidthField = 5;
inline constexpr int frameHeightField = 6;
inline constexpr int framesPerSecondField = 7;
inline constexpr int headerFieldCount = 7;

// Fields of a pointer entry; fields after the second are ignored.
inline constexpr int pointerXField = 1;
inline constexpr int pointerYField = 2;

}  // namespace taliro::core
