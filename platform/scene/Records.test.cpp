// Plain structs inside component fields (records): how scene data and scripts read and write them,
// and that copies of a template point their records' references into the copy.
#include "platform/scene/Describe.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A plain aggregate, so the tests can write it as {1.5f, &gate}. Its reference lets the copy test
// check remapping inside a record.
struct Waypoint {
    float wait = 0.0f;
    platform::Ref<platform::Object> at;
};
// A record holding a list of records, so reads, writes and copies have to work through more than
// one level.
struct Route {
    std::string name;
    std::vector<Waypoint> points;
};

} // namespace

// A specialization has to be declared outside the unnamed namespace and before Patrol::Describe
// makes use of it, which is why that namespace is closed and reopened around these two.
template <>
struct platform::RecordDescription<Waypoint> {
    static void Describe(platform::RecordDescriber<Waypoint>& d) {
        // The order of these calls is the field order: it decides how the record prints and which
        // value goes where when a write gives values without names, as in 2 for wait and then
        // tower for at.
        d.Field("wait", &Waypoint::wait);
        d.Field("at", &Waypoint::at);
    }
};
template <>
struct platform::RecordDescription<Route> {
    static void Describe(platform::RecordDescriber<Route>& d) {
        // With name first and points second, an unnamed write has to give the text and then the
        // list.
        d.Field("name", &Route::name);
        d.Field("points", &Route::points);
    }
};

namespace {

using namespace platform;

// Holds records in the two ways under test: by value in a list, and through a shared pointer.
class Patrol : public Component {
    BL_COMPONENT(Patrol)
public:
    std::vector<Route> routes;
    // May be null, which reads as "null", and may be shared with other holders.
    std::shared_ptr<Route> favourite;
};

} // namespace

BL_DEFINE_COMPONENT(Patrol, platform::Component)
void Patrol::Describe(Describer<Patrol>& d) {
    d.Field("routes", &Patrol::routes);
    d.Field("favourite", &Patrol::favourite);
}

namespace {

class Records : public ::testing::Test {
protected:
    // Declared first because members are initialized in order: the reset is constructed before the
    // objects below are created, and destroyed after the other members.
    platform::testing::EngineFixtureReset reset;
    Object& gate = CreateObject("Gate");
    Object& tower = CreateObject("Tower");
    Patrol& patrol = CreateObject("Guard").AddComponent<Patrol>();

