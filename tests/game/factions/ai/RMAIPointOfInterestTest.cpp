// Tests of RMAIPointOfInterest and the goal's points: user data, object and position points, the index, seeding and the saved form.
#include "support/AIWorldModelSupport.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

namespace
{
// A user data item whose kind is chosen at run time. The int payload lets a test tell two items of
// the same kind apart.
class TestData : public RMAIPointOfInterest::UserDataBase
{
public:
    TestData(RMAIPointOfInterest* owner, uint32_t type, int value) : UserDataBase(owner), type(type), value(value) {}
    uint32_t GetDataType() const override { return type; }
    uint32_t type;
    int value;
};

class RMAIPointOfInterestTest : public AIWorldModelWorld
{
protected:
    // The goal is bound before the grid is made. It is held by reference because
    // Wardens().ThinkGoals() ends it once it is finished, so a test must not touch goal after that
    // call.
    RMAIPointOfInterestTest() : goal(MakeGoal()) { MakeGrid(3, 3); }

    // Static, so it can be passed as a plain callback with its state in the argument. That
    // argument must point to a std::vector<uint32_t>, because the cast is unchecked.
    static void Count(void* argument, const RMAIGoal::POILink& poi)
    {
        auto* calls = static_cast<std::vector<uint32_t>*>(argument);
        calls->push_back(poi->GetId());
    }

    RMTestGoal& goal;
    std::vector<uint32_t> calls;
};

TEST_F(RMAIPointOfInterestTest, ShouldCodeDataTypesWithTheFirstCharacterInTheTopByte)
{
    // Four characters make one 32-bit code. 0x54 is ASCII T, so 0x54524754 reads T, R, G, T from
    // the top byte down.
    EXPECT_EQ(0x54524754u, RMAIPointOfInterest::DataTypeTarget);
    EXPECT_EQ(0x4D54524Bu, RMAIPointOfInterest::DataTypeMoveTracking);
}

TEST_F(RMAIPointOfInterestTest, ShouldKeepOneUserDataItemPerKind)
{
    const auto poi = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeTarget, 1));
    poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeMoveTracking, 2));
    EXPECT_EQ(L"Can't set POI user data. Data of same type already exists.",
              ThrownMessage([&] { poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeTarget, 3)); }));
    // The refused third item must not have replaced the first one, so the value is still 1 and not
    // 3.
    auto* kept = dynamic_cast<TestData*>(poi->FindUserData(RMAIPointOfInterest::DataTypeTarget));
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(1, kept->value);
    EXPECT_EQ(*poi, kept->GetOwner());
    // A kind that was never set gives null rather than an exception, whereas storing a null item
    // throws.
    EXPECT_EQ(nullptr, poi->FindUserData(RMAIDataType("RAID")));
    EXPECT_ANY_THROW(poi->SetUserData(nullptr));
}

TEST_F(RMAIPointOfInterestTest, ShouldMakeAnObjectPointOnceWithTheFactionsNextId)
{
    RMBrigade& brigade = PlaceBrigade(30, Region(1, 1));
    brigade.SetPosition(VX5Vector(12, 13));
    // Read before the point is made, because making it takes this id and raises the faction's
    // maximum.
    const uint32_t nextId = Wardens().GetMaxFactionId() + 1;
    const auto poi = goal.AddObjectPOI(Link(brigade), true, &Count, &calls);
    ASSERT_TRUE(poi.IsValid());
    EXPECT_EQ(nextId, poi->GetId());
    EXPECT_EQ(VX5Vector(12, 13), poi->GetPos());
    EXPECT_EQ(&Region(1, 1), poi->GetRegion());
    EXPECT_TRUE(poi->IsVolatile());
    EXPECT_TRUE(poi->HasLiveBrigade());
    // The callback ran once and already saw the final id, so the id is assigned before the
    // callback is called.
    EXPECT_EQ(std::vector<uint32_t>{nextId}, calls);

    const auto again = goal.AddObjectPOI(Link(brigade), false, &Count, &calls);
    // Dereferencing the link once gives the raw point pointer, so this compares identity and not
    // contents.
    EXPECT_EQ(*poi, *again);
    // The second call passed false, yet the object point keeps its volatile flag. Position points
    // differ: there a second call with false makes the point lasting.
    EXPECT_TRUE(again->IsVolatile());
    EXPECT_EQ(1u, calls.size());
    EXPECT_EQ(*poi, *goal.FindObjectPOI(30));
    EXPECT_FALSE(goal.FindObjectPOI(31).IsValid());
}

