#include "game/frontend/MMainMenu.h"

#include "platform/scene/Describe.h"

platform::Ref<MMainMenu> MMainMenu::Instance;

BL_DEFINE_COMPONENT(MMainMenu, platform::Component)

void MMainMenu::Describe(platform::Describer<MMainMenu>&) {}

void MMainMenu::OnCreate() { Instance = this; }
