// The seam beneath the native-font natives (TextNatives.h): platform fonts chosen for a
// language, text measured in them and laid-out lines drawn into bitmaps. The platform
// installs its back end at start-up; the null back end gives fonts that measure every
// text 0 wide and draw nothing, so native text takes no room and shows nothing.
//
// Plain data in and out: no engine class crosses the seam. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Neither side of a text bitmap grows beyond this; a larger text is cut to it.
inline constexpr int kMaxTextBitmapSide = 4096;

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

// A font as a text back end loaded it; it measures and draws itself, so a font outlives
// a change of back end.
class TextFont {
 public:
  virtual ~TextFont() = default;

  virtual int lineHeight() const = 0;
  virtual int emptyLineHeight() const = 0;
  // The room below the last baseline that the descenders need.
  virtual int descentRoom() const = 0;
  // Width in pixels of the characters drawn in the font, rounded up.
  virtual int measure(std::u16string_view text) = 0;
  // Draws the layout into `rgba` (width x height x 4 bytes, premultiplied, rows from the
  // top), transparent where nothing is drawn. The size is cut to kMaxTextBitmapSide and
  // written back. False, with `rgba` empty, when no bitmap could be made. Runs or lines
  // outside the text are skipped.
  virtual bool render(std::u16string_view text, const TextLayout& layout, int& width,
                      int& height, std::vector<uint8_t>& rgba) = 0;
};

class TextBackend {
 public:
  virtual ~TextBackend() = default;

  // The font for the request, with its line heights; null when there is none (a size
  // of 0 or less, or no font at all on the machine).
  virtual std::unique_ptr<TextFont> loadFont(const TextFontRequest& request) = 0;
};

class NullTextBackend final : public TextBackend {
 public:
  std::unique_ptr<TextFont> loadFont(const TextFontRequest& request) override;
};

// The back end in use.
TextBackend& textBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
TextBackend* setTextBackend(TextBackend* backend);
