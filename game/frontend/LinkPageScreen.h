// A page of the game data (type id 50) that points the player to a web address: a
// picture with a faint mirror below it, two texts, a back button and an open button; a
// tap anywhere on the page opens too. The address is chosen by the size of the device's
// screen: the second link, when there is one, is for small screens. Opening leaves the
// page to its parent. The picture is loaded on each showing and disposed on leaving.
// Main thread only.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_LinkPageScreen : ovix_UIScreen {
  OVIX_CLASS(game_LinkPageScreen, ovix_UIScreen)

  static constexpr jint kBack = 1;
  static constexpr jint kOpen = 2;
  // Screens whose smaller physical side is at most this open the small-screen link.
  static constexpr jint kSmallScreenSide = 479;
  static constexpr jint kPictureTop = 20;
  // The mirror's grey: a third of full.
  static constexpr jint kMirrorGrey = 85;

  // Makes the transform every page draws its picture with.
  static void clinit();

  ~game_LinkPageScreen() override;

  // An action of its widgets: back, or open then back.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // s16 picture entry, the extra texts, the links, the two text keys (kept translated).
  // A record without links is refused (IllegalArgumentException naming the field).
  void read(const ovix_DataReader__ref& reader) override;
  // The picture, loaded anew; none when it cannot be.
  void activate() override;
  // The picture disposed and dropped.
  void deactivate() override;
  // The tree, then the two texts laid out to nine tenths of the screen width.
  void buildUI() override;
  // One focusable panel over the page: a tap there opens.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  // Black, the picture centred 20 pixels below the top with its mirror below, the texts.
  void paintBackground() override;

  // The link for this device, handed to the browser.
  void openLink();
  // The link openLink chooses.
  java_lang_String__ref chosenLink() const;

  jint imageIndex = 0;
  java_lang_String__array__ref extraTexts;
  java_lang_String__array__ref links;
  java_lang_String__ref upperText;
  java_lang_String__ref lowerText;
  ovix_Image__ref image;
  ovix_TextSprite__ref upperSprite;
  ovix_TextSprite__ref lowerSprite;

  static StaticRef<ovix_AffineFP__ref> sharedTransform;

 private:
  static ovix_TextSprite__ref layOut(const ovix_Font__ref& font, const java_lang_String__ref& text);
};
