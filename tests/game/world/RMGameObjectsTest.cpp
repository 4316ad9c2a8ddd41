// Tests of the running game's collections: look-ups by id, tag, kind, faction and region, cargo piles, the reset before a load and the terrain cell.
#include "game/world/RMGame.h"

#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMWorldPatch.h"
#include "support/AITestWorld.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Fixture for the collection tests. The game's lists take bare addresses, so the fixture owns the
// made objects in m_objects and must keep each alive for as long as a list names it. Make builds,
// numbers and stores an object; Brigade, City and Building also see to it that the object is in
// the game's list of its kind.
class RMGameObjectsTest : public RMGameFixture
{
protected:
    ~RMGameObjectsTest() override
    {
        // The objects go while the game is still there; the piles leave the game's list first,
        // since the game's clearing reads the types of the piles it still lists.
        Game().GetCargoPiles().clear();
        m_objects.clear();
    }

    // T must derive from RMWorldObject, since m_objects stores it as one. The returned reference
    // stays good while more objects are made: a growing vector moves the owning pointers, not the
    // objects. Entering the object in a game list is left to the caller unless the constructor
    // does it.
    template <class T> T& Make(uint32_t id, const std::wstring& tag = L"")
    {
        std::unique_ptr<T> object;
        // A unit registers itself with the game's unit list as it is made.
        if constexpr (std::is_same_v<T, RMEntityUnit>)
            object = std::make_unique<T>(&m_unitType);
        else
            object = std::make_unique<T>(App());
        // Taken before the move below, after which the local pointer is empty.
        T& made = *object;
        // This gives the object its id, which GetID and the game's GetObjectById answer with
        // later. An id already in the registry has to be cleared from it before it can be used a
        // second time.
        made.CheckIDConflict(id);
        // Decided at compile time, so a type outside RMCmdObject, such as a unit, needs no
        // SetScriptTag. A tag passed for such a type is dropped without notice.
        if constexpr (std::is_base_of_v<RMCmdObject, T>)
            made.SetScriptTag(tag);
        m_objects.push_back(std::move(object));
        return made;
    }
    RMBrigade& Brigade(uint32_t id, const std::wstring& tag = L"")
    {
        // Listed in the game's brigade list as it is made.
        return Make<RMSelfTypedBrigade>(id, tag);
    }
    // The position is set before the city is added, so that the quad-tree queries find it at (100,
    // 100). Cities made here share that point; a test that needs another place calls Make and adds
    // the city itself.
    RMCity& City(uint32_t id, const std::wstring& tag = L"")
    {
        RMCity& city = Make<RMCity>(id, tag);
        city.SetPosition(VX5Vector(100.0f, 100.0f));
        Game().GetCities().Add(&city, true);
        return city;
    }
    // Buildings are added with false and get no position, because the tests look them up by id,
    // tag or list entry and not by place.
    RMEntityBuilding& Building(uint32_t id, const std::wstring& tag = L"")
    {
        RMEntityBuilding& building = Make<RMStandaloneBuilding>(id, tag);
        Game().GetBuildings().Add(&building, false);
        return building;
    }

    // Units are built with the address of this type. It is declared before m_objects because
    // members are destroyed in reverse order, which keeps the type alive until the units are gone.
    RMEntityUnitType m_unitType{App(), nullptr};
    // Sole owner of the objects made by the tests, held through the common base so that one list
    // serves every kind.
    std::vector<std::unique_ptr<RMWorldObject>> m_objects;
};

