// Tests of a brigade's units: capacity, recruitment from the composition, caching into unit entities and their release, formation slots, placing, the unit queries and their refusals.
#include "game/brigades/RMBrigade.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameSaveReferences.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
/*
 Land covers x 0 to 20 of the 3 x 3 patch grid, water x 20 to 34.56. Brigades are of types of
 their own with the unit types "A" and "B" (one foot mode each) and a line formation (kind 1) of
 box slots.
*/
class RMBrigadeUnitsTest : public RMUnitFixture
{
protected:
    RMBrigadeUnitsTest()
    {
        // A fixed seed makes each run draw the same random numbers, so a failure can be repeated.
        VX5SRand(7);
        // The two boxes meet at x = 20, so a point just past that edge is over water. The recruit
        // and container tests rely on this.
        Box(1, 0x1, 0.0f, 0.0f, 20.0f, 34.56f);
        Box(2, 0x2, 20.0f, 0.0f, 34.56f, 34.56f);
        m_typeA = &Type();
        m_typeB = &Type();
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
    }
    ~RMBrigadeUnitsTest() override
    {
        // The brigades let their units go before the fixture clears the unit list.
        m_brigades.clear();
    }

    // A brigade of faction 0 at (10, 10) facing +y with a composition and capacity 10.
    RMSelfTypedBrigade& LineBrigade(std::vector<RMBrigadeType::CompositionEntry> composition = {})
    {
        // InitUnits comes last, once type, formation, position and facing are set. It leaves the
        // unit list empty, so tests count their own recruits from zero.
        RMSelfTypedBrigade& brigade = Brigade(0);
        RMBrigadeType& type = brigade.OwnType();
        // An entry holds unit type, minimum, maximum and share, in that order. A maximum of 0 sets
        // no limit. With no composition given, A alone is recruited, with the full share of 1.0.
        type.unit = composition.empty() ? std::vector<RMBrigadeType::CompositionEntry>{{m_typeA, 0, 0, 1.0f}}
                                        : composition;
        // The type gets a plain pointer while m_line keeps ownership, so the box type must live as
        // long as a brigade uses this formation. Index 1 matches defaultformation below.
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        brigade.SetPosition(VX5Vector(10.0f, 10.0f));
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.InitUnits();
        return brigade;
    }
    // Recruiting comes before caching, so Cache makes the entities and puts them in their
    // formation slots. In the other order each recruit would be placed behind the formation
    // instead.
    RMSelfTypedBrigade& CachedBrigade(uint32_t count)
    {
        RMSelfTypedBrigade& brigade = LineBrigade();
        brigade.RecruitUnits(count);
        brigade.Cache();
        return brigade;
    }
    // The result follows the order of brigade.units and holds null for an entry without an entity,
    // so index i here and in units means the same unit.
    std::vector<RMEntityUnit*> LiveUnits(const RMBrigade& brigade) const
    {
        std::vector<RMEntityUnit*> live;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            live.push_back(entry.Live());
        return live;
    }
    // The fallback text turns a missing exception into a failed comparison that shows what
    // happened. Exceptions of other types pass through and fail the test themselves.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "(nothing thrown)";
    }

    RMEntityUnitType* m_typeA = nullptr;
    RMEntityUnitType* m_typeB = nullptr;
    // Members are destroyed in reverse order of declaration, so standing before m_line keeps this
    // definition alive until the box type built from it is gone.
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
};

TEST_F(RMBrigadeUnitsTest, ShouldHoldItsBaseUnitsAndReinforcementsOrFortyAsASlave)
{
    RMSelfTypedBrigade& brigade = LineBrigade();
    brigade.OwnType().basenumunits = 12;
    brigade.OwnType().reinforcesize = 4;
    brigade.numReinforcements = 2;
    // 12 base units and 2 reinforcements of 4 each give 12 + 2 x 4 = 20.
    EXPECT_EQ(20u, brigade.GetCapacity());
    brigade.SetCaptiveState(RMBrigade::CaptiveSlave);
    // The 40 of a slave replaces the sum of 20 and is not added to it.
    EXPECT_EQ(40u, brigade.GetCapacity());

    // A carried brigade adds its capacity, except to a troop carrier.
    RMSelfTypedBrigade& held = LineBrigade();
    held.OwnType().basenumunits = 5;
    RMSelfTypedBrigade& carrier = LineBrigade();
    carrier.OwnType().basenumunits = 1;
    carrier.contents.push_back(held.GetGameListLink());
    // The carrier's own 1 and the held brigade's 5 give 6. With carrytroops set, just the 1 is
    // left.
    EXPECT_EQ(6u, carrier.GetCapacity());
    carrier.OwnType().carrytroops = true;
    EXPECT_EQ(1u, carrier.GetCapacity());
}

