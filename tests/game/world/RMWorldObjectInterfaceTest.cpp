// Tests of the world-object interface: the kinds of each class and their names, the saved flag bits, the bounding rectangle, the culling test and the one world-object part of a brigade.
#include "game/world/RMWorldObject.h"

#include "game/RMCmdObjectTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMTestMover.h"
#include "game/world/RMWorldObjectSerializer.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
// Checks what world objects of different classes answer through the shared interface, mostly with
// tables of cases run by one test body each. The kind tests build an object through a stored maker
// function and compare its kinds, while the serializer tests turn kinds into text and back without
// any object. The rest cover flag bits, the bounding rectangle and the culling circle, base
// answers, and the single world-object part of a brigade. Tests that make objects run on the game
// fixture, which supplies the application and the id registry.
struct KindCase
{
    const char* name;
    std::function<std::unique_ptr<RMWorldObject>(RMApp*)> make;
    uint32_t kind;
    // All the numbers IsKindOf must accept, the object's own kind included; any other number tried
    // must be refused.
    std::set<uint32_t> kinds;
};

// Returns a function instead of an object because the case table is built before any fixture
// exists. The object is made inside the running test, with that test's application.
template <class T> std::function<std::unique_ptr<RMWorldObject>(RMApp*)> Maker()
{
    return [](RMApp* application) { return std::make_unique<T>(application); };
}

// A unit of a type without modes; the type outlives every unit made from it.
std::function<std::unique_ptr<RMWorldObject>(RMApp*)> UnitMaker()
{
    // Has the same signature as the functions from Maker so that it fits the table, though a unit
    // is constructed from its type and not from the application.
    return [](RMApp* application) {
        static RMEntityUnitType type(nullptr, nullptr);
        (void)application;
        return std::make_unique<RMEntityUnit>(&type);
    };
}

// Takes the parameter through WithParamInterface because the fixture is already a gtest test
// class; TestWithParam would bring in a second test base.
class RMWorldObjectKinds : public RMGameFixture, public testing::WithParamInterface<KindCase>
{
};

TEST_P(RMWorldObjectKinds, ShouldAnswerItsOwnKindAndExactlyTheKindsOfItsTable)
{
    const std::unique_ptr<RMWorldObject> object = GetParam().make(App());
    EXPECT_EQ(GetParam().kind, object->GetKind());
    // The bound makes the loop reach WorldObjectTypeCount itself, one past the last kind, which no
    // object may claim. For the unit, 0, 2 and 3 must answer true and every other number false.
    for (uint32_t kind = 0; kind < RMWorldObject::WorldObjectTypeCount + 1; ++kind)
        EXPECT_EQ(GetParam().kinds.count(kind) == 1, object->IsKindOf(kind)) << "kind " << kind;
}

// The sets follow the class hierarchy, and each holds the object's own kind and 0. The brigade has
// both 1 and 2, as it is a command object and a mobile object at once. Kind 5 has no row of its
// own and appears only in the sets of the city and the building.
INSTANTIATE_TEST_SUITE_P(Classes, RMWorldObjectKinds,
                         testing::Values(KindCase{"WorldObject", Maker<RMWorldObject>(), 0, {0}},
                                         KindCase{"CmdObject", Maker<PlainCmdObject>(), 1, {1, 0}},
                                         KindCase{"MobileObject", Maker<RMTestMover>(), 2, {2, 0}},
                                         KindCase{"Unit", UnitMaker(), 3, {3, 2, 0}},
                                         KindCase{"Brigade", Maker<RMSelfTypedBrigade>(), 4, {4, 1, 0, 2}},
                                         KindCase{"City", Maker<RMCity>(), 6, {6, 5, 1, 0}},
                                         KindCase{"Building", Maker<RMStandaloneBuilding>(), 7, {7, 5, 1, 0}},
                                         KindCase{"CargoPile", Maker<RMEntityCargoPile>(), 8, {8, 1, 0}},
                                         KindCase{"TerrainProp", Maker<RMEntityTerrainProp>(), 13, {13, 0}},
                                         KindCase{"TradeRoute", Maker<RMTradeRoute>(), 14, {14, 0}},
                                         KindCase{"RaidNode", Maker<RMRaidNode>(), 19, {19, 0}}),
                         [](const testing::TestParamInfo<KindCase>& info)
                         { return std::string(info.param.name); });