TEST_F(RMGameObjectsTest, ShouldFindCommandObjectsByIdInTheListOrder)
{
    // A brigade and a city sharing an id (impossible in play, but not for the look-up).
    Game().GetIDRegistry().clear();
    RMCity& city = City(0x100);
    // The city has just taken 0x100, so the registry is emptied again before the brigade asks for
    // the same id.
    Game().GetIDRegistry().clear();
    RMBrigade& brigade = Brigade(0x100);
    RMEntityBuilding& building = Building(0x200);
    auto& pile = Make<RMEntityCargoPile>(0x300);
    Game().GetDeathPiles().Add(&pile, false);
    auto& node = Make<RMRaidNode>(0x400);
    Game().GetRaidNodes().push_back(&node);
    // The city was made first, yet the brigade is found: the order in which the lists are searched
    // decides, not the order in which the objects were made.
    EXPECT_EQ(&brigade, Game().FindCmdObjectById(0x100).Get());
    EXPECT_EQ(&building, Game().FindCmdObjectById(0x200).Get());
    EXPECT_EQ(&pile, Game().FindCmdObjectById(0x300).Get());
    EXPECT_EQ(&node, Game().FindCmdObjectById(0x400).Get());
    EXPECT_EQ(&brigade, Game().FindBrigadeById(0x100));
    // 0x200 is in use, but by a building, and FindBrigadeById looks at brigades alone. An id of
    // the wrong kind therefore gives null, just like an id nobody has.
    EXPECT_EQ(nullptr, Game().FindBrigadeById(0x200));
    EXPECT_FALSE(Game().FindBrigadeLink(0x999).IsValid());
    (void)city;
}

// The look-ups by id reach the commandable object through the world object's own answer instead of a cast: the
// same answer for every kind, commandable or not.
TEST_F(RMGameObjectsTest, ShouldAnswerAsTheCastDoesForTheCommandObjectOfEveryKind)
{
    // The order matters to the last two checks, which pick the plain world object by index 0 and
    // the unit by index 6. Add new kinds at the end.
    const std::vector<RMWorldObject*> objects = {&Make<RMWorldObject>(0x100),     &Brigade(0x200),
                                                 &City(0x300),                    &Building(0x400),
                                                 &Make<RMEntityCargoPile>(0x500), &Make<RMRaidNode>(0x600),
                                                 &Make<RMEntityUnit>(0x700),      &Make<RMTradeRoute>(0x800)};
    for (RMWorldObject* object : objects)
        EXPECT_EQ(dynamic_cast<RMCmdObject*>(object), object->AsCmdObject()) << "id " << object->GetID();
    // The loop only compares the two answers with each other. These checks also pin down two kinds
    // that must not be commandable, whatever the cast says.
    EXPECT_EQ(nullptr, objects[0]->AsCmdObject());
    EXPECT_EQ(nullptr, objects[6]->AsCmdObject());
}

TEST_F(RMGameObjectsTest, ShouldNotFindUnitsOrTradeRoutesById)
{
    auto& unit = Make<RMEntityUnit>(0x500);
    auto& route = Make<RMTradeRoute>(0x600);
    // The route is put in its own list so that the failed look-up shows the list is not searched,
    // rather than that it is empty.
    Game().GetTradeRoutes().push_back(&route);
    EXPECT_FALSE(Game().FindCmdObjectById(0x500).IsValid());
    EXPECT_FALSE(Game().FindCmdObjectById(0x600).IsValid());
    // The registry does know the unit. GetObjectById and FindCmdObjectById are separate routes,
    // and an object can be found by one and not by the other.
    EXPECT_EQ(&unit, Game().GetObjectById(0x500));
}

TEST_F(RMGameObjectsTest, ShouldEmptyAHandleWhenItsEntryIsErased)
{
    RMBrigade& brigade = Brigade(0x10);
    const auto handle = Game().FindCmdObjectById(0x10);
    EXPECT_TRUE(handle.IsValid());
    // Only the list entry goes; the brigade itself lives on in m_objects. The handle empties
    // because it follows the entry, not the object's lifetime.
    Game().GetBrigades().erase(brigade.gameListLink);
    EXPECT_EQ(nullptr, handle.Get());
    EXPECT_FALSE(Game().FindCmdObjectById(0x10).IsValid());
}