TEST_F(RMBrigadeUnitsTest, ShouldChooseEachRecruitsTypeFromTheCompositionAsItStands)
{
    struct Case
    {
        uint32_t haveA;
        uint32_t haveB;
        // 0 means no limit; otherwise B is passed over once it has this many units.
        int32_t maximumB;
        // Null stands for no recruit at all.
        const RMEntityUnitType* expected;
    };
    // A: minimum 4, share 0.5; B last.
    for (const Case& c : {Case{5, 5, 0, m_typeB}, Case{4, 6, 0, m_typeA}, Case{5, 5, 5, nullptr}})
    {
        // With 5 A and 5 B, A has its minimum and 5 / 10 is not below its share of 0.5, so B is
        // taken. With 4 and 6, A holds 0.4 and is taken. In the third case A is passed over as in
        // the first, and B already stands at its maximum of 5.
        RMSelfTypedBrigade& brigade = LineBrigade({{m_typeA, 4, 0, 0.5f}, {m_typeB, 0, c.maximumB, 0.0f}});
        // The entries are put in by hand, because recruiting would choose the types itself and
        // could not give these exact counts.
        brigade.units.clear();
        for (uint32_t i = 0; i < c.haveA; ++i)
            brigade.units.emplace_back(m_typeA);
        for (uint32_t i = 0; i < c.haveB; ++i)
            brigade.units.emplace_back(m_typeB);
        const std::vector<RMBrigade::UnitEntry> made = brigade.RecruitUnits(1);
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(made.empty()) << "every entry passed over";
            EXPECT_EQ(c.haveA + c.haveB, brigade.GetUnitCount());
            continue;
        }
        ASSERT_EQ(1u, made.size()) << c.haveA;
        EXPECT_EQ(c.expected, made.front().unitType) << c.haveA;
        // The recruit is both returned and appended to the brigade's own list, so the two must
        // agree.
        EXPECT_EQ(c.expected, brigade.units.back().unitType);
        EXPECT_EQ(nullptr, made.front().Live()) << "no entity while uncached";
    }
}

TEST_F(RMBrigadeUnitsTest, ShouldCountTheRecruitsOfOneCallForTheLaterOnes)
{
    // Traced by shares: six A for the minimum, then B at 6 / 6, 6 / 7 and 6 / 8, since A is not
    // below 0.75. At 6 / 9 A has fallen below it and gets the tenth place, which makes 7 A and 3
    // B. Had the call counted just the units present at its start, the split would differ.
    RMSelfTypedBrigade& brigade = LineBrigade({{m_typeA, 6, 0, 0.75f}, {m_typeB, 0, 4, 0.25f}});
    brigade.RecruitUnits(10);
    uint32_t a = 0;
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        a += entry.unitType == m_typeA ? 1 : 0;
    EXPECT_EQ(10u, brigade.GetUnitCount());
    EXPECT_EQ(7u, a) << "six as the minimum, then B while A holds three quarters";
}

