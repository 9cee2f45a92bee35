/*
 * Resolves a face name and weight to a font file through fontconfig, preferring fonts that cover
 * Simplified Chinese. FontMatcher::match normalises the weight and looks in its cache; on a miss,
 * resolve builds a request pattern and takes fontconfig's best match. If that font lacks the
 * language, the sorted candidates are searched for one that has it. The configuration loaded by
 * create is used for all these queries, and only successful results are cached.
 */
#include "graphics/linux/font_matcher.h"

#include <algorithm>
#include <array>

namespace taliro::graphics {
namespace {

constexpr const char* requiredLanguage = "zh-cn";
constexpr int dontCareWeight = 0;
constexpr int regularWeight = 400;
constexpr int heaviestWeight = 1000;

// Windows face names as the recordings give them, with the Latin names fonts and fontconfig rules know
// them by, and the generic family they belong to.
struct FaceAlias {
  std::string_view face;
  const char* latinName;
  const char* generic;
};
constexpr std::array faceAliases{
    FaceAlias{"宋体", "SimSun", "serif"},      FaceAlias{"新宋体", "NSimSun", "serif"},
    FaceAlias{"仿宋", "FangSong", "serif"},    FaceAlias{"楷体", "KaiTi", "serif"},
    FaceAlias{"黑体", "SimHei", "sans-serif"}, FaceAlias{"微软雅黑", "Microsoft YaHei", "sans-serif"},
};

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* fcText(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

// The order of adding is the order of preference: a request for "宋体" tries that name, then SimSun,
// then any serif font. Names outside the table are added alone.
void addFamilies(FcPattern* pattern, const std::string& face) {
  FcPatternAddString(pattern, FC_FAMILY, fcText(face.c_str()));
  const auto alias = std::find_if(faceAliases.begin(), faceAliases.end(),
                                  [&](const FaceAlias& row) { return row.face == face; });
  if (alias == faceAliases.end()) return;
  FcPatternAddString(pattern, FC_FAMILY, fcText(alias->latinName));
  FcPatternAddString(pattern, FC_FAMILY, fcText(alias->generic));
}

PatternPtr makeRequest(FcConfig* config, const std::string& face, int weight) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  addFamilies(pattern.get(), face);
  // Fontconfig has its own weight scale, so the Windows value is converted; 400 becomes 80 and 700
  // becomes 200.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, fcText(requiredLanguage));
  FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
  // The pattern keeps its own copy of the language set, so this one has to be freed here.
  FcLangSetDestroy(languages);
  // Matching expects both substitutions, in this order: the configuration's rules first, then
  // defaults for whatever is still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

// Requires an exact language match; a font that only covers another territory's Chinese, such as
// zh-tw, does not count. The set read here belongs to the pattern and must not be freed.
bool coversRequiredLanguage(const FcPattern* font) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) return false;
  return FcLangSetHasLang(languages, fcText(requiredLanguage)) == FcLangEqual;
}

Result<FontFile> fontFileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return makeError("fontconfig gave a font without a file");
  }
  FontFile result;
  // Fontconfig's string lives only as long as the pattern, so it is copied. A missing index or
  // embolden entry leaves the defaults of 0 and false.
  result.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &result.index);
  FcBool embolden = FcFalse;
  FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
  result.emboldened = embolden == FcTrue;
  return result;
}

// When the best match by family does not cover Simplified Chinese (a Latin face of that name is
// installed, say), the first font in fontconfig's order that does is taken instead.
PatternPtr firstCoveringFont(FcConfig* config, FcPattern* request) {
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off, so fonts adding no new characters to the list stay in it as
  // candidates.
  FontSetPtr sorted(FcFontSort(config, request, FcFalse, nullptr, &result));
  if (!sorted) return nullptr;
  for (int i = 0; i < sorted->nfont; ++i) {
    if (coversRequiredLanguage(sorted->fonts[i])) {
      // Preparing merges the request and the configuration's font rules into a new pattern, which
      // the caller owns and which outlives the sorted set.
      return PatternPtr(FcFontRenderPrepare(config, request, sorted->fonts[i]));
    }
  }
  return nullptr;
}

}  // namespace

Result<FontMatcher> FontMatcher::create() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return makeError("fontconfig has no configuration");
  return FontMatcher(config);
}

Result<FontFile> FontMatcher::match(std::string_view face, int weight) {
  // Zero has to be replaced before the clamp, which would turn it into 1. The cache key uses the
  // normalised weight, so 0 and 400 share an entry, as do 1000 and 1200.
  if (weight == dontCareWeight) weight = regularWeight;
  weight = std::clamp(weight, 1, heaviestWeight);
  const auto key = std::make_pair(std::string(face), weight);
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  Result<FontFile> resolved = resolve(face, weight);
  // Failures are not kept, so the next request for the same face tries again.
  if (resolved) cache_.emplace(key, resolved.value());
  return resolved;
}

Result<FontFile> FontMatcher::resolve(std::string_view face, int weight) {
  const PatternPtr request = makeRequest(config_.get(), std::string(face), weight);
  if (!request) return makeError("out of memory for a font pattern");
  FcResult result = FcResultNoMatch;
  PatternPtr best(FcFontMatch(config_.get(), request.get(), &result));
  if (!best) return makeError("fontconfig found no font at all");
  if (!coversRequiredLanguage(best.get())) {
    // If no font covers the language, the first match stays, so that text still gets some font.
    if (PatternPtr covering = firstCoveringFont(config_.get(), request.get())) best = std::move(covering);
  }
  return fontFileOf(best.get());
}

}  // namespace taliro::graphics
