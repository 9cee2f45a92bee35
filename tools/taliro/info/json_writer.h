#pragma once
// Writes one JSON value as it is built, with two-space indentation. Strings are given in UTF-8 and
// written as ASCII, everything else escaped, so the document reads the same in any terminal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace taliro::tools {

class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();

  // The name of the next member of the object being written.
  JsonWriter& key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(std::int64_t number);
  void value(std::uint64_t number);
  void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
  void value(bool flag);
  void null();

  // The document, ending with a line end.
  std::string finish();

 private:
  void beforeValue();
  void open(char bracket);
  void close(char bracket);
  void newLine();

  std::string out_;
  struct Level {
    bool empty = true;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// text as a JSON string literal, quotes included. Bytes that are not UTF-8 (a file name may hold any)
// become U+FFFD.
std::string jsonString(std::string_view text);

}  // namespace taliro::tools
