// The text back end of Linux: Pango and Cairo over fontconfig. Chooses the font for a
// language from the font rows (Noto CJK families for Japanese, Korean and Chinese, DejaVu
// for the rest), measures runs of UTF-16 text and draws laid-out lines of coloured runs
// into a premultiplied RGBA buffer (the engine's TextBackend.h). Main thread only (the
// font map and the layouts are not shared across threads).
//
// Cannot: wrap or lay out lines (the engine does), shape a line across runs (each run
// is shaped on its own, so a ligature never spans two colours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextBackend.h"

namespace ovix_platform {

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

// A font of this back end (the engine sees it as a TextFont).
class PangoTextFont;

// The font of the first row for the language whose family is installed and whose line
// height is not 0, with its line heights; null when none yields one (a size of 0 or
// less, or no font at all on the machine).
PangoTextFont* loadTextFont(const TextFontRequest& request);
// The same over other rows (tests try families that are not installed).
PangoTextFont* loadTextFont(const TextFontRequest& request, const std::vector<TextFontRow>& rows);
void releaseTextFont(PangoTextFont* font);
// The font as this back end's, or null for a font of another back end.
const PangoTextFont* asPangoTextFont(const TextFont* font);

// The row that was chosen, the family fontconfig matched for it, and the metrics.
int textFontRow(const PangoTextFont& font);
const std::string& textFontFamily(const PangoTextFont& font);
int textFontLineHeight(const PangoTextFont& font);
int textFontEmptyLineHeight(const PangoTextFont& font);
// The room below the last baseline: floor(0.5 + descent), descent counted downwards.
int textFontDescentRoom(const PangoTextFont& font);
double textFontAscent(const PangoTextFont& font);
double textFontDescent(const PangoTextFont& font);  // counted downwards, so not negative

// Whether fontconfig has the family itself, not a substitute it would silently give.
bool textFamilyInstalled(const char* family);

// Width in pixels of the characters drawn in the font, rounded up.
int measureText(const PangoTextFont& font, std::u16string_view text);
// The families Pango used to draw the text, in order, each once.
std::vector<std::string> textFamiliesUsed(const PangoTextFont& font, std::u16string_view text);

// Draws the layout into `rgba` (width x height x 4 bytes, premultiplied, rows from the
// top), transparent where nothing is drawn. The size is cut to kMaxTextBitmapSide and
// written back. False, with `rgba` empty, for a size below 1 or no memory. Runs or
// lines outside the text are skipped.
bool renderText(const PangoTextFont& font, std::u16string_view text, const TextLayout& layout,
                int& width, int& height, std::vector<uint8_t>& rgba);

// UTF-16 to UTF-8; unpaired surrogates and NUL become U+FFFD, which Pango accepts.
std::string textToUtf8(std::u16string_view text);

// The engine's text back end over loadTextFont.
class PangoTextBackend final : public TextBackend {
 public:
  std::unique_ptr<TextFont> loadFont(const TextFontRequest& request) override;
};

// Installs the process's one Pango back end as the engine's text back end.
void installTextBackend();

}  // namespace ovix_platform
