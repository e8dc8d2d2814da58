/*
 * Carries a trigger pull from the view to the target and keeps the weapon's timers between pulls.
 * Fire checks that the weapon is ready, takes a ray from ViewRay, scatters it by EffectiveSpread
 * and sends it through CastBullet once per pellet; AfterShot then books the shot once, with its
 * recoil, flash, sounds and noise. Grenades branch off to Throw, which shares the same
 * rate-of-fire timer. OnUpdate ends reloads, narrows the cone and hides the flash, comparing
 * stored start times with game time. LoadStats should come before play, since it overwrites the
 * ammunition as well as the handling.
 */
#include "kit/weapons/Firearm.h"

#include "kit/KitEvents.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/KitSounds.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/player/CameraController.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Grenade.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/ShotDelivery.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

// Set in OnEnable and cleared in OnDisable, so it follows whichever weapon was enabled last.
platform::Ref<Firearm> Firearm::current;

BL_DEFINE_COMPONENT(Firearm, platform::Component)

void Firearm::Describe(platform::Describer<Firearm>& d) {
    d.Field("weaponId", &Firearm::weaponId);
    d.Field("displayName", &Firearm::displayName);
    d.Field("weaponNumber", &Firearm::weaponNumber);
    d.Field("kind", &Firearm::kind);
    d.Field("ammo", &Firearm::ammo);
    d.Field("maxAmmo", &Firearm::maxAmmo);
    d.Field("bulletsPerClip", &Firearm::bulletsPerClip);
    d.Field("reserveAmmo", &Firearm::reserveAmmo);
    d.Field("damage", &Firearm::damage);
    d.Field("pellets", &Firearm::pellets);
    d.Field("fireInterval", &Firearm::fireInterval);
    d.Field("automatic", &Firearm::automatic);
    d.Field("range", &Firearm::range);
    d.Field("baseSpread", &Firearm::baseSpread);
    d.Field("spreadPerShot", &Firearm::spreadPerShot);
    d.Field("maxSpread", &Firearm::maxSpread);
    d.Field("spreadRecovery", &Firearm::spreadRecovery);
    d.Field("moveSpread", &Firearm::moveSpread);
    d.Field("airSpread", &Firearm::airSpread);
    d.Field("crouchFactor", &Firearm::crouchFactor);
    d.Field("proneFactor", &Firearm::proneFactor);
    d.Field("zoomFactor", &Firearm::zoomFactor);
    d.Field("recoil", &Firearm::recoil);
    d.Field("reloadTime", &Firearm::reloadTime);
    d.Field("zoomFov", &Firearm::zoomFov);
    d.Field("scope", &Firearm::scope);
    d.Field("silentShots", &Firearm::silentShots);
    d.Field("noiseRadius", &Firearm::noiseRadius);
    d.Field("force", &Firearm::force);
    d.Field("hitMask", &Firearm::hitMask);
    d.Field("throwSpeed", &Firearm::throwSpeed);
    d.Field("fuseTime", &Firearm::fuseTime);
    d.Field("blastRadius", &Firearm::blastRadius);
    d.Field("shootStartTime", &Firearm::shootStartTime);
    d.Field("reloading", &Firearm::reloading);
    d.Field("reloadStartTime", &Firearm::reloadStartTime);
    d.Field("currentSpread", &Firearm::currentSpread);
    d.Field("shotsFired", &Firearm::shotsFired);
    d.Field("weaponPicture", &Firearm::weaponPicture);
    d.Field("muzzleFlash", &Firearm::muzzleFlash);
    d.Field("muzzlePoint", &Firearm::muzzlePoint);
    // These two are worked out on each read from the current state, so they are registered through
    // their getters instead of as stored fields.
    d.Property("effectiveSpread", &Firearm::EffectiveSpread, {});
    d.Property("reloadProgress", &Firearm::ReloadProgress, {});
    d.Op("Fire", &Firearm::Fire);
    d.Op("Reload", &Firearm::Reload);
    d.Op("Throw", &Firearm::Throw);
    d.Op("AddAmmo", &Firearm::AddAmmo);
    d.Op("SpendRound", &Firearm::SpendRound);
    d.Op("LoadStats", &Firearm::LoadStats);
}

