/*
 * Exercises PhysicsWorld from the outside: each test builds a small world from collider
 * descriptions, optionally moves or steps it, then checks the answers of ray, overlap and
 * character queries or the events that were drained. The helpers at the top fill in descriptions
 * and empty the event queue, and three fixtures hold the worlds that several tests share: a row of
 * ray targets, a trigger with a walker, and a room for a character body. Queries are expected to
 * see a change immediately, while overlaps and contacts are found by Step, so event tests step
 * first and drain afterwards. Most expected numbers follow from face positions, that is, centre
 * plus or minus half extent or radius.
 */
#include "platform/physics/internal/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace platform {
namespace {

// Leaves the body type at the descriptor's default, so a test that needs a dynamic, kinematic,
// trigger or query-only box changes the returned copy before creating the collider. The extents
// are halves: {0.5, 2, 2} at x = 5 spans x from 4.5 to 5.5.
ColliderDesc Box(glm::vec3 pos, glm::vec3 half, int layer = 0, uint64_t user = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.position = pos;
    d.halfExtents = half;
    d.layer = layer;
    d.userData = user;
    return d;
}

// Also serves as a bare shape for ResizeCollider, where the position given here has no effect on
// the collider.
ColliderDesc Sphere(glm::vec3 pos, float r, int layer = 0, uint64_t user = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.position = pos;
    d.radius = r;
    d.layer = layer;
    d.userData = user;
    return d;
}

// The height is the whole length including both round caps. With radius 0.5 and height 3 the
// straight part reaches 1.0 either side of the centre and the caps end at 1.5, which is where the
// expected hit distances come from. The body type is a required argument because capsules are used
// both as static ray targets and as kinematic characters.
ColliderDesc Capsule(glm::vec3 pos, float r, float h, BodyType body) {
    ColliderDesc d;
    d.shape = ColliderShape::Capsule;
    d.position = pos;
    d.radius = r;
    d.height = h;
    d.body = body;
    return d;
}

// Returns a new vector holding just what was queued since the previous drain. Tests that count
// events rely on this: the queue has to be collected after the steps of interest, and draining
// without keeping the result throws those events away.
std::vector<PhysicsEvent> Drain(PhysicsWorld& w) {
    std::vector<PhysicsEvent> e;
    w.DrainEvents(e);
    return e;
}

// A row of four colliders along +x, on the layers the sight mask (0, 10, 11, 13, 20) knows and one
// it does not (3).
class RayFixture : public ::testing::Test {
protected:
    // The faces that a ray along +x from the origin enters are at 4.5, 9.5, 14 and 19.5. User data
    // is 100 plus the layer, so a mixed-up owner shows in a failure. A failed ASSERT here keeps
    // the test body from running with invalid handles.
    void SetUp() override {
        wall0 = world.CreateCollider(Box({5, 0, 0}, {0.5f, 2, 2}, 0, 100));
        wall10 = world.CreateCollider(Box({10, 0, 0}, {0.5f, 2, 2}, 10, 110));
        ball13 = world.CreateCollider(Sphere({15, 0, 0}, 1.0f, 13, 113));
        wall3 = world.CreateCollider(Box({20, 0, 0}, {0.5f, 2, 2}, 3, 103));
        ASSERT_TRUE(wall0.IsValid() && wall10.IsValid() && ball13.IsValid() && wall3.IsValid());
    }

    // Keeps the order RaycastAll returned, so comparing the result with a list checks the sorting
    // by distance as well as the set of colliders.
    std::vector<ColliderId> AllIds(glm::vec3 origin, glm::vec3 dir, float len, uint32_t mask) {
        std::vector<RayHit> hits;
        world.RaycastAll(origin, dir, len, mask, hits);
        std::vector<ColliderId> ids;
        for (const RayHit& h : hits) ids.push_back(h.collider);
        return ids;
    }

    // GoogleTest builds a new fixture object for each test, so colliders moved, relayered or
    // destroyed in one test do not affect the next.
    PhysicsWorld world;
    ColliderId wall0, wall10, ball13, wall3;
};

TEST_F(RayFixture, ClosestHitReportsPointNormalDistanceAndOwner) {
    RayHit hit;
    // The direction has length 2 on purpose. The distance must still come out as 4.5 world units,
    // not 2.25 multiples of the direction vector, so callers need not normalise.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {2, 0, 0}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.collider, wall0);
    EXPECT_EQ(hit.userData, 100u);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // From the far side the normal faces the other way and the sphere is hit first.
    ASSERT_TRUE(world.Raycast({30, 0, 0}, {-1, 0, 0}, 100, ~(1u << 3), hit));
    // The box at x = 20 is on layer 3, which the mask leaves out. The sphere's far surface is at
    // 15 + 1 = 16, so from x = 30 the distance is 14.
    EXPECT_EQ(hit.collider, ball13);
    EXPECT_NEAR(hit.distance, 14.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);

    // The ray ends at x = 4.4, a tenth short of the first face at 4.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 4.4f, kAllLayers, hit)) << "too short";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 1, 0}, 100, kAllLayers, hit)) << "misses everything";
    // A zero direction has to be reported as a miss; it cannot be normalised, and the call must
    // cope with that without producing a hit.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers, hit)) << "no direction";
}

TEST_F(RayFixture, MaskSelectsLayersBothWays) {
    // The literal is the sum 1 + 1024 + 2048 + 8192 + 1048576. The assertion spells out its bits,
    // so the table below can be read in terms of layers.
    const uint32_t sight = 1059841u;
    ASSERT_EQ(sight, (1u << 0) | (1u << 10) | (1u << 11) | (1u << 13) | (1u << 20));
    // Expected colliders are listed nearest first. The first entry doubles as the expected answer
    // of the single-hit query, and an empty list means that query must miss.
    struct Case {
        uint32_t mask;
        std::vector<ColliderId> expected;
    };
    const std::vector<Case> cases = {
        {kAllLayers, {wall0, wall10, ball13, wall3}},
        {sight, {wall0, wall10, ball13}},
        {~sight, {wall3}},
        {1u << 10, {wall10}},
        {(1u << 13) | (1u << 3), {ball13, wall3}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, c.mask), c.expected);
        RayHit hit;
        // Runs the single-hit query under the same mask as RaycastAll, so the two cannot disagree
        // about filtering. A mask must be applied while searching: with only layer 10 selected the
        // hit is the second box, although the first one is nearer.
        const bool any = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, hit);
        ASSERT_EQ(any, !c.expected.empty());
        if (any) {
            EXPECT_EQ(hit.collider, c.expected.front());
        }
    }

    // Moving a collider to another layer changes which masks see it.
    world.SetLayer(wall0, 3);
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, sight), (std::vector<ColliderId>{wall10, ball13}));
    // Both boxes are now on layer 3, and the moved one comes first because it is nearer to the
    // origin.
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, 1u << 3), (std::vector<ColliderId>{wall0, wall3}));
}