TEST_F(RMAIPointOfInterestTest, ShouldRefuseADeadObjectAndAnObjectWithoutRegion)
{
    EXPECT_EQ(L"Object is invalid when creating object POI.",
              ThrownMessage([&] { goal.AddObjectPOI({}, false, nullptr, nullptr); }));
    // AddBrigade alone leaves the brigade without a region, unlike PlaceBrigade. The message
    // carries the object id and the position with two decimals, so 1.5 appears as 1.50.
    RMBrigade& brigade = AddBrigade(32);
    brigade.SetPosition(VX5Vector(1.5f, 2.25f));
    EXPECT_EQ(L"Error adding object POI, region cannot be NULL. (32, 1.50, 2.25)",
              ThrownMessage([&] { goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr); }));
    // Both refusals must come before the goal's list is touched, or a half-made point would stay
    // in it.
    EXPECT_EQ(0u, goal.GetPOIs().size());
}

TEST_F(RMAIPointOfInterestTest, ShouldTakeOverAnIndexEntryWhosePointIsGone)
{
    RMBrigade& brigade = PlaceBrigade(33, Region(0, 0));
    const auto first = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    // Deleted without taking its entry out of the index.
    const_cast<RMAIGoal::POIList&>(goal.GetPOIs()).erase(first);
    // The index still has an entry for id 33, but its point is gone. The entry must be replaced,
    // not treated as a duplicate or returned as the existing point.
    const auto second = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(1u, goal.GetPOIs().size());
    EXPECT_EQ(*second, *goal.FindObjectPOI(33));
}

TEST_F(RMAIPointOfInterestTest, ShouldRefuseASecondLivePointOfAnObjectBeforeListingIt)
{
    RMBrigade& brigade = PlaceBrigade(34, Region(0, 0));
    goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    // Taken after the first point got its id, so any id used up by the refused point would show as
    // a difference at the end.
    const uint32_t maxId = Wardens().GetMaxFactionId();
    EXPECT_EQ(L"Error inserting object POI index. Object ID is already indexed.", ThrownMessage([&] {
                  // IndexObjectPOI is called directly because AddObjectPOI would hand back the
                  // existing point and never reach this refusal.
                  goal.IndexObjectPOI(new RMAIPointOfInterest(&goal, Link(brigade), VX5Vector(), &Region(0, 0), false),
                                      true);
              }));
    EXPECT_EQ(1u, goal.GetPOIs().size());
    EXPECT_EQ(maxId, Wardens().GetMaxFactionId());
}

// One pair of AddPOI calls. The first point is at (5, 5) in Region(0, 0); the fields describe the
// second call and the expected outcome.
struct ReuseCase
{
    const char* name;
    VX5Vector second;
    // True sends the second call to Region(1, 0) while the position may stay the same.
    bool otherRegion;
    bool firstVolatile;
    bool secondVolatile;
    bool reused;
    // Expected flag of the first point after both calls, checked even when the second call made a
    // point of its own.
    bool volatileAfter;
};

class RMAIPointOfInterestReuseTest : public RMAIPointOfInterestTest, public testing::WithParamInterface<ReuseCase>
{
};

