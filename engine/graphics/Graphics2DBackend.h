// Where the flat-colour drawing and the clip of ovix_Graphics2D go. The renderer is the
// default; a test installs a back end that records the calls and sends nothing to GL.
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

  // The installed back end, null while the renderer draws.
  static ovix_Graphics2DBackend* current() noexcept;
  // Installs a back end; null gives the drawing back to the renderer. The caller keeps
  // the object alive while it is installed.
  static void install(ovix_Graphics2DBackend* backend) noexcept;
};
