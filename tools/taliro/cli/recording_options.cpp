/*
 * Turns the options shared by the recording commands into the forms the rest of the program takes.
 * The setters each check or convert one option's value and store it in a RecordingOptions, or
 * return an error. The texts stay there as they were given; headerTextsOf later converts them to
 * GBK and checks them, and frameEncoderSettingsOf takes out what the tile encoder needs.
 */
#include "taliro/cli/recording_options.h"

#include "graphics/jpeg_codec.h"
#include "platform/gbk.h"
#include "taliro/cli/password_input.h"
#include "taliro/encoding/worker_pool.h"

namespace taliro::tools {
namespace {

// A command-line text (UTF-8) as the GBK field the recording holds.
Result<std::optional<std::string>> headerText(std::string_view option,
                                              const std::optional<std::string>& utf8) {
  // Nullopt passes through as a success, so a text that was not given stays absent in the header
  // and is not mistaken for a refused one.
  if (!utf8) return std::optional<std::string>();
  std::optional<std::string> gbk = platform::utf8ToGbk(*utf8);
  if (!gbk) return makeError(std::string(option) + ": the text holds characters GBK cannot hold");
  // The check comes after the conversion because it must judge the bytes the recording will hold,
  // not the UTF-8 ones.
  if (auto error = checkHeaderText(option, *gbk)) return *error;
  return gbk;
}

}  // namespace

FrameEncoderSettings frameEncoderSettingsOf(const RecordingOptions& options, double changeThreshold) {
  return {.quality = options.quality, .lossless = options.lossless, .changeThreshold = changeThreshold};
}

std::optional<Error> setQuality(const ParsedOption& option, RecordingOptions& options) {
  return storeWholeNumber<&RecordingOptions::quality, graphics::minJpegQuality, graphics::maxJpegQuality>(
      option, options);
}

std::optional<Error> setThreads(const ParsedOption& option, RecordingOptions& options) {
  return storeWholeNumber<&RecordingOptions::threads, 1, maxThreads>(option, options);
}

std::optional<Error> setPlayerBuild(const ParsedOption& option, RecordingOptions& options) {
  // An unknown name leaves playerBuild empty, which elsewhere means that any build will do, so the
  // error has to reach the user.
  options.playerBuild = playerBuildNamed(option.value);
  if (!options.playerBuild) return makeError("--target: give linux or windows, not " + option.value);
  return std::nullopt;
}

// Fills the same field as --password, so the later steps need not know which of the two was given.
std::optional<Error> readPasswordFile(const ParsedOption& option, RecordingOptions& options) {
  auto password = passwordFromFile(option.value);
  if (!password) return password.error();
  options.password = std::move(*password);
  return std::nullopt;
}

std::vector<std::string_view> playerBuildNames() {
  return {playerBuildName(PlayerBuild::linux), playerBuildName(PlayerBuild::windows)};
}

Result<RecordingHeader> headerTextsOf(const RecordingOptions& options) {
  RecordingHeader header;
  // Each row ties an option name to the text it is read from and the header field it goes to; the
  // pointers stay valid because options and header both outlive the loop.
  const std::pair<std::string_view, std::pair<const std::optional<std::string>*, std::optional<std::string>*>>
      fields[] = {{"--title", {&options.title, &header.title}},
                  {"--caption", {&options.caption, &header.caption}},
                  {"--password", {&options.password, &header.password}},
                  {"--address", {&options.address, &header.address}}};
  for (const auto& [option, texts] : fields) {
    // The first text refused ends the loop, and the partly filled header is dropped with it.
    auto text = headerText(option, *texts.first);
    if (!text) return text.error();
    *texts.second = std::move(*text);
  }
  return header;
}

}  // namespace taliro::tools
