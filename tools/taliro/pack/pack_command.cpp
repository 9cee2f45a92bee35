#include "taliro/pack/pack_command.h"

#include "taliro/cli/exit_status.h"
#include "taliro/cli/stop_signals.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "pack";

constexpr OptionSpec ownSpecs[] = {{"--demo", {}, false}, {"--fps"}, {"--pointer"}, {"--pointers"}};

std::string helpText() {
  return std::string(R"(Usage: taliro pack [OPTIONS] -o OUT FRAME...
       taliro pack [OPTIONS] -o OUT FOLDER
       taliro pack --demo [OPTIONS] -o OUT

Packs PNG or JPEG frame pictures into a recording. A folder stands for its
.png, .jpg and .jpeg files in natural name order (frame2 before frame10). All
frames must have the same size, at least 10x10 pixels. Each frame is cut into
a 10 by 10 grid of tiles; only the tiles that changed since the previous frame
are stored, as JPEG pictures. The output is the bare player followed by the
recording, written with mode 0755: start it to watch the recording.

Frames:
  --demo                  pack a short animation drawn by the tool instead of
                          frame files (800x600, 50 frames at 10 fps, titled
                          "Taliro 演示")
  --fps N                 playback rate in frames per second, 1 to 1000
                          (default 10)
  --pointer X,Y           pointer position for every frame read from a file
                          (default 0,0)
  --pointers FILE         pointer positions, one "X Y" line per frame

The recording:
)") + std::string(recordingOptionsHelp());
}

Result<PointerPosition> pointerPosition(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return makeError("--pointer needs X,Y");
  constexpr int limit = 1 << 30;
  auto x = wholeNumber("--pointer", text.substr(0, comma), -limit, limit);
  auto y = wholeNumber("--pointer", text.substr(comma + 1), -limit, limit);
  if (!x || !y) return makeError("--pointer needs X,Y as whole numbers");
  return PointerPosition{*x, *y};
}

std::optional<Error> applyOption(const ParsedOption& option, PackOptions& options) {
  if (option.name == "--demo") {
    options.demo = true;
  } else if (option.name == "--pointers") {
    options.pointersPath = option.value;
  } else if (option.name == "--pointer") {
    auto position = pointerPosition(option.value);
    if (!position) return position.error();
    options.pointer = *position;
  } else {
    auto fps = wholeNumber(option.name, option.value, 1, maxFramesPerSecond);
    if (!fps) return fps.error();
    options.framesPerSecond = *fps;
  }
  return std::nullopt;
}

std::string summaryOf(const PackOptions& options, const PackSummary& summary) {
  return "wrote " + options.outputPath + ": " + std::to_string(summary.frameCount) + " frames, " +
         std::to_string(summary.tileCount) + " tiles, " + std::to_string(summary.recordingBytes) +
         " bytes of recording behind a " + std::to_string(summary.playerBytes) + "-byte player\n";
}

}  // namespace

Result<PackOptions> parsePackArguments(const std::vector<std::string>& arguments) {
  PackOptions options;
  auto operands = parseRecordingCommand(
      arguments, ownSpecs, options, [&](const ParsedOption& option) { return applyOption(option, options); });
  if (!operands) return operands.error();
  options.inputs = std::move(*operands);
  return options;
}

int runPack(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto options = parsePackArguments(arguments);
  if (!options) return reportUsageError(context, name, options.error());
  // Before the encoder's threads start, so that they keep the signals blocked.
  StopSignals stops;
  ProgressLine line(context.err, context.errIsTerminal);
  const PackHooks hooks{.stopRequested = [&] { return stops.pending().has_value(); },
                        .onFrame = [&](const Progress& progress) { line.show(progress); }};
  auto summary = pack(*options, hooks);
  line.clear();
  if (!summary) return reportError(context, name, summary.error(), exitFailure);
  if (summary->interrupted) {
    return reportError(context, name, makeError("interrupted; nothing was written"), exitInterrupted);
  }
  context.out << summaryOf(*options, *summary);
  return exitSuccess;
}

const Command packCommand = {
    .name = name,
    .summary = "turn frame pictures (or the built-in demo) into a recording",
    .help = helpText,
    .run = runPack,
};

}  // namespace taliro::tools
