// What the display draws with: the fade's filled rectangle and the orthographic
// projection of the virtual screen. The graphics library builds on this one, so the
// display reaches its drawing through this seam; the graphics library installs the real
// operations at start-up. Until then, and in tests that only drive screens, the null
// operations (this class's own) draw nothing.
#pragma once

#include "runtime/Forward.h"

struct ovix_DisplayGraphics {
  virtual ~ovix_DisplayGraphics() = default;

  // A solid rectangle in virtual pixels, as the 2D drawing's fillRect: the colour is
  // premultiplied ARGB. Called while a screen paints; may do nothing.
  virtual void fillRect(jint /*colour*/, float /*x*/, float /*y*/, float /*width*/,
                        float /*height*/) {}
  // The GL projection becomes this orthographic one, as the renderer's
  // setOrthoProjection; called whenever the virtual size changes. The renderer throws
  // IllegalArgumentException for an empty range; the default does nothing.
  virtual void setOrthoProjection(float /*left*/, float /*right*/, float /*bottom*/,
                                  float /*top*/, float /*near*/, float /*far*/) {}

  // The operations in use: the installed ones, else the null ones.
  static ovix_DisplayGraphics& current() noexcept;
  // Installs the operations the display draws with (null: the null ones) and returns
  // those it replaces. The caller keeps the object alive while it is installed.
  static ovix_DisplayGraphics* install(ovix_DisplayGraphics* graphics) noexcept;
};