// Building "Fort" and brigade "fort" differ in case alone, so each look-up shows that tags are
// compared exactly. "FORT" matches neither.
TEST_F(RMGameObjectsTest, ShouldFindTagsExactlyAndInTheListOrder)
{
    Building(1, L"Fort");
    City(2, L"");
    RMBrigade& brigade = Brigade(3, L"fort");
    auto& pile = Make<RMEntityCargoPile>(4, L"pile");
    Game().GetCargoPiles().push_back(&pile);
    auto& dead = Make<RMEntityCargoPile>(5, L"dead");
    Game().GetDeathPiles().Add(&dead, false);
    EXPECT_EQ(&brigade, Game().FindTaggedObject(L"fort").Get());
    EXPECT_EQ(1u, Game().FindTaggedObject(L"Fort")->GetID());
    EXPECT_FALSE(Game().FindTaggedObject(L"FORT").IsValid());
    // The empty tag matches the first object without one (the brigade list is searched first).
    EXPECT_EQ(2u, Game().FindTaggedObject(L"")->GetID());
    EXPECT_EQ(&pile, Game().FindTaggedObject(L"pile").Get());
    // The pile tagged "dead" is in the death-pile list, which the tag search leaves out, although
    // the search by id does cover that list.
    EXPECT_FALSE(Game().FindTaggedObject(L"dead").IsValid());
    EXPECT_EQ(1u, Game().FindBuildingByTag(L"Fort")->GetID());
    // A brigade carries the tag "fort", but this look-up sees buildings only.
    EXPECT_FALSE(Game().FindBuildingByTag(L"fort").IsValid());
}

TEST_F(RMGameObjectsTest, ShouldFindAnObjectsOwnEntryInTheListOfItsKind)
{
    RMBrigade& brigade = Brigade(1);
    RMCity& city = City(2);
    RMEntityBuilding& building = Building(3);
    auto& unit = Make<RMEntityUnit>(4);
    auto& pile = Make<RMEntityCargoPile>(5);
    Game().GetCargoPiles().push_back(&pile);
    auto& prop = Make<RMEntityTerrainProp>(6);
    Game().GetTerrainProps().Add(&prop, false);
    auto& dead = Make<RMEntityCargoPile>(7);
    Game().GetDeathPiles().Add(&dead, false);
    auto& route = Make<RMTradeRoute>(8);
    Game().GetTradeRoutes().push_back(&route);
    // Every object here stands in the list of its kind: the brigade and the unit entered
    // themselves when made, the others were added above. Each must get back an entry that leads to
    // itself.
    for (RMWorldObject* object : std::vector<RMWorldObject*>{&brigade, &city, &building, &unit, &pile, &prop})
        EXPECT_EQ(object, object->GetWorldListLink().Get()) << object->GetID();
    // A death pile is a cargo pile outside the cargo-pile list; a trade route has no list here.
    EXPECT_FALSE(dead.GetWorldListLink().IsValid());
    EXPECT_FALSE(route.GetWorldListLink().IsValid());
    // Null is accepted and answered with an invalid link, so callers need no check of their own.
    EXPECT_FALSE(Game().FindWorldObjectLink(nullptr).IsValid());
    EXPECT_EQ(&city, city.GetListLink().Get());
}

TEST_F(RMGameObjectsTest, ShouldRaiseForAnIdTheRegistryDoesNotHold)
{
    // Unlike the Find look-ups, which answer an unknown id with null or an invalid handle,
    // GetObjectById throws. Callers use it when the id has to exist.
    EXPECT_THROW(Game().GetObjectById(0x1234), VX5Exception);
}

