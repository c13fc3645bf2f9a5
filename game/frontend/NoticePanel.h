// The modal overlay that announces something (a level-up, the campaign map's notices): a
// pulsing header, an icon, a coloured title and a wrapped, centred body on the popup
// frame over the dimmed screen. A notice id 0-5 chooses the icon and the two colours;
// the texts come from the caller; under the frame a line says how to close it. Its owner
// paints it every frame while it is shown and routes the tap (or Return) that closes it.
// Main thread only.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/frontend/Forward.h"

struct game_NoticePanel : ovix_Loadable {
  OVIX_CLASS(game_NoticePanel, ovix_Loadable)

  // Lines of the body are centred.
  static constexpr jint kCentredLines = 16;

  game_NoticePanel();

  // Fills the panel; `body` is replaced by its wrapped form. An id outside the notice
  // tables is logged and takes id 0's look.
  void show(jint noticeId, const java_lang_String__ref& header, const java_lang_String__ref& title,
            java_lang_String__ref& body);
  // The dim and the panel centred on the screen. Allocates nothing.
  void paint();

  jint height = 0;
  ovix_Image__ref icon;
  ovix_TextSprite__ref headerText;
  ovix_TextSprite__ref titleText;
  ovix_TextSprite__ref bodyText;
  ovix_TextSprite__ref closingLine;
};