// The id is looked up before anything is written, so an unknown one leaves the weapon as it was.
// Movement spread, stance factors, throw speed and fuse time are not taken from the catalogue and
// keep their present values.
bool Firearm::LoadStats(std::string id) {
    const WeaponStats* s = WeaponCatalogue::ById(id);
    if (!s) return false;
    weaponId = std::move(id);
    displayName = std::string(s->name);
    weaponNumber = s->position;
    kind = s->kind;
    damage = s->damage;
    pellets = s->pellets;
    fireInterval = s->fireInterval;
    automatic = s->automatic;
    range = s->range;
    baseSpread = currentSpread = s->baseSpread;
    spreadPerShot = s->spreadPerShot;
    maxSpread = s->maxSpread;
    spreadRecovery = s->spreadRecovery;
    recoil = s->recoil;
    reloadTime = s->reloadTime;
    // A catalogue entry without a zoom angle keeps the one already set on the weapon.
    zoomFov = s->zoomFov > 0.0f ? s->zoomFov : zoomFov;
    scope = s->scope;
    silentShots = s->silenced || s->kind == WeaponKind::Melee;
    noiseRadius = s->noiseRadius;
    // For a grenade the catalogue's range means the blast radius. The supply starts at 0, so the
    // count has to be filled in after loading, with AddAmmo or by setting ammo.
    if (s->kind == WeaponKind::Grenade) {
        bulletsPerClip = 0;
        ammo = 0;
        maxAmmo = 99;
        reserveAmmo = 0;
        damage = s->damage;
        blastRadius = s->range;
    } else if (s->kind == WeaponKind::Melee) {
        bulletsPerClip = 0;
        ammo = 1;  // never spent
        maxAmmo = 1;
        reserveAmmo = 0;
    } else {
        bulletsPerClip = s->magazine;
        ammo = s->magazine;
        reserveAmmo = s->reserve;
        maxAmmo = s->maxReserve;
    }
    return true;
}

void Firearm::FindOwner() {
    // The nearest ancestor that is the player wins. A weapon outside the player's hierarchy falls
    // back to the main camera's player; with no camera either, owner_ keeps its old value.
    for (platform::Object* o = &object(); o; o = o->parent())
        if (o->CompareTag("Player") || o->GetComponent<PlayerAvatar>()) {
            owner_ = o;
            return;
        }
    if (const CameraController* camera = CameraController::Main()) owner_ = camera->playerObj;
}

void Firearm::OnEnable() {
    // The current weapon and its owner are set before the event goes out, so subscribers can read
    // both from their handlers.
    current = this;
    FindOwner();
    reloading = false;
    platform::SceneEvents::Publish(WeaponEnabledEvent{this});
}

void Firearm::OnDisable() {
    // In a switch the new weapon may be enabled before the old one is disabled; the test keeps the
    // old one from clearing the new one's entry.
    if (current.get() == this) current.reset();
    reloading = false;  // a switch drops a reload half done
    if (platform::Object* flash = muzzleFlash.get()) flash->SetActive(false);
}

int Firearm::AddAmmo(int rounds) {
    // A negative amount counts as zero. With maxAmmo 90, a reserve of 80 and 30 rounds offered, 10
    // are taken; the rounds in the magazine do not count against the limit. A reserve already
    // above the limit takes nothing and is not cut down.
    rounds = std::max(rounds, 0);
    if (bulletsPerClip <= 0) {
        const int taken = std::clamp(maxAmmo - ammo, 0, rounds);
        ammo += taken;
        return taken;
    }
    const int taken = std::clamp(maxAmmo - reserveAmmo, 0, rounds);
    reserveAmmo += taken;
    return taken;
}

bool Firearm::SpendRound() {
    if (ammo < 1) return false;
    --ammo;
    return true;
}

