/*
 * Builds the document in one string, with a stack of open levels deciding commas and indentation.
 * Keys, values and opening brackets all pass through beforeValue, so separators are placed in one
 * spot.
 */
#include "taliro/info/json_writer.h"

#include <cstdio>

#include "graphics/text_utf8.h"

namespace taliro::tools {

namespace {

void appendCodeUnit(std::string& out, unsigned unit) {
  char escaped[16];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", unit);
  out += escaped;
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char32_t code : graphics::decodeUtf8(text)) {
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      appendCodeUnit(out, code);
    } else {
      appendCodeUnit(out, 0xD800 + ((code - 0x10000) >> 10));
      appendCodeUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out + "\"";
}

void JsonWriter::newLine() {
  out_ += '\n';
  out_.append(2 * levels_.size(), ' ');
}

// A value right after its key stays on the key's line, and the outermost value gets no separator.
// Anything else starts a new line, after a comma unless it is first in its level.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  if (!levels_.back().empty) out_ += ',';
  levels_.back().empty = false;
  newLine();
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  out_ += jsonString(name);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  levels_.push_back({});
}

// The level is popped before the line break so that the bracket lines up with its opener's line.
// An empty level closes at once, as {} or [].
void JsonWriter::close(char bracket) {
  const bool wasEmpty = levels_.back().empty;
  levels_.pop_back();
  if (!wasEmpty) newLine();
  out_ += bracket;
}

void JsonWriter::beginObject() {
  open('{');
}
void JsonWriter::endObject() {
  close('}');
}
void JsonWriter::beginArray() {
  open('[');
}
void JsonWriter::endArray() {
  close(']');
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  out_ += jsonString(text);
}

void JsonWriter::value(std::int64_t number) {
  beforeValue();
  out_ += std::to_string(number);
}

void JsonWriter::value(std::uint64_t number) {
  beforeValue();
  out_ += std::to_string(number);
}

void JsonWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

std::string JsonWriter::finish() {
  return out_ + "\n";
}

}  // namespace taliro::tools
