// The caption of a recording is written on every frame: arbitrary GBK bytes, in any font size the panel
// can hold, at positions up to the ends of the 64-bit range, onto a small raster.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <limits>

#include "fuzz_support.h"
#include "graphics/font_request.h"
#include "graphics/text_rasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace taliro;
  constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max();
  constexpr std::array<std::int64_t, 8> positions{0, 10, 45, -7, 63, -(1LL << 31), far, -far - 1};
  static graphics::Picture target = graphics::Picture::create(64, 64, 0xFFF0F0F0u).value();

  FuzzedDataProvider input(data, size);
  graphics::PanelFont font = graphics::initialPanelFont();
  // Mostly the sizes the player writes with; now and then anything up to the rasteriser's bound.
  font.characterHeight = input.ConsumeBool() ? input.ConsumeIntegralInRange(-40, 40)
                                             : input.ConsumeIntegralInRange(-graphics::maxCharacterHeight,
                                                                            graphics::maxCharacterHeight);
  font.weight = input.ConsumeIntegralInRange(0, 1000);
  const std::int64_t x = positions[input.ConsumeIntegralInRange<std::size_t>(0, positions.size() - 1)];
  const std::int64_t y = positions[input.ConsumeIntegralInRange<std::size_t>(0, positions.size() - 1)];
  const bool boxed = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();
  graphics::drawText(target, x, y, text, font, graphics::opaque(255, 0, 0),
                     boxed ? std::optional<graphics::Pixel>(graphics::opaque(0, 0, 255)) : std::nullopt);
  return 0;
}
