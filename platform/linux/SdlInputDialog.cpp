// The text-input dialog's window in the SDL build: a second window drawn with SDL's
// software renderer and the platform's Pango text, so the game's GL context is never
// touched. It takes SDL text input under the dialog's rules; Return confirms, Escape or
// closing the window cancels, and both buttons answer to a click. Without SDL, or in a
// run without SDL's video (headless), there is no window and the hooks drive the dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/InputDialog.h"

#ifdef OVIX_HAVE_SDL2
#include <SDL.h>

#include "platform/linux/text/TextRenderer.h"
#endif

namespace ovix_platform {

#ifdef OVIX_HAVE_SDL2

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 190;
const SDL_Rect kField{20, 64, 400, 40};
const SDL_Rect kCancel{20, 126, 190, 44};
const SDL_Rect kOk{230, 126, 190, 44};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  PangoTextFont* font = nullptr;
  uint32_t id = 0;
};

Window g_window;

void closeWindow() {
  if (!g_window.window) return;
  SDL_StopTextInput();
  if (g_window.font) releaseTextFont(g_window.font);
  if (g_window.renderer) SDL_DestroyRenderer(g_window.renderer);
  SDL_DestroyWindow(g_window.window);
  g_window = Window{};
}

// One line of white text with its left edge at x, centred on the row at y.
void drawText(std::u16string_view text, int x, int centreY, bool centred, int boxWidth) {
  if (!g_window.font || text.empty()) return;
  TextLayout layout;
  const int w = measureText(*g_window.font, text);
  layout.runs.push_back({0, text.size(), w, 0xFFFFFFFFu});
  layout.lines.push_back({w, 0, 1});
  layout.textWidth = w;
  int width = w + 2, height = textFontLineHeight(*g_window.font) + textFontDescentRoom(*g_window.font);
  std::vector<uint8_t> rgba;
  if (!renderText(*g_window.font, text, layout, width, height, rgba)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(g_window.renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const int left = centred ? x + (boxWidth - width) / 2 : x;
  SDL_Rect to{left, centreY - height / 2, width, height};
  SDL_RenderCopy(g_window.renderer, texture, nullptr, &to);
  SDL_DestroyTexture(texture);
}

void redraw() {
  const InputDialogState* s = openInputDialog();
  if (!s || !g_window.renderer) return;
  SDL_Renderer* r = g_window.renderer;
  SDL_SetRenderDrawColor(r, 0x26, 0x2C, 0x38, 0xFF);
  SDL_RenderClear(r);
  drawText(s->title, 0, 34, true, kWidth);
  SDL_SetRenderDrawColor(r, 0x10, 0x14, 0x1C, 0xFF);
  SDL_RenderFillRect(r, &kField);
  drawText(s->text + u"_", kField.x + 10, kField.y + kField.h / 2, false, 0);
  SDL_SetRenderDrawColor(r, 0x44, 0x4C, 0x5C, 0xFF);
  SDL_RenderFillRect(r, &kCancel);
  SDL_RenderFillRect(r, &kOk);
  drawText(s->cancelCaption, kCancel.x, kCancel.y + kCancel.h / 2, true, kCancel.w);
  drawText(s->okCaption, kOk.x, kOk.y + kOk.h / 2, true, kOk.w);
  SDL_RenderPresent(r);
}

bool inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The window of an event, 0 for events without one.
uint32_t windowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    default:
      return 0;
  }
}

// UTF-8 from SDL's text input to UTF-16; a malformed sequence gives nothing.
std::u16string fromUtf8(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t c = *p++;
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (more < 0) return {};
    c &= more == 0 ? 0x7F : more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07;
    for (int i = 0; i < more; ++i) {
      if ((*p & 0xC0) != 0x80) return {};
      c = (c << 6) | (*p++ & 0x3F);
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace

void openInputDialogWindow() {
  closeWindow();
  // Only where the surface opened SDL's video: headless runs have no windows.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !openInputDialog()) return;
  const std::string title = textToUtf8(openInputDialog()->title);
  g_window.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kWidth, kHeight, 0);
  if (!g_window.window) return;
  g_window.renderer = SDL_CreateRenderer(g_window.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_window.renderer) {
    closeWindow();
    return;
  }
  g_window.id = SDL_GetWindowID(g_window.window);
  TextFontRequest request;
  request.size = 18;
  g_window.font = loadTextFont(request);
  SDL_StartTextInput();
  redraw();
}

bool inputDialogWindowHandles(const void* event) {
  if (!g_window.window) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  if (windowOf(e) != g_window.id) return false;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) inputDialogCancel();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        inputDialogAccept();
      } else if (e.key.keysym.sym == SDLK_ESCAPE) {
        inputDialogCancel();
      } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
        inputDialogDelete();
      }
      break;
    case SDL_TEXTINPUT:
      inputDialogType(fromUtf8(e.text.text));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (inside(kOk, e.button.x, e.button.y)) {
        inputDialogAccept();
      } else if (inside(kCancel, e.button.x, e.button.y)) {
        inputDialogCancel();
      }
      break;
    default:
      break;
  }
  redraw();
  return true;
}

void closeInputDialogWindow() { closeWindow(); }

uint32_t inputDialogWindowId() { return g_window.id; }

#else

void openInputDialogWindow() {}
bool inputDialogWindowHandles(const void*) { return false; }
void closeInputDialogWindow() {}
uint32_t inputDialogWindowId() { return 0; }

#endif

}  // namespace ovix_platform
