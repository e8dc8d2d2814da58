#pragma once
// The weapon and pickup sounds the kit adds to the platform's synthesised set, made from code at
// start-up and kept in the SoundBank under their names. Deterministic: the same samples every run.
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>

class KitSounds {
public:
    static constexpr std::string_view kReload = "Reload";          // magazine out, in, bolt
    static constexpr std::string_view kShell = "ShellDrop";        // a casing on the ground
    static constexpr std::string_view kDryFire = "DryFire";        // trigger on an empty gun
    static constexpr std::string_view kPickup = "Pickup";          // something collected
    static constexpr std::string_view kSwing = "KnifeSwing";
    static constexpr std::string_view kBounce = "GrenadeBounce";
    static constexpr std::string_view kImpact = "BulletImpact";
    // Gun reports by kind; rifles and machine guns use the platform's "Gunshot".
    static constexpr std::string_view kPistolShot = "PistolShot";    // short, sharp
    static constexpr std::string_view kSmgShot = "SmgShot";          // snappy, for fast fire
    static constexpr std::string_view kShotgunShot = "ShotgunShot";  // deep boom, long tail
    static constexpr std::string_view kSniperShot = "SniperShot";    // hard crack and an echo

    // Adds every kit sound to the SoundBank (once; later calls do nothing).
    static void AddToBank();
    // The clip of that name, made on first use; the platform's synthesised sounds are made when
    // one of them is asked for before anyone made them. Null for an unknown name.
    static std::shared_ptr<const platform::AudioClip> Get(std::string_view name);
};
