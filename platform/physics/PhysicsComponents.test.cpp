/*
 * Builds small scenes, runs the engine frame by frame and checks what the physics components
 * report and where their objects end up. A fixture registers one scene whose builder is swapped in
 * by Load; Frames then advances time, and results are read through queries, transforms and a
 * shared callback log. TouchLog components append to that static log, and Take empties it, so each
 * expectation covers only what was heard since the previous Take. Two derived fixtures load a
 * ready scene in SetUp, one with a trigger volume and a kinematic walker, the other with a
 * character and a small level.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {

// Writes every physics callback it gets into one log, as "<own object>:<kind>:<other object>".
class TouchLog : public Component {
    BL_COMPONENT(TouchLog)
public:
    // One list for all instances, so the order of lines from different objects is the order in
    // which the callbacks were delivered.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTriggerEnter(Collider& other) override { Add("Enter", other.object().name); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other.object().name); }
    void OnCollisionEnter(const Collision& c) override {
        // The other object can be gone by the time this is heard, so a null object is logged as
        // "?".
        Add("Hit", c.object() ? c.object()->name : "?");
        // Holds only the latest hit. The normal is seen from this object's side, pointing from the
        // other collider towards its own.
        lastNormal = c.normal;
    }
    glm::vec3 lastNormal{0.0f};

private:
    void Add(const char* kind, const std::string& other) { Lines().push_back(object().name + ":" + kind + ":" + other); }
};

BL_DEFINE_COMPONENT(TouchLog, Component)
void TouchLog::Describe(Describer<TouchLog>&) {}

// Pushes its body forward with a steady force on every physics step.
class Thruster : public Component {
    BL_COMPONENT(Thruster)
public:
    float thrust = 10.0f;
    void OnFixedUpdate() override {
        // The body is looked up on every step, so an object without a Rigidbody is simply not
        // pushed.
        if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->AddForce(thrust * transform().forward());
    }
};

BL_DEFINE_COMPONENT(Thruster, Component)
void Thruster::Describe(Describer<Thruster>& d) { d.Field("thrust", &Thruster::thrust); }

namespace {

using Lines = std::vector<std::string>;

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and outlives a test, so lines left by the previous one must go first.
        TouchLog::Lines().clear();
        // The lambda reads the build member when the scene loads, not here, so SetUp can register
        // it before a builder exists. Load has to set one before the scene is loaded, because
        // calling an empty std::function throws.
        Engine::Get().SetBuildList({{"Test", [this](Scene& s) { build(s); }}});
    }
    void TearDown() override { Physics::SetGravity({0, -9.81f, 0}); }

    void Load(std::function<void(Scene&)> builder) {
        // The builder is kept after the load, so loading scene 0 again rebuilds the same scene
        // from scratch.
        build = std::move(builder);
        Engine::Get().LoadSceneNow(0);
    }
    // The path must exist, as the result of FindPath is dereferenced unchecked. To test that an
    // object is gone, call FindPath itself and compare with null.
    Object& Get(const char* path) { return *Engine::Get().activeScene().FindPath(path); }
    static void Frames(int n) {
        // 0.02 s equals kPhysicsFixedStep, so one frame stands for one physics step and 50 frames
        // for one second.
        for (int i = 0; i < n; ++i) Engine::Get().Frame(0.02f);
    }
    static Lines Take() {
        Lines l = TouchLog::Lines();
        TouchLog::Lines().clear();
        return l;
    }

    platform::testing::EngineFixtureReset reset;
    std::function<void(Scene&)> build;
};

// The position is in world space even under a parent: Torso at z = 10 below a parent at z = 10 is
// hit at 9.5, not 19.5. Returning the object lets callers chain more components or a tag.
Object& AddBox(Scene& s, const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0, Object* parent = nullptr) {
    Object& o = s.CreateObject(name, parent);
    o.transform().SetPosition(pos);
    o.layer = layer;
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

TEST_F(PhysicsScene, RayHitsNameTheColliderItsObjectAndTransform) {
    Load([](Scene& s) {
        Object& parent = s.CreateObject("Guard");
        parent.transform().SetPosition({0, 0, 10});
        AddBox(s, "Torso", {0, 1, 10}, {1, 1, 1}, 11, &parent).tag = "HitBox";
        AddBox(s, "Wall", {0, 1, 20}, {4, 4, 0.5f}, 0);
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 80));
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.object()->name, "Torso");
    EXPECT_EQ(hit.object()->tag, "HitBox");
    EXPECT_EQ(hit.transform(), &Get("Guard/Torso").transform());
    EXPECT_EQ(hit.collider.get(), Get("Guard/Torso").GetComponent<Collider>());
    // The box is centred at z = 10 with half depth 0.5, so its near face is at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Neither the part nor its parent has a Rigidbody, so the hit has none to name.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    std::vector<RaycastHit> hits;
    // The mask holds layers 0 and 11, among others, so both boxes count. Hits come nearest first,
    // which puts Wall at index 1.
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, 1059841u, hits), 2u);
    EXPECT_EQ(hits[1].object()->name, "Wall");
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, 1u << 11, hits), 1u);

    // The object's layer is read again on the next step.
    Get("Guard/Torso").layer = 4;
    // Layer 4 is not in the mask used below, so once this step has picked it up only Wall is left,
    // at index 0.
    Frames(1);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, 1059841u, hits), 1u);

    // A destroyed collider's hit reads as null.
    Destroy(Get("Wall"));
    Frames(1);
    // The entry still comes from the query made before the destroy; the hit refers to its collider
    // weakly and does not keep it alive.
    EXPECT_FALSE(hits[0].collider);
    EXPECT_EQ(hits[0].object(), nullptr);
    // Only layer 0 is asked for: Wall is gone and Torso now sits on layer 4, so the line is free.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 30}, nullptr, 1u << 0));
}

TEST_F(PhysicsScene, CollidersFollowTheirTransformsIncludingParents) {
    Load([](Scene& s) {
        Object& root = s.CreateObject("Root");
        AddBox(s, "Part", {0, 0, 5}, {1, 1, 1}, 0, &root);
    });
    Object& root = Get("Root");
    root.transform().SetPosition({10, 0, 0});
    Frames(1);
    RaycastHit hit;
    // Nothing may stay behind at the old place, x = 0, after the parent has moved.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit, 50));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Scale reaches the shape too.
    root.transform().SetLocalScale({1, 1, 3});
    // Brings the new scale into the colliders without running a step.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit, 50));
    // The parent's scale of 3 moves the part from z = 5 to 15 and stretches its half depth from
    // 0.5 to 1.5, so the near face is at 13.5.
    EXPECT_NEAR(hit.distance, 15.0f - 1.5f, 1e-3f);
}

TEST_F(PhysicsScene, ThrusterPushesItsBodyOverOneSecond) {
    Load([](Scene& s) {
        Object& o = s.CreateObject("Rocket");
        o.AddComponent<SphereCollider>().radius = 0.5f;
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.mass = 2.0f;
        rb.useGravity = false;
        rb.angularDrag = 0;
        o.AddComponent<Thruster>().thrust = 10.0f;
    });
    Frames(50);  // 50 physics steps of 0.02 s
    Object& o = Get("Rocket");
    // 10 N forward on 2 kg: 5 m/s after 1 s, 2.55 m with the step's integration (2.5 m exactly).
    EXPECT_NEAR(o.GetComponent<Rigidbody>()->velocity().z, 5.0f, 1e-3f);
    // Each step adds 0.1 m/s and then moves by the new velocity, so step k covers 0.002 * k
    // metres. The sum over 50 steps is 0.002 * 1275 = 2.55.
    EXPECT_NEAR(o.transform().position().z, 2.55f, 0.01f);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsScene, FallingCrateWritesBackAndReportsOneCollisionToBoth) {
    Load([](Scene& s) {
        AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20}).AddComponent<TouchLog>();
        Object& crate = AddBox(s, "Crate", {0, 3, 0}, {1, 1, 1});
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<TouchLog>();
    });
    // Falling the 2.5 units to the floor takes about 0.7 s, so most of these 2 s are spent
    // resting.
    Frames(100);
    EXPECT_NEAR(Get("Crate").transform().position().y, 0.5f, 0.05f);
    // A resting contact is reported once, when it begins, and not again on later steps. Each side
    // gets its own callback naming the other.
    EXPECT_EQ(Take(), (Lines{"Floor:Hit:Crate", "Crate:Hit:Floor"}));
    EXPECT_NEAR(Get("Crate").GetComponent<TouchLog>()->lastNormal.y, 1.0f, 1e-3f) << "from the floor up into the crate";

    // A teleport by game code moves the body (and it falls again).
    Get("Crate").transform().SetPosition({5, 4, 0});
    Frames(1);
    // One step of falling from rest is only about 0.004 units, so a crate still near y = 4 shows
    // that the teleport was kept and not overwritten by the old simulated pose.
    EXPECT_GT(Get("Crate").transform().position().y, 3.9f);
    EXPECT_NEAR(Get("Crate").transform().position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsScene, BlastPushesBodiesInItsRadiusAwayAndUp) {
    Load([](Scene& s) {
        for (const auto& [name, x] : {std::pair{"Near", 2.0f}, std::pair{"Far", 12.0f}}) {
            Object& o = AddBox(s, name, {x, 0, 0}, {1, 1, 1});
            o.AddComponent<Rigidbody>().useGravity = false;
        }
    });
    std::vector<Collider*> inRange;
    Physics::OverlapSphere({0, 0, 0}, 10, kAllLayers, inRange);
    // Far is centred at x = 12 with half width 0.5, so its nearest point, 11.5, is outside the
    // radius of 10.
    ASSERT_EQ(inRange.size(), 1u);
    EXPECT_EQ(inRange[0]->object().name, "Near");
    for (const char* name : {"Near", "Far"})
        Get(name).GetComponent<Rigidbody>()->AddExplosionForce(10, {0, 0, 0}, 10, 1, ForceMode::Impulse);
    Frames(1);
    const glm::vec3 v = Get("Near").GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.x, 5.0f);   // 10 * (1 - 2/10) = 8 along the blast direction
    EXPECT_GT(v.y, 1.0f);   // lifted by the point below the blast
    // The upward lift turns the push but does not strengthen it, so the speed stays at 8 while
    // being split between x and y.
    EXPECT_NEAR(glm::length(v), 8.0f, 1e-2f);
    EXPECT_EQ(Get("Far").GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsScene, ABodyAddedLaterTakesItsCollidersAlong) {
    Load([](Scene& s) {
        AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Object& crate = AddBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        AddBox(s, "Lid", {0, 1.0f, 0}, {1.2f, 0.2f, 1.2f}, 0, &crate);  // overlaps the crate
    });
    Object& crate = Get("Crate");
    // Without a Rigidbody a collider is static; adding one below must change the existing
    // colliders at once, with no frame in between.
    EXPECT_EQ(Physics::world().GetBodyType(crate.GetComponent<Collider>()->id()), BodyType::Static);
    crate.AddComponent<Rigidbody>();
    EXPECT_EQ(Physics::world().GetBodyType(crate.GetComponent<Collider>()->id()), BodyType::Dynamic);
    // The lid has no Rigidbody of its own, so it follows its parent's body as a kinematic part
    // instead of being simulated itself.
    EXPECT_EQ(Physics::world().GetBodyType(Get("Crate/Lid").GetComponent<Collider>()->id()), BodyType::Kinematic);
    Frames(30);
    // The lid spans y 0.9 to 1.1 and cuts into the crate, whose top is at 1.0. A kinematic shape
    // pushes dynamic ones, so the crate would be driven away if parts of one body could touch.
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f) << "the lid does not shove its own crate";
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, IgnoreCollisionBetweenComponentsLetsACrateFallThrough) {
    Load([](Scene& s) {
        AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        AddBox(s, "Crate", {0, 3, 0}, {1, 1, 1}).AddComponent<Rigidbody>();
    });
    Collider& floor = *Get("Floor").GetComponent<Collider>();
    Collider& crate = *Get("Crate").GetComponent<Collider>();
    Physics::IgnoreCollision(crate, floor);
    // Asked with the arguments swapped, because the ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, crate));
    Frames(60);
    // 1.2 s of free fall takes the crate well below the floor; had it landed, it would rest at y =
    // 0.5.
    EXPECT_LT(Get("Crate").transform().position().y, -2.0f);
}

TEST_F(PhysicsScene, IgnoringAColliderWithoutABodyYetHoldsOnceItHasOne) {
    Load([](Scene& s) {
        AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Object& crate = AddBox(s, "Crate", {0, 3, 0}, {1, 1, 1});
        crate.AddComponent<Rigidbody>();
        crate.SetActive(false);
    });
    Collider& floor = *Get("Floor").GetComponent<Collider>();
    Collider& crate = *Get("Crate").GetComponent<Collider>();
    // While its object is inactive the collider has no body in the world, so there is no id to
    // register the pair with yet.
    ASSERT_FALSE(crate.id().IsValid());
    Physics::IgnoreCollision(floor, crate);
    EXPECT_TRUE(Physics::GetIgnoreCollision(crate, floor));
    Get("Crate").SetActive(true);
    // Activation creates the body at once, and the remembered pair must reach the world at the
    // same time, before a step can make the two touch.
    EXPECT_TRUE(Physics::world().IsCollisionIgnored(floor.id(), crate.id()));
    Frames(60);
    EXPECT_LT(Get("Crate").transform().position().y, -2.0f);
}

TEST_F(PhysicsScene, CollidersOfOneBodyNeverTouchEachOther) {
    Load([](Scene& s) {
        AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Object& cart = AddBox(s, "Cart", {0, 0.5f, 0}, {1, 1, 1});
        cart.AddComponent<Rigidbody>();
        cart.AddComponent<TouchLog>();
        // A second shape on the body and a child part overlapping it.
        cart.AddComponent<SphereCollider>().radius = 0.6f;
        AddBox(s, "Handle", {0, 0.5f, 0.4f}, {0.5f, 0.5f, 0.5f}, 0, &cart).AddComponent<TouchLog>();
    });
    Frames(50);
    // Handle overlaps the cart off centre, at z = 0.4, so a push between the two would show as
    // drift in z. The sphere reaches 0.6 below the centre, yet the cart has to rest at the height
    // of its box, 0.5.
    const glm::vec3 p = Get("Cart").transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    // The box and the sphere sit on the same object, so a contact between them would be logged
    // with Cart on both sides.
    for (const std::string& line : Take()) EXPECT_EQ(line.find("Cart:Hit:Cart"), std::string::npos) << line;
}

// A trigger volume with a recorder, and a kinematic walker moved by its transform.
class TriggerScene : public PhysicsScene {
protected:
    void SetUp() override {
        // The base must run first: it clears the log and registers the scene that Load then loads.
        PhysicsScene::SetUp();
        Load([](Scene& s) {
            Object& v = AddBox(s, "Volume", {0, 0, 0}, {2, 2, 2});
            v.GetComponent<Collider>()->isTrigger = true;
            v.AddComponent<TouchLog>();
            Object& w = s.CreateObject("Player");
            // The volume spans -1 to 1 on each axis, so the walker starts clearly outside.
            w.transform().SetPosition({-5, 0, 0});
            w.AddComponent<CapsuleCollider>();
            // A kinematic body gets no pose written back from the simulation, so the transform set
            // by the test stays in charge.
            w.AddComponent<Rigidbody>().isKinematic = true;
            w.AddComponent<TouchLog>();
        });
    }
    Object& walker() { return Get("Player"); }
    // Moves at most 0.2 units per frame and runs a physics step after each move, so the walker
    // passes through every position in between. The clamp makes the last move end on the target;
    // from -5 to 0 takes 25 frames. The limit of 100 frames allows for 20 units.
    void WalkTo(float x) {
        for (int i = 0; i < 100 && std::abs(walker().transform().position().x - x) > 1e-4f; ++i) {
            glm::vec3 p = walker().transform().position();
            p.x += std::clamp(x - p.x, -0.2f, 0.2f);
            walker().transform().SetPosition(p);
            Frames(1);
        }
    }
};

TEST_F(TriggerScene, WalkInAndOutGivesOneEnterAndOneExitOnBothObjects) {
    WalkTo(0);
    // Standing inside for more steps must not add further Enter lines.
    Frames(10);
    EXPECT_EQ(Take(), (Lines{"Volume:Enter:Player", "Player:Enter:Volume"}));
    WalkTo(5);
    EXPECT_EQ(Take(), (Lines{"Volume:Exit:Player", "Player:Exit:Volume"}));
}

TEST_F(TriggerScene, PartsBelowAMovingBodyEnterToo) {
    Object& part = AddBox(Engine::Get().activeScene(), "HitBox", {-5, 3, 0}, {0.3f, 0.3f, 0.3f}, 0, &walker());
    part.AddComponent<TouchLog>();
    EXPECT_EQ(Physics::world().GetBodyType(part.GetComponent<Collider>()->id()), BodyType::Kinematic);
    // The part sits 3 above the walker, so it lands at y = 0.5, inside the volume.
    walker().transform().SetPosition({0, -2.5f, 0});  // only the part reaches into the volume
    Frames(2);
    // Only the object that owns the touching collider hears the event. The walker has a TouchLog
    // too, but its parent role brings it nothing.
    EXPECT_EQ(Take(), (Lines{"Volume:Enter:HitBox", "HitBox:Enter:Volume"}));
}

TEST_F(TriggerScene, QueryOnlyPartsFollowTheBodyForRaysButEnterNothing) {
    Object& part = AddBox(Engine::Get().activeScene(), "HitBox", {-5, 3, 0}, {0.3f, 0.3f, 0.3f}, 0, &walker());
    part.AddComponent<TouchLog>();
    part.GetComponent<Collider>()->queryOnly = true;
    walker().transform().SetPosition({0, -2.5f, 0});  // only the part reaches into the volume
    Frames(2);
    EXPECT_TRUE(Take().empty());
    RaycastHit hit;
    // The ray crosses the volume's face at z = -1 before it gets to the part. The part is still
    // the expected hit, so this query passes through triggers.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit, 20, ~0));
    EXPECT_EQ(&hit.collider->object(), &part);
    // Switched back, it is an ordinary part again.
    part.GetComponent<Collider>()->queryOnly = false;
    Frames(2);
    // The part was already inside when it joined the simulation, and this counts as entering.
    EXPECT_EQ(Take(), (Lines{"Volume:Enter:HitBox", "HitBox:Enter:Volume"}));
}

TEST_F(TriggerScene, TeleportInEnters) {
    walker().transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Volume:Enter:Player", "Player:Enter:Volume"}));
}

TEST_F(TriggerScene, LeavingTheInsideByDisableDeactivateOrDestroyExitsOnce) {
    struct Case {
        const char* name;
        std::function<void(Object&)> leave;
        std::function<void(Object&)> restore;  // null when the walker is gone
        Lines heard;  // a switched-off object hears nothing; a switched-off collider's object does
    };
    const Case cases[] = {
        {"disable collider", [](Object& w) { w.GetComponent<Collider>()->SetEnabled(false); },
         [](Object& w) { w.GetComponent<Collider>()->SetEnabled(true); },
         {"Volume:Exit:Player", "Player:Exit:Volume"}},
        {"deactivate object", [](Object& w) { w.SetActive(false); }, [](Object& w) { w.SetActive(true); },
         {"Volume:Exit:Player"}},
        {"destroy object", [](Object& w) { Destroy(w); }, nullptr, {"Volume:Exit:Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walker().transform().SetPosition({0, 0, 0});
        Frames(2);
        EXPECT_EQ(Take(), (Lines{"Volume:Enter:Player", "Player:Enter:Volume"}));
        c.leave(walker());
        Frames(1);  // a destroy takes effect at the end of the frame
        // An object that only lost its collider is still active and hears its own Exit, while a
        // deactivated one is skipped at delivery.
        EXPECT_EQ(Take(), c.heard);
        Frames(3);
        EXPECT_EQ(Take(), Lines{});
        // The walker no longer exists after the destroy case, so that case has to stay last in the
        // table.
        if (!c.restore) break;
        c.restore(walker());
        Frames(1);
        // Coming back while inside the volume is a new entry, so both sides hear Enter again.
        EXPECT_EQ(Take(), (Lines{"Volume:Enter:Player", "Player:Enter:Volume"}));
        // Moves out and drops the Exit lines, so that the next case starts with a fresh Enter.
        walker().transform().SetPosition({-5, 0, 0});
        Frames(1);
        Take();
    }
    EXPECT_EQ(Engine::Get().activeScene().FindPath("Player"), nullptr);
}

TEST_F(TriggerScene, DisabledListenerStillHearsAndIgnoredPairsDoNot) {
    // Delivery checks whether the object is active, not whether the component is enabled.
    Get("Volume").GetComponent<TouchLog>()->SetEnabled(false);
    walker().transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Volume:Enter:Player", "Player:Enter:Volume"}));
    walker().transform().SetPosition({-5, 0, 0});
    Frames(1);
    // Drops the Exit lines, leaving the pair apart when it is set to be ignored.
    Take();
    Physics::IgnoreCollision(*Get("Volume").GetComponent<Collider>(), *walker().GetComponent<Collider>());
    walker().transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerScene, SceneUnloadSendsNothing) {
    walker().transform().SetPosition({0, 0, 0});
    Frames(1);
    Take();
    // The walker is inside the volume at this point, so an Exit would be due if unloading counted
    // as leaving. The rebuilt walker starts at -5 and causes no Enter either.
    Engine::Get().LoadSceneNow(0);  // reloads: the old objects go without callbacks
    Lines afterReload = Take();
    EXPECT_EQ(afterReload, Lines{});
}

// A level for the character: the floor's top is at y = 0, the wall's face at x = 2.5, the step is
// 0.2 high from x = -3.5 to -2.5, and the zone covers x 1 to 3 and z 5 to 7. The zone also
// overlaps the wall, yet the tests expect lines about Player only, so two static colliders must
// raise no trigger event.
class CharacterScene : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        Load([](Scene& s) {
            AddBox(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
            AddBox(s, "Wall", {3, 1, 0}, {1, 4, 40});
            AddBox(s, "Step", {-3, 0.1f, 0}, {1, 0.2f, 4});
            Object& v = AddBox(s, "Zone", {2, 1, 6}, {2, 2, 2});
            v.GetComponent<Collider>()->isTrigger = true;
            v.AddComponent<TouchLog>();
            Object& p = s.CreateObject("Player");
            p.tag = "Player";
            p.transform().SetPosition({0, 0.02f, 0});
            CharacterBody& body = p.AddComponent<CharacterBody>();
            body.radius = 0.4f;
            body.height = 1.8f;
            // Half the height of 1.8, so the capsule runs from the object's origin up to 1.8.
            body.center = {0, 0.9f, 0};  // the object stands at the feet
        });
    }
    CharacterBody& body() { return *Get("Player").GetComponent<CharacterBody>(); }
    // Adds a small downward move to each frame so the character stays pressed to the floor and
    // keeps being grounded. The frame after each Move lets the trigger zone notice the new
    // position.
    void Walk(glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            body().Move(perFrame + glm::vec3(0, -0.1f, 0));
            Frames(1);
        }
    }
};

TEST_F(CharacterScene, MotorSlidesStepsAndStands) {
    body().Move({0, -0.1f, 0});
    // Move has its effect at once, so the result can be read without running a frame.
    EXPECT_TRUE(body().isGrounded());
    EXPECT_NEAR(Get("Player").transform().position().y, 0.0f, 0.05f);

    Walk({0.1f, 0, 0.1f}, 60);  // diagonally into the wall at x = 2.5, along it into the zone
    glm::vec3 p = Get("Player").transform().position();
    // The wall's face at 2.5 minus the radius of 0.4 leaves the centre at 2.1.
    EXPECT_NEAR(p.x, 2.1f, 0.05f);
    // Sliding loses nothing along the wall: 60 frames of 0.1 give the full 6 units in z.
    EXPECT_NEAR(p.z, 6.0f, 0.05f);
    EXPECT_TRUE(body().lastMove().hitSides);
    EXPECT_EQ(Take(), (Lines{"Zone:Enter:Player"})) << "walked into the zone on the way";

    Get("Player").transform().SetPosition({0, 0.02f, -2});  // teleport, then up the 0.2 step
    Walk({-0.1f, 0, 0}, 30);
    p = Get("Player").transform().position();
    // 30 frames of 0.1 lead to x = -3, on top of the step, whose edge is at -2.5. Blocked there,
    // the character would have stopped short of -2.9.
    EXPECT_LT(p.x, -2.9f);
    EXPECT_NEAR(p.y, 0.2f, 0.05f);
    EXPECT_TRUE(body().isGrounded());
    EXPECT_EQ(Take(), (Lines{"Zone:Exit:Player"}));
}

// A query-only part that moved since the last step blocks the walk where it is now.
TEST_F(CharacterScene, AQueryOnlyPartBlocksTheWalkAtItsLatestPlace) {
    Object& post = AddBox(Engine::Get().activeScene(), "Post", {0, 1, 20}, {0.4f, 2, 0.4f});
    post.GetComponent<Collider>()->queryOnly = true;
    // Lets the post settle into the world at z = 20 first, so that a sweep using an outdated pose
    // would miss it.
    Frames(2);
    post.transform().SetPosition({0, 1, -2});
    Frames(1);  // one step since: it is synced at the first query, the walk below
    Walk({0, 0, -0.1f}, 40);
    const float z = Get("Player").transform().position().z;
    // The post's near face is at z = -1.8 and the capsule's radius is 0.4, so the character should
    // stop around -1.4.
    EXPECT_GT(z, -1.8f) << "stopped in front of the post, not through it (it would reach -4)";
    EXPECT_LT(z, -0.9f) << "after walking up to it";
    EXPECT_TRUE(Take().empty()) << "and it touches nothing";
}

TEST_F(CharacterScene, TeleportingThePlayerDoesNotShoveWhatStandsThere) {
    Object& crate = AddBox(Engine::Get().activeScene(), "Crate", {-10, 0.5f, 10}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    Frames(20);
    // The capsule reaches x = -9.55 and the crate's face is at -9.5, an overlap of 0.05.
    Get("Player").transform().SetPosition({-9.15f, 0.02f, 10});  // just touching the crate, coming from +x
    Frames(1);
    // The jump covers about 13.6 units in one 0.02 s step. Treated as travel, that would be a
    // speed near 680 units per second passed on to the crate.
    EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->velocity()), 5.0f);
}

TEST_F(CharacterScene, RaysHitTheBodyCapsuleAndNpcPartsCanIgnoreIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 1, 0}, {1, 0, 0}, hit, 10));
    // The character body is itself the collider that queries report.
    EXPECT_EQ(hit.collider.get(), &body());
    EXPECT_EQ(hit.object()->tag, "Player");

    // Crouching keeps the zone overlap quiet and lowers the top.
    Get("Player").transform().SetPosition({2, 0.02f, 6});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Zone:Enter:Player"}));
    // Centre and height change together: 0.5 plus or minus 0.5 keeps the feet at the origin and
    // lowers the top from 1.8 to 1.0.
    body().center = {0, 0.5f, 0};
    body().SetHeight(1.0f);
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    // The ray ends at x = 2.4, just before the wall's face at 2.5, so only the character could
    // stop it. At y = 1.3 it now passes above the head.
    EXPECT_FALSE(Physics::Raycast({-2, 1.3f, 6}, {1, 0, 0}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({-2, 0.9f, 6}, {1, 0, 0}, hit, 4.4f));
}

TEST_F(PhysicsScene, MeshColliderIsStaticLevelGeometry) {
    auto quad = std::make_shared<TriangleMeshData>();
    quad->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    Load([quad](Scene& s) {
        Object& o = s.CreateObject("Ground");
        o.transform().SetLocalScale({10, 1, 10});
        o.AddComponent<MeshCollider>().mesh = quad;
        o.AddComponent<Rigidbody>();  // cannot make a mesh move
        Object& ball = s.CreateObject("Ball");
        // The unscaled quad ends at 1 in x and z, so a ball at 8 lands only if the scale of 10
        // reached the mesh.
        ball.transform().SetPosition({8, 2, 8});
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>();
    });
    Frames(60);
    EXPECT_NEAR(Get("Ball").transform().position().y, 0.5f, 0.05f) << "landed on the scaled mesh";
    // Despite its Rigidbody the ground keeps a static body and does not fall along with the ball.
    EXPECT_EQ(Physics::world().GetBodyType(Get("Ground").GetComponent<Collider>()->id()), BodyType::Static);
}

TEST_F(PhysicsScene, CopiesOfATemplateGetTheirOwnBodies) {
    Load([](Scene& s) { AddBox(s, "Crate", {0, 0, 0}, {1, 1, 1}); });
    Object& copy = Instantiate(Get("Crate"), glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    Frames(1);
    Collider* a = Get("Crate").GetComponent<Collider>();
    Collider* b = copy.GetComponent<Collider>();
    ASSERT_TRUE(a && b);
    // A copied component must not carry over the id of its source, or both would refer to one
    // body.
    EXPECT_NE(a->id(), b->id());
    std::vector<RaycastHit> hits;
    // The copy stands 5 units behind the original, so the ray meets two colliders, with the copy
    // second.
    EXPECT_EQ(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, 20, kAllLayers, hits), 2u);
    EXPECT_EQ(hits[1].object()->name, "Crate(Clone)");
}

}  // namespace
}  // namespace platform
