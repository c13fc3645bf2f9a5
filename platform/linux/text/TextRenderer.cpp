// Pango over fontconfig for choosing and measuring, Cairo image surfaces for drawing.
// Measuring and drawing use the same context (fixed font options, unhinted metrics,
// unrounded glyph positions), so a run drawn at its measured advance meets the next.
#include "platform/linux/text/TextRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace ovix_platform {

namespace {

// The family of the system font, taken whatever fontconfig answers for it.
constexpr const char* kSystemFamily = "DejaVu Sans";

}  // namespace

// Holds one request's Pango context, description and layout, together with the metrics derived
// from its row. Whoever got it from loadTextFont owns it, and its destructor frees the Pango
// objects.
class PangoTextFont final : public TextFont {
 public:
  int lineHeight() const override { return lineHeight_; }
  int emptyLineHeight() const override { return emptyLineHeight_; }
  int descentRoom() const override { return textFontDescentRoom(*this); }
  int measure(std::u16string_view text) override { return measureText(*this, text); }
  bool render(std::u16string_view text, const TextLayout& layout, int& width, int& height,
              std::vector<uint8_t>& rgba) override {
    return renderText(*this, text, layout, width, height, rgba);
  }
  ~PangoTextFont() override;

  PangoContext* context = nullptr;
  PangoFontDescription* description = nullptr;
  PangoLayout* layout = nullptr;  // reused by every measure and draw
  // Index of the chosen row within the rows that loadTextFont was given.
  int row = 0;
  // The family actually loaded. For a named row this is the row's own name; for the system row it
  // is fontconfig's first answer.
  std::string family;
  double ascent = 0;   // pixels above the baseline
  double descent = 0;  // pixels below it
  int lineHeight_ = 0;
  int emptyLineHeight_ = 0;
};

// Each pointer is checked because tryRow deletes half-built fonts, whose layout, for instance, is
// still null.
PangoTextFont::~PangoTextFont() {
  if (layout) g_object_unref(layout);
  if (description) pango_font_description_free(description);
  if (context) g_object_unref(context);
}

namespace {

PangoFontMap* fontMap() {
  // One map for the process: its font cache serves every font object. Never freed.
  static PangoFontMap* map = pango_cairo_font_map_new();
  return map;
}

// Pango's language tags for the device language codes that differ from them.
const char* pangoLanguage(const std::string& code) {
  // Other codes pass through unchanged, such as "ja" or "ko". The returned pointer lives only as
  // long as `code` does.
  if (code == "zh_Hans") return "zh-cn";
  if (code == "zh_Hant") return "zh-tw";
  return code.c_str();
}

PangoContext* newContext(const std::string& language) {
  // Every context comes from the one shared map, so all fonts share that map's cache.
  PangoContext* context = pango_font_map_create_context(fontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics would round each run's advance differently from the whole line's.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // Unrounded positions keep fractional advances, so a run measured at 10.4 pixels is laid out at
  // 10.4, not 10.
  pango_context_set_round_glyph_positions(context, FALSE);
  // An empty language leaves the context's default language in place.
  if (!language.empty()) {
    pango_context_set_language(context, pango_language_from_string(pangoLanguage(language)));
  }
  return context;
}

// The first family name of fontconfig's best match for the family, empty when none.
std::string matchedFamily(const char* family, bool& exact) {
  exact = false;
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // Applies the configuration's rules and default values to the pattern before it is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  std::string first;
  FcChar8* name = nullptr;
  // A match can carry several family names. The loop keeps the first and sets `exact` when any of
  // them equals the request, case ignored, so "dejavu sans" counts as "DejaVu Sans".
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (i == 0) first = reinterpret_cast<const char*>(name);
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) exact = true;
  }
  FcPatternDestroy(match);
  // When the match is exact, the caller's own spelling is returned rather than fontconfig's.
  return exact ? std::string(family) : first;
}