TEST_F(RayFixture, AllHitsAreOnePerColliderOrderedByDistanceAndBoundedByLength) {
    std::vector<RayHit> hits;
    // The returned count and the vector must agree, since the lines below index four entries.
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, hits), 4u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 14.0f, 1e-3f);
    EXPECT_NEAR(hits[3].distance, 19.5f, 1e-3f);
    EXPECT_EQ(hits[2].userData, 113u);

    // A length of 12 reaches the face at 9.5 but not the sphere's surface at 14. What counts is
    // the entry point, not the collider's centre.
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 12, kAllLayers), (std::vector<ColliderId>{wall0, wall10}));
    // The same query again gives the same answer (and reuses the vector).
    std::vector<RayHit> again;
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, again);
    // This vector still holds the four hits from the first query. The equal sizes below therefore
    // show that RaycastAll replaces the old contents; appending would leave eight entries against
    // four.
    world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, hits);
    ASSERT_EQ(again.size(), hits.size());
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(again[i].collider, hits[i].collider);
}

// A ray that begins inside a shape reports neither a hit at distance zero nor the far wall it
// leaves through. From x = 5 the next entered face is at 9.5, which gives 4.5. This lets a body
// cast from its own centre without finding itself.
TEST_F(RayFixture, RayStartingInsideAColliderSkipsIt) {
    RayHit hit;
    ASSERT_TRUE(world.Raycast({5, 0, 0}, {1, 0, 0}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.collider, wall10);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(AllIds({15, 0.2f, 0}, {1, 0, 0}, 100, kAllLayers), (std::vector<ColliderId>{wall3}));
    // Off-centre and slanted, inside a box and a capsule.
    EXPECT_EQ(AllIds({5.3f, 1.5f, -1.2f}, {1, 0.01f, 0.02f}, 100, kAllLayers),
              (std::vector<ColliderId>{wall10, wall3}));  // passes over the ball
    // The straight part of this capsule ends at y = 1 and the cap at 1.5. A start at y = 1.2
    // therefore lies in the cap and one at y = 0 in the cylinder, two regions that an inside test
    // has to handle separately. Coming down from y = 5, the top is 5 - 1.5 = 3.5 away.
    const ColliderId pill = world.CreateCollider(Capsule({0, 0, 7}, 0.5f, 3, BodyType::Static));
    EXPECT_FALSE(world.Raycast({0, 1.2f, 7}, {0, 1, 0.3f}, 100, kAllLayers, hit));  // in a cap
    EXPECT_FALSE(world.Raycast({0.1f, 0, 7}, {0, 1, 0}, 100, kAllLayers, hit));     // in the middle
    ASSERT_TRUE(world.Raycast({0, 5, 7}, {0, -1, 0}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.collider, pill);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

// The second argument is an end point, not a direction. From x = 6 to 9 the segment fits in the
// gap between the first box, ending at 5.5, and the second, starting at 9.5; read as a direction
// it would hit. The hit output may be omitted, and a segment of zero length hits nothing.
TEST_F(RayFixture, LinecastStopsAtItsEnd) {
    RayHit hit;
    EXPECT_TRUE(world.Linecast({0, 0, 0}, {6, 0, 0}, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, wall0);
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {4, 0, 0}, kAllLayers));
    EXPECT_FALSE(world.Linecast({6, 0, 0}, {9, 0, 0}, kAllLayers));
    // Going backwards from x = 12 the first face met is the far side of the second box at 10.5,
    // hence 1.5.
    EXPECT_TRUE(world.Linecast({12, 0, 0}, {6, 0, 0}, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, wall10);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {0, 0, 0}, kAllLayers));
}

// Step is not called anywhere in this test. Each change to a collider has to reach the query
// structures by the time the next query runs.
TEST_F(RayFixture, DisabledMovedAndDestroyedCollidersLeaveQueriesAtOnce) {
    world.SetEnabled(wall0, false);
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, kAllLayers), (std::vector<ColliderId>{wall10, ball13, wall3}));
    world.SetEnabled(wall0, true);
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, kAllLayers).size(), 4u);

    // A teleport is visible to the next query without a step.
    world.SetTransform(wall10, {{10, 50, 0}, {1, 0, 0, 0}});
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, kAllLayers), (std::vector<ColliderId>{wall0, ball13, wall3}));
    // Finding the box at its new place as well as missing it at the old one shows that it was
    // moved, not just dropped from the queries.
    EXPECT_EQ(AllIds({0, 50, 0}, {1, 0, 0}, 100, kAllLayers), (std::vector<ColliderId>{wall10}));

    world.DestroyCollider(ball13);
    EXPECT_FALSE(world.IsAlive(ball13));
    EXPECT_EQ(AllIds({0, 0, 0}, {1, 0, 0}, 100, kAllLayers), (std::vector<ColliderId>{wall0, wall3}));
    // The slot is reused under a new generation; the old handle stays dead.
    const ColliderId fresh = world.CreateCollider(Sphere({15, 0, 0}, 1.0f));
    // An index alone does not identify a collider, because a destroyed one's slot is handed out
    // again. Equality of handles also has to cover the generation, or the stale handle would now
    // address the new sphere.
    EXPECT_EQ(fresh.index, ball13.index);
    EXPECT_NE(fresh, ball13);
    EXPECT_FALSE(world.IsAlive(ball13));
    world.SetEnabled(ball13, false);  // a dead handle does nothing
    EXPECT_TRUE(world.IsEnabled(fresh));
    // Three survivors and the new sphere. The teleported box still counts, though it is far from
    // the row.
    EXPECT_EQ(world.ColliderCount(), 4u);
}

TEST_F(RayFixture, TriggersAreSkippedUnlessAsked) {
    // The volume spans x from 1.5 to 2.5, in front of the first box, so it would be the closest
    // hit if triggers took part by default.
    ColliderDesc d = Box({2, 0, 0}, {0.5f, 1, 1});
    d.isTrigger = true;
    const ColliderId volume = world.CreateCollider(d);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.collider, wall0);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, hit, TriggerQuery::Collide));
    EXPECT_EQ(hit.collider, volume);
}