TEST_P(RMAIPointOfInterestReuseTest, ShouldReuseAPositionPointCloserThanHalfAUnitInTheSameRegion)
{
    const ReuseCase& c = GetParam();
    // Both calls share the callback and the vector, so calls.size() counts points really made: a
    // reused point adds no entry.
    const auto first = goal.AddPOI(VX5Vector(5, 5), &Region(0, 0), c.firstVolatile, &Count, &calls);
    const auto second =
        goal.AddPOI(c.second, c.otherRegion ? &Region(1, 0) : &Region(0, 0), c.secondVolatile, &Count, &calls);
    EXPECT_EQ(c.reused, *first == *second);
    EXPECT_EQ(c.reused ? 1u : 2u, goal.GetPOIs().size());
    EXPECT_EQ(c.reused ? 1u : 2u, calls.size());
    // On reuse the point stays volatile only if both calls asked for it: true then false gives
    // false, and false then true also stays false.
    EXPECT_EQ(c.volatileAfter, first->IsVolatile());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RMAIPointOfInterestReuseTest,
    testing::Values(ReuseCase{"same", {5, 5}, false, false, false, true, false},
                    ReuseCase{"closeBy", {5.49f, 5}, false, false, false, true, false},
                    ReuseCase{"halfAway", {5.5f, 5}, false, false, false, false, false},
                    ReuseCase{"otherRegion", {5, 5}, true, false, false, false, false},
                    ReuseCase{"madeLasting", {5, 5}, false, true, false, true, false},
                    ReuseCase{"staysVolatile", {5, 5}, false, true, true, true, true},
                    ReuseCase{"neverMadeVolatile", {5, 5}, false, false, true, true, false}),
    [](const testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIPointOfInterestTest, ShouldNotReuseAnObjectPointForAPosition)
{
    RMBrigade& brigade = PlaceBrigade(35, Region(0, 0));
    const auto object = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    // Same region and distance zero, so only the object held by the first point can keep it from
    // being reused.
    const auto place = goal.AddPOI(object->GetPos(), &Region(0, 0), false, nullptr, nullptr);
    EXPECT_NE(*object, *place);
}

TEST_F(RMAIPointOfInterestTest, ShouldRefuseAPositionPointWithoutRegion)
{
    EXPECT_EQ(L"Error adding POI, region cannot be NULL. (1.25, -2.00)",
              ThrownMessage([&] { goal.AddPOI(VX5Vector(1.25f, -2.0f), nullptr, false, nullptr, nullptr); }));
}

TEST_F(RMAIPointOfInterestTest, ShouldAddAPointForAWantedBrigadeThatAWatchedRegionReports)
{
    goal.wantsObjects = true;
    goal.AddRegion(&Region(1, 1));
    // Searching the region is what registers the goal's brigade callback there, and the reports
    // below depend on it.
    goal.SearchRegions(0.0f, nullptr, nullptr);
    ASSERT_EQ(1u, Region(1, 1).GetBrigadeCallbacks().size());
    RMBrigade& brigade = AddBrigade(36);
    // Set before the brigade is reported, because an object point cannot be made without a region.
    brigade.region = &Region(1, 1);
    Region(1, 1).AddBrigade(BrigadeLink(brigade));
    const auto poi = goal.FindObjectPOI(36);
    ASSERT_TRUE(poi.IsValid());
    EXPECT_FALSE(poi->IsVolatile());
    // A repeated report of the same brigade finds the existing point and adds nothing.
    Region(1, 1).AddBrigade(BrigadeLink(brigade));
    EXPECT_EQ(1u, goal.GetPOIs().size());

    // The goal's wish is asked at each report, not fixed at registration: the callback is still in
    // place, but brigade 37 gets no point.
    goal.wantsObjects = false;
    RMBrigade& unwanted = AddBrigade(37);
    unwanted.region = &Region(1, 1);
    Region(1, 1).AddBrigade(BrigadeLink(unwanted));
    EXPECT_FALSE(goal.FindObjectPOI(37).IsValid());
}

TEST_F(RMAIPointOfInterestTest, ShouldGiveUpTheRegionCallbacksWhenTheGoalGoes)
{
    goal.AddRegion(&Region(1, 1));
    goal.SearchRegions(0.0f, nullptr, nullptr);
    EXPECT_EQ(1u, Region(1, 1).GetBrigadeCallbacks().size());
    goal.SetFinished(true);
    Wardens().ThinkGoals();
    // Only the region is examined here, since the goal no longer exists. A callback left behind
    // would still refer to it.
    EXPECT_EQ(0u, Region(1, 1).GetBrigadeCallbacks().size());
}

// The ids of the objects whose movement the watch was told of.
int32_t Moved(void* argument, void* data, RMCmdObject& object)
{
    static_cast<std::vector<uint32_t>*>(argument)->push_back(object.GetID());
    // The return value is read through data at each call, so a test can change the answer after
    // registering.
    return *static_cast<int32_t*>(data);
}

TEST_F(RMAIPointOfInterestTest, ShouldWatchEachLiveEnemyBrigadeOfItsPointsOnce)
{
    const auto own = static_cast<int32_t>(Wardens().GetIndex());
    RMBrigade& enemy = PlaceBrigade(30, Region(0, 0));
    // Any faction index other than the goal's own serves as the enemy here.
    enemy.faction = own + 1;
    RMBrigade& friendly = PlaceBrigade(31, Region(1, 0));
    friendly.faction = own;
    RMBrigade& captured = PlaceBrigade(32, Region(2, 0));
    captured.faction = own;
    // The brigade still belongs to the goal's own faction, but its captor is another one, and that
    // makes it count as an enemy.
    captured.captorFaction = own + 1;
    // An enemy object that is not a brigade, so the watch must pass over it.
    RMCity& city = AddCity(33);
    city.region = &Region(1, 1);
    city.faction = own + 1;
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (const RMCmdObject* object : {static_cast<const RMCmdObject*>(&enemy), static_cast<const RMCmdObject*>(&friendly),
                                      static_cast<const RMCmdObject*>(&captured), static_cast<const RMCmdObject*>(&city)})
        goal.AddObjectPOI(Link(*object), false, nullptr, nullptr);
    // A point without any object, which the watch must skip without failing.
    goal.AddPOI(VX5Vector(5, 25), &Region(0, 2), false, nullptr, nullptr);

    std::vector<uint32_t> moved;
    int32_t answer = 0;
    goal.WatchEnemyBrigades(&Moved, &moved, &answer);
    // The second call must find the registrations already held by the points. Otherwise each move
    // would be reported twice.
    goal.WatchEnemyBrigades(&Moved, &moved, &answer);
    const auto watchers = [](const RMCmdObject& object)
    { return object.GetCallbacks(RMCmdObject::CallbackMoved).size(); };
    EXPECT_EQ(1u, watchers(enemy));
    EXPECT_EQ(1u, watchers(captured));
    EXPECT_EQ(0u, watchers(friendly));
    EXPECT_EQ(0u, watchers(city));
    EXPECT_TRUE(goal.FindObjectPOI(30)->GetObjectCallback().IsValid());
    EXPECT_FALSE(goal.FindObjectPOI(31)->GetObjectCallback().IsValid());

    enemy.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(std::vector<uint32_t>{30}, moved);
    // A callback that answers 1 is taken off, and the point may be watched again.
    answer = 1;
    enemy.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(0u, watchers(enemy));
    EXPECT_FALSE(goal.FindObjectPOI(30)->GetObjectCallback().IsValid());
    answer = 0;
    // The point dropped its registration when the callback answered 1, so this call registers
    // again instead of taking the point as already watched.
    goal.WatchEnemyBrigades(&Moved, &moved, &answer);
    EXPECT_EQ(1u, watchers(enemy));

    // A point that goes gives its registration up; so do the points of a goal that goes.
    goal.DeletePOI(goal.FindObjectPOI(30));
    EXPECT_EQ(0u, watchers(enemy));
    goal.SetFinished(true);
    Wardens().ThinkGoals();
    EXPECT_EQ(0u, watchers(captured));
}

TEST_F(RMAIPointOfInterestTest, ShouldDeleteAPointWhoseWatchedBrigadeHasGone)
{
    // Held by the test itself, so the brigade can be destroyed while its point still exists. Id,
    // position, faction and region are therefore set by hand.
    auto doomed = std::make_unique<RMSelfTypedBrigade>(App());
    doomed->CheckIDConflict(30);
    doomed->SetPosition(Region(0, 0).GetCenter());
    doomed->faction = static_cast<int32_t>(Wardens().GetIndex()) + 1;
    doomed->region = &Region(0, 0);
    const auto poi = goal.AddObjectPOI(Link(*doomed), false, nullptr, nullptr);
    std::vector<uint32_t> moved;
    int32_t answer = 0;
    goal.WatchEnemyBrigades(&Moved, &moved, &answer);
    ASSERT_TRUE(poi->GetObjectCallback().IsValid());
    // Destroying the brigade ends the registration and the object link, but the point stays in the
    // goal until it is deleted.
    doomed.reset();
    EXPECT_FALSE(poi->GetObjectCallback().IsValid());
    EXPECT_FALSE(poi->HasLiveBrigade());
    // Deleting must cope with a registration whose brigade is already gone.
    goal.DeletePOI(poi);
    EXPECT_TRUE(goal.GetPOIs().empty());
}

TEST_F(RMAIPointOfInterestTest, ShouldGiveANewBrigadeThatTakesAGoneBrigadesIdAPointOfItsOwn)
{
    auto gone = std::make_unique<RMSelfTypedBrigade>(App());
    gone->CheckIDConflict(30);
    gone->SetPosition(Region(0, 0).GetCenter());
    gone->region = &Region(0, 0);
    const auto old = goal.AddObjectPOI(Link(*gone), false, nullptr, nullptr);
    // The old point remains in the goal's list, but a lookup by id must no longer return it.
    gone.reset();
    EXPECT_FALSE(goal.FindObjectPOI(30).IsValid()) << "the gone brigade's point answers for its id no longer";

    // The new brigade reuses id 30, so a match by id alone would return the old point with its old
    // region.
    RMBrigade& fresh = PlaceBrigade(30, Region(1, 1));
    const auto made = goal.AddObjectPOI(Link(fresh), false, nullptr, nullptr);
    ASSERT_TRUE(made.IsValid());
    EXPECT_NE(old.Get(), made.Get());
    EXPECT_EQ(&fresh, made->GetObject().Get());
    EXPECT_EQ(&Region(1, 1), made->GetRegion());
    EXPECT_EQ(made.Get(), goal.FindObjectPOI(30).Get());

    // The old point goes as a lost one and takes nothing of the new brigade's with it.
    goal.DeleteLostObjectPOIs();
    EXPECT_EQ(1u, goal.GetPOIs().size());
    EXPECT_EQ(made.Get(), goal.FindObjectPOI(30).Get());
}

TEST_F(RMAIPointOfInterestTest, ShouldRemoveOneKindOfUserData)
{
    const auto poi = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeTarget, 1));
    poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeMoveTracking, 2));
    poi->RemoveUserData(RMAIPointOfInterest::DataTypeTarget);
    // Removing a kind that is not there does nothing.
    poi->RemoveUserData(RMAIDataType("RAID"));
    EXPECT_EQ(nullptr, poi->FindUserData(RMAIPointOfInterest::DataTypeTarget));
    EXPECT_NE(nullptr, poi->FindUserData(RMAIPointOfInterest::DataTypeMoveTracking));
    // The kind may be set again.
    poi->SetUserData(new TestData(*poi, RMAIPointOfInterest::DataTypeTarget, 3));
    // Move tracking was kept and the target was added again, which makes two items.
    EXPECT_EQ(2u, poi->GetUserData().size());
}

