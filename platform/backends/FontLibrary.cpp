/*
 * Finds and opens font files, then answers layout questions and renders glyph images from them. A
 * file is opened once at a large reference size for metrics and again, on demand, at the pixel
 * sizes that images need; HarfBuzz reads the same bytes for kerning. Glyph lookups go through
 * Measure, which decides whether the face or its fallback draws a code point and caches the
 * answer, so layout and rendering agree on the font. The caches are mutable and filled from const
 * methods without a lock, so calls from several threads must not overlap.
 */
#include "platform/backends/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// Metrics come from a face this large, unhinted, so integer font units lose next to nothing.
constexpr int kReferenceSize = 1000;
// Faces kept open per style; beyond, they are closed and reopened on demand.
constexpr std::size_t kMaxOpenSizes = 24;
// A font missing many glyphs should not fill the log.
constexpr std::size_t kMaxMissingReports = 32;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream reads the bytes in place, so they must outlive the font. The 1 hands the stream to
// SDL_ttf, which closes it with the font, or at once when opening fails.
_TTF_Font* Open(const std::vector<unsigned char>& bytes, int size) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
}

// The format prints the bare path without a newline, so the output can be tested as a file name as
// it stands. No fc-match, or no output, gives nullopt.
std::optional<std::filesystem::path> FcMatch(const std::string& pattern) {
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  std::error_code error;
  if (out.empty() || !std::filesystem::is_regular_file(out, error)) return std::nullopt;
  return std::filesystem::path(out);
}

// The first existing file wins, so the order is the priority: the data folder's own Fonts, the
// given folders in turn, then /usr/local.
std::optional<std::filesystem::path> FindFont(const std::string& file,
                                              const std::vector<const char*>& folders,
                                              const std::optional<std::string>& pattern) {
  std::vector<std::filesystem::path> candidates;
  if (Resources::IsInstalled()) candidates.push_back(Resources::Current().DataRoot() / "Fonts" / file);
  for (const char* folder : folders) candidates.push_back(std::filesystem::path(folder) / file);
  candidates.push_back(std::filesystem::path("/usr/local/share/fonts") / file);
  std::error_code error;
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  // Last, as it starts a process.
  return pattern ? FcMatch(*pattern) : std::nullopt;
}

const std::vector<const char*> kRobotoFolders = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", "/usr/share/fonts/truetype/roboto/unhinted",
    "/usr/share/fonts/truetype/roboto/hinted", "/usr/share/fonts/TTF", "/usr/share/fonts/roboto"};
const std::vector<const char*> kDejaVuFolders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                 "/usr/share/fonts/dejavu",
                                                 "/usr/share/fonts/dejavu-sans-fonts"};

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

// The alpha of a rendered surface, cropped to where it is not empty.
std::optional<GlyphImage> Crop(SDL_Surface* rendered) {
  if (!rendered) return std::nullopt;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return std::nullopt;
  }
  SDL_LockSurface(surface);
  auto alpha = [&](int x, int y) {
    const auto* row =
        static_cast<const Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  // The box starts inside out, so the first inked pixel sets the four bounds. With no ink, as for
  // a space, x1 stays -1 and the result is an empty mask, not nullopt.
  int x0 = surface->w;
  int y0 = surface->h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  GlyphImage image;
  if (x1 >= x0) {
    image.mask.width = x1 - x0 + 1;
    image.mask.height = y1 - y0 + 1;
    image.mask.coverage.resize(static_cast<std::size_t>(image.mask.width) *
                               static_cast<std::size_t>(image.mask.height));
    for (int y = 0; y < image.mask.height; ++y) {
      for (int x = 0; x < image.mask.width; ++x) {
        image.mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.mask.width) +
                            static_cast<std::size_t>(x)] = alpha(x0 + x, y0 + y);
      }
    }
    image.left = x0;
    image.top = y0;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace

