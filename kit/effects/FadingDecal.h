#pragma once
// A bullet mark: a small dark quad on the surface that was hit, hanging under an anchor object that
// follows the hit object. After `lifeTime` seconds of game time it fades out over `fadeTime` and
// its anchor goes back to the object pool.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class FadingDecal : public platform::Component {
    BL_COMPONENT(FadingDecal)
public:
    platform::Ref<platform::Object> anchor;  // the object placed on the hit surface; the decal's parent
    int poolIndex = 0;                       // the ObjectPool pool the anchor returns to; 0: none
    float lifeTime = 8.0f;
    float fadeTime = 2.0f;
    float alpha = 0.85f;                     // opacity before the fade

    void OnEnable() override;
    void OnUpdate() override;
    float Age() const;

private:
    void SetOpacity(float a);
    float born_ = 0.0f;
};
