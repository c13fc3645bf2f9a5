/*
 * Holds the installed text back end in a slot whose default is NullTextBackend. It also defines
 * the null back end's font, which reports every height and width as 0 and fails every render,
 * leaving the buffer empty.
 */
#include "engine/text/TextBackend.h"

#include "engine/core/BackendSlot.h"

namespace {

constinit BackendSlot<TextBackend, NullTextBackend> g_textSlot;

class NullTextFont final : public TextFont {
 public:
  int lineHeight() const override { return 0; }
  int emptyLineHeight() const override { return 0; }
  int descentRoom() const override { return 0; }
  int measure(std::u16string_view) override { return 0; }
  bool render(std::u16string_view, const TextLayout&, int&, int&,
              std::vector<uint8_t>& rgba) override {
    rgba.clear();
    return false;
  }
};

}  // namespace

TextBackend& textBackend() { return g_textSlot.get(); }
TextBackend* setTextBackend(TextBackend* backend) { return g_textSlot.install(backend); }

std::unique_ptr<TextFont> NullTextBackend::loadFont(const TextFontRequest& request) {
  // Only a positive size yields a font.
  if (request.size <= 0) return nullptr;
  return std::make_unique<NullTextFont>();
}
