#include "platform/toolkit_fonts.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <string>

namespace taliro::platform {
namespace {

// The family fontconfig picks for Chinese text; empty when it finds none.
std::string cjkFamily() {
  std::string family;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=zh-cn"));
  if (pattern == nullptr) return family;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
      family = reinterpret_cast<char*>(name);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

void prepareToolkit() {
  Fl::background(240, 240, 240);
  static const std::string family = cjkFamily();
  if (family.empty()) return;
  // The first character of a toolkit font name is its style: ' ' plain, 'B' bold.
  static const std::string plain = " " + family;
  static const std::string bold = "B" + family;
  Fl::set_font(FL_HELVETICA, plain.c_str());
  Fl::set_font(FL_HELVETICA_BOLD, bold.c_str());
}

}  // namespace taliro::platform
