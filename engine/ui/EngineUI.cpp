#include "engine/ui/EngineUI.h"

#include <iterator>

#include "engine/ui/AccountScreen.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/PillMesh.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_Style),           OVIX_CLASS_INIT(ovix_Widget),
    OVIX_CLASS_INIT(ovix_Layout),          OVIX_CLASS_INIT(ovix_BoxLayout),
    OVIX_CLASS_INIT(ovix_Container),       OVIX_CLASS_INIT(ovix_LinearLayout),
    OVIX_CLASS_INIT(ovix_ScrollView),      OVIX_CLASS_INIT(ovix_PillMesh),
    OVIX_CLASS_INIT(ovix_UITheme),         OVIX_CLASS_INIT(ovix_UIScreen),
    OVIX_CLASS_INIT(ovix_TextField),       OVIX_CLASS_INIT(ovix_CarouselScreen),
    OVIX_CLASS_INIT(ovix_GameCenterScreen), OVIX_CLASS_INIT(ovix_NewsScreen),
    OVIX_CLASS_INIT(ovix_AccountScreen),   OVIX_CLASS_INIT(ovix_LeaderboardScreen),
};

}  // namespace

void registerEngineUIClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