TEST_F(RMAIPointOfInterestTest, ShouldSeedACityPointsNeighboursAndAnyOtherPointsOwnRegion)
{
    RMCity& city = AddCity(40);
    city.region = &Region(1, 1);
    const auto cityPoint = goal.AddObjectPOI(Link(city), false, nullptr, nullptr);
    cityPoint->SeedRegion(goal);
    std::vector<uint32_t> seeded;
    for (const auto& region : goal.GetOpenRegions())
        seeded.push_back(region->GetRegion()->GetID());
    // Region ids run row by row from 1, three to a row. The city is in region 5, so its neighbours
    // are 2, 6, 8 and 4; neither region 5 nor the diagonals are seeded. The order is checked too.
    EXPECT_EQ((std::vector<uint32_t>{2, 6, 8, 4}), seeded);

    const auto place = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    place->SeedRegion(goal);
    // A newly seeded region goes to the end of the open list, here region 1 for Region(0, 0).
    EXPECT_EQ(1u, goal.GetOpenRegions().back()->GetRegion()->GetID());

    // A point made from the goal alone has no region until it is loaded or placed.
    RMAIPointOfInterest nowhere(&goal);
    EXPECT_EQ(L"Error seeding region, region is invalid.", ThrownMessage([&] { nowhere.SeedRegion(goal); }));
}