    // Dereferenced unchecked, so the name must be one that Patrol describes.
    const FieldInfo& Field(const char* name) { return *Patrol::StaticType().FindField(name); }
    // Names and values are matched by position, so both lists need the same length.
    static ValueRecord Named(std::vector<std::string> names, ValueList values) {
        return ValueRecord{std::move(names), std::move(values)};
    }
};

TEST_F(Records, ReadAsNamedFieldsNestedInLists) {
    patrol.routes = {{"north", {{1.5f, &gate}, {0.0f, &tower}}}, {"empty", {}}};
    EXPECT_EQ(Field("routes").kind, FieldKind::List);
    EXPECT_EQ(Field("favourite").kind, FieldKind::Record);
    // References print as the object's name and 0.0f prints as 0. The second route shows that an
    // empty list still appears as [].
    EXPECT_EQ(Field("routes").get(patrol).ToString(),
              "[{name: north, points: [{wait: 1.5, at: Gate}, {wait: 0, at: Tower}]}, {name: empty, points: []}]");
    EXPECT_EQ(Field("favourite").get(patrol).ToString(), "null");
    patrol.favourite = std::make_shared<Route>(Route{"south", {}});
    EXPECT_EQ(Field("favourite").get(patrol).ToString(), "{name: south, points: []}");
}

TEST_F(Records, WrittenByNameOrInFieldOrderAndRefusedWhole) {
    patrol.routes = {{"north", {{1.0f, &gate}}}};
    // Each row gives a value to write, whether it is accepted, and the text the field must read as
    // afterwards. In the refused rows an acceptable name such as "west" comes before the bad part,
    // so still reading "north" proves that nothing was partly applied.
    const struct {
        const char* what;
        Value value;
        bool accepted;
        const char* after;
    } cases[] = {
        {"named fields; the others keep their value", Value(ValueList{Value(Named({"name"}, {Value("west")}))}), true,
         "[{name: west, points: [{wait: 1, at: Gate}]}]"},
        {"a longer list: new records start from their defaults",
         Value(ValueList{Value(Named({"name"}, {Value("west")})), Value(Named({"name"}, {Value("new")}))}), true,
         "[{name: west, points: [{wait: 1, at: Gate}]}, {name: new, points: []}]"},
        {"nested records in field order",
         Value(ValueList{Value(
             ValueList{Value("east"), Value(ValueList{Value(ValueList{Value(2.0f), Value(Ref<Object>(&tower))})})})}),
         true, "[{name: east, points: [{wait: 2, at: Tower}]}]"},
        {"an unknown name refuses the whole write",
         Value(ValueList{Value(Named({"name", "speed"}, {Value("west"), Value(3)}))}), false,
         "[{name: north, points: [{wait: 1, at: Gate}]}]"},
        {"a value of the wrong kind refuses the whole write",
         Value(ValueList{Value(Named({"name", "points"}, {Value("west"), Value(7)}))}), false,
         "[{name: north, points: [{wait: 1, at: Gate}]}]"},
        {"more values than fields", Value(ValueList{Value(ValueList{Value("a"), Value(ValueList{}), Value(1)})}), false,
         "[{name: north, points: [{wait: 1, at: Gate}]}]"},
        {"script text is not a record", Value("[north]"), false, "[{name: north, points: [{wait: 1, at: Gate}]}]"},
    };
    for (const auto& c : cases) {
        // Starts every row from the same single route, so rows do not depend on each other and a
        // refused write has something to leave untouched.
        patrol.routes = {{"north", {{1.0f, &gate}}}};
        EXPECT_EQ(Field("routes").set(patrol, c.value), c.accepted) << c.what;
        EXPECT_EQ(Field("routes").get(patrol).ToString(), c.after) << c.what;
    }
}

TEST_F(Records, WritingASharedRecordLeavesOtherHoldersAlone) {
    auto shared = std::make_shared<Route>(Route{"south", {}});
    // Two holders now point at the same Route, the local variable and the component.
    patrol.favourite = shared;
    // The write must give the component a Route of its own with the new name rather than change
    // the one both point at.
    ASSERT_TRUE(Field("favourite").set(patrol, Value(Named({"name"}, {Value("renamed")}))));
    EXPECT_EQ(shared->name, "south");
    EXPECT_EQ(patrol.favourite->name, "renamed");
    // An empty Value is accepted for a record held by pointer and clears it to null.
    ASSERT_TRUE(Field("favourite").set(patrol, Value()));
    EXPECT_EQ(patrol.favourite, nullptr);
}

TEST_F(Records, ACopyPointsItsRecordsIntoTheCopiedHierarchy) {
    // The template lives outside every scene, while gate belongs to the fixture's objects, so the
    // two references below fall on either side of the copied hierarchy.
    auto tmpl = Object::CreateDetached("Post");
    Object& inside = tmpl->CreateChild("Lookout");
    Patrol& p = tmpl->AddComponent<Patrol>();
    p.routes = {{"watch", {{1.0f, &inside}, {2.0f, &gate}}}};
    // A record behind a shared pointer needs its own copy. If template and copy shared it,
    // remapping the reference for the copy would change the template as well.
    p.favourite = std::make_shared<Route>(Route{"fav", {{0.5f, &inside}}});
    Object& copy = Instantiate(*tmpl);
    const Patrol& c = *copy.GetComponent<Patrol>();
    Object* copiedLookout = copy.FindChild("Lookout");
    ASSERT_NE(copiedLookout, nullptr);
    EXPECT_EQ(c.routes[0].points[0].at.get(), copiedLookout) << "a reference inside the template follows the copy";
    EXPECT_EQ(c.routes[0].points[1].at.get(), &gate) << "a reference outside the template stays";
    // The same remapping has to reach through the pointer as well as through the list of routes.
    EXPECT_EQ(c.favourite->points[0].at.get(), copiedLookout);
    EXPECT_EQ(p.favourite->points[0].at.get(), &inside) << "the template keeps its own";
}

} // namespace