// Random rays against one rotated primitive: a hit lies on the surface with the ray outside just
// before it and inside just after; a miss has every sampled point of the ray outside.
TEST(PhysicsWorldRays, PrimitiveHitsAgreeWithTheShapes) {
    // An uneven axis and angle tilt the shape against all three world axes, so that a mistake in
    // converting rays, points or normals between world and local space shows up.
    const glm::quat rot = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    const glm::vec3 at(1, 2, 3);
    struct Case {
        const char* name;
        ColliderDesc desc;
        // Signed distance-like value: < 0 inside, > 0 outside, in the shape's local frame.
        std::function<float(glm::vec3)> outside;
    };
    ColliderDesc box = Box(at, {1.0f, 0.5f, 2.0f});
    ColliderDesc ball = Sphere(at, 1.3f);
    ColliderDesc pill = Capsule(at, 0.6f, 3.0f, BodyType::Static);
    std::vector<Case> cases = {
        {"box", box, [](glm::vec3 p) {
             // The largest excess over the three half extents. Beyond an edge or corner this is
             // less than the true distance, but its sign is right and it is zero exactly on the
             // surface, which is what the checks need. For example, the local point (1.2, 0, 0)
             // gives 0.2.
             const glm::vec3 q = glm::abs(p) - glm::vec3(1.0f, 0.5f, 2.0f);
             return std::max({q.x, q.y, q.z});
         }},
        {"sphere", ball, [](glm::vec3 p) { return glm::length(p) - 1.3f; }},
        {"capsule", pill, [](glm::vec3 p) {
             // The nearest point on the capsule's inner segment. Its half length is 3.0 / 2 - 0.6
             // = 0.9, because the height includes the caps.
             const glm::vec3 axis(0, std::clamp(p.y, -0.9f, 0.9f), 0);
             return glm::length(p - axis) - 0.6f;
         }},
    };
    // A fixed seed repeats the same rays on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        c.desc.rotation = rot;
        const ColliderId id = world.CreateCollider(c.desc);
        // Undoes the placement in reverse order: first the translation, then the rotation. The
        // functions above expect points in the unrotated shape's frame.
        auto local = [&](glm::vec3 w) { return glm::inverse(rot) * (w - at); };
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            // Origins fill a cube reaching 4 units from the centre and targets a smaller one
            // reaching 1.5. Many rays thus pass through the shape while others go by it closely,
            // and both branches below get work.
            const glm::vec3 origin = at + glm::vec3(u(rng), u(rng), u(rng)) * 4.0f;
            const glm::vec3 target = at + glm::vec3(u(rng), u(rng), u(rng)) * 1.5f;
            const glm::vec3 dir = glm::normalize(target - origin);
            // Such a ray skips the shape, so neither branch would apply to it. The margin of 0.01
            // also removes starts too close to the surface to classify reliably.
            if (c.outside(local(origin)) < 0.01f) continue;  // starts inside or on it
            RayHit hit;
            if (world.Raycast(origin, dir, 20, kAllLayers, hit)) {
                ++hits;
                EXPECT_EQ(hit.collider, id);
                EXPECT_NEAR(c.outside(local(hit.point)), 0.0f, 2e-3f);
                // One centimetre-sized step back along the ray must be outside. That rejects a hit
                // on the exit side, which would lie on the surface just as well but have the
                // shape's interior before it.
                EXPECT_GT(c.outside(local(hit.point - dir * 0.01f)), 0.0f);
                EXPECT_NEAR(glm::length(hit.point - (origin + dir * hit.distance)), 0.0f, 1e-3f);
                EXPECT_LT(glm::dot(hit.normal, dir), 0.0f);
                EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-3f);
            } else {
                // Walks the full ray length of 20 in steps of 0.01. A sample counts as inside only
                // below -0.001, so a ray that merely grazes the surface may be reported as a miss.
                for (float t = 0; t < 20; t += 0.01f) {
                    if (c.outside(local(origin + dir * t)) < -1e-3f) {
                        ADD_FAILURE() << "missed a ray that enters at t=" << t;
                        break;
                    }
                }
            }
        }
        // Keeps the test from passing emptily: if most rays were skipped or missed, the checks on
        // hit points would prove little.
        EXPECT_GT(hits, 100);
    }
}

