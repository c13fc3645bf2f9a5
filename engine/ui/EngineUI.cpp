/*
 * Collects the toolkit's class initialisers from Inits.def into one table and registers it with
 * the runtime's class registry.
 */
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

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/ui/Inits.def"
};

}  // namespace

// std::size counts whatever entries the included list produced, so a new line in Inits.def needs
// no change here.
void registerEngineUIClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