TEST_F(RMBrigadeUnitsTest, ShouldCacheUnitEntitiesInDistinctSlotsAtTheirPlacesAndDestroyThemOnRelease)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(6);
    ASSERT_TRUE(brigade.IsCached());
    EXPECT_EQ(6u, Game().GetUnits().size());
    // A set drops duplicates, so a size of 6 after the loop proves that no two units share a slot.
    std::set<uint32_t> slots;
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        ASSERT_NE(nullptr, unit);
        EXPECT_EQ(&brigade, unit->GetBrigade());
        slots.insert(unit->formationSlot);
        // The expected place is worked out from the unit's slot, so this checks that slot and
        // position agree, not where a given slot lies.
        const VX5Vector place = unit->GetFormationSlotWorldPos();
        EXPECT_NEAR(place.x, unit->position.x, 1e-4f);
        EXPECT_NEAR(place.y, unit->position.y, 1e-4f);
        EXPECT_NE(nullptr, unit->region) << "placed in the land region";
    }
    EXPECT_EQ(6u, slots.size());
    EXPECT_EQ(Game().GetGameTime().GetDay(), brigade.cacheTime);

    // A second caching makes nothing new.
    const std::vector<RMEntityUnit*> before = LiveUnits(brigade);
    brigade.Cache();
    // The comparison is of pointers, so entities destroyed and made again with equal values would
    // not pass for the old ones.
    EXPECT_EQ(before, LiveUnits(brigade));

    brigade.ReleaseCache();
    EXPECT_FALSE(brigade.IsCached());
    // Releasing destroys the entities but keeps the entries, now with a null Live(), so the
    // brigade still knows its strength and can be cached again.
    EXPECT_EQ(6u, brigade.GetUnitCount()) << "the entries stay";
    EXPECT_TRUE(Game().GetUnits().empty());
    for (RMEntityUnit* unit : LiveUnits(brigade))
        EXPECT_EQ(nullptr, unit);
}

// A saved game's record of a brigade in a container settles the brigade the container took in.
TEST_F(RMBrigadeUnitsTest, ShouldSettleABrigadeReadIntoAContainerWithItsUnitsInTheContainersRegion)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    RMSelfTypedBrigade& ship = Brigade(0);
    ship.SetPosition(VX5Vector(25.0f, 10.0f));
    // The ship's region is looked up and set by hand, because Settle is expected to hand this
    // region on to the units aboard.
    ship.region = Game().FindPathRegionAt(ship.pos);
    ASSERT_NE(nullptr, ship.region);
    const RMPathRegion* land = LiveUnits(brigade).front()->region;
    ASSERT_NE(ship.region, land);

    // Taken into the ship without a move, the units still stand in the land region until settled.
    brigade.containerLink = ship.GetGameListLink();
    // Both points are set away from pos, which is (10, 10), so the checks below can pass only if
    // Settle writes them.
    brigade.goalPos = VX5Vector(14.0f, 12.0f);
    brigade.centre = VX5Vector(9.0f, 9.0f);
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        EXPECT_EQ(land, unit->region);
        EXPECT_TRUE(unit->IsInCellRing());
    }
    BrigadeInContainer::Settle(brigade);
    EXPECT_EQ(brigade.pos, brigade.goalPos);
    EXPECT_EQ(brigade.pos, brigade.centre);
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        EXPECT_EQ(ship.region, unit->region);
        EXPECT_FALSE(unit->IsInCellRing()) << "a unit aboard is found in no ground cell";
    }

    // Released, the brigade has no units in the world to register.
    brigade.ReleaseCache();
    // The entries are still there but their entities are null, so Settle has to pass over them.
    BrigadeInContainer::Settle(brigade);
    for (RMEntityUnit* unit : LiveUnits(brigade))
        EXPECT_EQ(nullptr, unit);
    // An empty link takes the brigade out of the ship again before the fixture tears both down.
    brigade.containerLink = RMCmdObject::Link();
}

TEST_F(RMBrigadeUnitsTest, ShouldMakeTheEntityOfARecruitOfACachedBrigadeAndPlaceItBehindOrAtPosOverWater)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(2);
    const float depth = brigade.GetFormation()->GetLength();
    std::vector<RMBrigade::UnitEntry> made = brigade.RecruitUnits(1);
    ASSERT_EQ(1u, made.size());
    ASSERT_NE(nullptr, made.front().Live());
    // The brigade faces +y from y = 10, so behind means a smaller y: the depth of the formation
    // and 1.0 more. The depth was read before the recruit joined.
    EXPECT_NEAR(10.0f - depth - 1.0f, made.front().Live()->position.y, 1e-4f);

    // Facing -x at x 19.5, the place behind lies on the water: the recruit stands at pos.
    brigade.SetPosition(VX5Vector(19.5f, 10.0f));
    // Behind is now +x, and 19.5 + 1.0 is past the shore at 20 even before the depth is added.
    brigade.dir = VX5Vector(-1.0f, 0.0f);
    made = brigade.RecruitUnits(1);
    ASSERT_NE(nullptr, made.front().Live());
    EXPECT_EQ(VX5Vector(19.5f, 10.0f), made.front().Live()->position);
}