// CreateCollider must answer each unusable description with an invalid handle and leave nothing
// behind in the world. The number printed on failure is the entry's position in the list, in the
// order the cases are pushed.
TEST(PhysicsWorldCreate, RejectsDescriptionsItCannotBuild) {
    PhysicsWorld world;
    std::vector<ColliderDesc> bad;
    bad.push_back(Box({0, 0, 0}, {0, 1, 1}));
    // Layers are bits of a 32-bit mask, so 31 is the highest one a query could select.
    bad.push_back(Box({0, 0, 0}, {1, 1, 1}, 32));
    bad.push_back(Sphere({0, 0, 0}, -1));
    ColliderDesc heavy = Sphere({0, 0, 0}, 1);
    // The zero mass matters because the body is dynamic: its reaction to a force is found by
    // dividing by the mass.
    heavy.body = BodyType::Dynamic;
    heavy.mass = 0;
    bad.push_back(heavy);
    ColliderDesc mesh;
    mesh.shape = ColliderShape::TriangleMesh;
    bad.push_back(mesh);  // no mesh
    auto broken = std::make_shared<TriangleMeshData>();
    // Two vertices allow the indices 0 and 1; the triangle also names 2.
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    broken->indices = {0, 1, 2};  // index out of range
    mesh.mesh = broken;
    bad.push_back(mesh);
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(world.CreateCollider(bad[i]).IsValid()) << i;
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST(PhysicsWorldMesh, StaticTriangleMeshIsHitFromBothSides) {
    PhysicsWorld world;
    auto quad = std::make_shared<TriangleMeshData>();
    quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that their geometric normal points to +y. The ray from below
    // meets their back and must still hit, with the normal turned to face it. The collider sits at
    // y = 1, so from y = -5 the distance is 6.
    quad->indices = {0, 2, 1, 0, 3, 2};
    ColliderDesc d;
    d.shape = ColliderShape::TriangleMesh;
    d.mesh = quad;
    d.position = {0, 1, 0};
    const ColliderId floor = world.CreateCollider(d);
    ASSERT_TRUE(floor.IsValid());
    RayHit hit;
    ASSERT_TRUE(world.Raycast({1, 5, 1}, {0, -1, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(world.Raycast({1, -5, 1}, {0, 1, 0}, 10, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    // A ray along a diagonal crosses both triangles; the mesh is still one hit.
    std::vector<RayHit> hits;
    // The ray comes down at x = z = 0, on the edge from vertex 0 to vertex 2 that the two
    // triangles share.
    EXPECT_EQ(world.RaycastAll({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hits), 1u);
}

// --- triggers -------------------------------------------------------------------------------------

class TriggerFixture : public ::testing::Test {
protected:
    // Gravity is off, so nothing moves except by a test's own calls. The volume reaches from -1 to
    // 1 on each axis, and the walker of radius 0.3 starts well clear of it. It is kinematic
    // because a pair needs at least one moving body to raise trigger events.
    void SetUp() override {
        world.SetGravity({0, 0, 0});
        ColliderDesc v = Box({0, 0, 0}, {1, 1, 1}, 0, 1);
        v.isTrigger = true;
        volume = world.CreateCollider(v);
        ColliderDesc w = Sphere({-4, 0, 0}, 0.3f, 0, 2);
        w.body = BodyType::Kinematic;
        walker = world.CreateCollider(w);
        ASSERT_TRUE(volume.IsValid() && walker.IsValid());
    }

    // Advances at most 0.1 per step, with a shorter last move that lands on the target; a walk
    // from -4 to 0 takes about 40 steps. The strides are far smaller than the volume, so the
    // walker cannot jump across it between steps. Events are drained after each step, which keeps
    // them in the order they happened. If the walker is already there, no step is made.
    void WalkTo(float x) {
        BodyPose p = world.GetTransform(walker);
        while (std::abs(p.position.x - x) > 1e-4f) {
            p.position.x += std::clamp(x - p.position.x, -0.1f, 0.1f);
            world.MoveKinematic(walker, p);
            world.Step();
            for (const PhysicsEvent& e : Drain(world)) seen.push_back(e);
        }
    }

    int Count(PhysicsEventType t) const {
        int n = 0;
        for (const PhysicsEvent& e : seen) n += e.type == t;
        return n;
    }

    // Picks up events without stepping, so a test can tell what a call queued by itself from what
    // the next step finds.
    void Collect() {
        for (const PhysicsEvent& e : Drain(world)) seen.push_back(e);
    }

    PhysicsWorld world;
    ColliderId volume, walker;
    // Grows over the whole test, so expected counts and indices are totals unless the test clears
    // it.
    std::vector<PhysicsEvent> seen;
};

TEST_F(TriggerFixture, WalkingInAndOutGivesOneEnterAndOneExit) {
    WalkTo(0);
    for (int i = 0; i < 10; ++i) world.Step();  // standing inside adds nothing
    Collect();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, PhysicsEventType::TriggerEnter);
    // The trigger is reported as a and the visitor as b, each with its own user data.
    EXPECT_EQ(seen[0].a, volume);
    EXPECT_EQ(seen[0].b, walker);
    EXPECT_EQ(seen[0].userA, 1u);
    EXPECT_EQ(seen[0].userB, 2u);
    WalkTo(4);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, PhysicsEventType::TriggerExit);
    EXPECT_EQ(seen[1].a, volume);
    // Back through again: a second, separate pair of events.
    WalkTo(-4);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter), 2);
    EXPECT_EQ(Count(PhysicsEventType::TriggerExit), 2);
    EXPECT_EQ(Count(PhysicsEventType::ContactBegin), 0) << "a trigger makes no contacts";
}

// The centre is 0.18 beyond the corner on each axis, a distance of 0.18 * sqrt(3) = 0.312 against
// a radius of 0.3. The walker's bounds begin at 0.88 and so overlap the volume's, which end at 1.
TEST_F(TriggerFixture, NoEnterWhileOnlyTheBoundsOverlap) {
    // Sphere radius 0.3 on the corner diagonal, 0.01 short of the corner: within the narrow phase's
    // contact margin and well within the bounds, but not touching.
    world.SetTransform(walker, {{1.18f, 1.18f, 1.18f}, {1, 0, 0, 0}});
    for (int i = 0; i < 3; ++i) world.Step();
    Collect();
    EXPECT_TRUE(seen.empty());
}

TEST_F(TriggerFixture, TeleportInAndOutGivesEnterAndExit) {
    world.SetTransform(walker, {{0.2f, 0, 0}, {1, 0, 0, 0}});
    world.Step();
    // The second step finds the same overlap again and must not report it a second time.
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, PhysicsEventType::TriggerEnter);
    world.SetTransform(walker, {{40, 0, 0}, {1, 0, 0, 0}});
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, PhysicsEventType::TriggerExit);
}

TEST_F(TriggerFixture, MovingTriggerMeetsEveryBodyOfACrowdWhetherItMovesOrStands) {
    // A row of bodies the trigger sweeps along: a crowd teleported a little every step (its bounds
    // are refreshed all the time) and one that stands still; each body enters once and exits once.
    for (bool crowdMoves : {true, false}) {
        SCOPED_TRACE(crowdMoves ? "moving crowd" : "standing crowd");
        PhysicsWorld w;
        w.SetGravity({0, 0, 0});
        // With half extent 0.5 against radius 0.3, the sweeper meets body i from x = 2i - 0.8 to
        // 2i + 0.8. That leaves a gap of 0.4 before the next body, so each visit is separate.
        ColliderDesc t = Box({-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, 1);
        t.isTrigger = true;
        t.body = BodyType::Kinematic;
        const ColliderId sweeper = w.CreateCollider(t);
        constexpr int kCrowd = 40;
        std::vector<ColliderId> crowd;
        for (int i = 0; i < kCrowd; ++i) crowd.push_back(w.CreateCollider(Sphere({float(i) * 2.0f, 0, 0}, 0.3f, 0, 100 + i)));
        std::vector<PhysicsEvent> events;
        BodyPose p = w.GetTransform(sweeper);
        // Going from -3 to 82 takes about 850 steps, which the limit of 900 allows. The last body
        // stands at 78 and is left at 78.8, so its exit comes before the loop ends.
        for (int step = 0; step < 900 && p.position.x < kCrowd * 2.0f + 2.0f; ++step) {
            p.position.x += 0.1f;
            w.MoveKinematic(sweeper, p);
            if (crowdMoves)
                for (int i = 0; i < kCrowd; ++i)
                    w.SetTransform(crowd[size_t(i)], {{float(i) * 2.0f, 0.01f * float(step % 2), 0}, {1, 0, 0, 0}});
            w.Step();
            for (const PhysicsEvent& e : Drain(w)) events.push_back(e);
        }
        std::vector<int> enters(kCrowd), exits(kCrowd);
        for (const PhysicsEvent& e : events) {
            ASSERT_EQ(e.a, sweeper);
            // User data was set to 100 + i, which turns an event back into a crowd index. A value
            // below 100 becomes a huge index and fails the range check before it could be used on
            // the vectors.
            const auto i = size_t(e.userB - 100);
            ASSERT_LT(i, size_t(kCrowd));
            (e.type == PhysicsEventType::TriggerEnter ? enters : exits)[i]++;
        }
        EXPECT_EQ(enters, std::vector<int>(kCrowd, 1));
        EXPECT_EQ(exits, std::vector<int>(kCrowd, 1));
    }
}

// Disabling or destroying either side of an overlap must queue the exit within that call.
// Otherwise a listener would wait for an exit from a collider that no longer exists. The four
// cases share one world, so each must restore a live, enabled pair with no events pending.
TEST_F(TriggerFixture, LeavingByDisableOrDestroyGivesOneExitAtOnce) {
    enum class How { DisableWalker, DestroyWalker, DisableVolume, DestroyVolume };
    for (How how : {How::DisableWalker, How::DestroyWalker, How::DisableVolume, How::DestroyVolume}) {
        SCOPED_TRACE(int(how));
        seen.clear();
        world.SetTransform(walker, {{0, 0, 0}, {1, 0, 0, 0}});
        world.Step();
        Collect();
        ASSERT_EQ(Count(PhysicsEventType::TriggerEnter), 1);
        switch (how) {
            case How::DisableWalker: world.SetEnabled(walker, false); break;
            case How::DestroyWalker: world.DestroyCollider(walker); break;
            case How::DisableVolume: world.SetEnabled(volume, false); break;
            case How::DestroyVolume: world.DestroyCollider(volume); break;
        }
        Collect();  // before any further step
        ASSERT_EQ(Count(PhysicsEventType::TriggerExit), 1);
        EXPECT_EQ(seen.back().userA, 1u) << "owners are named even when destroyed";
        EXPECT_EQ(seen.back().userB, 2u);
        // These steps check that the exit queued by the call is not repeated when the simulation
        // next compares its overlaps.
        for (int i = 0; i < 3; ++i) world.Step();
        Collect();
        EXPECT_EQ(seen.size(), 2u) << "nothing more";

        // Put things back for the next case; re-enabling inside enters again.
        if (how == How::DisableWalker) world.SetEnabled(walker, true);
        if (how == How::DisableVolume) world.SetEnabled(volume, true);
        if (how == How::DisableWalker || how == How::DisableVolume) {
            world.Step();
            Collect();
            EXPECT_EQ(Count(PhysicsEventType::TriggerEnter), 2);
            // Walks the pair apart and discards the resulting exit. Left in place, the overlap
            // would still be active and the next round would not see a new enter.
            world.SetTransform(walker, {{-4, 0, 0}, {1, 0, 0, 0}});
            world.Step();
            Drain(world);
        }
        if (how == How::DestroyWalker) {
            ColliderDesc w = Sphere({-4, 0, 0}, 0.3f, 0, 2);
            w.body = BodyType::Kinematic;
            // The old handle is dead, and calls on it would do nothing, so the fixture has to take
            // over the new one.
            walker = world.CreateCollider(w);
        }
        if (how == How::DestroyVolume) {
            ColliderDesc v = Box({0, 0, 0}, {1, 1, 1}, 0, 1);
            v.isTrigger = true;
            volume = world.CreateCollider(v);
        }
    }
}

TEST_F(TriggerFixture, ResizingKeepsAnOverlapWithoutNewEvents) {
    world.SetTransform(walker, {{0.9f, 0, 0}, {1, 0, 0, 0}});
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 1u);
    // Still overlapping at x = 0.9. If the resize were handled as a removal and a new creation, an
    // exit and a second enter would appear here.
    ColliderDesc bigger = Sphere({}, 0.5f);
    ASSERT_TRUE(world.ResizeCollider(walker, bigger));
    world.Step();
    Collect();
    EXPECT_EQ(seen.size(), 1u);
    // Shrunk and shifted so that it no longer reaches the volume: it leaves.
    ColliderDesc small = Sphere({}, 0.05f);
    // The sphere's centre moves to 0.9 + 0.3 = 1.2, so with radius 0.05 it starts at 1.15, past
    // the volume's face at 1. The body itself stays at 0.9, which the check below confirms:
    // resizing changes the shape and its offset, not the pose.
    small.center = {0.3f, 0, 0};
    ASSERT_TRUE(world.ResizeCollider(walker, small));
    EXPECT_NEAR(world.GetTransform(walker).position.x, 0.9f, 1e-5f);
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, PhysicsEventType::TriggerExit);
    EXPECT_FALSE(world.ResizeCollider(walker, Sphere({}, 0)));
}

