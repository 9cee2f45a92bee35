/*
 * Turns a report into one JSON object, written in order through a JsonWriter that reportJson() and
 * unreadFileJson() each create and finish. A key must be followed by one value, object or array,
 * so a helper called after key() has to write something even when its fact is missing. Missing
 * facts come out as null rather than as absent keys; only the tile formats leave entries out. A
 * reader can tell the two objects apart by the top-level "error" key, which only an unread file
 * has.
 */
#include "taliro/info/report_json.h"

#include "taliro/info/json_writer.h"

namespace taliro::tools {
namespace {

// Completes the key written just before it: an empty optional becomes null, so that the key is not
// left without a value.
template <class T>
void optionalValue(JsonWriter& json, const std::optional<T>& value) {
  if (value) {
    json.value(*value);
  } else {
    json.null();
  }
}

void writePlayer(JsonWriter& json, const PlayerFacts& player) {
  json.beginObject();
  json.key("build").value(player.windows ? "windows" : "linux");
  json.key("bytes").value(player.bytes);
  json.key("sha256").value(player.sha256);
  optionalValue(json.key("installedPlayer"), player.installedPath);
  optionalValue(json.key("genuine"), player.genuine);
  json.endObject();
}

void writeHeader(JsonWriter& json, const HeaderFacts& header) {
  json.beginObject();
  optionalValue(json.key("title"), header.title);
  optionalValue(json.key("caption"), header.caption);
  json.key("passwordSet").value(header.passwordSet);
  optionalValue(json.key("address"), header.address);
  json.key("frameWidth").value(header.frameWidth);
  json.key("frameHeight").value(header.frameHeight);
  json.key("framesPerSecond").value(header.framesPerSecond);
  json.key("tickIntervalMs").value(header.tickIntervalMs);
  json.endObject();
}

// Needs report.frames to be set, which reportJson() checks. It takes the whole report because the
// duration and the byte rate come from the report's methods, not from the survey.
void writeFrames(JsonWriter& json, const InfoReport& report) {
  const FrameSurvey& frames = *report.frames;
  json.beginObject();
  json.key("count").value(frames.frameCount);
  optionalValue(json.key("durationMs"), report.durationMs());
  json.key("storedTiles").value(frames.storedTiles);
  json.key("tileFormats").beginObject();
  for (const PictureFormatName& name : pictureFormatNames) {
    // The format's enumerator value is the index, so tilesByFormat needs a slot for each format in
    // pictureFormatNames. Formats with no tile are skipped; if all counts are 0, the object is
    // empty.
    const std::uint64_t count = frames.tilesByFormat[static_cast<std::size_t>(name.format)];
    if (count != 0) json.key(name.json).value(count);
  }
  json.endObject();
  optionalValue(json.key("bytesPerSecond"), report.bytesPerSecond());
  json.key("largestFrame");
  // Frame number 0 stands for no largest frame, so null replaces the number and its size.
  if (frames.largestFrame == 0) {
    json.null();
  } else {
    json.beginObject();
    json.key("frame").value(frames.largestFrame);
    json.key("bytes").value(frames.largestFrameBytes);
    json.endObject();
  }
  json.endObject();
}

void writeProblem(JsonWriter& json, const Problem& problem) {
  json.beginObject();
  json.key("kind").value(infoOf(problem.kind).name);
  json.key("stopsPlayer").value(problem.stopsPlayer());
  optionalValue(json.key("frame"), problem.frame);
  json.key("offset").value(problem.offset);
  json.key("message").value(problem.message);
  json.endObject();
}

}  // namespace

std::string reportJson(const InfoReport& report) {
  JsonWriter json;
  json.beginObject();
  json.key("file").value(report.path);
  json.key("kind").value(namesOf(report.kind).json);
  json.key("fileBytes").value(report.fileBytes);
  json.key("recording").beginObject();
  json.key("offset").value(report.recordingOffset);
  json.key("bytes").value(report.recordingBytes);
  json.endObject();
  json.key("player");
  if (report.player) {
    writePlayer(json, *report.player);
  } else {
    json.null();
  }
  json.key("header");
  if (report.header) {
    writeHeader(json, *report.header);
  } else {
    json.null();
  }
  json.key("frames");
  if (report.frames) {
    writeFrames(json, report);
  } else {
    json.null();
  }
  json.key("problems").beginArray();
  for (const Problem& problem : report.problems) writeProblem(json, problem);
  json.endArray();
  json.key("unlistedProblems").value(report.unlistedProblems);
  json.key("status").value(report.exitStatus());
  json.endObject();
  return json.finish();
}

// The status comes from the caller, since there is no report to ask for exitStatus().
std::string unreadFileJson(const std::string& path, const std::string& error, int status) {
  JsonWriter json;
  json.beginObject();
  json.key("file").value(path);
  json.key("error").value(error);
  json.key("status").value(status);
  json.endObject();
  return json.finish();
}

}  // namespace taliro::tools
