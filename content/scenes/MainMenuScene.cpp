#include "content/scenes/MainMenuScene.h"

#include "content/menu/ArmoryBuilder.h"
#include "content/menu/BackdropBuilder.h"
#include "content/menu/EnvironmentBuilder.h"
#include "content/menu/HomeBuilder.h"
#include "content/menu/LevelSelectBuilder.h"
#include "content/menu/LoadingBuilder.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuDialogBuilder.h"
#include "content/menu/NavigationBuilder.h"
#include "content/menu/RankBoardBuilder.h"
#include "content/menu/SettingsBuilder.h"
#include "content/menu/ShopBarBuilder.h"
#include "content/ui/AdPlacements.h"

namespace scenes {

// The builders run in creation order (content/menu/MenuBuild.h): root order, the order components
// run in and the order of each button's bindings follow from it.
void BuildMainMenuScene(platform::Scene& scene) {
    BindMenuKeys();
    MenuBuild build(scene);
    BuildBackdrop(build);
    BuildMenuController(build);
    BuildHome(build);
    BuildArmory(build);
    BuildEnvironmentPicker(build);
    BuildLevelSelection(build);
    BuildLoadingScreen(build);
    BuildShopBar(build);
    BuildSettings(build);
    BuildExitDialog(build);
    BuildRankBoard(build);
    BuildProfileDialog(build);
    BuildMenuNavigation(build);
    adplacements::AttachMenuAdPlacements(*build.canvas);
}

} // namespace scenes
