// Where the flat-colour drawing and the clip of ovix_Graphics2D go. The renderer's back
// end is the one in use until another is installed (and draws nothing while the GL back
// end is the null one); a test installs a back end that records the calls and sends
// nothing to GL.
#pragma once

#include "runtime/Forward.h"

struct ovix_Graphics2DBackend {
  virtual ~ovix_Graphics2DBackend() = default;

  // Each receives the arguments of the ovix_Graphics2D operation of the same name, as
  // the caller passed them (virtual pixels, the colour unchanged), and draws or clips;
  // none reports a failure.
  virtual void fillRect(jint colour, float x, float y, float width, float height) = 0;
  virtual void drawLine(jint colour, float x1, float y1, float x2, float y2) = 0;
  virtual void setClip(jint x, jint y, jint width, jint height) = 0;
  virtual void resetClip() = 0;

  // The back end in use: the installed one, else the renderer's.
  static ovix_Graphics2DBackend& current() noexcept;
  // Installs a back end (null: the renderer's) and returns the one it replaces. The
  // caller keeps the object alive while it is installed.
  static ovix_Graphics2DBackend* install(ovix_Graphics2DBackend* backend) noexcept;
};

// The default: the shape buffer and the scissor test through the GL renderer.
class RendererGraphics2D final : public ovix_Graphics2DBackend {
 public:
  void fillRect(jint colour, float x, float y, float width, float height) override;
  void drawLine(jint colour, float x1, float y1, float x2, float y2) override;
  void setClip(jint x, jint y, jint width, jint height) override;
  void resetClip() override;
};
