/*
 * Converts text between GBK and UTF-8 through iconv, with one converter for each direction and
 * thread, because a handle carries conversion state between calls. Text from GBK is converted
 * leniently, while text to GBK fails as a whole on the first bad character.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace taliro::platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to GBK");
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of input; an unconvertible or incomplete sequence is replaced by '?' when lenient and
  // makes the call fail otherwise.
  std::optional<std::string> convert(std::string_view input, bool lenient) {
    // Resets the handle, so state left by an earlier call that failed midway cannot affect this
    // one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      // A full buffer is no error: the loop goes on with an empty one.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
        if (!lenient) return std::nullopt;
        output.push_back('?');
        // Skipping one byte guarantees progress. Text cut after the first byte of a two-byte
        // character ends in one '?'.
        ++in;
        --inLeft;
      }
    }
    return output;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string gbkToUtf8(std::string_view gbkText) {
  thread_local Converter converter("UTF-8", "CP936");
  return *converter.convert(gbkText, true);
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
  thread_local Converter converter("CP936", "UTF-8");
  return converter.convert(utf8, false);
}

std::string gbk(std::string_view utf8) {
  return utf8ToGbk(utf8).value_or(std::string(utf8));
}

}  // namespace taliro::platform
