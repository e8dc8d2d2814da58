#pragma once
// The settings dialog "Canvas/SettingPen" (SettingsPanel: master volume, reset progress, exit the
// game, back) and its reset confirmation "ResetAuthPanel", animated by the menu's controller.
#include "content/menu/MenuBuild.h"

void BuildSettings(MenuBuild& build);