TEST_F(RMBrigadeUnitsTest, ShouldRemakeASlotFootprintOfThePlacedUnitsWhenCaching)
{
    RMSelfTypedBrigade& brigade = LineBrigade();
    brigade.RecruitUnits(3);
    // One slot per unit, so that each unit has its slot's collision object to appear on.
    brigade.ArrangeFormation(false);
    brigade.UpdateFormationFootprint();
    // This plain pointer to the first system is kept so that its state can be read after the
    // brigade has let go of it.
    RMCollisionSystem* slots = brigade.collisionObject.Get();
    ASSERT_NE(nullptr, slots);
    EXPECT_EQ(brigade.GetFinalTargetFormation()->GetNumPositions(), slots->GetObjects().size());

    brigade.Cache();

    EXPECT_EQ(RMCollisionSystem::StateReleased, slots->GetState()) << "the slots' system is let go";
    RMCollisionSystem* placed = brigade.collisionObject.Get();
    ASSERT_NE(nullptr, placed);
    EXPECT_NE(slots, placed);
    EXPECT_EQ(RMCollisionSystem::StateActive, placed->GetState());
    ASSERT_EQ(3u, placed->GetObjects().size());
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        // Discs are found by the unit's ID, so each one is compared with its own unit whatever
        // order the system keeps them in.
        const RMCollisionObject* disc = placed->FindObject(unit->GetID());
        ASSERT_NE(nullptr, disc);
        EXPECT_EQ(unit->position, disc->position);
        EXPECT_EQ(unit->region, disc->region);
    }
    // A released system is counted out by the manager's update, which leaves the one for the
    // placed units. The pointer in slots is not used past this point.
    Game().GetCollisionManager().Update();
    EXPECT_EQ(1u, Game().GetCollisionManager().GetSystemCount());

    // Without a footprint, caching makes none.
    EXPECT_EQ(nullptr, CachedBrigade(2).collisionObject.Get());
}

TEST_F(RMBrigadeUnitsTest, ShouldLetTheGameTakeAUnitWithoutLeavingADanglingEntry)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(2);
    // Here the entities go from the game's side, without ReleaseCache, so the entries must turn
    // null by themselves.
    Game().ClearUnits();
    for (RMEntityUnit* unit : LiveUnits(brigade))
        EXPECT_EQ(nullptr, unit);
}

TEST_F(RMBrigadeUnitsTest, ShouldCacheTheMembersOfADummyLeaderButNotTheLeader)
{
    RMSelfTypedBrigade& member = LineBrigade();
    member.RecruitUnits(3);
    RMSelfTypedBrigade& leader = Brigade(0);
    leader.dummy = true;
    // The leader is linked in front of the member, and it is through this link that caching the
    // leader reaches the member.
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    leader.Cache();
    EXPECT_TRUE(member.IsCached());
    EXPECT_FALSE(leader.IsCached());
    EXPECT_EQ(3u, Game().GetUnits().size());
}