// Ignoring a pair that already overlaps ends the overlap at the next step, and lifting it lets the
// pair enter anew without any movement. The handles are passed in the opposite order the second
// time, so the setting has to belong to the pair, not to an ordered couple.
TEST_F(TriggerFixture, IgnoredPairNeitherEntersNorStays) {
    world.SetTransform(walker, {{0, 0, 0}, {1, 0, 0, 0}});
    world.Step();
    world.IgnoreCollision(volume, walker);
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, PhysicsEventType::TriggerExit);
    world.Step();
    world.IgnoreCollision(walker, volume, false);
    world.Step();
    Collect();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].type, PhysicsEventType::TriggerEnter);
}

// --- solids ---------------------------------------------------------------------------------------

TEST(PhysicsWorldContacts, DroppedBoxBeginsContactOnceAndIgnoreLetsItFallThrough) {
    // The floor's top is at y = 0, so the crate comes to rest with its centre at 0.5. The 100
    // steps cover 2 s, in which free fall is nearly 20 m; the ignored crate therefore ends far
    // below -5.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        PhysicsWorld world;
        const ColliderId floor = world.CreateCollider(Box({0, -0.5f, 0}, {10, 0.5f, 10}, 0, 7));
        ColliderDesc d = Box({0, 2, 0}, {0.5f, 0.5f, 0.5f}, 0, 8);
        d.body = BodyType::Dynamic;
        const ColliderId crate = world.CreateCollider(d);
        if (ignore) world.IgnoreCollision(crate, floor);
        EXPECT_EQ(world.IsCollisionIgnored(floor, crate), ignore);
        std::vector<PhysicsEvent> all;
        for (int i = 0; i < 100; ++i) {
            world.Step();
            for (const PhysicsEvent& e : Drain(world)) all.push_back(e);
        }
        const float y = world.GetTransform(crate).position.y;
        if (ignore) {
            EXPECT_TRUE(all.empty());
            EXPECT_LT(y, -5.0f);
        } else {
            // A single event over the whole run means that landing is reported once and that
            // resting neither repeats nor ends the contact.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].type, PhysicsEventType::ContactBegin);
            EXPECT_EQ(all[0].a, floor);
            EXPECT_EQ(all[0].b, crate);
            EXPECT_NEAR(all[0].normal.y, -1.0f, 1e-3f) << "from the crate towards the floor";
            EXPECT_NEAR(all[0].point.y, 0.0f, 0.05f);
            EXPECT_NEAR(y, 0.5f, 0.05f);
        }
    }
}

// Which overlapping pairs raise events, by body type and trigger flag of the two.
TEST(PhysicsWorldContacts, EventsNeedADynamicBodyOrATriggerAndSomethingThatMoves) {
    // The two shapes overlap from the start and gravity is off, so one step shows everything the
    // pair will raise. A solid pair needs a dynamic body. A trigger pair needs just one side that
    // is not static, and two triggers together still give a single enter.
    struct Case {
        BodyType a;
        bool aTrigger;
        BodyType b;
        bool bTrigger;
        std::vector<PhysicsEventType> expected;
    };
    using E = PhysicsEventType;
    const Case cases[] = {
        {BodyType::Static, false, BodyType::Static, false, {}},
        {BodyType::Static, true, BodyType::Static, false, {}},
        {BodyType::Kinematic, false, BodyType::Static, false, {}},
        {BodyType::Kinematic, false, BodyType::Kinematic, false, {}},
        {BodyType::Dynamic, false, BodyType::Static, false, {E::ContactBegin}},
        {BodyType::Dynamic, false, BodyType::Kinematic, false, {E::ContactBegin}},
        {BodyType::Kinematic, true, BodyType::Static, false, {E::TriggerEnter}},
        {BodyType::Static, true, BodyType::Kinematic, false, {E::TriggerEnter}},
        {BodyType::Kinematic, true, BodyType::Kinematic, true, {E::TriggerEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.a)) + (c.aTrigger ? "t " : " ") + std::to_string(int(c.b)) +
                     (c.bTrigger ? "t" : ""));
        PhysicsWorld world;
        world.SetGravity({0, 0, 0});
        ColliderDesc da = Box({0, 0, 0}, {1, 1, 1});
        da.body = c.a;
        da.isTrigger = c.aTrigger;
        ColliderDesc db = Sphere({0.5f, 0, 0}, 0.6f);
        db.body = c.b;
        db.isTrigger = c.bTrigger;
        world.CreateCollider(da);
        world.CreateCollider(db);
        world.Step();
        std::vector<PhysicsEventType> got;
        for (const PhysicsEvent& e : Drain(world)) got.push_back(e.type);
        EXPECT_EQ(got, c.expected);
    }
}