// The font of one row, or null when its family is not installed or it has no height.
PangoTextFont* tryRow(const TextFontRequest& request, const TextFontRow& r, int row) {
  bool exact = false;
  // A row with a null family asks for the system family and accepts whatever fontconfig
  // substitutes. A named row is rejected unless that family itself is installed.
  std::string family = matchedFamily(r.family ? r.family : kSystemFamily, exact);
  if (r.family && !exact) return nullptr;
  if (family.empty()) return nullptr;

  auto* font = new PangoTextFont;
  font->row = row;
  font->family = family;
  font->context = newContext(request.language);
  font->description = pango_font_description_new();
  pango_font_description_set_family(font->description, family.c_str());
  pango_font_description_set_weight(font->description,
                                    request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // The size is absolute and in Pango units: a request of 16 becomes 16 * PANGO_SCALE, that is, 16
  // pixels.
  pango_font_description_set_absolute_size(font->description,
                                           static_cast<double>(request.size) * PANGO_SCALE);
  PangoFont* loaded = pango_font_map_load_font(fontMap(), font->context, font->description);
  if (!loaded) {
    delete font;
    return nullptr;
  }
  PangoFontMetrics* metrics =
      pango_font_get_metrics(loaded, pango_context_get_language(font->context));
  font->ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
  font->descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  // Only the metrics were needed from this loaded font; the layout chooses its own fonts when it
  // draws.
  g_object_unref(loaded);

  // Example: ascent 12.3, descent 3.1, factors 1.0 and 0.3 (the Korean sans row), descentPercent
  // 100 and lineGap 0 give ceil(12.3 + 0.93) = 14.
  double height = std::ceil(font->ascent * r.ascenderFactor +
                            font->descent * r.descenderFactor * request.descentPercent / 100.0 +
                            request.lineGap);
  // The negated comparison also rejects NaN and infinities, which fail every comparison, along
  // with huge values. A height of exactly 0 is refused as well.
  if (!(std::fabs(height) < 1e9) || height == 0) {
    delete font;
    return nullptr;
  }
  font->lineHeight_ = static_cast<int>(height);
  // The product is widened to 64 bits so a large height times the percentage cannot overflow int.
  // For example, 14 * 50 / 100 gives 7, truncated.
  font->emptyLineHeight_ =
      static_cast<int>(static_cast<int64_t>(font->lineHeight_) * request.emptyLinePercent / 100);
  font->layout = pango_layout_new(font->context);
  pango_layout_set_font_description(font->layout, font->description);
  // Line feeds and other controls stay glyphs of the run; lines are the engine's.
  pango_layout_set_single_paragraph_mode(font->layout, TRUE);
  return font;
}

void setLayoutText(const PangoTextFont& font, std::u16string_view text) {
  std::string utf8 = textToUtf8(text);
  pango_layout_set_text(font.layout, utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace

const std::vector<TextFontRow>& textFontRows() {
  // A row with a null language is tried for every request, so the last row, the system font, ends
  // every search. The two factors scale ascent and descent in tryRow.
  static const std::vector<TextFontRow> rows = {
      {"ja", "Noto Sans CJK JP", 1.0, 1.0},
      {"ja", "Noto Serif CJK JP", 1.0, 1.0},
      {"ko", "Noto Sans CJK KR", 1.0, 0.3},
      {"ko", "Noto Serif CJK KR", 1.0, 1.0},
      {"zh_Hans", "Noto Sans CJK SC", 1.0, 0.0},
      {"zh_Hans", "Noto Serif CJK SC", 1.0, 0.0},
      {"zh_Hant", "Noto Sans CJK TC", 1.0, 0.0},
      {"zh_Hant", "Noto Serif CJK TC", 1.0, 0.0},
      {"zh_Hant", "Noto Sans CJK HK", 1.0, 0.0},
      {nullptr, nullptr, 1.0, 1.0},
  };
  return rows;
}

bool textFamilyInstalled(const char* family) {
  bool exact = false;
  // Only the exact flag is wanted; the matched name is discarded.
  matchedFamily(family, exact);
  return exact;
}

PangoTextFont* loadTextFont(const TextFontRequest& request) {
  return loadTextFont(request, textFontRows());
}

PangoTextFont* loadTextFont(const TextFontRequest& request,
                            const std::vector<TextFontRow>& rows) {
  // A size of 0 or less fails at once, without trying rows or logging.
  if (request.size <= 0) return nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows for another language are skipped. The first row that yields a font wins, so table order
    // is priority order.
    if (rows[i].language && request.language != rows[i].language) continue;
    if (PangoTextFont* font = tryRow(request, rows[i], static_cast<int>(i))) return font;
  }
  std::fprintf(stderr, "[platform] no font for language '%s' at size %d\n",
               request.language.c_str(), request.size);
  return nullptr;
}

void releaseTextFont(PangoTextFont* font) { delete font; }

const PangoTextFont* asPangoTextFont(const TextFont* font) {
  // A font from another back end yields null here rather than a bad cast.
  return dynamic_cast<const PangoTextFont*>(font);
}

int textFontRow(const PangoTextFont& font) { return font.row; }
const std::string& textFontFamily(const PangoTextFont& font) { return font.family; }
int textFontLineHeight(const PangoTextFont& font) { return font.lineHeight_; }
int textFontEmptyLineHeight(const PangoTextFont& font) { return font.emptyLineHeight_; }
int textFontDescentRoom(const PangoTextFont& font) {
  // Rounds half up: a descent of 3.4 gives 3, and 3.5 gives 4.
  return static_cast<int>(std::floor(0.5 + font.descent));
}

double textFontAscent(const PangoTextFont& font) { return font.ascent; }
double textFontDescent(const PangoTextFont& font) { return font.descent; }

int measureText(const PangoTextFont& font, std::u16string_view text) {
  // Empty text returns 0 without touching the shared layout.
  if (text.empty()) return 0;
  setLayoutText(font, text);
  PangoRectangle logical{};
  pango_layout_get_extents(font.layout, nullptr, &logical);
  // The logical width is in Pango units and rounded up, so 10.2 pixels give 11.
  return static_cast<int>(std::ceil(static_cast<double>(logical.width) / PANGO_SCALE));
}

std::vector<std::string> textFamiliesUsed(const PangoTextFont& font, std::u16string_view text) {
  std::vector<std::string> families;
  setLayoutText(font, text);
  // All lines are walked, though single-paragraph mode keeps line feeds inside one line.
  for (GSList* l = pango_layout_get_lines_readonly(font.layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    for (GSList* r = line->runs; r; r = r->next) {
      auto* run = static_cast<PangoGlyphItem*>(r->data);
      // Runs with no item or no font contribute no family.
      if (!run->item || !run->item->analysis.font) continue;
      PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
      const char* name = pango_font_description_get_family(d);
      std::string family = name ? name : "";
      pango_font_description_free(d);
      bool seen = false;
      // A linear search keeps the order of first use and records each family once. A font with no
      // family name is recorded as an empty string.
      for (const std::string& f : families) seen = seen || f == family;
      if (!seen) families.push_back(family);
    }
  }
  return families;
}

bool renderText(const PangoTextFont& font, std::u16string_view text, const TextLayout& layout,
                int& width, int& height, std::vector<uint8_t>& rgba) {
  rgba.clear();
  // Oversized sides are cut and written back before the size check, so the caller sees the size
  // actually drawn.
  if (width > kMaxTextBitmapSide) width = kMaxTextBitmapSide;
  if (height > kMaxTextBitmapSide) height = kMaxTextBitmapSide;
  if (width < 1 || height < 1) return false;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "[platform] text bitmap %dx%d: %s\n", width, height,
                 cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  // Tracks the current source colour, starting as opaque white, so the source is reset only when a
  // run's colour differs.
  uint32_t colour = 0xFFFFFFFFu;
  cairo_set_source_rgba(cr, 1, 1, 1, 1);

  int y = 0;
  for (const TextLine& line : layout.lines) {
    // A line of width 0 draws none of its runs and moves down by the empty-line height instead of
    // the full one.
    if (line.width == 0) {
      y += font.emptyLineHeight_;
      continue;
    }
    int x = 0;
    // Bit 0x10 centres the line within textWidth; otherwise bit 2 aligns it right. With textWidth
    // 100 and a line width of 40, x is 30 or 60, else 0.
    if (layout.alignment & 0x10) {
      x = (layout.textWidth - line.width) >> 1;
    } else if (layout.alignment & 2) {
      x = layout.textWidth - line.width;
    }
    // Written as a subtraction so that firstRun + runCount cannot wrap. A line whose runs fall
    // outside the table draws nothing but still moves y down.
    bool runsInside = line.firstRun <= layout.runs.size() &&
                      line.runCount <= layout.runs.size() - line.firstRun;
    for (size_t k = 0; runsInside && k < line.runCount; ++k) {
      const TextRun& run = layout.runs[line.firstRun + k];
      // A run whose range is reversed or past the end of the text is skipped, and x does not move
      // for it.
      if (run.first > run.end || run.end > text.size()) continue;
      if (run.argb != colour) {
        colour = run.argb;
        // 0xAARRGGBB is split into channels from 0 to 1; for example, 0x80FF0000 is red at alpha
        // 128/255.
        cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                              (colour & 0xFF) / 255.0, (colour >> 24) / 255.0);
      }
      // An empty run draws nothing, but x still moves by its advance.
      if (run.end > run.first) {
        setLayoutText(font, text.substr(run.first, run.end - run.first));
        // Every run sits on the line's one baseline, whatever fallback font drew it.
        double baseline = static_cast<double>(pango_layout_get_baseline(font.layout)) / PANGO_SCALE;
        // Pango draws from the layout's top. Shifting by the font's ascent minus this run's own
        // baseline puts every baseline at y + ascent.
        cairo_move_to(cr, x, y + font.ascent - baseline);
        pango_cairo_show_layout(cr, font.layout);
      }
      // x moves by the engine's advance for the run, not by Pango's width for it.
      x += run.advance;
    }
    y += font.lineHeight_;
  }
  cairo_destroy(cr);
  // Flushed so that all drawing is complete before the pixels are read.
  cairo_surface_flush(surface);

  bool ok = true;
  try {
    // On bad_alloc, ok becomes false and rgba stays empty, because it was cleared at the start.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok) {
    // Cairo's ARGB32 is premultiplied 0xAARRGGBB in native byte order; GL wants R, G, B, A.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint8_t* out = rgba.data();
    for (int row = 0; row < height; ++row) {
      // Each row begins at its stride, which can be wider than width * 4.
      const unsigned char* in = data + static_cast<size_t>(row) * static_cast<size_t>(stride);
      for (int col = 0; col < width; ++col, out += 4) {
        uint32_t px;
        // Copying the word and then shifting reads the channels correctly on either byte order.
        // Premultiplied values are kept as they are.
        std::memcpy(&px, in + static_cast<size_t>(col) * 4, 4);
        out[0] = static_cast<uint8_t>(px >> 16);
        out[1] = static_cast<uint8_t>(px >> 8);
        out[2] = static_cast<uint8_t>(px);
        out[3] = static_cast<uint8_t>(px >> 24);
      }
    }
  }
  // The surface is destroyed on both the success and the failure path.
  cairo_surface_destroy(surface);
  return ok;
}

std::string textToUtf8(std::u16string_view text) {
  std::string out;
  // Only a lower bound: each UTF-16 unit yields at least one byte.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate followed by a low one combine into one code point. For example, D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::unique_ptr<TextFont> PangoTextBackend::loadFont(const TextFontRequest& request) {
  // A null from loadTextFont becomes an empty pointer. Otherwise the engine owns the font, and
  // deleting it runs the Pango destructor.
  return std::unique_ptr<TextFont>(loadTextFont(request));
}

void installTextBackend() {
  // Created on the first call; later calls install the same object again.
  static PangoTextBackend* backend = new PangoTextBackend();  // kept for the process
  setTextBackend(backend);
}

}  // namespace ovix_platform