TEST_F(RMBrigadeUnitsTest, ShouldFindTheClosestUnitSkippingTheEmptiedAndTheOutOfWorld)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    std::vector<RMEntityUnit*> live = LiveUnits(brigade);
    live[0]->position = VX5Vector(0.0f, 1.0f);
    live[1]->position = VX5Vector(0.0f, 2.0f);
    live[2]->position = VX5Vector(0.0f, 3.0f);
    // The two values stand on either side of the limit for SkipDying: a unit at -60 is skipped,
    // one at -50 still counts.
    live[0]->hitPoints = -60.0f;
    live[1]->hitPoints = -50.0f;
    float distance = 0.0f;
    EXPECT_EQ(live[1], brigade.FindClosestUnit(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 0.0f), &distance,
                                               RMBrigade::SkipDying));
    // The distance comes back squared: the unit at y = 2 gives 4.0.
    EXPECT_FLOAT_EQ(4.0f, distance);
    // Without the flag the unit at -60 is a candidate again and wins as the nearest. Being out of
    // the world, set next, rules it out even with no flags.
    EXPECT_EQ(live[0], brigade.FindClosestUnit(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 0.0f), nullptr, 0));
    live[0]->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    EXPECT_EQ(live[1], brigade.FindClosestUnit(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 0.0f), nullptr, 0));
    // Three attackers weigh 6.0: the second unit scores 10.0 against the third's 9.0.
    live[1]->attackers.resize(3);
    EXPECT_EQ(live[2], brigade.FindClosestUnit(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 0.0f), nullptr,
                                               RMBrigade::WeighAttackers));
}

TEST_F(RMBrigadeUnitsTest, ShouldFindTheUnitNearestToALine)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(2);
    std::vector<RMEntityUnit*> live = LiveUnits(brigade);
    live[0]->position = VX5Vector(1.0f, 2.0f);
    live[1]->position = VX5Vector(0.0f, 3.0f);
    float distance = 0.0f;
    // The first unit is closer to the origin but 1.0 off the line, while the second lies on it and
    // wins. The distance given back is 3.0, measured from the line's first point, neither squared
    // nor taken from the line itself.
    EXPECT_EQ(live[1], brigade.FindClosestUnitToLine(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f), distance));
    EXPECT_FLOAT_EQ(3.0f, distance);
}

TEST_F(RMBrigadeUnitsTest, ShouldFindTheUnitSpaceBlockedWithinTheRadiusAndItsMargin)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(1);
    RMEntityUnit* unit = LiveUnits(brigade).front();
    // With a radius of 1.0 the limit, margin included, lies between 1.1 and 1.2.
    for (const auto& [away, blocked] : {std::pair{1.1f, true}, std::pair{1.2f, false}})
    {
        unit->position = VX5Vector(5.0f + away, 5.0f);
        RMEntityUnit* found = nullptr;
        EXPECT_EQ(blocked, brigade.IsUnitSpaceBlocked(VX5Vector(5.0f, 5.0f), 1.0f, nullptr, &found)) << away;
        EXPECT_EQ(blocked ? unit : nullptr, found);
        // Passing the unit itself as the one to ignore frees the space, and the last argument may
        // be null when the caller does not need the blocker.
        EXPECT_FALSE(brigade.IsUnitSpaceBlocked(VX5Vector(5.0f, 5.0f), 1.0f, unit, nullptr)) << "ignored";
    }
}

TEST_F(RMBrigadeUnitsTest, ShouldRefuseEveryUnitQueryOfAnUncachedBrigadeWithItsMessage)
{
    RMSelfTypedBrigade& brigade = LineBrigade();
    EXPECT_EQ(0.0f, brigade.GetBlockedRatio()) << "no units: answered before the test";
    // From here on there are units but no entities, so the queries reach the test for caching
    // instead of the early answer for an empty brigade.
    brigade.RecruitUnits(2);
    const VX5Vector o(0.0f, 0.0f);
    float distance = 0.0f;
    // The texts are compared whole, and some end in a full stop while others do not, so keep them
    // exactly as they are.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { brigade.GetFrontBlockedRatio(); },
         "Can't determine percent of front units blocked when brigade is not cached."},
        {[&] { brigade.GetBlockedRatio(); }, "Can't determine percent of units blocked when brigade is not cached."},
        {[&] { brigade.CountPackUnits(); }, "Can't calculate the number of pack units when brigade is not cached."},
        {[&] { brigade.FindClosestUnit(o, o, nullptr, 0); }, "Cannot find closest unit when brigade is not cached"},
        {[&] { brigade.FindClosestUnitToLine(o, o, distance); },
         "Cannot find closest enemy to line when brigade is not cached"},
        {[&] { brigade.GetRandomUnit(); }, "Cannot get random unit when brigade is not cached."},
        {[&] { brigade.GetUnitDistance(brigade); }, "Cannot calculate distance between brigades when not cached."},
        {[&] { brigade.IsLineNearUnits(o, o); },
         "Can't calculate brigade line intersect when units aren't cached."},
        {[&] { brigade.IsUnitSpaceBlocked(o, 1.0f, nullptr, nullptr); },
         "Can't calculate if unit space is blocked when units aren't cached."},
        {[&] { brigade.RemoveUnitById(1); }, "Cannot remove unit by ID when brigade is not cached"},
    };
    for (const auto& [query, message] : cases)
        EXPECT_EQ(message, ErrorOf(query));
    RMSelfTypedBrigade& holder = LineBrigade();
    // The holder contains the uncached brigade. The unit to look for must come from a third,
    // cached brigade, as an uncached one has no entity to pass.
    holder.contents.push_back(brigade.GetGameListLink());
    RMSelfTypedBrigade& other = CachedBrigade(1);
    EXPECT_EQ("Cannot find subgroup by unit when the brigade is not cached.",
              ErrorOf([&] { holder.FindSubgroupByUnit(*LiveUnits(other).front()); }));
    // The refused calls, RemoveUnitById among them, have left the entries untouched.
    EXPECT_EQ(2u, brigade.GetUnitCount());
}

