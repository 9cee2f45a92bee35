/*
 * Turns the parsed header values into the facts shown to a user, then judges those facts.
 * headerFactsOf does the converting, with texts going from GBK to UTF-8 and the password reduced
 * to a flag. headerProblems works on the finished facts and goes back to the raw header only to
 * find byte offsets.
 */
#include "taliro/info/header_facts.h"

#include "core/container_format.h"
#include "core/tick_interval.h"
#include "graphics/picture.h"
#include "platform/gbk.h"

namespace taliro::tools {
namespace {

std::optional<std::string> utf8Of(const std::optional<core::ByteView>& field) {
  if (!field) return std::nullopt;
  return platform::gbkToUtf8(*field);
}

// The subtraction holds only while the header's fields are views into file itself, not into a copy
// of it. An absent field gives 0.
std::uint64_t offsetOfField(const core::Header& header, int number, std::string_view file) {
  auto field = header.field(number);
  return field ? static_cast<std::uint64_t>(field->data() - file.data()) : 0;
}

// The cases run from low to high and at most one applies: -5 is reported as set to 0, 0 as no
// size, and anything above maxPanelSide as cut off at the cutAt edge. Sides from 1 to maxPanelSide
// inclusive give no problem.
std::optional<Problem> sideProblem(std::int32_t side, std::string_view name, std::string_view cutAt,
                                   std::uint64_t offset) {
  const std::string given = "the frame " + std::string(name) + " " + std::to_string(side);
  if (side < 0) {
    return Problem{ProblemKind::panelSize, std::nullopt, offset,
                   given + " is set as 0 on the draw panel: nothing of the frames is seen"};
  }
  if (side == 0) {
    return Problem{ProblemKind::panelSize, std::nullopt, offset,
                   given + " gives a draw panel of no size: nothing of the frames is seen"};
  }
  if (side > graphics::maxPanelSide) {
    return Problem{ProblemKind::panelSize, std::nullopt, offset,
                   given + " is set as " + std::to_string(graphics::maxPanelSide) +
                       " on the draw panel: the frames are cut off at the " + std::string(cutAt)};
  }
  return std::nullopt;
}

}  // namespace

HeaderFacts headerFactsOf(const core::HeaderValues& values) {
  return {.title = utf8Of(values.title),
          .caption = utf8Of(values.caption),
          .passwordSet = values.password.has_value(),
          .address = utf8Of(values.address),
          .frameWidth = values.frameWidth,
          .frameHeight = values.frameHeight,
          .framesPerSecond = values.framesPerSecond,
          .tickIntervalMs = core::tickInterval(values.framesPerSecond)};
}

std::vector<Problem> headerProblems(const HeaderFacts& facts, const core::Header& header,
                                    std::string_view file) {
  std::vector<Problem> problems;
  // The test is on the derived interval, not on the rate, so whatever rate tickInterval turns into
  // less than 1 ms is caught here.
  if (facts.tickIntervalMs < 1) {
    problems.push_back({ProblemKind::rateNeverTicks, std::nullopt,
                        offsetOfField(header, core::framesPerSecondField, file),
                        "the rate of " + std::to_string(facts.framesPerSecond) +
                            " frames per second leaves the playback clock without an interval: it never "
                            "ticks, so pressing play shows no frame"});
  }
  if (auto problem = sideProblem(facts.frameWidth, "width", "right",
                                 offsetOfField(header, core::frameWidthField, file))) {
    problems.push_back(std::move(*problem));
  }
  // Checked apart from the width, so a header with two bad sides lists two problems, width first.
  if (auto problem = sideProblem(facts.frameHeight, "height", "bottom",
                                 offsetOfField(header, core::frameHeightField, file))) {
    problems.push_back(std::move(*problem));
  }
  return problems;
}

}  // namespace taliro::tools
