/*
 * Keeps a mark at full opacity, fades it, then retires its holder. Enabling stamps the birth time,
 * each update compares the age with it, and the finished mark goes back to the pool or is just
 * switched off.
 */
#include "kit/effects/FadingDecal.h"

#include "kit/effects/ObjectPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <algorithm>

BL_DEFINE_COMPONENT(FadingDecal, platform::Component)

void FadingDecal::Describe(platform::Describer<FadingDecal>& d) {
    d.Field("anchor", &FadingDecal::anchor);
    d.Field("poolIndex", &FadingDecal::poolIndex);
    d.Field("lifeTime", &FadingDecal::lifeTime);
    d.Field("fadeTime", &FadingDecal::fadeTime);
    d.Property("age", &FadingDecal::Age, {});
}

float FadingDecal::Age() const { return platform::Time::time() - born_; }

void FadingDecal::SetOpacity(float a) {
    if (auto* r = GetComponent<platform::MeshRenderer>()) r->material().color.a = a;
}

void FadingDecal::OnEnable() {
    born_ = platform::Time::time();
    SetOpacity(alpha);
}

void FadingDecal::OnUpdate() {
    const float age = Age();
    if (age < lifeTime) return;
    // With lifeTime 8 and fadeTime 2, an age of 9 gives 0.5, so half of alpha; a fadeTime of zero
    // skips the division and ends the mark at once.
    const float fade = fadeTime > 0.0f ? (age - lifeTime) / fadeTime : 1.0f;
    if (fade < 1.0f) {
        SetOpacity(alpha * (1.0f - fade));
        return;
    }
    platform::Object* holder = anchor ? anchor.get() : &object();
    if (ObjectPool* pool = ObjectPool::instance.get(); pool && poolIndex > 0) pool->RecycleObj(poolIndex, *holder);
    else holder->SetActive(false);
}