// Switching the flag must re-evaluate an overlap that already exists, with neither body moving. A
// static box and a kinematic sphere raise nothing as solids, so the events seen come from the
// switch alone.
TEST(PhysicsWorldContacts, TurningIntoATriggerAroundABodyEntersAndBackExits) {
    PhysicsWorld world;
    const ColliderId box = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
    ColliderDesc w = Sphere({0.5f, 0, 0}, 0.3f);
    w.body = BodyType::Kinematic;
    world.CreateCollider(w);
    world.Step();
    EXPECT_TRUE(Drain(world).empty());
    world.SetTrigger(box, true);
    world.Step();
    world.Step();
    std::vector<PhysicsEvent> e = Drain(world);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, PhysicsEventType::TriggerEnter);
    world.SetTrigger(box, false);
    world.Step();
    e = Drain(world);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, PhysicsEventType::TriggerExit);
}

TEST(PhysicsWorldContacts, IgnoringARestingPairEndsTheContactUntilUndone) {
    PhysicsWorld world;
    const ColliderId floor = world.CreateCollider(Box({0, -0.5f, 0}, {10, 0.5f, 10}));
    // Placed exactly at rest on the floor, with its lower face at y = 0, so the contact begins
    // without a fall.
    ColliderDesc d = Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    d.body = BodyType::Dynamic;
    const ColliderId crate = world.CreateCollider(d);
    for (int i = 0; i < 20; ++i) world.Step();
    std::vector<PhysicsEvent> e = Drain(world);
    ASSERT_EQ(e.size(), 1u);
    world.IgnoreCollision(floor, crate);
    world.Step();
    e = Drain(world);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, PhysicsEventType::ContactEnd);
    world.Step();
    world.IgnoreCollision(floor, crate, false);
    // The crate has been sinking while the pair was ignored. Its height and speed are restored so
    // that the new contact starts from rest, not from inside the floor, where being pushed out
    // would disturb the final height.
    world.SetTransform(crate, {{0, 0.5f, 0}, {1, 0, 0, 0}});
    world.SetLinearVelocity(crate, {0, 0, 0});
    for (int i = 0; i < 5; ++i) world.Step();
    e = Drain(world);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, PhysicsEventType::ContactBegin);
    EXPECT_NEAR(world.GetTransform(crate).position.y, 0.5f, 0.05f);
}

TEST(PhysicsWorldDynamics, ContinuousForceOverOneSecond) {
    PhysicsWorld world;
    ColliderDesc d = Sphere({0, 0, 0}, 0.5f);
    d.body = BodyType::Dynamic;
    d.mass = 2.0f;
    d.useGravity = false;
    const ColliderId ball = world.CreateCollider(d);
    // 10 N on 2 kg for 50 steps of 0.02 s: v = 5 m/s; semi-implicit Euler travels
    // a*dt^2*n(n+1)/2 = 2.55 m (2.5 m in the continuous limit).
    for (int i = 0; i < 50; ++i) {
        // The force has to be added again before each step. Each one adds 10 / 2 * 0.02 = 0.1 m/s.
        world.AddForce(ball, {10, 0, 0}, ForceMode::Force);
        world.Step(kPhysicsFixedStep);
    }
    EXPECT_NEAR(world.GetLinearVelocity(ball).x, 5.0f, 1e-3f);
    EXPECT_NEAR(world.GetTransform(ball).position.x, 2.55f, 0.01f);
    EXPECT_NEAR(world.GetTransform(ball).position.y, 0.0f, 1e-4f);
    // A force lasts one step only: with none added the velocity holds.
    world.Step();
    EXPECT_NEAR(world.GetLinearVelocity(ball).x, 5.0f, 1e-3f);
}

TEST(PhysicsWorldDynamics, ForceModesAndGravity) {
    // With a 0.02 s step and 2 kg, a force of 100 gives 100 / 2 * 0.02 = 1 m/s and an impulse of 4
    // gives 4 / 2 = 2. The other two modes ignore mass: an acceleration of 50 gives 50 * 0.02 = 1,
    // and a velocity change of 3 is taken as it is.
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expectedVx;  // after one step, mass 2 kg
    };
    const Case cases[] = {
        {ForceMode::Force, {100, 0, 0}, 100.0f / 2 * 0.02f},
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::Acceleration, {50, 0, 0}, 1.0f},
        {ForceMode::VelocityChange, {3, 0, 0}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        PhysicsWorld world;
        ColliderDesc d = Sphere({0, 10, 0}, 0.5f);
        d.body = BodyType::Dynamic;
        d.mass = 2.0f;
        const ColliderId ball = world.CreateCollider(d);
        world.AddForce(ball, c.push, c.mode);
        world.Step();
        EXPECT_NEAR(world.GetLinearVelocity(ball).x, c.expectedVx, 1e-3f);
        // Gravity has to act in the same step as the push and independently of its mode.
        EXPECT_NEAR(world.GetLinearVelocity(ball).y, -9.81f * 0.02f, 1e-3f);
    }
    // Static and kinematic bodies ignore forces.
    PhysicsWorld world;
    const ColliderId rock = world.CreateCollider(Sphere({0, 0, 0}, 0.5f));
    world.AddForce(rock, {100, 0, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_EQ(world.GetTransform(rock).position, glm::vec3(0, 0, 0));
}

TEST(PhysicsWorldDynamics, OffCentrePushTurnsTheBody) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    ColliderDesc d = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    d.body = BodyType::Dynamic;
    const ColliderId crate = world.CreateCollider(d);
    // The torque is (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0). For a unit cube of mass 1 the moment
    // of inertia is 1/6, so the spin is about -3 rad/s; the check below asks only for the
    // direction and a clear size. The linear velocity is the same as for a push through the
    // centre.
    world.AddForceAtPosition(crate, {0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(world.GetLinearVelocity(crate).z, 1.0f, 1e-3f);
    EXPECT_LT(world.GetAngularVelocity(crate).y, -0.5f) << "a push on +x towards +z turns it about -y";
}

// Same scene, same inputs: the same poses bit for bit.
TEST(PhysicsWorldDynamics, RunsAreDeterministic) {
    auto run = [] {
        PhysicsWorld world;
        world.CreateCollider(Box({0, -0.5f, 0}, {10, 0.5f, 10}));
        std::vector<ColliderId> crates;
        for (int i = 0; i < 12; ++i) {
            // Crates are one unit high and 1.1 apart, shifted sideways in a repeating pattern.
            // They land on each other off centre, so the result depends on the order in which many
            // contacts are solved.
            ColliderDesc d = Box({0.3f * float(i % 3), 0.6f + 1.1f * float(i), 0.2f * float(i % 2)}, {0.5f, 0.5f, 0.5f});
            d.body = BodyType::Dynamic;
            crates.push_back(world.CreateCollider(d));
        }
        std::vector<PhysicsEvent> events;
        size_t count = 0;
        for (int i = 0; i < 150; ++i) {
            world.Step();
            world.DrainEvents(events);
            count += events.size();
        }
        std::vector<float> out;
        for (ColliderId c : crates) {
            const BodyPose p = world.GetTransform(c);
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.w});
        }
        out.push_back(float(count));
        return out;
    };
    // Compares floats exactly and on purpose. A tolerance would hide differences that grow over a
    // longer simulation.
    EXPECT_EQ(run(), run());
}