float Firearm::EffectiveSpread() const {
    float spread = currentSpread;
    const platform::Object* player = owner_.get();
    if (const PlayerMotor* motor = player ? player->GetComponent<PlayerMotor>() : nullptr) {
        const float pace = motor->Speed() / std::max(motor->runSpeed, 0.1f);
        // The cap sits just above the motor's default sprint, 6.6 / 4.2 = 1.57 times the running
        // pace, so a faster push adds no more spread.
        spread += moveSpread * std::min(pace, 1.6f);
        if (!motor->grounded && !motor->climbing) spread += airSpread;
        if (motor->stance == PlayerMotor::Stance::Crouching) spread *= crouchFactor;
        if (motor->stance == PlayerMotor::Stance::Prone) spread *= proneFactor;
        if (motor->zoomed) spread *= zoomFactor;
    }
    return std::max(spread, 0.0f);
}

float Firearm::ReloadProgress() const {
    if (!reloading) return 0.0f;
    // The lower bound on the divisor keeps a reload time of zero from dividing by zero.
    return std::clamp((platform::Time::time() - reloadStartTime) / std::max(reloadTime, 1e-3f), 0.0f, 1.0f);
}

bool Firearm::Reload() {
    // Refusing a full magazine and an empty reserve here is what keeps the amount moved in
    // FinishReload above zero.
    if (reloading || bulletsPerClip <= 0 || ammo >= bulletsPerClip || reserveAmmo <= 0) return false;
    if (!isActiveAndEnabled()) return false;
    reloading = true;
    reloadStartTime = platform::Time::time();
    // The clip stretched or squeezed to the weapon's reload time.
    const auto clip = KitSounds::Get(KitSounds::kReload);
    // A 1.5 s clip on a 3 s reload plays at half pitch. Outside 0.5 to 2 the pitch is held, and
    // the sound no longer matches the reload exactly.
    const float pitch = clip ? std::clamp(static_cast<float>(clip->Length()) / std::max(reloadTime, 0.1f), 0.5f, 2.0f) : 1.0f;
    PositionalAudio::Play(clip, transform().position(), 0.8f, 0.0f, pitch);
    return true;
}

// Rounds move only when the reload ends, so one dropped halfway by OnDisable costs nothing. With a
// magazine of 30 holding 12 and 10 spare, 10 move over: 22 loaded, 0 spare.
void Firearm::FinishReload() {
    reloading = false;
    const int wanted = std::min(bulletsPerClip - ammo, reserveAmmo);
    ammo += wanted;
    reserveAmmo -= wanted;
}

void Firearm::ViewRay(glm::vec3& origin, glm::vec3& direction) const {
    // Bullets start at the eye, not the muzzle, so they go where the player is looking; only the
    // tracer is drawn from the muzzle.
    if (const CameraController* camera = CameraController::Main()) {
        origin = camera->EyePosition();
        direction = camera->AimDirection();
        return;
    }
    origin = transform().position();
    direction = transform().forward();
}

void Firearm::CastBullet(glm::vec3 origin, glm::vec3 direction, bool tracer) {
    platform::Physics::RaycastAll(origin, direction, range, static_cast<std::uint32_t>(hitMask), bulletHits_);
    const platform::RaycastHit* first = nullptr;
    // The ray starts inside or near the player's own body, so hits on the owner are skipped and
    // the first other hit is taken. This relies on the hits being in order of distance.
    for (const platform::RaycastHit& h : bulletHits_) {
        const platform::Object* o = h.object();
        if (!o || ShotDelivery::IsWithin(o, owner_.get())) continue;
        first = &h;
        break;
    }
    ImpactEffects* effects = nullptr;
    if (const PlayerAvatar* avatar = owner_ ? owner_->GetComponent<PlayerAvatar>() : nullptr)
        effects = avatar->impactEffects.get();
    if (!effects) effects = ImpactEffects::instance.get();
    const glm::vec3 end = first ? first->point : origin + direction * range;
    // Published on a miss as well, with the point at the end of the range. A shotgun publishes one
    // per pellet.
    if (!IsMelee()) {
        ShotLandedEvent landed;
        landed.origin = origin;
        landed.point = end;
        landed.hitSomething = first != nullptr;
        landed.fromPlayer = owner_ && owner_->GetComponent<PlayerAvatar>() != nullptr;
        platform::SceneEvents::Publish(landed);
    }
    if (tracer && effects && !IsMelee()) {
        const glm::vec3 from = muzzlePoint ? muzzlePoint->transform().position() : origin + direction * 0.6f;
        effects->TracerEffect(from, end);
    }
    if (!first) return;
    platform::Object* hit = first->object();
    ShotInfo shot;
    shot.damage = damage;
    shot.point = first->point;
    shot.normal = first->normal;
    shot.direction = direction;
    shot.origin = origin;
    shot.attacker = owner_;
    shot.fromPlayer = owner_ && owner_->GetComponent<PlayerAvatar>() != nullptr;
    shot.isMelee = IsMelee();
    shot.force = force;
    // The mark is placed before the damage goes out, because a damage handler may remove the
    // object that was hit.
    if (effects) effects->BulletImpact(first->point, first->normal, hit, ImpactEffects::SurfaceOf(hit));
    ShotDelivery::Deliver(*hit, shot);
}