TEST_F(RMGameObjectsTest, ShouldFindFactionsByIndexAndByNameIgnoringCase)
{
    // A start value no faction here can have, so that the check below can tell an untouched index
    // from a written one: a failed search must leave the caller's variable as it was.
    uint32_t index = 77;
    EXPECT_FALSE(Game().FindFactionIndexByName("any", index));
    EXPECT_EQ(77u, index);
    AIAddFaction(*App(), Game(), "Wardens");
    AIAddFaction(*App(), Game(), "Korthen");
    EXPECT_TRUE(Game().FindFactionIndexByName("KORTHEN", index));
    // Indices follow the order of adding: Wardens is 0 and Korthen is 1.
    EXPECT_EQ(1u, index);
    // One letter longer than a real name, which shows that the whole name is compared and not just
    // its beginning.
    EXPECT_FALSE(Game().FindFactionIndexByName("Korthens", index));
    EXPECT_EQ("Wardens", Game().FindFactionByName("wardens")->GetTypeName());
    EXPECT_EQ(nullptr, Game().FindFactionByName("nobody"));
    EXPECT_NE(nullptr, Game().GetFaction(1));
    // With two factions the last index is 1, and the first index past the end gives null instead
    // of an exception.
    EXPECT_EQ(nullptr, Game().GetFaction(2));
}

TEST_F(RMGameObjectsTest, ShouldFileAnObjectUnderItsFactionOnlyWhenBothAreFound)
{
    const RMEntityFaction& faction = AIAddFaction(*App(), Game(), "Korthen");
    RMBrigade& brigade = Brigade(0x21);
    auto& loose = Make<RMSelfTypedBrigade>(0x22);
    // Out of the game's lists, so that no look-up by id finds it.
    Game().GetBrigades().erase(loose.gameListLink);
    RMCity& city = City(0x23);
    Game().AddObjectToFaction(0, &brigade);
    // This call and the next two must change nothing: an object no look-up by id finds, a faction
    // index past the only faction, and a null object. Each is ignored without an error.
    Game().AddObjectToFaction(0, &loose);
    Game().AddObjectToFaction(1, &brigade);
    Game().AddObjectToFaction(0, nullptr);
    Game().AddObjectToFaction(0, &city);
    // One entry from the five calls: the brigade filed under faction 0. The city went to the
    // faction's separate city list.
    ASSERT_EQ(1u, faction.GetBrigades().size());
    EXPECT_EQ(&brigade, faction.GetBrigades().front().brigade.Get());
    ASSERT_EQ(1u, faction.GetCities().size());
    EXPECT_EQ(&city, faction.GetCities().front().Get());
}

TEST_F(RMGameObjectsTest, ShouldFindMapRegionsByPointNameAndWideName)
{
    for (uint32_t k = 0; k < 2; ++k)
    {
        auto region = std::make_unique<RMMapRegion>();
        region->id = k + 1;
        region->name = k == 0 ? "North" : "South";
        region->wideName = k == 0 ? L"Northern Hills" : L"Southern Plain";
        // Two squares of side 100, one above the other: the first spans y from 0 to 100, the
        // second from 100 to 200. Point (50, 150) thus lies in the second region only, and (500,
        // 50) in neither.
        const float y = 100.0f * static_cast<float>(k);
        for (const VX5Vector& point : {VX5Vector(0.0f, y), VX5Vector(100.0f, y), VX5Vector(100.0f, y + 100.0f),
                                       VX5Vector(0.0f, y + 100.0f)})
            region->outline.AddPoint(point);
        Game().GetMapRegions().push_back(std::move(region));
    }
    EXPECT_EQ(1u, Game().FindFirstAnswering(VX5Vector(50.0f, 50.0f))->id);
    EXPECT_EQ(2u, Game().FindFirstAnswering(VX5Vector(50.0f, 150.0f))->id);
    EXPECT_EQ(nullptr, Game().FindFirstAnswering(VX5Vector(500.0f, 50.0f)));
    EXPECT_EQ(2u, Game().FindMapRegionByName("South")->id);
    // Region names are matched with their case, whereas faction names are not.
    EXPECT_EQ(nullptr, Game().FindMapRegionByName("south"));
    EXPECT_EQ(1u, Game().FindMapRegionByWideName(L"Northern Hills")->id);
    EXPECT_EQ(nullptr, Game().FindMapRegionByWideName(L"Northern"));
}

