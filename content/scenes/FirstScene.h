#pragma once
// The first scene (build index 0): the consent screen on a first start, the splash, the first
// banner, and the main menu six seconds after the splash shows. It also sets up the ad code that
// lives for the whole run (the SDK object and the icon prefetcher, kept across scenes) and the
// desktop's house-ad mediation.
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kFirstSceneName = "Splash";

void BuildFirstScene(platform::Scene& scene);

} // namespace scenes
