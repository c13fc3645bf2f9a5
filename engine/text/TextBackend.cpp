#include "engine/text/TextBackend.h"

#include "engine/core/BackendSlot.h"

namespace {

constinit BackendSlot<TextBackend, NullTextBackend> g_slot;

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

TextBackend& textBackend() { return g_slot.get(); }
TextBackend* setTextBackend(TextBackend* backend) { return g_slot.install(backend); }

std::unique_ptr<TextFont> NullTextBackend::loadFont(const TextFontRequest& request) {
  if (request.size <= 0) return nullptr;
  return std::make_unique<NullTextFont>();
}