// Roboto gets no fc-match pattern, so a missing file is seen as missing and the chain below picks
// the replacement.
std::unique_ptr<FontLibrary> FontLibrary::Load() {
  const auto dejavu = FindFont("DejaVuSans.ttf", kDejaVuFolders, "DejaVu Sans:style=Book");
  const auto dejavuBold = FindFont("DejaVuSans-Bold.ttf", kDejaVuFolders, "DejaVu Sans:style=Bold");
  const auto text = FindFont("Roboto-Regular.ttf", kRobotoFolders, std::nullopt);
  const auto bold = FindFont("Roboto-Bold.ttf", kRobotoFolders, std::nullopt);
  const auto display = FindFont("RobotoCondensed-Bold.ttf", kRobotoFolders, std::nullopt);
  if (!text || !bold || !display) {
    LogWarning("fonts: Roboto is not installed; printing in DejaVu Sans (install fonts-roboto-unhinted)");
  }
  FontFiles files;
  files.text = text ? *text : dejavu.value_or(std::filesystem::path());
  files.textBold = bold ? *bold : dejavuBold.value_or(files.text);
  files.display = display ? *display : files.textBold;
  files.fallback = dejavu.value_or(std::filesystem::path());
  files.fallbackBold = dejavuBold.value_or(files.fallback);
  if (files.text.empty()) {
    LogError(
        "fonts: neither Roboto nor DejaVu Sans found; labels are not drawn (install fonts-roboto-unhinted)");
    return nullptr;
  }
  return Load(files);
}

std::unique_ptr<FontLibrary> FontLibrary::Load(const std::filesystem::path& regular,
                                               const std::filesystem::path& bold) {
  return Load(FontFiles{regular, bold, bold, {}, {}});
}