TEST_F(RMGameObjectsTest, ShouldGiveANewCargoPileAnIdOfThePileSpace)
{
    EXPECT_FALSE(Game().AddCargoPile(nullptr).IsValid());
    // Made without Make, because Make would give the pile an id and here AddCargoPile has to
    // choose it.
    auto pile = std::make_unique<RMEntityCargoPile>(App());
    const auto handle = Game().AddCargoPile(pile.get());
    EXPECT_EQ(pile.get(), handle.Get());
    // The range holds 65536 ids, from 0x80000000 to 0x8000FFFF, far above the ids the other tests
    // give to cities and brigades.
    EXPECT_GE(pile->GetID(), 0x80000000u);
    EXPECT_LE(pile->GetID(), 0x8000FFFFu);
    EXPECT_EQ(pile.get(), Game().FindCmdObjectById(pile->GetID()).Get());
    // The game still lists the pile, so it must outlive the test's body. The fixture's destructor
    // takes it off the list first and frees it afterwards.
    m_objects.push_back(std::move(pile));
}

// The id decides what stays. 0x1234, 0x20 and 0x30 belong to the map and survive, while 0x10001,
// 0x10002 and the ids from 0x80000001 up came from play and go. The setup first puts something in
// each collection, so that an empty one afterwards is the work of the reset.
TEST_F(RMGameObjectsTest, ShouldKeepOnlyTheMapsObjectsThroughTheResetBeforeALoad)
{
    RMCity& mapCity = City(0x1234);
    RMCity& playCity = City(0x10001);
    RMEntityBuilding& mapBuilding = Building(0x20);
    Building(0x10002);
    auto& prop = Make<RMEntityTerrainProp>(0x80000001);
    Game().GetTerrainProps().Add(&prop, false);
    auto& mapProp = Make<RMEntityTerrainProp>(0x30);
    Game().GetTerrainProps().Add(&mapProp, false);
    auto& dead = Make<RMEntityCargoPile>(0x80000002);
    dead.SetPosition(VX5Vector(10.0f, 10.0f));
    Game().GetDeathPiles().Add(&dead, true);
    auto& node = Make<RMRaidNode>(0x40);
    Game().GetRaidNodes().push_back(&node);
    Game().GetCities().GetPointerArrays()[0].push_back(&mapCity);
    Game().GetCities().GetPointerArrays()[1].push_back(&playCity);
    mapCity.viewLevel = 1;
    node.SetFlags(0x10);
    Game().GetResetList().push_back(&mapCity);
    Game().GetQuickSelectGroups()[3].objects.push_back(Game().FindCmdObjectById(0x1234));
    Game().GetQuickSelectGroups()[3].flags[1] = true;
    Game().SetDiscoveredArea(VX5Vector(1.0f, 2.0f), VX5Vector(3.0f, 4.0f));
    auto region = std::make_unique<RMMapRegion>();
    region->discovered = true;
    region->objectives.push_back(nullptr);
    Game().GetMapRegions().push_back(std::move(region));
    auto pathRegion = std::make_unique<RMPathRegion>(nullptr, 5);
    // The path region keeps only the address of this local plate. The reset drops it from the
    // region before the plate ends with the test.
    RMPressurePlate plate(L"gate");
    pathRegion->GetPlates().push_back(&plate);
    pathRegion->GetBrigadeObjects().emplace_back(Game().FindCmdObjectById(0x1234));
    Game().GetPathRegions().push_back(std::move(pathRegion));
    auto patch = std::make_unique<RMWorldPatch>();
    patch->GetFog().fill(0);
    // The map takes over the owning pointer in the next step, so a reference is kept for the
    // checks after the reset.
    RMWorldPatch& patchRef = *patch;
    Game().GetWorldPatches().emplace(0, std::move(patch));

    Game().ResetWorldLists();

    EXPECT_EQ(1u, Game().GetCities().GetList().size());
    EXPECT_EQ(&mapCity, Game().GetCities().GetList().front());
    // The removed city is off the list but not destroyed, since the test owns it, and so it can
    // still be asked for its link.
    EXPECT_FALSE(playCity.GetListLink().IsValid());
    EXPECT_EQ(1u, Game().GetBuildings().GetList().size());
    EXPECT_EQ(&mapBuilding, Game().GetBuildings().GetList().front());
    EXPECT_EQ(1u, Game().GetTerrainProps().GetList().size());
    EXPECT_EQ(&mapProp, Game().GetTerrainProps().GetList().front());
    EXPECT_TRUE(Game().GetDeathPiles().GetList().empty());
    EXPECT_EQ(1u, Game().GetRaidNodes().size());
    // Raid nodes belong to the map and stay listed; only their state from play is wiped, here the
    // flags from 0x10 to 0.
    EXPECT_EQ(0u, node.GetFlags());
    EXPECT_EQ(0u, mapCity.viewLevel);
    for (const auto& pointers : Game().GetCities().GetPointerArrays())
    {
        EXPECT_TRUE(pointers.empty());
        // The arrays are emptied but have room for at least 512 pointers, so the first 512 added
        // later cause no reallocation.
        EXPECT_GE(pointers.capacity(), 512u);
    }
    EXPECT_TRUE(Game().GetResetList().empty());
    EXPECT_TRUE(Game().GetQuickSelectGroups()[3].objects.empty());
    EXPECT_FALSE(Game().GetQuickSelectGroups()[3].flags[1]);
    // The empty area is stored inside out, minimum at 5000 and maximum at -5000. The first point
    // then sets both: for x = 10 the smaller of 5000 and 10 is 10, and so is the larger of -5000
    // and 10.
    EXPECT_EQ(5000.0f, Game().GetDiscoveredMinimum().x);
    EXPECT_EQ(-5000.0f, Game().GetDiscoveredMaximum().x);
    EXPECT_FALSE(Game().GetMapRegions()[0]->discovered);
    EXPECT_TRUE(Game().GetMapRegions()[0]->objectives.empty());
    // The path region itself remains; only its lists of plates and brigade objects are emptied.
    EXPECT_TRUE(Game().GetPathRegions()[0]->GetPlates().empty());
    EXPECT_TRUE(Game().GetPathRegions()[0]->GetBrigadeObjects().empty());
    EXPECT_EQ(RMWorldPatch::FogReset, patchRef.GetFog()[17]);
    EXPECT_EQ(RMWorldPatch::CellReset, patchRef.GetCellBytes()[63]);
}

