/*
 * Builds the three soldier templates entirely in code, and Soldier hands out the one that fits a
 * faction. Build works from the root outward: body components first, then the tree of parts under
 * "Model", then the weapon, the AI and the aiming, which look up finished parts by path. Joints
 * made by Part carry the pose and the hit boxes, while the blocks made by Shape hang below them
 * and are only there to be seen. The order matters: the rifle must stand before its muzzle and
 * fore-grip are looked up, and a hit box added after LocationDamage::ReplaceRelays would keep its
 * plain HitBoxRelay.
 */
#include "content/prefabs/SoldierPrefab.h"

#include "game/ai/AI.h"
#include "game/ai/VoiceLines.h"
#include "game/shooting/LocationDamage.h"
#include "game/shooting/MIKControl.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/HitBoxRelay.h"
#include "kit/characters/NpcAim.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/effects/MuzzleFlash.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/SoldierPoseDriver.h"
#include "platform/audio/SoundBank.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

#include <map>
#include <memory>

namespace prefabs {

namespace {

using platform::Color;
using platform::Object;

// PaletteOf fills this by position, and every field is a Color, so a swapped pair or a reordered
// field still compiles and merely paints the wrong parts. Keep the order here and in the three
// return statements the same.
struct Palette {
    Color uniform, vest, helmet, skin, boots, gear, rifle;
};

Palette PaletteOf(int faction) {
    const Color skin(0.80f, 0.62f, 0.48f), boots(0.16f, 0.13f, 0.11f), rifle(0.12f, 0.12f, 0.13f);
    switch (faction) {
    case 1:  // the player's side: woodland green and grey-blue
        return {Color(0.30f, 0.38f, 0.26f), Color(0.22f, 0.28f, 0.34f), Color(0.26f, 0.32f, 0.24f), skin, boots,
                Color(0.18f, 0.22f, 0.16f), rifle};
    case 3:  // everybody's enemy: black with a red vest
        return {Color(0.14f, 0.14f, 0.15f), Color(0.52f, 0.14f, 0.12f), Color(0.10f, 0.10f, 0.11f), skin, boots,
                Color(0.24f, 0.08f, 0.07f), rifle};
    default:  // enemies: desert khaki and olive
        return {Color(0.66f, 0.56f, 0.40f), Color(0.40f, 0.38f, 0.24f), Color(0.52f, 0.46f, 0.32f), skin, boots,
                Color(0.34f, 0.30f, 0.20f), rifle};
    }
}

// Gives one shared material per exact colour, so soldiers of all factions use the same skin, boot
// and rifle materials. Changing a returned material therefore recolours every part painted with
// it. The cache keeps its own reference, so a material outlives the parts that use it.
std::shared_ptr<platform::Material> Paint(Color c) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<platform::Material>> cache;
    auto& m = cache[{c.r, c.g, c.b}];
    // Indexing the map has just inserted an empty pointer if the colour is new; only then is a
    // material made.
    if (!m) {
        m = std::make_shared<platform::Material>();
        m->color = c;
    }
    return m;
}

// A visible block under a part: its own child so the part's pose is not scaled.
Object& Shape(Object& part, const char* name, const char* mesh, glm::vec3 at, glm::vec3 scale, Color colour,
              glm::vec3 euler = glm::vec3(0.0f)) {
    Object& o = part.CreateChild(name);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<platform::MeshFilter>().SetMeshName(mesh);
    o.AddComponent<platform::MeshRenderer>().sharedMaterial = Paint(colour);
    return o;
}

// A bare joint with no mesh and no scale of its own, so offsets of whatever hangs below it stay in
// the character's units.
Object& Part(Object& parent, const char* name, glm::vec3 at) {
    Object& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(at);
    return o;
}

// A hit box on a part: tagged "HitBox" on the hit-box layer, relaying to the character's health.
void HitBox(Object& part, glm::vec3 size, glm::vec3 centre, float factor) {
    part.tag = "HitBox";
    part.layer = characterlayers::kHitBox;
    auto& box = part.AddComponent<platform::BoxCollider>();
    box.size = size;
    box.center = centre;
    box.queryOnly = true;
    // The multiplier depends on the part: 1.0 for hips and chest, 0.6 for upper arms and thighs,
    // 0.5 for forearms and shins, 4.0 for the head.
    part.AddComponent<HitBoxRelay>().damageMultiplier = factor;
}

// The same wiring as HitBox with a sphere in place of the box; tag, layer and relay should stay
// alike in both.
void HeadHitBox(Object& part, float radius, glm::vec3 centre, float factor) {
    part.tag = "HitBox";
    part.layer = characterlayers::kHitBox;
    auto& sphere = part.AddComponent<platform::SphereCollider>();
    sphere.radius = radius;
    sphere.center = centre;
    sphere.queryOnly = true;
    part.AddComponent<HitBoxRelay>().damageMultiplier = factor;
}

// Side is -1 for the left arm and +1 for the right, and mirrors the sideways offsets: the left
// shoulder lands at x = -0.24. The left flag only picks the hand's name, so it has to agree with
// side.
void Arm(Object& spine, const char* collarbone, const char* forearm, float side, const Palette& p, bool left) {
    Object& upper = Part(spine, collarbone, {side * 0.24f, 0.46f, 0.0f});
    Shape(upper, "Sleeve", "Box", {0.0f, -0.15f, 0.0f}, {0.13f, 0.32f, 0.14f}, p.uniform);
    Shape(upper, "Pad", "Box", {side * 0.01f, -0.02f, 0.0f}, {0.16f, 0.1f, 0.17f}, p.vest);
    // Slightly larger than the sleeve it covers, 0.15 by 0.34 by 0.16 against 0.13 by 0.32 by
    // 0.14.
    HitBox(upper, {0.15f, 0.34f, 0.16f}, {0.0f, -0.15f, 0.0f}, 0.6f);
    Object& fore = Part(upper, forearm, {0.0f, -0.31f, 0.0f});
    Shape(fore, "Forearm", "Box", {0.0f, -0.13f, 0.0f}, {0.11f, 0.28f, 0.12f}, p.uniform);
    Shape(fore, "Glove", "Box", {0.0f, -0.31f, 0.0f}, {0.1f, 0.1f, 0.11f}, p.boots);
    HitBox(fore, {0.13f, 0.36f, 0.14f}, {0.0f, -0.16f, 0.0f}, 0.5f);
    // Arms hang at rest; the hands' holds on the rifle place them.
    upper.transform().SetLocalEulerAngles({0.0f, 0.0f, side * 4.0f});
    // An empty point at the glove's centre, without a mesh or hit box.
    Part(fore, left ? "LHand" : "RHand", {0.0f, -0.31f, 0.0f});
}

void Leg(Object& hips, const char* upperName, const char* lowerName, float side, const Palette& p) {
    Object& upper = Part(hips, upperName, {side * 0.11f, -0.06f, 0.0f});
    Shape(upper, "Thigh", "Box", {0.0f, -0.21f, 0.0f}, {0.16f, 0.42f, 0.18f}, p.uniform);
    Shape(upper, "Pouch", "Box", {side * 0.09f, -0.18f, 0.0f}, {0.05f, 0.12f, 0.12f}, p.gear);
    HitBox(upper, {0.18f, 0.44f, 0.2f}, {0.0f, -0.21f, 0.0f}, 0.6f);
    Object& lower = Part(upper, lowerName, {0.0f, -0.43f, 0.0f});
    Shape(lower, "Shin", "Box", {0.0f, -0.2f, 0.0f}, {0.14f, 0.38f, 0.16f}, p.uniform);
    // The leg's lengths must add up to the hip height set in Build: 0.95 - 0.06 - 0.43 puts the
    // knee at 0.46, and the sole 0.47 below it, at about ground level. Changing one of these
    // numbers alone makes the soldier float or sink.
    Shape(lower, "Boot", "Box", {0.0f, -0.42f, 0.04f}, {0.15f, 0.1f, 0.27f}, p.boots);
    HitBox(lower, {0.16f, 0.46f, 0.2f}, {0.0f, -0.22f, 0.02f}, 0.5f);
}

// A carbine in the chest's frame, shouldered: the butt in the right shoulder's pocket, the barrel
// along its own +Z (the bore is the object's Z axis, so the muzzle point lies on it) and turned a
// little across the body, so a shooter who points it at a target stands bladed. The animation
// lowers it to the ready between fights; the right hand holds "Grip", the left "ForeGrip".
void Rifle(Object& spine, const Palette& p) {
    // Hangs from the chest and not from a hand, so it follows the torso and the hands are brought
    // to it. With the turn of -20 degrees the muzzle, 0.53 along the bore, comes out at about
    // (-0.12, 0.50, 0.84) in the chest's frame, left of the middle.
    Object& rifle = Part(spine, "Rifle", {0.061f, 0.50f, 0.346f});
    rifle.transform().SetLocalEulerAngles({0.0f, -20.0f, 0.0f});
    Shape(rifle, "Stock", "Box", {0.0f, -0.02f, -0.15f}, {0.05f, 0.09f, 0.16f}, p.gear);
    Shape(rifle, "Receiver", "Box", {0.0f, 0.0f, 0.05f}, {0.06f, 0.08f, 0.30f}, p.rifle);
    Shape(rifle, "PistolGrip", "Box", {0.0f, -0.075f, -0.02f}, {0.035f, 0.09f, 0.045f}, p.rifle, {-15.0f, 0.0f, 0.0f});
    Shape(rifle, "Magazine", "Box", {0.0f, -0.1f, 0.09f}, {0.04f, 0.13f, 0.06f}, p.rifle, {-12.0f, 0.0f, 0.0f});
    Shape(rifle, "Handguard", "Box", {0.0f, -0.005f, 0.27f}, {0.055f, 0.065f, 0.16f}, p.gear);
    Shape(rifle, "Sight", "Box", {0.0f, 0.055f, 0.02f}, {0.02f, 0.03f, 0.08f}, p.rifle);
    // Scaled longest along its own Y, then turned 90 degrees about X so that this length lies
    // along the bore.
    Shape(rifle, "Barrel", "Cylinder", {0.0f, 0.0f, 0.43f}, {0.025f, 0.09f, 0.025f}, p.rifle, {90.0f, 0.0f, 0.0f});
    Part(rifle, "Grip", {0.0f, -0.09f, -0.03f});
    Part(rifle, "ForeGrip", {0.0f, -0.05f, 0.22f});
    Object& muzzle = Part(rifle, "Muzzle", {0.0f, 0.0f, 0.53f});
    // Build later looks up a child called "MuzzleFlash" under this point.
    muzzleflash::Build(muzzle, glm::vec3(0.0f), 0.16f);
}

// Returns a detached character that the caller owns. Values other than 1 and 3 get the enemy's
// name, colours and faction number.
std::unique_ptr<Object> Build(int faction) {
    const Palette p = PaletteOf(faction);
    const char* name = faction == 1 ? "AllySoldier" : faction == 3 ? "MercenarySoldier" : "EnemySoldier";
    auto root = Object::CreateDetached(name);
    root->tag = "NPC";
    root->layer = characterlayers::kCharacterBody;
    root->AddComponent<HealthComponent>().hitPoints = 100.0f;
    auto& nav = root->AddComponent<platform::NavMeshAgent>();
    nav.radius = 0.4f;
    nav.height = 1.8f;
    nav.speed = 6.0f;
    nav.acceleration = 60.0f;

    // Child 0: the model, feet on the ground.
    Object& model = root->CreateChild("Model");
    model.AddComponent<platform::AnimationController>();
    model.AddComponent<platform::SoldierPoseDriver>();

    Object& hips = Part(model, "Hips", {0.0f, 0.95f, 0.0f});
    Shape(hips, "Pelvis", "Box", {0.0f, -0.02f, 0.0f}, {0.36f, 0.2f, 0.22f}, p.uniform);
    Shape(hips, "Belt", "Box", {0.0f, 0.07f, 0.0f}, {0.38f, 0.06f, 0.24f}, p.gear);
    HitBox(hips, {0.38f, 0.24f, 0.24f}, {0.0f, 0.0f, 0.0f}, 1.0f);

    Object& spine = Part(hips, "Spine3", {0.0f, 0.1f, 0.0f});
    Shape(spine, "Torso", "Box", {0.0f, 0.25f, 0.0f}, {0.4f, 0.5f, 0.22f}, p.uniform);
    Shape(spine, "Vest", "Box", {0.0f, 0.27f, 0.0f}, {0.44f, 0.4f, 0.28f}, p.vest);
    Shape(spine, "Pouches", "Box", {0.0f, 0.16f, 0.15f}, {0.32f, 0.12f, 0.05f}, p.gear);
    Shape(spine, "Pack", "Box", {0.0f, 0.3f, -0.18f}, {0.3f, 0.34f, 0.12f}, p.gear);
    HitBox(spine, {0.44f, 0.52f, 0.3f}, {0.0f, 0.26f, 0.0f}, 1.0f);

    Object& head = Part(spine, "NeckHead", {0.0f, 0.52f, 0.0f});
    Shape(head, "Neck", "Cylinder", {0.0f, 0.04f, 0.0f}, {0.1f, 0.05f, 0.1f}, p.skin);
    Shape(head, "Face", "Sphere", {0.0f, 0.17f, 0.01f}, {0.2f, 0.23f, 0.21f}, p.skin);
    Shape(head, "Helmet", "Sphere", {0.0f, 0.23f, -0.01f}, {0.25f, 0.19f, 0.27f}, p.helmet);
    Shape(head, "Brim", "Box", {0.0f, 0.2f, 0.0f}, {0.27f, 0.03f, 0.29f}, p.helmet);
    Shape(head, "Goggles", "Box", {0.0f, 0.2f, 0.1f}, {0.16f, 0.04f, 0.05f}, Color(0.1f, 0.1f, 0.1f));
    HeadHitBox(head, 0.14f, {0.0f, 0.17f, 0.0f}, 4.0f);

    Arm(spine, "LArmCollarbone", "LArmForearm", -1.0f, p, true);
    Arm(spine, "RArmCollarbone", "RArmForearm", 1.0f, p, false);
    Leg(hips, "LLegUpper", "LLegLower", -1.0f, p);
    Leg(hips, "RLegUpper", "RLegLower", 1.0f, p);
    Rifle(spine, p);

    auto& weapon = root->AddComponent<NpcWeapon>();
    // These paths spell out the part names given above, so renaming or moving a part means
    // changing them too.
    weapon.muzzlePoint = root->FindChild("Model/Hips/Spine3/Rifle/Muzzle");
    weapon.muzzleFlash = root->FindChild("Model/Hips/Spine3/Rifle/Muzzle/MuzzleFlash");

    auto& ai = root->AddComponent<AI>();
    // Stores 2 for an unlisted value, so a call with 7 gives a soldier that is an enemy in
    // behaviour as well as in looks.
    ai.factionNum = faction == 1 || faction == 3 ? faction : 2;
    ai.objectWithAnims = &model;
    ai.eyeHeight = kSoldierEyeHeight;
    ai.walkSpeed = 1.6f;
    ai.runSpeed = 5.0f;
    ai.walkStepTime = 0.5f;
    ai.runStepTime = 0.33f;
    ai.shotDuration = 0.3f;
    // A clip the sound bank lacks is skipped, so the list may end up shorter than four or empty.
    for (const char* step : {"Footstep", "Footstep1", "Footstep2", "Footstep3"})
        if (auto clip = platform::SoundBank::Find(step)) ai.footSteps.push_back(clip);
    voicelines::Assign(ai);
    // In missions the parts are the game's body parts (head shots, the AI's health) and the left
    // hand holds the rifle's fore-grip.
    LocationDamage::ReplaceRelays(*root);
    model.AddComponent<MIKControl>().ikTarget = root->FindChild("Model/Hips/Spine3/Rifle/ForeGrip");
    // Points the rifle at what the character shoots at, kneels for far shots.
    model.AddComponent<NpcAim>();
    return root;
}

}  // namespace

// The first call builds all three templates, whichever faction it asks for. Later calls return the
// same objects, which live until the program ends, so the reference can be kept.
const platform::Object& Soldier(int faction) {
    static const std::unique_ptr<Object> ally = Build(1);
    static const std::unique_ptr<Object> enemy = Build(2);
    static const std::unique_ptr<Object> mercenary = Build(3);
    return faction == 1 ? *ally : faction == 3 ? *mercenary : *enemy;
}

}  // namespace prefabs
