/*
 * Checks transforms through real scene objects: conversion between local and world space, Euler
 * angles, hierarchy edits, and the cached world pose with its version number. The cache tests read
 * a pose first so that the cache is filled, then change something and read again; without that
 * first read a missed invalidation could go unnoticed. Expected positions are small enough to work
 * out by hand or are recomputed from local values.
 */
#include "platform/scene/TestComponents.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace platform;

namespace {

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class Transforms : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the engine is reset before and
    // after every one. Exact root counts and lookups depend on starting empty.
    platform::testing::EngineFixtureReset reset;
};

TEST_F(Transforms, LocalAndWorldSpaceThroughParents) {
    Object& parent = CreateObject("parent");
    Object& child = CreateObject("child", &parent);
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
    // the parent's (10, 0, 0).
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0})) << "yaw 90 turns +Z toward +X";
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));
    child.transform().SetPosition({10, 0, 4});
    // The way back: the offset from the parent is (0, 0, 4), undoing the yaw gives (-4, 0, 0), and
    // halving for the scale gives (-2, 0, 0).
    EXPECT_TRUE(Near(child.transform().localPosition(), {-2, 0, 0}));
    EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    child.SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4}));
    // Keeping the world pose while detaching moves the parent's factor of two into the child's own
    // scale.
    EXPECT_TRUE(Near(child.transform().localScale(), {2, 2, 2}));
    EXPECT_EQ(Engine::Get().activeScene().rootCount(), 2);
}

TEST_F(Transforms, EulerRoundTripsAndLookAt) {
    Object& o = CreateObject("o");
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 270, 5}, {0, 180, 0}};
    for (glm::vec3 e : cases) {
        o.transform().SetEulerAngles(e);
        // Different Euler triples can describe one rotation, so the angles read back are not
        // compared with the input. They must instead survive a second round trip, and the forward
        // vector must match the input's.
        const glm::vec3 back = o.transform().eulerAngles();
        o.transform().SetEulerAngles(back);
        EXPECT_TRUE(Near(o.transform().eulerAngles(), back, 1e-2f));
        EXPECT_LT(glm::length(Transform::EulerToQuat(e) * glm::vec3(0, 0, 1) - o.transform().forward()), 1e-3f);
    }
    o.transform().SetEulerAngles({30, 0, 0});
    EXPECT_LT(o.transform().forward().y, 0.0f) << "positive pitch looks down";

    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({5, 0, 5});
    EXPECT_TRUE(Near(o.transform().forward(), glm::normalize(glm::vec3(1, 0, 1))));
    // Equal X and Z offsets put the yaw at 45 degrees. The next turn adds 45 about the object's
    // own Y, which brings forward to +X, and the move of 2 along its own Z then ends at (2, 0, 0).
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
    o.transform().Rotate({0, 45, 0});
    EXPECT_TRUE(Near(o.transform().forward(), {1, 0, 0}));
    o.transform().Translate({0, 0, 2});
    EXPECT_TRUE(Near(o.transform().position(), {2, 0, 0}));
}

TEST_F(Transforms, ChildrenKeepTheirOrderAndCycleIsRefused) {
    Object& root = CreateObject("root");
    Object& a = CreateObject("a", &root);
    Object& b = CreateObject("b", &root);
    Object& c = CreateObject("c", &root);
    EXPECT_EQ(root.GetChild(0), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &c);
    // Moving c to the front shifts the others back, giving c, a, b.
    EXPECT_EQ(root.GetChild(2), &b);
    // Putting root under its own child would close a loop; the call must leave root without a
    // parent.
    root.SetParent(&a);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(root.transform().Find("a")->object().name, "a");
    EXPECT_EQ(a.path(), "root/a");
}

