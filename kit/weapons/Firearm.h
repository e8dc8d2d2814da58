#pragma once
// One weapon of the player's set. A gun fires hit-scan bullets from the view: the cone they leave
// in widens with every shot and with moving or jumping, narrows again over time and is tighter
// crouched, prone or zoomed. It keeps a rate of fire, a magazine and a reserve, reloads in game
// time with its sound, flashes at the muzzle, draws a tracer, drops a shell, marks what it hits
// (ImpactEffects) and hands the damage on (ShotDelivery). Every shot of a gun that is not silenced
// is published as a NoiseEvent. A knife hits what is right in front; the grenade weapon throws
// grenades. Nothing fires while the game is frozen (time scale 0).
//
// Enabling a weapon makes it the current one and publishes a WeaponEnabledEvent (the HUD shows the
// weapon's picture). Without a magazine (`bulletsPerClip` 0), `ammo` is the weapon's whole supply
// (grenades).
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

class Firearm : public platform::Component {
    BL_COMPONENT(Firearm)
public:
    // The weapon currently enabled; null when none.
    static platform::Ref<Firearm> current;

    // --- identity ---
    std::string weaponId;                 // catalogue id; LoadStats fills the handling from it
    std::string displayName;
    int weaponNumber = -1;                // its position in the weapon list
    WeaponKind kind = WeaponKind::Rifle;

    // --- ammunition ---
    int ammo = 30;                        // rounds in the magazine (or grenades left)
    int maxAmmo = 999;                    // most it can carry in reserve (no magazine: in total)
    int bulletsPerClip = 0;               // magazine size; 0: no magazine, no reload
    int reserveAmmo = 0;                  // spare rounds

    // --- handling ---
    float damage = 25.0f;
    int pellets = 1;
    float fireInterval = 0.1f;            // seconds of game time between shots
    bool automatic = false;
    float range = 200.0f;
    float baseSpread = 1.0f;              // degrees
    float spreadPerShot = 1.0f;
    float maxSpread = 6.0f;
    float spreadRecovery = 8.0f;          // degrees per second
    float moveSpread = 2.5f;              // degrees added at running pace
    float airSpread = 4.0f;               // degrees added off the ground
    float crouchFactor = 0.65f;           // spread multipliers
    float proneFactor = 0.45f;
    float zoomFactor = 0.35f;
    float recoil = 1.5f;                  // degrees of camera kick per shot
    float reloadTime = 2.0f;
    float zoomFov = 45.0f;
    bool scope = false;
    bool silentShots = false;             // characters do not hear it
    float noiseRadius = 80.0f;            // metres within which a shot is heard
    float force = 3.0f;                   // impulse on a moving body hit, newton-seconds
    int hitMask = static_cast<int>(platform::kDefaultQueryMask);
    float throwSpeed = 15.0f;             // grenades: metres per second
    float fuseTime = 3.0f;                // grenades: seconds from the throw
    float blastRadius = 7.0f;             // grenades: metres

    // --- state ---
    float shootStartTime = -16.0f;        // game time of the last shot
    bool reloading = false;
    float reloadStartTime = 0.0f;
    float currentSpread = 1.0f;           // degrees before stance and movement
    int shotsFired = 0;

    // --- presentation ---
    platform::ui::Sprite weaponPicture;   // HUD picture of this weapon
    platform::Ref<platform::Object> muzzleFlash;  // shown for a moment after each shot
    platform::Ref<platform::Object> muzzlePoint;  // where tracers start; the view when unset
    float flashTime = 0.05f;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Takes the handling, magazine and reserve of a catalogue weapon; false for an unknown id.
    bool LoadStats(std::string weaponId);
    // One pull of the trigger: fires if the weapon is held, loaded and ready (its rate of fire,
    // reload and ammunition apply). True when it fired.
    bool Fire();
    // Starts a reload when the magazine is not full and there are spare rounds.
    bool Reload();
    // Throws a grenade from the view even while another weapon is held (the quick-throw button).
    bool Throw();
    // Adds rounds (to the reserve, or to the supply without a magazine) up to maxAmmo; returns how
    // many were taken.
    int AddAmmo(int rounds);
    // Spends one round; false (nothing spent) when empty.
    bool SpendRound();

    // Spread now, in degrees, with stance, zoom and movement.
    float EffectiveSpread() const;
    // 0..1 through the running reload; 0 when not reloading.
    float ReloadProgress() const;
    bool IsMelee() const { return kind == WeaponKind::Melee; }
    // The sound-bank name of its report: by kind, or the silenced shot.
    std::string_view ReportName() const;
    bool IsGrenade() const { return kind == WeaponKind::Grenade; }
    // The player object that fires it (found when enabled).
    platform::Object* Owner() const { return owner_.get(); }

private:
    void FindOwner();
    void ViewRay(glm::vec3& origin, glm::vec3& direction) const;
    void CastBullet(glm::vec3 origin, glm::vec3 direction, bool tracer);
    void FinishReload();
    void AfterShot(glm::vec3 origin);

    platform::Ref<platform::Object> owner_;
    float nextShotTime_ = -16.0f;
    float flashUntil_ = -16.0f;
    float lastDryFire_ = -16.0f;
    std::vector<platform::RaycastHit> bulletHits_; // scratch of CastBullet, kept so a shot allocates nothing
};
