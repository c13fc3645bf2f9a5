// Text in the platform fonts: Pango and Cairo over fontconfig. Chooses the font for a
// language from the font rows (Noto CJK families for Japanese, Korean and Chinese, DejaVu
// for the rest), measures runs of UTF-16 text and draws laid-out lines of coloured runs
// into a premultiplied RGBA buffer. Plain data in and out: no engine class is known here.
// Main thread only (the font map and the layouts are not shared across threads).
//
// Cannot: wrap or lay out lines (the engine does), shape a line across runs (each run
// is shaped on its own, so a ligature never spans two colours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovix_platform {

// Neither side of a text bitmap grows beyond this; a larger text is cut to it.
constexpr int kMaxTextBitmapSide = 4096;

// One row of the font table: the family asked for (bold is its bold weight) and the
// metric factors.
struct TextFontRow {
  const char* language;  // null: any language
  const char* family;    // null: the system font, which is always made
  double ascenderFactor;
  double descenderFactor;
};
// The rows in the order they are tried; the last is the system font.
const std::vector<TextFontRow>& textFontRows();

// What a font is asked for: its language, point size (taken as pixels) and style, and
// the definition's share of the descender and extra spacing.
struct TextFontRequest {
  std::string language;
  int size = 0;
  bool bold = false;
  int descentPercent = 100;
  int lineGap = 0;
  int emptyLinePercent = 100;
};

struct TextFont;

// The font of the first row for the language whose family is installed and whose line
// height is not 0, with its line heights; null when none yields one (a size of 0 or
// less, or no font at all on the machine).
TextFont* loadTextFont(const TextFontRequest& request);
// The same over other rows (tests try families that are not installed).
TextFont* loadTextFont(const TextFontRequest& request, const std::vector<TextFontRow>& rows);
void releaseTextFont(TextFont* font);

// The row that was chosen, the family fontconfig matched for it, and the metrics.
int textFontRow(const TextFont& font);
const std::string& textFontFamily(const TextFont& font);
int textFontLineHeight(const TextFont& font);
int textFontEmptyLineHeight(const TextFont& font);
// The room below the last baseline: floor(0.5 + descent), descent counted downwards.
int textFontDescentRoom(const TextFont& font);
double textFontAscent(const TextFont& font);
double textFontDescent(const TextFont& font);  // counted downwards, so not negative

// Whether fontconfig has the family itself, not a substitute it would silently give.
bool textFamilyInstalled(const char* family);

// Width in pixels of the characters drawn in the font, rounded up.
int measureText(const TextFont& font, std::u16string_view text);
// The families Pango used to draw the text, in order, each once.
std::vector<std::string> textFamiliesUsed(const TextFont& font, std::u16string_view text);

// Laid-out text: lines of runs, each run a range of the text with its advance and its
// straight-alpha ARGB colour.
struct TextRun {
  size_t first = 0;
  size_t end = 0;
  int advance = 0;
  uint32_t argb = 0xFFFFFFFFu;
};
struct TextLine {
  int width = 0;  // 0: an empty line, advancing by the empty-line height
  size_t firstRun = 0;
  size_t runCount = 0;
};
struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<TextRun> runs;
  int textWidth = 0;
  int alignment = 0;  // 2 right, 0x10 horizontal centre (wins)
};

// Draws the layout into `rgba` (width x height x 4 bytes, premultiplied, rows from the
// top), transparent where nothing is drawn. The size is cut to kMaxTextBitmapSide and
// written back. False, with `rgba` empty, for a size below 1 or no memory. Runs or
// lines outside the text are skipped.
bool renderText(const TextFont& font, std::u16string_view text, const TextLayout& layout,
                int& width, int& height, std::vector<uint8_t>& rgba);

// UTF-16 to UTF-8; unpaired surrogates and NUL become U+FFFD, which Pango accepts.
std::string textToUtf8(std::u16string_view text);

}  // namespace ovix_platform