TEST(PhysicsWorldDynamics, KinematicBodyPushesADynamicOne) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    ColliderDesc pusherDesc = Box({-1.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
    pusherDesc.body = BodyType::Kinematic;
    const ColliderId pusher = world.CreateCollider(pusherDesc);
    ColliderDesc crateDesc = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    crateDesc.body = BodyType::Dynamic;
    const ColliderId crate = world.CreateCollider(crateDesc);
    for (int i = 1; i <= 50; ++i) {
        // The pusher's front face starts at -0.7, with a gap of 0.2 to the crate, and travels 2
        // units to end at 1.3. The pusher must arrive exactly at its target, because the crate's
        // resistance does not act on a kinematic body.
        world.MoveKinematic(pusher, {{-1.2f + 0.04f * i, 0, 0}, {1, 0, 0, 0}});
        world.Step();
    }
    EXPECT_GT(world.GetTransform(crate).position.x, 0.5f);
    EXPECT_NEAR(world.GetTransform(pusher).position.x, 0.8f, 1e-4f);
}

TEST(PhysicsWorldQueries, OverlapSphereFindsTouchingColliders) {
    PhysicsWorld world;
    const ColliderId a = world.CreateCollider(Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    const ColliderId b = world.CreateCollider(Sphere({2, 0, 0}, 0.5f, 4));
    world.CreateCollider(Sphere({5, 0, 0}, 0.5f));
    std::vector<ColliderId> out;
    // The probe covers x from 0 to 2. It reaches the box, whose face is at 0.5, and the sphere
    // beginning at 1.5, but not the one beginning at 4.5.
    EXPECT_EQ(world.OverlapSphere({1, 0, 0}, 1.0f, kAllLayers, out), 2u);
    EXPECT_EQ(out, (std::vector<ColliderId>{a, b}));
    EXPECT_EQ(world.OverlapSphere({1, 0, 0}, 1.0f, ~(1u << 4), out), 1u);
    EXPECT_EQ(out, (std::vector<ColliderId>{a}));
}

// --- query-only colliders ------------------------------------------------------------------------

// A query-only box answers every query like any other collider...
TEST(PhysicsWorldQueryOnly, FoundByRaysOverlapsAndSweepsAtItsLatestPlace) {
    PhysicsWorld world;
    const ColliderId wall = world.CreateCollider(Box({10, 0, 0}, {0.5f, 2, 2}, 0, 1));
    ColliderDesc d = Box({5, 0, 0}, {0.5f, 0.5f, 0.5f}, 13, 2);
    d.body = BodyType::Kinematic;
    d.queryOnly = true;
    const ColliderId part = world.CreateCollider(d);
    ASSERT_TRUE(part.IsValid());
    EXPECT_TRUE(world.IsQueryOnly(part));

    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 50, kAllLayers, hit));
    EXPECT_EQ(hit.collider, part);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.userData, 2u);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 50, ~(1u << 13), hit));
    EXPECT_EQ(hit.collider, wall) << "the layer mask applies";
    std::vector<RayHit> hits;
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 50, kAllLayers, hits), 2u);
    EXPECT_EQ(hits[0].collider, part);
    EXPECT_EQ(hits[1].collider, wall);
    std::vector<ColliderId> near;
    // The probe's lowest point is at y = 0.4, just inside the part's top at 0.5.
    EXPECT_EQ(world.OverlapSphere({5, 1, 0}, 0.6f, kAllLayers, near), 1u);

    // Moves are seen at once, kinematic or teleport.
    world.MoveKinematic(part, {{5, 0, 3}, {1, 0, 0, 0}});
    // A length of 9 stops short of the wall's face at 9.5, so a hit here could only come from the
    // part's old place.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 9, kAllLayers, hit));
    ASSERT_TRUE(world.Raycast({0, 0, 3}, {1, 0, 0}, 50, kAllLayers, hit));
    EXPECT_EQ(hit.collider, part);

    // A closer ordinary collider still wins over a farther query-only one and the other way round.
    world.SetTransform(part, {{12, 0, 0}, {1, 0, 0, 0}});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 50, kAllLayers, hit));
    EXPECT_EQ(hit.collider, wall);

    // A character walking into it is stopped, unless the pair is ignored.
    world.CreateCollider(Box({0, -0.5f, 0}, {20, 0.5f, 20}));
    world.SetTransform(part, {{3, 1, 0}, {1, 0, 0, 0}});
    ColliderDesc c = Capsule({0, 0.92f, 0}, 0.4f, 1.8f, BodyType::Kinematic);
    const ColliderId body = world.CreateCollider(c);
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored);
        world.SetTransform(body, {{0, 0.92f, 0}, {1, 0, 0, 0}});
        world.IgnoreCollision(body, part, ignored);
        CharacterMoveResult r;
        // No Step is needed between the moves, as MoveCharacter resolves each one at once.
        // Unhindered, 30 moves of 0.1 lead to x = 3. Blocked, the capsule stops with its radius of
        // 0.4 against the part's face at 2.5. The small downward share keeps it on the floor.
        for (int i = 0; i < 30; ++i) r = world.MoveCharacter(body, {0.1f, -0.05f, 0});
        if (ignored)
            EXPECT_NEAR(r.position.x, 3.0f, 0.05f);
        else
            EXPECT_NEAR(r.position.x, 2.5f - 0.4f, 0.05f);
    }
}