TEST_F(RMAIPointOfInterestTest, ShouldSaveAndLoadAPoint)
{
    RMBrigade& brigade = PlaceBrigade(41, Region(2, 1));
    brigade.SetPosition(VX5Vector(25, 15));
    const auto poi = goal.AddObjectPOI(Link(brigade), true, nullptr, nullptr);
    VX5XMLTree element(L"poi");
    poi->Save(element);

    RMAIPointOfInterest loaded(&goal);
    // The saved form holds ids, so loading looks the region and the object up in the game and must
    // arrive at the very same instances.
    loaded.Load(element, Game());
    EXPECT_EQ(poi->GetId(), loaded.GetId());
    EXPECT_EQ(VX5Vector(25, 15), loaded.GetPos());
    EXPECT_EQ(&Region(2, 1), loaded.GetRegion());
    EXPECT_EQ(&brigade, dynamic_cast<RMBrigade*>(loaded.GetObject().Get()));
    EXPECT_TRUE(loaded.IsVolatile());
}

TEST_F(RMAIPointOfInterestTest, ShouldSaveAPointWhoseObjectIsGoneAsAPositionPoint)
{
    // A point made by AddPOI has no object. Loading its saved form must leave the object link
    // empty instead of refusing the element.
    const auto place = goal.AddPOI(VX5Vector(3, 4), &Region(0, 0), false, nullptr, nullptr);
    VX5XMLTree element(L"poi");
    place->Save(element);
    RMAIPointOfInterest loaded(&goal);
    loaded.Load(element, Game());
    EXPECT_FALSE(loaded.GetObject().IsValid());
    EXPECT_FALSE(loaded.IsVolatile());
}

