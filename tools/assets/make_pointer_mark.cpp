// Draws the player's built-in pointer mark, a 32 x 32 arrow, and writes it as a 24-bit ICO with an AND
// mask into a C++ header of bytes. The bytes are committed; run this again only to change the picture:
//   make_pointer_mark src/assets/pointer_mark_data.h
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int side = 32;
constexpr int tipOffset = 5;        // the arrow's tip sits this far in from the top and left edges
constexpr double shapeScale = 1.2;  // the outline below is drawn at this many pixels per unit
constexpr double gapRadius = 1.5;   // pixels this close to the body form the transparent separating line
constexpr double glowRadius = 3.2;  // and those up to this distance the white glow

struct Point {
  double x;
  double y;
};

// The classic arrow pointer, tip at the origin, in units before scaling.
constexpr std::array<Point, 7> arrowOutline{{
    {0.0, 0.0},
    {0.0, 16.0},
    {4.0, 12.5},
    {7.0, 19.0},
    {9.5, 18.0},
    {6.5, 11.5},
    {12.0, 11.5},
}};

enum class Kind { transparent, body, glow };

struct Bgr {
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
};
constexpr Bgr paleCyan{0xFF, 0xFF, 0xC0};
constexpr Bgr white{0xFF, 0xFF, 0xFF};
constexpr Bgr none{0, 0, 0};  // transparent pixels are black, so that AND then XOR leaves the screen as is

bool insideOutline(Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = arrowOutline.size() - 1; i < arrowOutline.size(); j = i++) {
    const Point a = arrowOutline[i];
    const Point b = arrowOutline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

using Mask = std::array<std::array<bool, side>, side>;

Mask bodyMask() {
  Mask body{};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Point centre{(x + 0.5 - tipOffset) / shapeScale, (y + 0.5 - tipOffset) / shapeScale};
      body[y][x] = insideOutline(centre);
    }
  }
  return body;
}

double distanceToBody(const Mask& body, int x, int y) {
  double nearest = 1e9;
  for (int by = 0; by < side; ++by) {
    for (int bx = 0; bx < side; ++bx) {
      if (body[by][bx]) nearest = std::min(nearest, std::hypot(bx - x, by - y));
    }
  }
  return nearest;
}

using Picture = std::array<std::array<Kind, side>, side>;

Picture drawMark() {
  const Mask body = bodyMask();
  Picture picture{};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double distance = body[y][x] ? 0.0 : distanceToBody(body, x, y);
      picture[y][x] = body[y][x]               ? Kind::body
                      : distance <= gapRadius  ? Kind::transparent
                      : distance <= glowRadius ? Kind::glow
                                               : Kind::transparent;
    }
  }
  return picture;
}

void put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

constexpr std::uint32_t headerBytes = 6 + 16;
constexpr std::uint32_t infoBytes = 40;
constexpr std::uint32_t colourBytes = side * side * 3;  // 96-byte rows need no padding
constexpr std::uint32_t maskBytes = side * (side / 8);  // 4-byte rows need no padding
constexpr std::uint32_t imageBytes = infoBytes + colourBytes + maskBytes;

void putHeaders(std::vector<std::uint8_t>& out) {
  put16(out, 0);  // reserved
  put16(out, 1);  // icon
  put16(out, 1);  // one image
  out.push_back(side);
  out.push_back(side);
  out.push_back(0);  // no palette
  out.push_back(0);  // reserved
  put16(out, 1);     // planes
  put16(out, 24);    // bits per pixel
  put32(out, imageBytes);
  put32(out, headerBytes);
  put32(out, infoBytes);
  put32(out, side);
  put32(out, side * 2);  // colour rows and mask rows together
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // no compression
  put32(out, colourBytes + maskBytes);
  for (int i = 0; i < 4; ++i) put32(out, 0);  // resolution and palette counts
}

void putColours(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) {
      const Bgr colour = picture[y][x] == Kind::body ? paleCyan : picture[y][x] == Kind::glow ? white : none;
      out.insert(out.end(), {colour.blue, colour.green, colour.red});
    }
  }
}

void putMask(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = side - 1; y >= 0; --y) {
    for (int byte = 0; byte < side / 8; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (picture[y][byte * 8 + bit] == Kind::transparent) bits |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  }
}

bool writeHeader(const char* path, const std::vector<std::uint8_t>& ico) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "#pragma once\n"
         "// The built-in pointer mark as ICO file bytes. Made by tools/assets/make_pointer_mark.cpp; do "
         "not\n"
         "// edit by hand.\n"
         "#include <array>\n"
         "#include <cstdint>\n\n"
         "namespace taliro::assets {\n\n"
         "// clang-format off\n"
         "inline constexpr std::array<std::uint8_t, "
      << ico.size() << "> pointerMarkBytes{\n";
  char cell[8];
  for (std::size_t i = 0; i < ico.size(); ++i) {
    std::snprintf(cell, sizeof cell, "0x%02x,", ico[i]);
    out << (i % 16 == 0 ? "    " : " ") << cell << (i % 16 == 15 || i + 1 == ico.size() ? "\n" : "");
  }
  out << "};\n// clang-format on\n\n}  // namespace taliro::assets\n";
  return static_cast<bool>(out);
}

void printPreview(const Picture& picture) {
  for (const auto& row : picture) {
    for (const Kind kind : row) std::fputc(kind == Kind::body ? '#' : kind == Kind::glow ? 'o' : '.', stderr);
    std::fputc('\n', stderr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output header>\n", argv[0]);
    return 2;
  }
  const Picture picture = drawMark();
  std::vector<std::uint8_t> ico;
  putHeaders(ico);
  putColours(ico, picture);
  putMask(ico, picture);
  printPreview(picture);
  if (!writeHeader(argv[1], ico)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(stderr, "%zu bytes written to %s\n", ico.size(), argv[1]);
  return 0;
}