// Returns an index into fonts_, which only grows, so indexes stay valid. Failures are remembered
// as -1 as well, so a bad file is not read twice. The same path gives the same index, which Load
// relies on to notice a face that is its own fallback.
int FontLibrary::OpenFont(const std::filesystem::path& file) {
  if (file.empty()) return -1;
  if (auto found = opened_.find(file); found != opened_.end()) return found->second;
  auto font = std::make_unique<Font>();
  font->bytes = ReadFile(file);
  font->reference = Open(font->bytes, kReferenceSize);
  int index = -1;
  if (font->reference) {
    TTF_SetFontHinting(font->reference, TTF_HINTING_NONE);
    // The bytes stay put for the library's life, so the shaper reads them in place.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(font->bytes.data()),
                       static_cast<unsigned>(font->bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    font->shaper = hb_font_create(face);
    const int upem = static_cast<int>(hb_face_get_upem(face));
    // At this scale the shaper answers in font units, so PairKerning can divide by the units per
    // em.
    hb_font_set_scale(font->shaper, upem, upem);
    // The font keeps its own reference to the face, and the face to the blob, so ours can go now.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    index = static_cast<int>(fonts_.size());
    fonts_.push_back(std::move(font));
  }
  opened_.emplace(file, index);
  return index;
}

std::unique_ptr<FontLibrary> FontLibrary::Load(const FontFiles& files) {
  // An early return destroys the half-built library, whose destructor closes what was opened and
  // shuts SDL_ttf down if it started.
  std::unique_ptr<FontLibrary> fonts(new FontLibrary());
  if (TTF_Init() != 0) {
    LogError(std::string("fonts: SDL_ttf cannot start (") + TTF_GetError() + ")");
    return nullptr;
  }
  fonts->ttfStarted_ = true;
  const int text = fonts->OpenFont(files.text);
  if (text < 0) {
    LogError("fonts: cannot read " + files.text.string() + "; labels are not drawn");
    return nullptr;
  }
  // Opens a font or settles for an index chosen before, so later faces build on earlier ones:
  // text, then bold, then display.
  auto open = [&](const std::filesystem::path& file, int otherwise, const char* what) {
    if (file.empty()) return otherwise;
    const int font = fonts->OpenFont(file);
    if (font >= 0) return font;
    LogWarning("fonts: cannot read " + file.string() + "; " + what);
    return otherwise;
  };
  const int bold = open(files.textBold, text, "bold text prints in the text face");
  const int display = open(files.display, bold, "display text prints in the bold face");
  const int fallback = open(files.fallback, -1, "symbols the faces lack are left out");
  const int fallbackBold = open(files.fallbackBold, fallback, "bold symbols print regular");
  // Faces are reached by their FontFace value, so this order must match the enum. Display shares
  // the bold fallback.
  const std::array<std::pair<int, int>, kFontFaceCount> faces = {
      {{text, fallback}, {bold, fallbackBold}, {display, fallbackBold}}};
  for (std::size_t i = 0; i < kFontFaceCount; ++i) {
    Face& face = fonts->faces_[i];
    face.font = faces[i].first;
    face.fallback = faces[i].second == face.font ? -1 : faces[i].second;
    _TTF_Font* reference = fonts->fonts_[static_cast<std::size_t>(face.font)]->reference;
    // An ascent of 928 pixels at size 1000 is stored as 0.928, to be multiplied by a label's font
    // size.
    face.ascent = static_cast<float>(TTF_FontAscent(reference)) / kReferenceSize;
    face.lineSkip = static_cast<float>(TTF_FontLineSkip(reference)) / kReferenceSize;
    face.table.resize(kTableSize);
  }
  return fonts;
}

// The SDL_ttf fonts and the shapers read the stored bytes, which go after this body with fonts_.
// The fonts must be closed before TTF_Quit.
FontLibrary::~FontLibrary() {
  for (auto& font : fonts_) {
    for (auto& [size, sized] : font->sized) TTF_CloseFont(sized);
    TTF_CloseFont(font->reference);
    hb_font_destroy(font->shaper);
  }
  if (ttfStarted_) TTF_Quit();
}

// A returned pointer lasts until a later call opens another size of the same font: at 24 open
// sizes the whole set is closed. Render asks afresh for each glyph and keeps none.
_TTF_Font* FontLibrary::Sized(int fontIndex, int pixelSize) const {
  const Font& font = *fonts_[static_cast<std::size_t>(fontIndex)];
  if (auto found = font.sized.find(pixelSize); found != font.sized.end()) return found->second;
  if (font.sized.size() >= kMaxOpenSizes) {
    for (auto& [size, sized] : font.sized) TTF_CloseFont(sized);
    font.sized.clear();
  }
  _TTF_Font* sized = Open(font.bytes, pixelSize);
  if (!sized) return nullptr;
  // Light hinting keeps glyphs crisp vertically without moving them sideways off the layout.
  TTF_SetFontHinting(sized, TTF_HINTING_LIGHT);
  font.sized.emplace(pixelSize, sized);
  return sized;
}

// With a limit of 32, the first 32 code points are named, the 33rd prints the closing line, and
// its insertion makes the set larger than the limit, which silences the rest.
void FontLibrary::ReportMissing(char32_t codePoint) const {
  if (reported_.size() > kMaxMissingReports || !reported_.insert(codePoint).second) return;
  if (reported_.size() > kMaxMissingReports) {
    LogWarning("fonts: more glyphs missing; no more are reported");
  } else {
    LogWarning("fonts: no font has a glyph for " + CodePointName(codePoint) + "; it is left out");
  }
}

// Looks in the table for code points below 0x250 and in a map beyond. The reference returned stays
// good as the caches grow: the table keeps its size, and an unordered_map does not move its
// elements when it rehashes.
const FontLibrary::Metrics& FontLibrary::Measure(char32_t codePoint, FontFace faceName) const {
  const Face& face = faces_[Index(faceName)];
  std::optional<Metrics>* slot = codePoint < kTableSize ? &face.table[codePoint] : nullptr;
  if (slot && *slot) return **slot;
  if (!slot) {
    if (auto found = face.others.find(codePoint); found != face.others.end()) return found->second;
  }
  Metrics metrics;
  auto provides = [&](int font) {
    return font >= 0 &&
           TTF_GlyphIsProvided32(fonts_[static_cast<std::size_t>(font)]->reference, codePoint) != 0;
  };
  if (provides(face.font)) {
    metrics.font = face.font;
  } else if (provides(face.fallback)) {
    metrics.font = face.fallback;
  }
  // A missing glyph keeps the advance of the face's placeholder, so spacing stays sensible.
  _TTF_Font* reference =
      fonts_[static_cast<std::size_t>(metrics.font >= 0 ? metrics.font : face.font)]->reference;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(reference, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    metrics.advance = static_cast<float>(advance) / kReferenceSize;
  }
  if (metrics.font < 0) ReportMissing(codePoint);
  if (slot) {
    *slot = metrics;
    return **slot;
  }
  return face.others.emplace(codePoint, metrics).first->second;
}

float FontLibrary::Advance(char32_t codePoint, FontFace face) const {
  return Measure(codePoint, face).advance;
}

bool FontLibrary::HasGlyph(char32_t codePoint, FontFace face) const {
  return Measure(codePoint, face).font >= 0;
}

// A missing glyph measures as font -1, which no loaded face has as its index.
bool FontLibrary::FaceHasGlyph(char32_t codePoint, FontFace face) const {
  return Measure(codePoint, face).font == faces_[Index(face)].font;
}

// Gives a factor per unit of font size, cached under both code points: the previous in the upper
// 32 bits, the next in the lower. Order counts, as AV and VA are different pairs.
float FontLibrary::Kerning(char32_t previous, char32_t codePoint, FontFace faceName) const {
  const Face& face = faces_[Index(faceName)];
  const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | codePoint;
  if (auto found = face.kerning.find(key); found != face.kerning.end()) return found->second;
  // Pairs across two fonts have no kerning between them.
  float kerning = 0.0f;
  if (Measure(previous, faceName).font == face.font && Measure(codePoint, faceName).font == face.font) {
    kerning = PairKerning(face.font, previous, codePoint);
  }
  face.kerning.emplace(key, kerning);
  return kerning;
}

// Shapes the two code points as one run and takes how far the first glyph's advance differs from
// its nominal one. A nominal 600 shaped to 550 at 1000 units per em gives -0.05, or -1 pixel at
// font size 20.
float FontLibrary::PairKerning(int fontIndex, char32_t previous, char32_t codePoint) const {
  hb_font_t* shaper = fonts_[static_cast<std::size_t>(fontIndex)]->shaper;
  if (!shaper) return 0.0f;
  hb_buffer_t* buffer = hb_buffer_create();
  const std::array<hb_codepoint_t, 2> pair = {previous, codePoint};
  hb_buffer_add_codepoints(buffer, pair.data(), 2, 0, 2);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  // Kerning only: a ligature would leave no pair to measure.
  std::array<hb_feature_t, 3> features{};
  hb_feature_from_string("-liga", -1, &features[0]);
  hb_feature_from_string("-clig", -1, &features[1]);
  hb_feature_from_string("-calt", -1, &features[2]);
  hb_shape(shaper, buffer, features.data(), static_cast<unsigned>(features.size()));
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  float kerning = 0.0f;
  // After shaping, codepoint holds a glyph index. Anything but two glyphs leaves no pair to
  // compare, so the kerning is 0.
  if (count == 2) {
    const hb_position_t nominal = hb_font_get_glyph_h_advance(shaper, glyphs[0].codepoint);
    const int upem = static_cast<int>(hb_face_get_upem(hb_font_get_face(shaper)));
    if (upem > 0) kerning = static_cast<float>(positions[0].x_advance - nominal) / static_cast<float>(upem);
  }
  hb_buffer_destroy(buffer);
  return kerning;
}

// Gives nullopt when no font has the glyph or rendering fails; a glyph without ink, such as a
// space, gives an image of zero width.
std::optional<GlyphImage> FontLibrary::Render(char32_t codePoint, int pixelSize, FontFace face) const {
  const int fontIndex = Measure(codePoint, face).font;
  if (fontIndex < 0) return std::nullopt;
  _TTF_Font* font = Sized(fontIndex, pixelSize);
  if (!font) return std::nullopt;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return std::nullopt;
  std::optional<GlyphImage> image =
      Crop(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
  if (!image) return std::nullopt;
  // The surface starts at the pen, or at the ink when it reaches left of the pen; its baseline is
  // the font's ascent down.
  image->left += std::min(0, minX);
  // Turns rows down from the surface's top into rows above the baseline: with an ascent of 20, ink
  // starting at row 6 has its top at 14.
  image->top = TTF_FontAscent(font) - image->top;
  return image;
}

// Larger requests get an image rendered at 256 pixels, so the caller must scale it from that size.
std::optional<GlyphImage> FontLibrary::RenderGlyph(char32_t codePoint, int pixelSize, FontFace face) const {
  return Render(codePoint, std::clamp(pixelSize, 1, kMaxGlyphPixels), face);
}

// Works in two passes, as the mask's size is known just when each glyph is rendered: the first
// collects the images and their joint box, the second copies them in. Text without ink gives an
// empty mask. The limit is twice that of RenderGlyph, 512 pixels.
AlphaMask FontLibrary::PaintText(std::string_view text, int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, 2 * kMaxGlyphPixels);
  struct Placed {
    GlyphImage image;
    int x;
  };
  std::vector<Placed> placed;
  int x0 = std::numeric_limits<int>::max();
  int x1 = std::numeric_limits<int>::min();
  int top = std::numeric_limits<int>::min();
  int bottom = std::numeric_limits<int>::max();
  Pens(
      text, static_cast<float>(pixelSize),
      [&](char32_t codePoint, std::size_t, float pen) {
        std::optional<GlyphImage> image = Render(codePoint, pixelSize, FontFace::TextBold);
        if (!image || image->mask.width <= 0) return;
        const int x = static_cast<int>(std::lround(pen)) + image->left;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + image->mask.width);
        top = std::max(top, image->top);
        // A g with its top at 10 and 14 rows reaches -4; beside a letter with its top at 15 the
        // mask is 19 rows high and the g starts at row 5.
        bottom = std::min(bottom, image->top - image->mask.height);
        placed.push_back({std::move(*image), x});
      },
      FontFace::TextBold);
  AlphaMask mask;
  if (placed.empty()) return mask;
  mask.width = x1 - x0;
  mask.height = top - bottom;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
  for (const Placed& glyph : placed) {
    const AlphaMask& from = glyph.image.mask;
    const int left = glyph.x - x0;
    const int row0 = top - glyph.image.top;
    for (int y = 0; y < from.height; ++y) {
      for (int x = 0; x < from.width; ++x) {
        std::uint8_t& to =
            mask.coverage[static_cast<std::size_t>(row0 + y) * static_cast<std::size_t>(mask.width) +
                          static_cast<std::size_t>(left + x)];
        // Glyph boxes can overlap after kerning; the larger coverage wins, so an empty corner of
        // one does not erase its neighbour and sums cannot overflow a byte.
        to = std::max(to, from.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
                                        static_cast<std::size_t>(x)]);
      }
    }
  }
  return mask;
}

float FontTextMeasurer::LineWidth(std::string_view line, int fontSize) const {
  return FaceLineWidth(line, fontSize, FontFace::Text);
}

float FontTextMeasurer::LineHeight(int fontSize) const { return FaceLineHeight(fontSize, FontFace::Text); }

// Walks the line with a visitor that does nothing, for the width alone: the same advances and
// kerning that place drawn glyphs.
float FontTextMeasurer::FaceLineWidth(std::string_view line, int fontSize, FontFace face) const {
  return fonts_.Pens(
      line, static_cast<float>(fontSize), [](char32_t, std::size_t, float) {}, face);
}

float FontTextMeasurer::FaceLineHeight(int fontSize, FontFace face) const {
  return fonts_.LineSkip(face) * static_cast<float>(fontSize);
}

}  // namespace platform