TEST_F(RMGameObjectsTest, ShouldMoveTheCursorAndKeepTheArraysOrderWhenAnEntryIsRemoved)
{
    RMSpatialObjectList<RMCity>& cities = Game().GetCities();
    RMCity& first = City(1);
    RMCity& second = City(2);
    RMCity& third = City(3);
    for (RMCity* city : {&first, &second, &third})
        cities.GetPointerArrays()[2].push_back(city);
    // The cursor is set on the very entry that is about to go, the case in which it would
    // otherwise be left on a removed entry.
    cities.GetCursor() = cities.GetList().FindIf([&second](const RMCity* city) { return city == &second; });
    const auto next = cities.Remove(cities.GetCursor());
    EXPECT_EQ(&third, next.Get());
    EXPECT_EQ(&third, cities.GetCursor().Get());
    // The gap is closed by moving later entries up, not by filling it with the last one, so the
    // order of the rest is kept.
    EXPECT_EQ((std::vector<RMCity*>{&first, &third}), cities.GetPointerArrays()[2]);
    EXPECT_EQ(2u, cities.GetList().size());
    // The quad tree lost the object too: a query over the whole world finds the other two.
    const VX5QuadTreeRect world{0.0f, 0.0f, 2000.0f, 2000.0f};
    std::vector<RMCity*> found;
    cities.GetTree().Query(world, static_cast<const RMWorldObject::Plane2D*>(nullptr), 0, found);
    EXPECT_EQ(2u, found.size());
    // A rebuild must neither bring back the removed city nor lose one of the two that remain.
    cities.Rebuild();
    found.clear();
    cities.GetTree().Query(world, static_cast<const RMWorldObject::Plane2D*>(nullptr), 0, found);
    EXPECT_EQ(2u, found.size());
}