struct KindNameCase
{
    RMWorldObject::WorldObjectType kind;
    const wchar_t* name;
};

class RMWorldObjectKindNames : public testing::TestWithParam<KindNameCase>
{
};

TEST_P(RMWorldObjectKindNames, ShouldWriteAndReadTheKindByItsName)
{
    // GetParam() is const, so the kind is copied into a variable the serializer can be bound to.
    RMWorldObject::WorldObjectType kind = GetParam().kind;
    std::wstring text;
    VX5Serializer<RMWorldObject::WorldObjectType>().Bind(kind)->ToText(text);
    EXPECT_EQ(GetParam().name, text);
    // Starts from a kind that no row of the table uses, so a FromText that wrote nothing would
    // fail the comparison.
    RMWorldObject::WorldObjectType read = RMWorldObject::KindMissile;
    VX5Serializer<RMWorldObject::WorldObjectType>().Bind(read)->FromText(GetParam().name);
    EXPECT_EQ(GetParam().kind, read);
}

// No naming function is passed, so gtest numbers these cases by position.
INSTANTIATE_TEST_SUITE_P(Names, RMWorldObjectKindNames,
                         testing::Values(KindNameCase{RMWorldObject::KindWorldObject, L"worldobj"},
                                         KindNameCase{RMWorldObject::KindCmdObject, L"cmdobj"},
                                         KindNameCase{RMWorldObject::KindMobileObject, L"mobileobj"},
                                         KindNameCase{RMWorldObject::KindUnit, L"unit"},
                                         KindNameCase{RMWorldObject::KindBrigade, L"brigade"},
                                         KindNameCase{RMWorldObject::KindCity, L"city"},
                                         KindNameCase{RMWorldObject::KindBuilding, L"building"},
                                         KindNameCase{RMWorldObject::KindCargoPile, L"cargopile"},
                                         KindNameCase{RMWorldObject::KindFarm, L"farm"},
                                         KindNameCase{RMWorldObject::KindMine, L"mine"},
                                         KindNameCase{RMWorldObject::KindFort, L"fort"},
                                         KindNameCase{RMWorldObject::KindVilla, L"villa"},
                                         KindNameCase{RMWorldObject::KindTerrainProp, L"prop"},
                                         KindNameCase{RMWorldObject::KindTradeRoute, L"traderoute"},
                                         KindNameCase{RMWorldObject::KindPyre, L"pyre"},
                                         KindNameCase{RMWorldObject::KindShrine, L"shrine"},
                                         KindNameCase{RMWorldObject::KindOutpost, L"outpost"},
                                         KindNameCase{RMWorldObject::KindDepot, L"depot"},
                                         KindNameCase{RMWorldObject::KindRaidNode, L"raidnode"}));

class RMWorldObjectUnnamedKinds : public testing::TestWithParam<RMWorldObject::WorldObjectType>
{
};

// Some kinds have no text form. Writing one raises an error, so it cannot end up as text that
// could not be read back.
TEST_P(RMWorldObjectUnnamedKinds, ShouldRefuseToWriteAKindWithoutAName)
{
    RMWorldObject::WorldObjectType kind = GetParam();
    std::wstring text;
    EXPECT_THROW(VX5Serializer<RMWorldObject::WorldObjectType>().Bind(kind)->ToText(text), VX5Exception);
}

INSTANTIATE_TEST_SUITE_P(Unnamed, RMWorldObjectUnnamedKinds,
                         testing::Values(RMWorldObject::KindHabitation, RMWorldObject::KindTurret,
                                         RMWorldObject::KindMissile));

struct FlagCase
{
    const char* name;
    // Pointers to the getter and setter let one test body serve all the flags. The call needs the
    // inner parentheses, as in (object.*get)(), because .* binds more weakly than the call.
    bool (RMWorldObject::*get)() const;
    void (RMWorldObject::*set)(bool);
    uint32_t bit;
};