// World values are cached per transform; every way a world pose can change must reach the cache
// of the transform and of everything below it.
TEST_F(Transforms, CachedWorldPoseFollowsEveryKindOfChange) {
    Object& root = CreateObject("root");
    Object& mid = CreateObject("mid", &root);
    Object& leaf = CreateObject("leaf", &mid);
    Object& other = CreateObject("other");
    mid.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalPosition({0, 0, 1});
    other.transform().SetPosition({100, 0, 0});

    // The world position computed the slow way, level by level.
    auto expected = [&] {
        // Uses only local values, so a stale world cache cannot hide in the expected result. Each
        // level scales, then rotates, then translates, walking up from the leaf.
        glm::vec3 p = leaf.transform().localPosition();
        for (const Transform* t = leaf.transform().parent(); t; t = t->parent())
            p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        return p;
    };
    // The cases run in order on the same objects, each starting from the state the previous one
    // left. Reordering them changes what is tested: "root moves after mid left", for one, needs
    // mid to hang under other by then.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"root moves", [&] { root.transform().SetPosition({5, 0, 0}); }},
        {"root turns", [&] { root.transform().SetEulerAngles({0, 90, 0}); }},
        {"mid scales", [&] { mid.transform().SetLocalScale({2, 2, 2}); }},
        {"leaf moves", [&] { leaf.transform().SetLocalPosition({1, 0, 0}); }},
        {"mid moves to another parent keeping its local pose",
         [&] { mid.SetParent(&other, false); }},
        {"root moves after mid left", [&] { root.transform().SetPosition({-7, 0, 0}); }},
        {"the new parent moves", [&] { other.transform().SetPosition({50, 2, 0}); }},
        {"mid back under root keeping its world pose", [&] { mid.SetParent(&root, true); }},
        {"leaf becomes a root", [&] { leaf.SetParent(nullptr, true); }},
    };
    for (const auto& c : cases) {
        // Read first so that the cache is warm when the change arrives.
        (void)leaf.transform().position();
        const std::uint64_t before = leaf.transform().worldVersion();
        const glm::vec3 was = leaf.transform().position();
        c.apply();
        EXPECT_TRUE(Near(leaf.transform().position(), expected())) << c.change;
        // A version may change although the position does not, as when a parent is swapped with
        // the world pose kept. Only a real move demands a new version.
        if (!Near(was, leaf.transform().position())) {
            EXPECT_NE(leaf.transform().worldVersion(), before) << c.change;
        }
    }
    // Nothing changed: the version holds, and a later change moves it on.
    const std::uint64_t settled = leaf.transform().worldVersion();
    EXPECT_EQ(leaf.transform().worldVersion(), settled);
    // By now the leaf is a root, so this turn leaves its position alone. The version must still
    // change, because rotation is part of the world pose.
    leaf.transform().SetLocalEulerAngles({0, 10, 0});
    EXPECT_NE(leaf.transform().worldVersion(), settled);
}

// Systems write some poses every frame whether or not they moved (navigation agents standing
// still); writing the value a transform already has must leave it and its children untouched.
TEST_F(Transforms, WritingTheSameValueIsNoChange) {
    Object& root = CreateObject("root");
    Object& leaf = CreateObject("leaf", &root);
    root.transform().SetPosition({1, 2, 3});
    root.transform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    root.transform().SetLocalScale({2, 2, 2});
    // Reading the versions also refreshes both caches. A needless invalidation by the writes below
    // would then show up as a new number.
    const std::uint64_t rootVersion = root.transform().worldVersion();
    const std::uint64_t leafVersion = leaf.transform().worldVersion();
    root.transform().SetPosition({1, 2, 3});
    // Root has no parent, so the rotation read back is exactly the stored one and the setter's
    // first comparison stops it.
    root.transform().SetRotation(root.transform().rotation());
    root.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(root.transform().worldVersion(), rootVersion);
    EXPECT_EQ(leaf.transform().worldVersion(), leafVersion);
    root.transform().SetPosition({1, 2, 3.5f});
    EXPECT_NE(leaf.transform().worldVersion(), leafVersion);
    // The leaf sits at its parent's origin, so root's scale of 2 does not shift it.
    EXPECT_TRUE(Near(leaf.transform().position(), {1, 2, 3.5f}));
}

TEST_F(Transforms, CopiesOfAHierarchyStartFromTheirOwnPlace) {
    Object& root = CreateObject("root");
    Object& child = CreateObject("child", &root);
    child.transform().SetLocalPosition({0, 0, 2});
    (void)child.transform().position();  // warm the template's cache
    Object& copy = Instantiate(root, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    // A copy that kept the template's filled cache as current would report (0, 0, 2) here instead
    // of (10, 0, 2).
    EXPECT_TRUE(Near(copy.GetChild(0)->transform().position(), {10, 0, 2}));
    EXPECT_TRUE(Near(child.transform().position(), {0, 0, 2}));
}

} // namespace