TEST_F(RMGameObjectsTest, ShouldKeepAnObjectOutsideTheTreesSquareFindableByItsQuadrant)
{
    // City would place the object at (100, 100) and add it at once, so this test sets its own
    // position before adding.
    RMCity& city = Make<RMCity>(9);
    // x = 2500 lies past the 2000 that the test above uses as the edge of the world. The city must
    // still be listed and found by a query around its true position.
    city.SetPosition(VX5Vector(2500.0f, 10.0f));
    Game().GetCities().Add(&city, true);
    EXPECT_EQ(1u, Game().GetCities().GetList().size());
    std::vector<RMCity*> found;
    Game().GetCities().GetTree().Query(VX5QuadTreeRect{2400.0f, 0.0f, 2600.0f, 20.0f},
                                       static_cast<const RMWorldObject::Plane2D*>(nullptr), 0, found);
    EXPECT_EQ((std::vector<RMCity*>{&city}), found);
}

struct CellCase
{
    float x;
    float z;
    uint32_t divisions;
    uint32_t column;
    uint32_t row;
    // Counted row by row inside the patch: row times divisions plus column. For x = 13, z = 3 and
    // 8 divisions, x is 1.48 into patch 1, which is cell column 1, and 3 / 1.44 gives cell row 2,
    // so the cell is 2 * 8 + 1 = 17.
    uint32_t cell;
};

class RMGameTerrainCell : public RMGameFixture, public testing::WithParamInterface<CellCase>
{
};

// The cases include the edges: negative positions give patch and cell 0, x = 11.52 already belongs
// to patch 1, (11.51, 11.51) with 16 divisions is the last cell, 15 * 16 + 15 = 255, and zero
// divisions give cell 0 instead of a division by zero.
TEST_P(RMGameTerrainCell, ShouldNameThePatchAndACellInsideIt)
{
    auto engine = std::make_unique<VX5TerrainEngine>();
    // The patch width of 11.52 used by the cases is 32 steps of this 0.36 spacing, so changing the
    // spacing means working out every case again.
    engine->SetGrid(33, 33, 0.36f);
    Game().SetTerrainEngine(std::move(engine));
    const CellCase& c = GetParam();
    // The three results start at values that no case expects, so one that is left unwritten shows
    // up.
    uint32_t column = 99;
    uint32_t row = 99;
    uint32_t cell = 999;
    Game().GetTerrainCell(c.x, c.z, column, row, cell, c.divisions);
    EXPECT_EQ(c.column, column);
    EXPECT_EQ(c.row, row);
    EXPECT_EQ(c.cell, cell);
}

// Patches are 11.52 wide: cells of 1.44 (8 divisions) or 0.72 (16).
INSTANTIATE_TEST_SUITE_P(Positions, RMGameTerrainCell,
                         testing::Values(CellCase{0.0f, 0.0f, 8, 0, 0, 0}, CellCase{11.52f, 0.5f, 8, 1, 0, 0},
                                         CellCase{13.0f, 3.0f, 8, 1, 0, 2 * 8 + 1},
                                         CellCase{-4.0f, -1.0f, 8, 0, 0, 0},
                                         CellCase{11.51f, 11.51f, 16, 0, 0, 255},
                                         CellCase{5.0f, 30.0f, 16, 0, 2, 9 * 16 + 6},
                                         CellCase{0.0f, 0.0f, 0, 0, 0, 0}));

TEST_F(RMGameObjectsTest, ShouldGiveCellZeroWithoutATerrainEngine)
{
    uint32_t column = 5;
    uint32_t row = 5;
    uint32_t cell = 5;
    Game().GetTerrainCell(100.0f, 100.0f, column, row, cell, 8);
    // The three start at 5 and are unsigned, so a single check of the sum shows that each was set
    // to zero.
    EXPECT_EQ(0u, column + row + cell);
}
} // namespace
