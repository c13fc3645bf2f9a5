// Reference types of the user-interface toolkit's classes, for headers that only hold or
// pass references.
#pragma once

#include "engine/text/Forward.h"

// Styles, widgets, containers and layout managers.
OVIX_REF(ovix_Style, ovix_Object);
OVIX_REF(ovix_Widget, ovix_EventSource);
OVIX_REF(ovix_Widget__array, Object);
OVIX_REF(ovix_Container, ovix_Widget);
OVIX_REF(ovix_Layout, ovix_Object);
OVIX_REF(ovix_BoxLayout, ovix_Layout);
OVIX_REF(ovix_FillLayout, ovix_Layout);
OVIX_REF(ovix_LinearLayout, ovix_Layout);

// The widget root and the popup overlay.
OVIX_REF(ovix_WidgetRoot, ovix_Container);
OVIX_REF(ovix_MessageOverlay, ovix_WidgetRoot);

// Panels and the press highlight.
OVIX_REF(ovix_Panel, ovix_Container);
OVIX_REF(ovix_PressHighlight, ovix_Object);
OVIX_REF(ovix_PillMesh, java_lang_Object);

// The scroll view and the leaf widgets.
OVIX_REF(ovix_ScrollView, ovix_Container);
OVIX_REF(ovix_ImageView, ovix_Widget);
OVIX_REF(ovix_Label, ovix_Widget);
OVIX_REF(ovix_CheckBox, ovix_Widget);
OVIX_REF(ovix_Separator, ovix_Widget);
OVIX_REF(ovix_Spacer, ovix_Widget);
OVIX_REF(ovix_Slider, ovix_Widget);
OVIX_REF(ovix_NumberSpinner, ovix_Widget);

// Screens, the theme, dialogs and text tables.
OVIX_REF(ovix_EventRelay, ovix_EventListener);
OVIX_REF(ovix_UIScreen, ovix_Displayable);
OVIX_REF(ovix_UITheme, ovix_Loadable);
OVIX_REF(ovix_DialogScreen, ovix_UIScreen);

// Text editing, forms and the splash.
OVIX_REF(ovix_GapBuffer, java_lang_Object);
OVIX_REF(ovix_TextField, ovix_Widget);
OVIX_REF(ovix_Dialog, ovix_EventSource);
OVIX_REF(ovix_FormField, ovix_EventSource);
OVIX_REF(ovix_TextFormField, ovix_FormField);
OVIX_REF(ovix_TextEntryScreen, ovix_UIScreen);
OVIX_REF(ovix_SplashScreen, ovix_Displayable);

// The ready-made screens.
OVIX_REF(ovix_LinkListScreen, ovix_UIScreen);
OVIX_REF(ovix_LinkPromptScreen, ovix_LinkListScreen);
OVIX_REF(ovix_RankingTableStyle, ovix_Object);
OVIX_REF(ovix_RankingListener, ovix_EventSource);
OVIX_REF(ovix_RankingScreen, ovix_UIScreen);
OVIX_REF(ovix_LeaderboardScreen, ovix_RankingScreen);
OVIX_REF(ovix_CustomLeaderboardScreen, ovix_LeaderboardScreen);
OVIX_REF(ovix_AccountScreen, ovix_UIScreen);
OVIX_REF(ovix_NewsScreen, ovix_UIScreen);
