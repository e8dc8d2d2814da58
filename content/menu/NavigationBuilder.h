#pragma once
// Keyboard and pad in the menu.
//   BindMenuKeys: arrows, Enter, Escape, Backspace and the pad's buttons to the menu's actions,
//   bound once for the process.
//   BuildMenuNavigation: the focus frame "Canvas/FocusFrame" over everything and the canvas's
//   MenuNavigator; Escape presses the nearest way back, dialogs before the screens under them.
//   Needs every other builder.
#include "content/menu/MenuBuild.h"

void BindMenuKeys();
void BuildMenuNavigation(MenuBuild& build);