TEST_F(RMBrigadeUnitsTest, ShouldMoveTheNearestFitUnitUpIntoAGap)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(6);
    const RMEntityFormation* formation = brigade.GetFormation();
    std::vector<RMEntityUnit*> live = LiveUnits(brigade);
    for (RMEntityUnit* unit : live)
        unit->sinceHit = 1.0f;
    // The unit of slot 0 falls; a unit of too few hit points never moves up.
    RMEntityUnit* fallen = nullptr;
    // The unit is searched for by its slot, because the order of the entries need not be the order
    // of the slots.
    for (RMEntityUnit* unit : live)
        if (unit->formationSlot == 0)
            fallen = unit;
    ASSERT_NE(nullptr, fallen);
    fallen->hitPoints = 5.0f;
    // The pull runs from slot 1 into the gap; the first to move is the nearest unit whose step
    // into the gap runs within 45 degrees of it.
    const VX5Vector gap = formation->GetPos(0).offset;
    const VX5Vector pull = (gap - formation->GetPos(1).offset).Normalized();
    RMEntityUnit* expected = nullptr;
    float least = 1e9f;
    for (RMEntityUnit* unit : live)
    {
        const VX5Vector move = gap - formation->GetPos(unit->formationSlot).offset;
        const float length = move.Length();
        // As pull has length 1, the dot product is the length of the step times the cosine of the
        // angle, and 0.707 is the cosine of 45 degrees. A step of 2.0 must therefore have at least
        // 1.414 along the pull.
        if (unit != fallen && length > 0.0f && move.Dot(pull) >= 0.707f * length && length < least)
        {
            expected = unit;
            least = length;
        }
    }
    brigade.ReinforceFormationPos(RMFormationManager::LocalTarget, 0, pull);
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(0u, expected->formationSlot);
    EXPECT_EQ(0u, fallen->formationSlot) << "the weak unit stays where it was";
    // The fallen unit is left out because it still has slot 0 along with the unit that moved up.
    // The five others must hold five different slots.
    std::set<uint32_t> slots;
    for (RMEntityUnit* unit : live)
        if (unit != fallen)
            slots.insert(unit->formationSlot);
    EXPECT_EQ(5u, slots.size()) << "no two units share a slot";
    EXPECT_EQ("Cannot reinforce formation pos. Given formation pos is not defined.",
              ErrorOf([&] { brigade.ReinforceFormationPos(RMFormationManager::Preview, 0, pull); }));
}