// Runs once per trigger pull however many pellets were cast, so a shotgun blast is one shot for
// the counter, the recoil and the noise.
void Firearm::AfterShot(glm::vec3 origin) {
    const float now = platform::Time::time();
    shootStartTime = now;
    nextShotTime_ = now + fireInterval;
    ++shotsFired;
    // The limit is never below baseSpread, so a weapon whose maxSpread is set lower than its base
    // does not get narrower by firing.
    currentSpread = std::min(currentSpread + spreadPerShot, std::max(maxSpread, baseSpread));
    if (CameraController* camera = CameraController::Main())
        camera->AddRecoil(recoil * (camera->zoomed ? 0.6f : 1.0f), platform::Random::Range(-0.25f, 0.25f) * recoil);
    if (platform::Object* flash = muzzleFlash.get(); flash && !IsMelee()) {
        flash->SetActive(true);
        flash->transform().SetLocalEulerAngles({0.0f, 0.0f, platform::Random::Range(0.0f, 360.0f)});
        flashUntil_ = now + flashTime;
    }
    // A melee swing ends here: it drops no shell and publishes no noise.
    if (IsMelee()) {
        PositionalAudio::Play(KitSounds::Get(KitSounds::kSwing), origin, 0.8f, 0.0f);
        return;
    }
    PositionalAudio::Play(KitSounds::Get(ReportName()), origin,
                          silentShots ? 0.5f : 0.9f, 0.0f, platform::Random::Range(0.94f, 1.06f));
    PositionalAudio::Play(KitSounds::Get(KitSounds::kShell), origin + glm::vec3(0.0f, -1.4f, 0.0f), 0.3f, 1.0f,
                          platform::Random::Range(0.9f, 1.1f), 1.0f, 15.0f);
    if (!silentShots) {
        NoiseEvent noise;
        noise.position = origin;
        noise.loudness = noiseRadius;
        noise.silenced = false;
        noise.source = owner_;
        noise.fromPlayer = owner_ && owner_->GetComponent<PlayerAvatar>() != nullptr;
        platform::SceneEvents::Publish(noise);
    }
}

bool Firearm::Throw() {
    // Unlike Fire, this does not ask whether the weapon is enabled, which lets a grenade weapon
    // that is put away still throw. It may then never have run OnEnable, hence the owner search
    // below.
    if (!IsGrenade() || platform::Time::timeScale() <= 0.0f) return false;
    const float now = platform::Time::time();
    if (now < nextShotTime_ || ammo < 1) return false;
    if (!owner_) FindOwner();
    glm::vec3 origin, direction;
    ViewRay(origin, direction);
    --ammo;
    nextShotTime_ = now + fireInterval;
    shootStartTime = now;
    ++shotsFired;
    // Thrown a little upward from in front of the eye, with the thrower's own motion.
    glm::vec3 carried(0.0f);
    if (const PlayerMotor* motor = owner_ ? owner_->GetComponent<PlayerMotor>() : nullptr) carried = motor->velocity;
    // A level view gives a launch about 14 degrees upward. The sum cannot be zero, because the
    // lift is shorter than the unit view direction, so looking straight down still normalises.
    const glm::vec3 launch = glm::normalize(direction + glm::vec3(0.0f, 0.25f, 0.0f)) * throwSpeed + carried;
    Grenade::Spawn(origin + direction * 0.6f, launch, fuseTime, damage, blastRadius, owner_);
    PositionalAudio::Play(KitSounds::Get(KitSounds::kSwing), origin, 0.6f, 0.0f, 0.8f);
    // The count has already gone down here, so the arsenal reads the number that is left.
    if (PlayerArsenal* arsenal = object().GetComponentInParent<PlayerArsenal>()) arsenal->GrenadeThrown(*this);
    return true;
}

