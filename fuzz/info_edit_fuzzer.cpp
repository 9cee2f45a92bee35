// What `taliro info` and `taliro edit` make of a file from the input: the file is the recording, behind
// a tiny player or with none, and its last byte says which, whether info decodes the tiles, and which
// header field edit changes to what (from a table of new values, good ones and ones it must refuse).
//
// info: the JSON report parses, its status is the exit status and follows from its kind and problems, it
// is 2 exactly when the player would stop (a missing piece in loading or in some frame), and the text
// report carries no control character to the terminal.
// edit: a changed header reads back with the one field changed; everything before the header and after
// it is the input byte for byte. A refused edit says why on one line and leaves no file behind. Fields
// changed to plain text in a header of seven fields are never refused.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/container_format.h"
#include "core/parsed_recording.h"
#include "core/recording_file.h"
#include "fuzz_support.h"
#include "memory_file.h"
#include "support/file_bytes.h"
#include "taliro/edit/recording_edit.h"
#include "taliro/info/recording_report.h"
#include "taliro/info/report_json.h"
#include "taliro/info/report_text.h"

namespace {

using namespace taliro;
using namespace taliro::tools;
namespace fs = std::filesystem;

// Where edit writes; in memory when the system offers a memory file system, since each edit syncs.
class OutputFolder {
 public:
  OutputFolder() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "taliro-fuzz-XXXXXX").string();
    fuzz::require(::mkdtemp(pattern.data()) != nullptr, "an output folder can be made");
    folder_ = pattern;
  }
  ~OutputFolder() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  std::string outputPath() const { return (folder_ / "edited").string(); }
  std::size_t fileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

 private:
  fs::path folder_;
};

struct NewValue {
  std::string_view bytes;
  bool plain;  // text of no separator, marker or zero byte, which edit must take
};
// An empty field is not plain: as the last field of the text it is dropped, and the header falls short.
constexpr NewValue newValues[] = {
    {"edited", true},           {"<no>", true},       {"25", true},    {"-7", true},
    {"\xA3\xB1\xA3\xB2", true}, {"1d3", true},        {"", false},     {"a|b", false},
    {"x<lei>y", false},         {{"z\0z", 3}, false}, {"\xB0", false}, {"\xB0|", false},
};

bool playerStops(std::string_view recording) {
  const core::Checked<core::ParsedRecording> parsed = core::parseRecording(recording);
  if (!parsed) return true;
  for (std::int32_t n = 1; n <= parsed->frames.frameCount(); ++n) {
    if (!core::readFrame(parsed->frames, n)) return true;
  }
  return false;
}

bool isOneLine(const std::string& text) {
  return !text.empty() && text.find('\n') == std::string::npos;
}

// No byte below 0x20 but the line ends, no DEL, no C1 control (C2 80 to C2 9F in UTF-8).
bool isTerminalSafe(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80)
      return false;
  }
  return true;
}

void checkInfo(const std::string& path, const std::string& input, bool checkTiles) {
  const Result<InfoReport> report = inspectFile(path, {.checkTiles = checkTiles});
  fuzz::require(report.ok(), "a file that can be read gets a report");
  const int status = report->exitStatus();
  const nlohmann::json json = nlohmann::json::parse(reportJson(*report), nullptr, false);
  fuzz::require(!json.is_discarded() && json.is_object(), "the JSON report parses");
  fuzz::require(json["status"] == status, "the JSON report's status is the exit status");
  const bool stops =
      json["kind"] == "notARecording" || json["kind"] == "barePlayer" ||
      std::any_of(json["problems"].begin(), json["problems"].end(),
                  [](const nlohmann::json& problem) { return problem["stopsPlayer"] == true; });
  const bool clean = json["problems"].empty() && json["unlistedProblems"] == 0;
  fuzz::require(status == (stops ? 2 : clean ? 0 : 1), "the status follows from the kind and the problems");
  fuzz::require((status == 2) == playerStops(core::recordingIn(input)),
                "status 2 exactly when the player stops");
  fuzz::require(isTerminalSafe(reportText(*report)), "the text report carries no control character");
}

// The fields of a header section as the player reads them.
std::vector<std::string_view> fieldsOf(std::string_view headerSection) {
  std::vector<std::string_view> fields;
  const core::Checked<core::Header> header = core::Header::of(headerSection);
  if (!header) return fields;
  for (int number = 1; number <= header->fieldCount(); ++number) fields.push_back(*header->field(number));
  return fields;
}

void checkEditedFile(const std::string& input, const std::string& output, const core::Sections& before,
                     const FieldChange& change) {
  const auto headerStart = static_cast<std::size_t>(before.header.data() - input.data());
  const std::size_t headerEnd = headerStart + before.header.size();
  const std::size_t after = input.size() - headerEnd;
  fuzz::require(output.size() >= headerStart + after, "the edited file holds what it kept");
  fuzz::require(output.compare(0, headerStart, input, 0, headerStart) == 0,
                "everything before the header is kept byte for byte");
  fuzz::require(output.compare(output.size() - after, after, input, headerEnd, after) == 0,
                "everything after the header is kept byte for byte");
  const std::string_view header =
      std::string_view(output).substr(headerStart, output.size() - after - headerStart);
  std::vector<std::string_view> expected = fieldsOf(before.header);
  expected[static_cast<std::size_t>(change.field - 1)] = change.bytes;
  fuzz::require(fieldsOf(header) == expected, "the header reads back with the one field changed");
  const core::Checked<core::CutRecording> cut = core::cutRecording(core::recordingIn(output));
  fuzz::require(cut.ok() && cut->sections.header == header, "the edited file cuts at the same places");
}

void checkEdit(const std::string& path, const std::string& input, const FieldChange& change, bool plain,
               const OutputFolder& folder) {
  const std::string output = folder.outputPath();
  const Result<EditSummary> summary =
      editRecording({.inputPath = path, .outputPath = output, .headerChanges = {change}});
  const core::Checked<core::CutRecording> cut = core::cutRecording(core::recordingIn(input));
  if (!summary) {
    fuzz::require(isOneLine(summary.error().what), "a refused edit says why on one line");
    fuzz::require(folder.fileCount() == 0, "a refused edit leaves no file behind");
    fuzz::require(
        !plain || !cut ||
            fieldsOf(cut->sections.header).size() < static_cast<std::size_t>(core::headerFieldCount),
        "plain text in a whole header is taken");
    return;
  }
  fuzz::require(cut.ok(), "only a recording is edited");
  fuzz::require(folder.fileCount() == 1, "an edit leaves the edited file and nothing else");
  const std::string edited = test::readWholeFile(output);
  fuzz::require(summary->fileBytes == edited.size(), "the summary counts the bytes written");
  checkEditedFile(input, edited, cut->sections, change);
  fs::remove(output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static fuzz::MemoryFile inputFile;
  static OutputFolder outputFolder;
  const std::uint8_t choice = data[size - 1];
  const std::uint8_t edit = data[size - 2];
  const std::string_view recording = fuzz::textOf(data, size - 2);
  const bool behindPlayer = (choice & 1) != 0, checkTiles = (choice & 2) != 0;
  const std::string input = (behindPlayer ? fuzz::tinyPlayer() : std::string()) + std::string(recording);
  inputFile.hold(input);

  if (!input.empty()) checkInfo(inputFile.path(), input, checkTiles);
  const NewValue& value = newValues[(edit / core::headerFieldCount) % std::size(newValues)];
  const FieldChange change{edit % core::headerFieldCount + 1, std::string(value.bytes)};
  checkEdit(inputFile.path(), input, change, value.plain, outputFolder);
  return 0;
}