// A saved point that cannot be loaded, with the exact message expected from Load.
struct BadPointCase
{
    const char* name;
    const char* xml;
    const wchar_t* message;
};

class RMAIPointOfInterestLoadTest : public RMAIPointOfInterestTest, public testing::WithParamInterface<BadPointCase>
{
};

TEST_P(RMAIPointOfInterestLoadTest, ShouldRefuseAPointWhoseRegionOrObjectIsUnknown)
{
    const VX5XMLTree element(GetParam().xml, false);
    RMAIPointOfInterest loaded(&goal);
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { loaded.Load(element, Game()); }));
}

// The grid's ids end at 9, so region 99 is unknown. The second case names the existing region 1,
// so loading gets past the region check and fails on object 777.
INSTANTIATE_TEST_SUITE_P(
    Points, RMAIPointOfInterestLoadTest,
    testing::Values(BadPointCase{"unknownRegion", "<poi id=\"3\"><region>99</region></poi>",
                                 L"Error loading ai POI. Region not found. (99)"},
                    BadPointCase{"unknownObject", "<poi id=\"3\"><region>1</region><objid>777</objid></poi>",
                                 L"Error loading ai POI. Object not found. (777)"}),
    [](const testing::TestParamInfo<BadPointCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIPointOfInterestTest, ShouldLoadAPointThatHadLeftEveryRegionWithoutRegion)
{
    RMBrigade& brigade = PlaceBrigade(36, Region(0, 0));
    const auto point = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    // A point may lose its region by moving, although AddObjectPOI refuses to make one without it.
    // Load must accept that state and still restore the object.
    point->MoveTo(VX5Vector(1.0f, 1.0f), nullptr, 0.0f);
    VX5XMLTree element(L"poi");
    point->Save(element);
    RMAIPointOfInterest loaded(&goal);
    loaded.Load(element, Game());
    EXPECT_EQ(nullptr, loaded.GetRegion());
    EXPECT_EQ(&brigade, dynamic_cast<RMBrigade*>(loaded.GetObject().Get()));
}

TEST_F(RMAIPointOfInterestTest, ShouldLogAndSkipUserDataOfAnUnknownType)
{
    TempFolder folder;
    // Declared after folder and so destroyed first, which ends the use of the folder as current
    // folder before the folder itself goes.
    ScopedCurrentFolder inFolder(folder.Path());
    // The volatile element follows the unknown user data, so reading it as true shows that loading
    // carried on after the skipped item.
    const VX5XMLTree element("<poi id=\"8\"><region>2</region><userdata datatype=\"mystery\"><a>1</a></userdata>"
                             "<volatile>true</volatile></poi>",
                             false);
    RMAIPointOfInterest loaded(&goal);
    loaded.Load(element, Game());
    EXPECT_TRUE(loaded.GetUserData().empty());
    EXPECT_TRUE(loaded.IsVolatile());
    EXPECT_EQ(&Region(1, 0), loaded.GetRegion());
    EXPECT_NE(std::string::npos, DebugOutput().Text().find("Unable to load POI user data. Data type not found: mystery"));
}

TEST_F(RMAIPointOfInterestTest, ShouldSaveTheBaseKeysOfAGoalAndLoadItsPoints)
{
    goal.SetScriptTag(L"north watch");
    RMBrigade& brigade = PlaceBrigade(42, Region(0, 0));
    goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    goal.AddPOI(VX5Vector(15, 15), &Region(1, 1), true, nullptr, nullptr);
    goal.AddRegion(&Region(2, 2));
    // Searching moves the region out of the open state, which is why its saved element has no open
    // attribute below.
    goal.SearchRegions(0.0f, nullptr, nullptr);
    VX5XMLTree element(L"aigoal");
    goal.Save(element);
    const auto& children = element.GetChildren();
    std::vector<std::wstring> names;
    // Children that are not elements give null from AsTree and are left out of the names.
    for (auto* child : children)
        if (const VX5XMLTree* tree = child->AsTree())
            names.push_back(tree->GetName());
    // The order is part of the check: the goal's own keys come first, then its points, then its
    // regions.
    EXPECT_EQ((std::vector<std::wstring>{L"goaltype", L"faction", L"scripttag", L"poi", L"poi", L"region"}), names);
    const VX5XMLTree* region = element.FindChild(L"region", false);
    ASSERT_NE(nullptr, region);
    EXPECT_EQ(nullptr, region->GetAttribute(L"open"));
    EXPECT_EQ(&Region(2, 2), RMAIRegion::LoadRegion(*region, Game()));

    RMEntityFaction& raiders = AddFaction("Raiders");
    // The goal is loaded for another faction, so ids and the index must come from the saved form
    // and not from state shared with the first goal.
    RMTestGoal& loaded = *new RMTestGoal(&raiders);
    loaded.Load(element);
    EXPECT_EQ(L"north watch", loaded.GetScriptTag());
    ASSERT_EQ(2u, loaded.GetPOIs().size());
    // The point keeps its saved id instead of drawing a new one.
    EXPECT_EQ(goal.GetPOIs().front()->GetId(), loaded.GetPOIs().front()->GetId());
    EXPECT_TRUE(loaded.FindObjectPOI(42).IsValid());
    // The base Load restores the points but not the regions, even though the element contains one.
    EXPECT_TRUE(loaded.GetVisitedRegions().empty());
    EXPECT_TRUE(loaded.GetOpenRegions().empty());
    // Saved ids are entered as used in the loading goal's faction, here Raiders, which did not
    // hand them out itself.
    EXPECT_TRUE(raiders.GetUsedIds().contains(goal.GetPOIs().back()->GetId()));
}

TEST_F(RMAIPointOfInterestTest, ShouldRefuseARegionElementOfAnUnknownRegion)
{
    // Id 55 lies outside the nine regions of the grid, and LoadRegion throws rather than returning
    // null.
    const VX5XMLTree element("<region><id>55</id></region>", false);
    EXPECT_EQ(L"Error loading RMAIRegion: Region '55' does not exist.",
              ThrownMessage([&] { RMAIRegion::LoadRegion(element, Game()); }));
}
} // namespace