TEST_F(RMBrigadeUnitsTest, ShouldGiveAUnitTheLowestFreeSlot)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(3);
    std::vector<RMEntityUnit*> live = LiveUnits(brigade);
    // Slots 0 and 2 are taken by the first two units, and the third shares 0 with the first, so 1
    // is the lowest one free.
    live[0]->formationSlot = 0;
    live[1]->formationSlot = 2;
    live[2]->formationSlot = 0;
    EXPECT_TRUE(brigade.FindFreeFormationPos(RMFormationManager::LocalTarget, brigade.units[2]));
    EXPECT_EQ(1u, live[2]->formationSlot);
    // The slot out of range belongs to another unit than the one being placed, so the search
    // checks the slots of the units it reads.
    live[1]->formationSlot = 50;
    EXPECT_EQ("Formation index exceeds number of positions.",
              ErrorOf([&] { brigade.FindFreeFormationPos(RMFormationManager::LocalTarget, brigade.units[2]); }));
    EXPECT_EQ("Cannot find free formation pos. Given formation pos is not defined.",
              ErrorOf([&] { brigade.FindFreeFormationPos(RMFormationManager::Preview, brigade.units[2]); }));
}

TEST_F(RMBrigadeUnitsTest, ShouldGiveStanceDelaysByStyleAndEnterTheCombatList)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(4);
    brigade.OwnType().stancechangestyle = RMBrigadeType::StanceUnison;
    brigade.SetStance(true);
    EXPECT_TRUE(brigade.stance);
    // In unison each unit gets the same delay of 0.3. Leaving the stance, under the same style, is
    // checked just for the range 0.1 to 0.7.
    for (RMEntityUnit* unit : LiveUnits(brigade))
        EXPECT_FLOAT_EQ(0.3f, unit->stanceCheckTimer);
    EXPECT_EQ(4u, Game().GetCombatList().size());
    brigade.SetStance(false);
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        EXPECT_GE(unit->stanceCheckTimer, 0.1f);
        EXPECT_LE(unit->stanceCheckTimer, 0.7f);
    }
    // Dropping the stance neither adds the units a second time nor takes them off the list.
    EXPECT_EQ(4u, Game().GetCombatList().size()) << "only the stance taken enters";
}

TEST_F(RMBrigadeUnitsTest, ShouldMeasureTheDistanceToObjectsAsItsCommandsDo)
{
    RMSelfTypedBrigade& holder = LineBrigade();
    RMSelfTypedBrigade& held = LineBrigade();
    RMSelfTypedBrigade& field = LineBrigade();
    held.containerLink = holder.GetGameListLink();
    EXPECT_EQ(0.0f, held.GetDistanceSquaredTo(&holder, nullptr));
    // Both brigades stand at (10, 10), so the far distance comes from one being in a container,
    // not from their positions.
    EXPECT_EQ(RMBrigade::FarDistanceSquared, held.GetDistanceSquaredTo(&field, nullptr));
    // With no target the answer is 0, not the far distance.
    EXPECT_EQ(0.0f, field.GetDistanceSquaredTo(nullptr, nullptr));

    RMSelfTypedBrigade& dummy = Brigade(0);
    dummy.dummy = true;
    EXPECT_EQ(RMBrigade::FarDistanceSquared, dummy.GetDistanceSquaredTo(&field, nullptr));
}

TEST_F(RMBrigadeUnitsTest, ShouldAnswerItsTurningAllowanceByTheWidthOfItsFormation)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(6);
    // The current formation is a copy owned by the manager, so the brigade's other formation is
    // not shared with it.
    brigade.GetFormationManager().SetFormation(RMFormationManager::Current,
                                               std::unique_ptr<RMEntityFormation>(brigade.GetFormation()->Clone()));
    const float width = brigade.GetFormation(RMFormationManager::Current)->GetWidth();
    // The brigade faces +y. Turning right about allows the width and 1.0 more, and keeping the
    // direction allows nothing, so the result is a length and not a cosine.
    EXPECT_FLOAT_EQ(width + 1.0f, brigade.GetDirectionDot(VX5Vector(0.0f, -1.0f)));
    EXPECT_FLOAT_EQ(0.0f, brigade.GetDirectionDot(VX5Vector(0.0f, 1.0f)));
    // While an exit from a container is set, even a full turn about gets no allowance.
    brigade.containerExit = std::make_unique<RMBrigade::ContainerExit>();
    EXPECT_FLOAT_EQ(0.0f, brigade.GetDirectionDot(VX5Vector(0.0f, -1.0f)));
}
} // namespace