class RMWorldObjectFlags : public RMGameFixture, public testing::WithParamInterface<FlagCase>
{
};

TEST_P(RMWorldObjectFlags, ShouldSetAndClearOnlyItsOwnBit)
{
    RMWorldObject object(App());
    // 0x10 belongs to none of the flags in the table, so a setter that overwrote the whole word
    // would show. For "Rebelling" the word goes from 0x10 to 0x14 and back to 0x10.
    object.SetFlags(0x10);
    EXPECT_FALSE((object.*GetParam().get)());
    (object.*GetParam().set)(true);
    EXPECT_EQ(0x10u | GetParam().bit, object.GetFlags());
    EXPECT_TRUE((object.*GetParam().get)());
    (object.*GetParam().set)(false);
    EXPECT_EQ(0x10u, object.GetFlags());
}

// Each value is a single bit of the saved word, so moving one would make stored flags read
// differently.
INSTANTIATE_TEST_SUITE_P(
    SavedBits, RMWorldObjectFlags,
    testing::Values(
        FlagCase{"Rebelling", &RMWorldObject::GetRebelling, &RMWorldObject::SetRebelling, 0x4},
        FlagCase{"DontRebel", &RMWorldObject::GetDontRebel, &RMWorldObject::SetDontRebel, 0x8},
        FlagCase{"NewRecruit", &RMWorldObject::GetNewRecruit, &RMWorldObject::SetNewRecruit, 0x100},
        FlagCase{"Defeated", &RMWorldObject::GetDefeated, &RMWorldObject::SetDefeated, 0x400},
        FlagCase{"Scripted", &RMWorldObject::GetScripted, &RMWorldObject::SetScripted, 0x800},
        FlagCase{"Invulnerable", &RMWorldObject::GetInvulnerable, &RMWorldObject::SetInvulnerable, 0x8000}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

class RMWorldObjectInterfaceTest : public RMGameFixture
{
};

TEST_F(RMWorldObjectInterfaceTest, ShouldWidenThePositionByATenthForTheBoundingRectangle)
{
    RMCity city(App());
    city.SetPosition(VX5Vector(3.0f, 4.0f));
    // The position is a point, so the rectangle gets its area from the margin: 3 - 0.1 to 3 + 0.1
    // across and 4 - 0.1 to 4 + 0.1 up, a square with side 0.2.
    const VX5LooseQuadTree::Rect rect = city.GetBoundingRect();
    EXPECT_FLOAT_EQ(2.9f, rect.minX);
    EXPECT_FLOAT_EQ(3.9f, rect.minY);
    EXPECT_FLOAT_EQ(3.1f, rect.maxX);
    EXPECT_FLOAT_EQ(4.1f, rect.maxY);
}

TEST_F(RMWorldObjectInterfaceTest, ShouldAnswerTheBaseBehavioursOfTheQuietOperations)
{
    RMWorldObject object(App());
    EXPECT_FALSE(object.TestStateA());
    EXPECT_FALSE(object.TestStateB());
    EXPECT_FALSE(object.TestStateC());
    EXPECT_EQ(0.0f, object.GetSoundLayerLevel(32));
    // The base ignores the arguments in this case and answers the object itself as its target.
    EXPECT_EQ(&object, object.ResolveTarget(1, 2));
    // Starts away from zero to show that GetPosition3D writes zeros and does not merely leave the
    // vector alone.
    VX5Vector3D position(5.0f, 6.0f, 7.0f);
    object.GetPosition3D(position, 0);
    EXPECT_EQ(0.0f, position.x);
    EXPECT_EQ(0.0f, position.y);
    EXPECT_EQ(0.0f, position.z);
    // 0 is the id of an object that has not been given one.
    EXPECT_EQ(0u, object.GetID());
    // The clock has not moved since the object was made, so no time has passed for it.
    EXPECT_EQ(0.0f, object.GetDaysSinceUpdate());
}

TEST_F(RMWorldObjectInterfaceTest, ShouldLeaveTheSoundWhereItIsAndAnswerTrueForTheBaseSoundPosition)
{
    RMCity city(App());
    city.SetPosition(VX5Vector(30.0f, 40.0f));
    VX5SoundHandle3D handle;
    // A copy by value, so a move made by PositionSound could not change it along with the handle.
    const VX5Vector3D before = handle.GetPosition();
    EXPECT_TRUE(city.PositionSound(handle));
    EXPECT_EQ(before.x, handle.GetPosition().x);
    EXPECT_EQ(before.y, handle.GetPosition().y);
    EXPECT_EQ(before.z, handle.GetPosition().z);
}

TEST_F(RMWorldObjectInterfaceTest, ShouldHoldOneWorldObjectPartInABrigadeReachedThroughTwoPaths)
{
    RMSelfTypedBrigade brigade(App());
    brigade.AssignID(0xFFFF, 0x10000);
    // The casts choose the two inheritance paths explicitly. Equal addresses mean that both bases
    // share one virtual RMWorldObject; with two parts, a brigade would have two ids, positions and
    // flag words, depending on the path used.
    const RMWorldObject* throughCommand = static_cast<RMCmdObject*>(&brigade);
    const RMWorldObject* throughMobile = static_cast<RMMobileObject*>(&brigade);
    EXPECT_EQ(throughCommand, throughMobile);
    EXPECT_EQ(1u, Game().GetIDRegistry().count(brigade.GetID()));
    // The registry must hold the address of that shared part, so a lookup by id leads to the same
    // object as either path.
    EXPECT_EQ(throughCommand, Game().GetIDRegistry().at(brigade.GetID()));
}

// A plane is given as a, b and c, and its value at a point is a*x + b*y + c; negative values lie
// behind it.
struct PlaneCase
{
    const char* name;
    std::vector<RMWorldObject::Plane2D> planes;
    bool outside;
};

// The radius of the base's bounding circle: half the side 0.2, times the square root of 2, as
// the culling test computes it.
float BaseRadius()
{
    // Repeats the float steps of the rectangle at x = 3 instead of writing 0.1f, since 3.0f + 0.1f
    // is rounded. The case exactly at the radius needs the two results to agree to the last bit.
    const float half = ((3.0f + 0.1f) - (3.0f - 0.1f)) * 0.5f;
    return std::sqrt(2.0f * half * half);
}

class RMWorldObjectPlanes : public RMGameFixture, public testing::WithParamInterface<PlaneCase>
{
};

// An object is outside once its value for any one plane is below minus the radius, about -0.1414;
// a value equal to that still counts as inside. In "SecondPlaneBehind" the first plane gives 5 and
// the second -3 + 2.5 = -0.5, so the pile is outside. In "OverlappingThePlane" the value is 3 -
// 3.05 = -0.05, so the circle still reaches across.
TEST_P(RMWorldObjectPlanes, ShouldBeOutsideOnlyWhenWhollyBehindAPlane)
{
    // A cargo pile keeps the base's culling test (a city culls by its own radius).
    RMEntityCargoPile pile(App());
    pile.SetPosition(VX5Vector(3.0f, 0.0f));
    // With no planes, data() may be null; the count of 0 goes with it, and the answer must be "not
    // outside".
    EXPECT_EQ(GetParam().outside, pile.IsOutsidePlanes(GetParam().planes.data(),
                                                       static_cast<uint32_t>(GetParam().planes.size())));
}

// Plane x + c = 0 seen from the pile at x = 3: the value there is 3 + c.
INSTANTIATE_TEST_SUITE_P(
    Planes, RMWorldObjectPlanes,
    testing::Values(PlaneCase{"NoPlanes", {}, false}, PlaneCase{"InFront", {{1.0f, 0.0f, 0.0f}}, false},
                    PlaneCase{"ExactlyAtMinusRadius", {{1.0f, 0.0f, -3.0f - BaseRadius()}}, false},
                    PlaneCase{"JustBeyondTheRadius", {{1.0f, 0.0f, -3.0f - BaseRadius() - 0.001f}}, true},
                    PlaneCase{"SecondPlaneBehind", {{0.0f, 1.0f, 5.0f}, {-1.0f, 0.0f, 2.5f}}, true},
                    PlaneCase{"OverlappingThePlane", {{1.0f, 0.0f, -3.05f}}, false}),
    [](const testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });
} // namespace
