#pragma once
// The renderer's showcase: a lit floor with boxes, a capsule soldier made of named parts, a sky,
// fog, and a UI panel (text, an image with a fill amount, a button and a slider) that works with
// the mouse. Move with WASD, look by dragging with the right mouse button.
#include "platform/scene/Scene.h"

void BuildShowcaseScene(platform::Scene& scene);