std::string_view Firearm::ReportName() const {
    // Silencing wins over the kind: a silenced sniper rifle does not use the sniper report.
    if (silentShots) return "SilencedShot";
    switch (kind) {
        case WeaponKind::Pistol: return KitSounds::kPistolShot;
        case WeaponKind::Smg: return KitSounds::kSmgShot;
        case WeaponKind::Shotgun: return KitSounds::kShotgunShot;
        case WeaponKind::Sniper: return KitSounds::kSniperShot;
        default: return "Gunshot";
    }
}

bool Firearm::Fire() {
    if (!isActiveAndEnabled() || platform::Time::timeScale() <= 0.0f) return false;
    // Throw makes its own checks of timer and supply, so grenades leave before the gun's checks.
    if (IsGrenade()) return Throw();
    const float now = platform::Time::time();
    if (reloading || now < nextShotTime_) return false;
    if (!owner_) FindOwner();
    glm::vec3 origin, direction;
    ViewRay(origin, direction);
    if (!IsMelee()) {
        if (ammo < 1) {
            // The trigger may be pulled every frame; the click is held to one per 0.3 s.
            if (now - lastDryFire_ > 0.3f) {
                lastDryFire_ = now;
                PositionalAudio::Play(KitSounds::Get(KitSounds::kDryFire), origin, 0.7f, 0.0f);
            }
            Reload();
            return false;
        }
        --ammo;
    }
    const float spread = IsMelee() ? 0.0f : EffectiveSpread();
    // A cross product with a parallel vector is zero and cannot be normalised, so a view close to
    // vertical takes the x axis as its helper instead.
    const glm::vec3 helper = std::abs(direction.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(direction, helper)), up = glm::cross(side, direction);
    const int count = IsMelee() ? 1 : std::max(pellets, 1);
    for (int i = 0; i < count; ++i) {
        // A point spread evenly over the cone's disc.
        const float angle = platform::Random::Range(0.0f, 6.2831853f);
        // The square root makes the spread even. Half the radius encloses a quarter of the area,
        // and a random value of 0.25 gives just that half; without the root the pellets would
        // crowd the middle.
        const float radius = std::tan(glm::radians(spread)) * std::sqrt(platform::Random::Value());
        const glm::vec3 dir = glm::normalize(direction + (side * std::cos(angle) + up * std::sin(angle)) * radius);
        // Only the first pellet draws a tracer.
        CastBullet(origin, dir, i == 0);
    }
    AfterShot(origin);
    // The reload starts in the same call as the last shot. The knife and grenades have no magazine
    // and are left out.
    if (ammo == 0 && bulletsPerClip > 0) Reload();
    return true;
}

void Firearm::OnUpdate() {
    const float now = platform::Time::time();
    const float dt = platform::Time::deltaTime();
    if (reloading && now >= reloadStartTime + reloadTime) FinishReload();
    // The cone narrows only once more than a full fire interval has passed since the last shot, so
    // steady fire at the full rate keeps widening it up to the limit.
    if (dt > 0.0f && now - shootStartTime > fireInterval)
        currentSpread = std::max(baseSpread, currentSpread - spreadRecovery * dt);
    if (platform::Object* flash = muzzleFlash.get(); flash && flash->activeSelf() && now >= flashUntil_)
        flash->SetActive(false);
}