// ...but takes no part in the simulation, until it is made an ordinary collider again.
TEST(PhysicsWorldQueryOnly, NoContactsNoTriggersUntilSwitchedBack) {
    PhysicsWorld world;
    ColliderDesc d = Box({0, -0.5f, 0}, {10, 0.5f, 10});
    d.queryOnly = true;
    const ColliderId floor = world.CreateCollider(d);
    ColliderDesc t = Box({0, -0.5f, 0}, {1, 1, 1});
    t.isTrigger = true;
    t.body = BodyType::Kinematic;
    world.CreateCollider(t);
    ColliderDesc c = Box({0, 2, 0}, {0.5f, 0.5f, 0.5f});
    c.body = BodyType::Dynamic;
    const ColliderId crate = world.CreateCollider(c);
    std::vector<PhysicsEvent> events;
    // In 0.8 s the crate falls about 3.2 m, from y = 2 to roughly -1.2, which is well past the
    // height where an ordinary floor would have held it.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        // The crate also passes through the trigger and may raise events with it. Those are
        // legitimate, so only events that involve the floor are kept.
        for (const PhysicsEvent& e : Drain(world))
            if (e.a == floor || e.b == floor) events.push_back(e);
    }
    EXPECT_TRUE(events.empty()) << "neither the trigger nor the crate meets it";
    EXPECT_LT(world.GetTransform(crate).position.y, -0.5f) << "the crate falls through";

    // The crate is back above the floor and at rest before the floor becomes solid. Otherwise it
    // would be below it and could not land.
    world.SetTransform(crate, {{0, 2, 0}, {1, 0, 0, 0}});
    world.SetLinearVelocity(crate, {0, 0, 0});
    world.SetQueryOnly(floor, false);
    EXPECT_FALSE(world.IsQueryOnly(floor));
    for (int i = 0; i < 100; ++i) {
        world.Step();
        for (const PhysicsEvent& e : Drain(world))
            if (e.a == floor || e.b == floor) events.push_back(e);
    }
    EXPECT_NEAR(world.GetTransform(crate).position.y, 0.5f, 0.05f);
    EXPECT_FALSE(events.empty());
    RayHit hit;
    // Comes down at z = 5, clear of both the crate and the trigger, so the floor is what it meets.
    EXPECT_TRUE(world.Raycast({0, 5, 5}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_EQ(hit.collider, floor);
}

// --- character body -------------------------------------------------------------------------------

class CharacterFixture : public ::testing::Test {
protected:
    // The floor's top is at y = 0 and the wall's near face at x = 2.5. The capsule is 1.8 high, so
    // it stands with its centre at 0.9; the extra 0.02 starts it slightly above the floor and not
    // in contact with it. The two ledges lie on either side of the height the body can step up.
    void SetUp() override {
        floor = world.CreateCollider(Box({0, -0.5f, 0}, {20, 0.5f, 20}));
        wall = world.CreateCollider(Box({3, 1, 0}, {0.5f, 2, 20}));
        low = world.CreateCollider(Box({-3, 0.1f, 0}, {0.5f, 0.1f, 2}));   // 0.2 high
        high = world.CreateCollider(Box({0, 0.3f, -3}, {2, 0.3f, 0.5f}));  // 0.6 high
        ColliderDesc c = Capsule({0, 0.9f + 0.02f, 0}, 0.4f, 1.8f, BodyType::Kinematic);
        c.center = {0, 0, 0};
        body = world.CreateCollider(c);
        ASSERT_TRUE(body.IsValid());
    }

    // A kinematic body gets no gravity from the simulation, so each move carries its own 0.05
    // downwards; this is also what makes it fall when nothing is below. The result describes the
    // last move only, so flags such as hitSides tell nothing about earlier ones.
    CharacterMoveResult Walk(glm::vec3 perStep, int steps) {
        CharacterMoveResult r;
        for (int i = 0; i < steps; ++i) {
            r = world.MoveCharacter(body, perStep + glm::vec3(0, -0.05f, 0));
            world.Step();
        }
        return r;
    }

    PhysicsWorld world;
    ColliderId floor, wall, low, high, body;
};

TEST_F(CharacterFixture, StandsOnTheGroundAndFallsWithoutIt) {
    // A move of zero must still look for the ground. The body hovers 0.02 above the floor and has
    // to count as standing on it.
    CharacterMoveResult r = world.MoveCharacter(body, {0, 0, 0});
    EXPECT_TRUE(r.grounded);
    EXPECT_EQ(r.ground, floor);
    EXPECT_NEAR(r.groundNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(r.position.y, 0.9f, 0.05f);

    world.SetTransform(body, {{0, 5, 0}, {1, 0, 0, 0}});
    r = world.MoveCharacter(body, {0, -0.5f, 0});
    EXPECT_FALSE(r.grounded);
    EXPECT_NEAR(r.position.y, 4.5f, 1e-3f);
    // At 0.05 per step, 120 steps allow a fall of 6 m, more than the 3.6 m from 4.5 down to 0.9.
    r = Walk({0, 0, 0}, 120);
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(r.position.y, 0.9f, 0.05f);
}

TEST_F(CharacterFixture, SlidesAlongAWallInsteadOfStopping) {
    // Diagonally into the wall at x = 2.5: x stops at the wall, z goes on.
    const CharacterMoveResult r = Walk({0.1f, 0, 0.1f}, 40);
    EXPECT_TRUE(r.hitSides);
    EXPECT_NEAR(r.position.x, 2.5f - 0.4f, 0.05f);
    // All 40 moves of 0.1 along z must survive the collision, giving 4.0; only the part of the
    // motion that points into the wall is lost.
    EXPECT_NEAR(r.position.z, 4.0f, 0.05f);
    EXPECT_TRUE(r.grounded);
}

TEST_F(CharacterFixture, StepsUpLowLedgesButNotHighOnes) {
    // Thirty moves end at x = -3, the middle of the ledge, so the body stands on top of it and is
    // 0.2 higher than on the floor.
    CharacterMoveResult r = Walk({-0.1f, 0, 0}, 30);  // over the 0.2 step at x = -3
    EXPECT_LT(r.position.x, -2.9f);
    EXPECT_NEAR(r.position.y, 0.9f + 0.2f, 0.05f);
    EXPECT_TRUE(r.grounded);
    world.SetTransform(body, {{0, 0.92f, 0}, {1, 0, 0, 0}});
    r = Walk({0, 0, -0.1f}, 30);  // into the 0.6 block at z = -2.5
    // The block's near face is at z = -2.5, and the capsule stops one radius before it. An
    // unchanged height shows that it did not climb partly up.
    EXPECT_NEAR(r.position.z, -2.5f + 0.4f, 0.05f);
    EXPECT_NEAR(r.position.y, 0.9f, 0.05f);
    EXPECT_TRUE(r.hitSides);
}

TEST_F(CharacterFixture, IgnoredCollidersDoNotBlockTheBody) {
    world.IgnoreCollision(body, wall);
    const CharacterMoveResult r = Walk({0.1f, 0, 0}, 40);
    // The full 40 moves of 0.1 are made, straight through the wall, which ends at x = 3.5.
    EXPECT_NEAR(r.position.x, 4.0f, 0.05f);
    EXPECT_FALSE(r.hitSides);
}

}  // namespace
}  // namespace platform
