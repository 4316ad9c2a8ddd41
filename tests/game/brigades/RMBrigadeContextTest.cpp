// Tests of the context commands a selection of brigades offers for the ground, a brigade or a holding under
// the pointer, and of the selection-state records they read.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMFactionBooksFixture.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Word = RMBrigade::SelectionWord;
using Record = RMBrigade::SelectionRecord;
using Slots = std::array<ContextCommandRecord, RMBrigade::ContextSlotCount>;
// The words a case sets (held by value: the cases outlive their initialisers).
using Words = std::vector<std::pair<Word, uint32_t>>;

// Words a case does not set stay 0, which stands for "no objection" in the tables, so a case lists
// only its refusals. {{RangedWord, 50}} gives a record with 50 in that word and 0 in the others.
// If a word is listed twice, the later value wins.
Record RecordOf(const Words& words)
{
    Record record{};
    for (const auto& [word, value] : words)
        record[word] = value;
    return record;
}

// The filled slots as "slot:name/reason", then the default slot as "d<slot>".
std::string Render(const Slots& slots, uint32_t defaultSlot)
{
    // Slots are written in ascending order and empty ones are left out, so the default may name a
    // slot that does not appear in the text. Only "capture" with reason 8 in slot 0 and "cancel"
    // in slot 3, with default 0, reads "0:capture/8 3:cancel/0 d0". Comparing the whole string
    // also catches a slot that was filled without being expected.
    std::string text;
    for (uint32_t i = 0; i < slots.size(); ++i)
        if (!slots[i].commandType.empty())
            text +=
                std::to_string(i) + ":" + slots[i].commandType + "/" + std::to_string(slots[i].error) + " ";
    return text + "d" + std::to_string(defaultSlot);
}

/*
 The books fixture's two factions, "Raiders" the player's: one selected brigade of the player and
 targets made per case. The commands "construct" and "destruct" are defined, so a holding can hold
 a pending one. The boundary, when a case sets one, is the square from (0, 0) to (100, 100).
*/
class RMBrigadeContextTest : public RMFactionBooksFixture
{
protected:
    // Builds the state the cases start from: two command types, and brigade 0x10 of the player on
    // land as the whole selection. Targets are added later, under other IDs.
    RMBrigadeContextTest()
    {
        static const char* const names[] = {"Command_Test"};
        // Registered ahead of the definitions below, which give this name as their third argument.
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        // The prototype lives for the whole program: commands still held at the end reach it.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        // Only these two types are defined, so they are the only ones Pending can be asked for.
        for (const char* type : {"construct", "destruct"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_Test"));
        m_land.SetFlags(RMPathRegion::FlagLand);
        RMSelfTypedBrigade& mover = BrigadeOf(Player(), 0x10, 0.0f);
        mover.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        mover.SetRegion(&m_land);
        // The selection is put together by hand: the mark on the brigade and the link in the
        // game's list are set as a pair, so that both ways of asking agree.
        mover.selected = 1;
        Game().GetSelection().push_back(Link(mover));
        // The normal phase for the cases; a holding case that needs another one, such as Prelude,
        // sets it before choosing.
        Game().SetGamePhase(RMGame::GamePhase::Game);
    }
    ~RMBrigadeContextTest() override
    {
        // Selection and boundary are held by the game, so they are taken back here, before the
        // base fixture is torn down.
        Game().GetSelection().clear();
        Game().SetLoadedBoundary(nullptr);
    }

    RMEntityFaction& Player() { return Faction(1); }
    // Turns the "own" column of the tables into a faction: the selecting player's or the other
    // one's.
    RMEntityFaction& Side(bool own) { return own ? Player() : Wardens(); }
    // The cast relies on the constructor having made brigade 0x10 through BrigadeOf, which returns
    // this type.
    RMSelfTypedBrigade& Mover() { return static_cast<RMSelfTypedBrigade&>(*Game().FindBrigadeById(0x10)); }

    void SetBoundary()
    {
        // The count given here has to match the four corners set below. The finished polygon is
        // moved into the game, and the destructor replaces it with null. Cases that do not call
        // this run without a boundary.
        auto boundary = std::make_unique<VX5StaticPoly>(4u);
        boundary->SetPoints({VX5Vector(0.0f, 0.0f), VX5Vector(100.0f, 0.0f), VX5Vector(100.0f, 100.0f),
                             VX5Vector(0.0f, 100.0f)});
        Game().SetLoadedBoundary(std::move(boundary));
    }
    void Hover(const RMCmdObject& object) { Game().AddHover(Link(object), false); }
    void Pending(RMCmdObject& holding, const char* command)
    {
        // release() gives up ownership here, so the command is the holding's from this call on. It
        // is created without a target and with default vectors, since the choice is tested only on
        // which command is pending.
        holding.SetPendingCommand(
            RMEntityCommand::CreateCommand(App(), command, nullptr, VX5Vector(), VX5Vector(), false)
                .release());
    }
    // Asks for the choice on whatever is hovered, with a hand-made record in place of the
    // selection's own. The default pointer (50, 50) lies inside the square that SetBoundary makes.
    std::string Choose(const Record& record, const VX5Vector& pointer = VX5Vector(50.0f, 50.0f))
    {
        Slots slots;
        // Starts at a value that is no slot, so a choice that forgot to set the default would
        // render "d99" and could not pass for "d0".
        uint32_t defaultSlot = 99;
        RMBrigade::ChooseContextCommand(Game(), record, slots.data(), defaultSlot, pointer);
        return Render(slots, defaultSlot);
    }

    // Brigades are given this region's address, so it is a member and not a local of some test.
    RMPathRegion m_land;
};

// ---- Brigades under the pointer ----

struct BrigadeCase
{
    // Also the name of the generated test, so it has to be unique in the table and made of
    // letters, digits or underscores. The other fields default to a foreign fighter on land with
    // no special state, and a case names only what differs.
    const char* name;
    bool own = false;
    // The state decides which words count. A routing target takes AttackWeakWord (35) where a
    // normal one takes AttackWord (28); a surrendered or enslaved one is offered "execute" in slot
    // 0 instead of "attack".
    RMBrigade::BrigadeCaptiveState captive = RMBrigade::CaptiveNormal;
    // Changes what slot 2 reads: for an own general the reason comes from AttachToGeneralWord (30)
    // and not from AttachLeaderWord (6), while own sheep and catapults are refused with 6 although
    // the record holds no objection.
    int32_t subclass = RMBrigadeType::SubclassNone;
    // At 0 the target counts as harmless and the attack takes its reason from AttackWeakWord: with
    // 28 in AttackWord and 16 in AttackWeakWord, slot 0 shows 16.
    float melee = 1.0f;
    // Sets both the troop-carrying and the water flag of the type; slot 2 then offers "boardship"
    // in place of "attachleader".
    bool ship = false;
    // When false the target gets no region at all. For an own ship this is the difference between
    // boarding allowed (0) and refused (1).
    bool onLand = true;
    // For a foreign brigade in the normal state, true lets CaptureWord through (17 in the table),
    // while false refuses with 6 whatever the record says. Surrendered and enslaved foreigners are
    // capturable without it.
    bool capturable = false;
    // Matters for own slaves, where 40 units is full: at 40 the merge is refused with 48, at 39
    // the record's SlaveMergeWord decides, here 50.
    uint32_t units = 0;
    Words record = {};
    // The text Render makes of the slots and the default.
    const char* expected = "";
};

class RMBrigadeContextOnBrigadeTest : public RMBrigadeContextTest,
                                      public testing::WithParamInterface<BrigadeCase>
{
};

// The target is fully described before it is hovered and the choice made, so the result depends on
// the case alone. The mover stays as the constructor left it; what the selection may do comes from
// the case's record.
TEST_P(RMBrigadeContextOnBrigadeTest, ShouldOfferTheSlotsReasonsAndDefaultOfTheTable)
{
    const BrigadeCase& c = GetParam();
    RMSelfTypedBrigade& target = BrigadeOf(Side(c.own), 0x20, 0.0f);
    target.captiveState = c.captive;
    target.OwnType().subclass = c.subclass;
    target.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = c.melee;
    target.OwnType().carrytroops = c.ship;
    target.OwnType().waterunit = c.ship;
    target.OwnType().capturable = c.capturable;
    // Only the number of entries counts here; they are default-made and stand for no real units.
    target.units.resize(c.units);
    if (c.onLand)
        target.SetRegion(&m_land);
    Hover(target);
    EXPECT_EQ(c.expected, Choose(RecordOf(c.record)));
    // The placeholder entries are dropped again, so the fixture tears down a brigade without
    // units.
    target.units.clear();
}

// Slot 0 holds "attack" or "execute", 2 "attachleader", "boardship" or "slavemerge", 3 "cancel", 5
// "capture" and 7 "attackrange". Own targets refuse 5 and 7 with 8, foreign ones refuse slot 2
// with 7. A foreign fighter defaults to 7, but a RangedWord of 6 or 50 moves the default to 0,
// while 20 leaves it at 7. The default may rest on a refused slot: foreign migrants give 5
// although the capture there has reason 6.
INSTANTIATE_TEST_SUITE_P(
    Table, RMBrigadeContextOnBrigadeTest,
    testing::Values(
        BrigadeCase{.name = "ForeignFighterDefaultsToRanged",
                    .expected = "0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7"},
        BrigadeCase{.name = "MixedRangedKeepsTheAttack",
                    .record = {{Word::RangedWord, 50}},
                    .expected = "0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/50 d0"},
        BrigadeCase{.name = "NoRangedKeepsTheAttack",
                    .record = {{Word::RangedWord, 6}},
                    .expected = "0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/6 d0"},
        BrigadeCase{.name = "RecordReasonsPassThrough",
                    .capturable = true,
                    .record = {{Word::AttackWord, 28},
                               {Word::AttackWeakWord, 35},
                               {Word::CaptureWord, 17},
                               {Word::RangedWord, 20}},
                    .expected = "0:attack/28 2:attachleader/7 3:cancel/0 5:capture/17 7:attackrange/20 d7"},
        BrigadeCase{.name = "RoutingTargetTakesTheWeakAttack",
                    .captive = RMBrigade::CaptiveRouting,
                    .record = {{Word::AttackWord, 28}, {Word::AttackWeakWord, 35}},
                    .expected = "0:attack/35 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7"},
        BrigadeCase{.name = "HarmlessTargetTakesTheWeakAttack",
                    .melee = 0.0f,
                    .record = {{Word::AttackWord, 28}, {Word::AttackWeakWord, 16}},
                    .expected = "0:attack/16 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7"},
        BrigadeCase{.name = "ForeignMigrantsAreCapturedNotAttacked",
                    .subclass = RMBrigadeType::SubclassMigrant,
                    .melee = 0.0f,
                    .expected = "0:attack/6 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d5"},
        BrigadeCase{.name = "SurrenderedAreExecutedOrCaptured",
                    .captive = RMBrigade::CaptiveSurrendered,
                    .record = {{Word::ExecuteWord, 35}},
                    .expected = "0:execute/35 2:attachleader/7 3:cancel/0 5:capture/0 7:attackrange/0 d5"},
        BrigadeCase{.name = "OwnSheepAreExecutedAndCannotLead",
                    .own = true,
                    .subclass = RMBrigadeType::SubclassSheep,
                    .melee = 0.0f,
                    .expected = "0:execute/0 2:attachleader/6 3:cancel/0 5:capture/8 7:attackrange/8 d3"},
        BrigadeCase{.name = "OwnBeachedShipIsBoarded",
                    .own = true,
                    .ship = true,
                    .expected = "0:attack/8 2:boardship/0 3:cancel/0 5:capture/8 7:attackrange/8 d2"},
        BrigadeCase{.name = "OwnShipAtSeaCannotBeBoarded",
                    .own = true,
                    .ship = true,
                    .onLand = false,
                    .expected = "0:attack/8 2:boardship/1 3:cancel/0 5:capture/8 7:attackrange/8 d2"},
        BrigadeCase{.name = "ForeignShipIsNotBoarded",
                    .ship = true,
                    .record = {{Word::BoardWord, 6}},
                    .expected = "0:attack/0 2:boardship/7 3:cancel/0 5:capture/6 7:attackrange/0 d7"},
        BrigadeCase{.name = "OwnSlavesOf40AreFull",
                    .own = true,
                    .captive = RMBrigade::CaptiveSlave,
                    .units = 40,
                    .expected = "0:execute/0 2:slavemerge/48 3:cancel/0 5:capture/8 7:attackrange/8 d2"},
        BrigadeCase{.name = "OwnSlavesOf39TakeMore",
                    .own = true,
                    .captive = RMBrigade::CaptiveSlave,
                    .units = 39,
                    .record = {{Word::SlaveMergeWord, 50}},
                    .expected = "0:execute/0 2:slavemerge/50 3:cancel/0 5:capture/8 7:attackrange/8 d2"},
        BrigadeCase{.name = "ForeignSlavesAreNotMerged",
                    .captive = RMBrigade::CaptiveSlave,
                    .units = 40,
                    .expected = "0:execute/0 2:slavemerge/7 3:cancel/0 5:capture/0 7:attackrange/0 d7"},
        BrigadeCase{.name = "OwnGeneralIsTakenAsLeader",
                    .own = true,
                    .subclass = RMBrigadeType::SubclassGeneral,
                    .record = {{Word::AttachToGeneralWord, 30}, {Word::AttachLeaderWord, 6}},
                    .expected = "0:attack/8 2:attachleader/30 3:cancel/0 5:capture/8 7:attackrange/8 d2"},
        BrigadeCase{.name = "OwnCatapultCannotBeLed",
                    .own = true,
                    .subclass = RMBrigadeType::SubclassCatapult,
                    .expected = "0:attack/8 2:attachleader/6 3:cancel/0 5:capture/8 7:attackrange/8 d3"}),
    [](const testing::TestParamInfo<BrigadeCase>& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeContextTest, ShouldOfferNothingForASelectedBrigadeOrAnObjectOfNoKnownKind)
{
    // The hovered brigade is the selected one itself. No slot is filled, not even "cancel", and
    // the default is still written, as 0.
    Hover(Mover());
    EXPECT_EQ("d0", Choose(Record{}));
    // A building of the base class, which is none of the kinds that have a table of their own, so
    // it too leaves the slots empty.
    RMEntityBuilding& plain = AddBuilding(0x30);
    Game().AddHover(Link(plain), false);
    EXPECT_EQ("d0", Choose(Record{}));
}

// The pointer stays at (50, 50), inside the square, for all three choices and only the target
// moves. Reason 2 can therefore come only from the target's own position.
TEST_F(RMBrigadeContextTest, ShouldTestTheBoundaryAtTheTargetBrigadeUnlessInDebugMode)
{
    SetBoundary();
    RMSelfTypedBrigade& target = BrigadeOf(Wardens(), 0x20, 0.0f);
    target.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    Hover(target);
    target.pos = VX5Vector(150.0f, 50.0f);
    // The boundary's 2 replaces the 6 that the capture would otherwise show, so it is tested ahead
    // of whether the target can be captured. Slot 2 keeps its 7, as it does inside the boundary.
    EXPECT_EQ("0:attack/2 2:attachleader/7 3:cancel/0 5:capture/2 7:attackrange/2 d7", Choose(Record{}));
    // In debug mode the same outside position gives the reasons of a target inside.
    App()->SetDebugMode(true);
    EXPECT_EQ("0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7", Choose(Record{}));
    // Switched off before the last choice, so that its result comes from the position and not from
    // debug mode.
    App()->SetDebugMode(false);
    target.pos = VX5Vector(50.0f, 50.0f);
    EXPECT_EQ("0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7", Choose(Record{}));
}

// The selected brigade is locked in combat and may attack only the brigade that engaged it. The
// same target is asked about twice, before and after it is entered as the one that did, so nothing
// else can explain the change from 29 to 0.
TEST_F(RMBrigadeContextTest, ShouldRefuseInCombatUnlessTheHoveredBrigadeEngagedTheLockedOne)
{
    // The buff type is parsed from a minimal description, because the mask bit to set is known
    // only from the type built from it.
    const std::unique_ptr<VX5ConfigNode> node =
        VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>lockedincombat</type>");
    const RMEntityBuffType locked(App(), node.get());
    // Sets the bit alone; no buff is attached to the brigade, since the mask is what this case
    // varies.
    Mover().buffMask |= locked.GetBit();
    RMSelfTypedBrigade& target = BrigadeOf(Wardens(), 0x20, 0.0f);
    target.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    Hover(target);
    // The ranged attack never takes the in-combat reason.
    EXPECT_EQ("0:attack/29 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7", Choose(Record{}));
    // The contact is stored under the target's ID, which is how the hovered brigade is matched
    // with those that engaged the mover. With the entry in place the attack's 29 goes away.
    Mover().engagedBy[target.GetID()] = RMBrigade::Contact{BrigadeLink(target), 0.0f};
    EXPECT_EQ("0:attack/0 2:attachleader/7 3:cancel/0 5:capture/6 7:attackrange/0 d7", Choose(Record{}));
    Mover().engagedBy.clear();
    Slots slots;
    // WaterMoveWord 6 marks a selection that cannot go by water; MoveWord stays 0, so on land the
    // record itself has no objection and the 29 below can come only from the choice.
    const Record landUnits = RecordOf({{Word::WaterMoveWord, 6}});
    // The last member is the in-combat reason, passed in directly here; the ground table passes 0
    // in its place.
    const RMBrigade::ContextChoice choice{Game(), landUnits, {}, 29};
    RMBrigade::ChooseGroundCommand(&m_land, 0, choice, slots[0]);
    EXPECT_EQ("0:move/29 d0", Render(slots, 0));
    // Takes the hand-set bit off again, so the mover is not left locked for the teardown.
    Mover().buffMask = 0;
}

// ---- The ground under the pointer ----

struct GroundCase
{
    const char* name;
    // Passed to the region as they are, so a value with neither the land nor the water bit, such
    // as 0x4, describes ground nobody can move on.
    uint32_t flags; // the region's; NoRegion for none
    // The reason itself and not a mere yes or no: 0 for inside, and the 2 given for outside comes
    // back unchanged in the slot.
    uint32_t outOfBounds;
    Words record;
    const char* expected;
};
// All bits set, a combination no region in the table uses, so it can stand for a null region.
constexpr uint32_t NoRegion = 0xFFFFFFFFu;
constexpr uint32_t Land = RMPathRegion::FlagLand;
constexpr uint32_t Water = RMPathRegion::FlagWater;

class RMBrigadeContextOnGroundTest : public RMBrigadeContextTest,
                                     public testing::WithParamInterface<GroundCase>
{
};

// Calls the ground choice directly, without hover or pointer, so the region and the boundary
// result can be set freely. That function fills one slot and picks no default: the "d0" in the
// expected text is the 0 passed to Render.
TEST_P(RMBrigadeContextOnGroundTest, ShouldChooseTheMoveAndItsReasonByTheRegionAndTheSelection)
{
    const GroundCase& c = GetParam();
    RMPathRegion region;
    // For NoRegion the flags do not matter, since null is passed below in place of this region.
    region.SetFlags(c.flags == NoRegion ? 0 : c.flags);
    const Record record = RecordOf(c.record);
    // The last member is 0, so no in-combat reason can hide the ones under test.
    const RMBrigade::ContextChoice choice{Game(), record, {}, 0};
    Slots slots;
    RMBrigade::ChooseGroundCommand(c.flags == NoRegion ? nullptr : &region, c.outOfBounds, choice, slots[0]);
    EXPECT_EQ(c.expected, Render(slots, 0));
}

// The reasons come in a fixed order. Unusable ground comes first: a closed region outside the
// boundary gives 1, not 2. The boundary is next: 2 wins over a MoveWord of 19. Then the selection
// is matched with the region: with WaterMoveWord 6 and MoveWord 35, land gives 35 and water gives
// 1; with MoveWord 6, water takes WaterMoveWord (0) and land gives 1. Where land and water meet,
// ships get "movebeach" with WaterMoveWord (47). A mixed WaterMoveWord of 50 shows on land as 50.
INSTANTIATE_TEST_SUITE_P(
    Table, RMBrigadeContextOnGroundTest,
    testing::Values(
        GroundCase{"NoRegionIsBlocked", NoRegion, 0, {}, "0:move/1 d0"},
        GroundCase{"NoMediumIsBlocked", 0x4, 0, {}, "0:move/1 d0"},
        GroundCase{"ClosedIsBlockedEvenOutside", Land | RMPathRegion::FlagClosed, 2, {}, "0:move/1 d0"},
        GroundCase{"CityGroundIsBlocked", Land | RMPathRegion::FlagCity, 0, {}, "0:move/1 d0"},
        GroundCase{"OutsideTheBoundary", Land, 2, {{Word::MoveWord, 19}}, "0:move/2 d0"},
        GroundCase{
            "LandUnitsOnLand", Land, 0, {{Word::WaterMoveWord, 6}, {Word::MoveWord, 35}}, "0:move/35 d0"},
        GroundCase{
            "LandUnitsOnWater", Water, 0, {{Word::WaterMoveWord, 6}, {Word::MoveWord, 35}}, "0:move/1 d0"},
        GroundCase{"ShipsOnABeach", Land | Water, 0, {{Word::WaterMoveWord, 47}}, "0:movebeach/47 d0"},
        GroundCase{"ShipsOnWater", Water, 0, {{Word::MoveWord, 6}}, "0:move/0 d0"},
        GroundCase{"ShipsOnLand", Land, 0, {{Word::MoveWord, 6}}, "0:move/1 d0"},
        GroundCase{"MixedSelectionOnLand", Land, 0, {{Word::WaterMoveWord, 50}}, "0:move/50 d0"}),
    [](const testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

// An empty hover falls through to the ground choice. The result equals that of a null region in
// the table above, and here the default 0 is set by the choice itself.
TEST_F(RMBrigadeContextTest, ShouldTreatNothingHoveredAsGround)
{
    // No terrain here: no region covers the point under the pointer.
    EXPECT_EQ("0:move/1 d0", Choose(Record{}));
}

// ---- Holdings under the pointer ----

// The buildings' plain type has no stages, so their own construct query answers 25
// ("cmderrwallsalreadybuilt") at every stage; the cities' defences show the reasons behind it.

enum class Holding
{
    // The kind picks the concrete class in Make, and with it the set of slots that can be offered.
    City,
    Farm,
    Fort,
    Villa,
    Mine,
    Shrine,
    Outpost,
};

struct HoldingCase
{
    // Cities and buildings share this struct; a field meant for the other kind is ignored by Make.
    // The defaults describe a foreign holding in the normal phase with nothing pending.
    const char* name;
    Holding holding;
    bool own = false;
    // At 0 a foreign city is open and is captured; above that, slot 0 is a siege or a ranged
    // attack. The default 0.5 is neither open nor full, so an own city can both build and
    // dismantle. At 1 building is refused with 25.
    float walls = 0.5f;       // a city's
    // The default leaves room for one more, so settling is possible. At 5 it is refused with 49,
    // which also wins over a SettleWord of 50.
    int32_t population = 4;   // a city's, of 5 at most
    // Decides whether ships may enter: with MoveWord 6 and WaterMoveWord 0, a coastal city gives 0
    // and an inland one 6. Land units take MoveWord even at the coast, as the 19 in the table
    // shows.
    bool coastal = false;     // a city's
    // The tables use 0 for a ruin, values below 1 for work under way and 1 for finished; a mine
    // goes on to 2, where it is worked out.
    float stage = 1.0f;       // a building's
    // At 0 there is nothing to put out, so "extinguishcrops" is refused with 51. At 1 there is
    // nothing more to burn and "burncrops" gets the 51. In between both are allowed.
    float burning = 0.0f;     // a farm's active burn level
    // An empty string means none. Otherwise it has to be "construct" or "destruct", the two types
    // the base fixture defines.
    const char* pending = ""; // the holding's pending command
    // Prelude refuses work on a city's defences with 44, unless the walls are already full: then
    // building answers 25 first and only dismantling shows 44.
    RMGame::GamePhase phase = RMGame::GamePhase::Game;
    Words record = {};
    const char* expected = "";
};

class RMBrigadeContextOnHoldingTest : public RMBrigadeContextTest,
                                      public testing::WithParamInterface<HoldingCase>
{
protected:
    // Makes the one holding of a case, under an ID apart from the mover's 0x10, and returns it as
    // the common base, which is all that Pending and Hover need.
    RMCmdObject& Make(const HoldingCase& c)
    {
        RMEntityFaction& side = Side(c.own);
        switch (c.holding)
        {
        case Holding::City:
        {
            RMCity& city = CityOf(side, 0x40, c.population, c.walls);
            city.SetCoastal(c.coastal);
            return city;
        }
        case Holding::Farm:
        {
            // Own farms show the default at work: 5 when nothing burns, 2 at a burn level of 0.5,
            // and 5 again at 1 when WorkWord is 8, because the default moves to putting the fire
            // out only if the selection can do it.
            auto& farm = BuildingOf<RMEntityFarm>(side, 0x40, c.stage);
            farm.activeburnlevel = c.burning;
            return farm;
        }
        case Holding::Fort:
            // An own fort under way (0.5) refuses entry with 34 and defaults to building in slot
            // 2; a finished one is entered. A foreign ruin (0) is captured in slot 0 but also
            // defaults to 2, while a standing foreign fort is besieged or shot at.
            return BuildingOf<RMEntityFort>(side, 0x40, c.stage);
        case Holding::Villa:
            // An own villa has no command in slot 0, yet a finished one still defaults to 0. One
            // under way, or a foreign ruin, defaults to 2.
            return BuildingOf<RMEntityVilla>(side, 0x40, c.stage);
        case Holding::Mine:
            // An own mine has slot 7 and no slot 0, a foreign one the reverse. The own default is
            // 2 at stage 1.5 and 7 at stage 2, where the entry is still refused with 51.
            return BuildingOf<RMEntityMine>(side, 0x40, c.stage);
        case Holding::Shrine:
            // Has the shortest table: capture and cancel. The capture is refused with 8 for an own
            // shrine and takes CaptureWord for a foreign one, and the default is 0 either way.
            return BuildingOf<RMEntityShrine>(side, 0x40, c.stage);
        // Leaves the switch for the return below it, so the function returns on every path. As
        // there is no default label, a compiler that checks switches over enums can point out a
        // kind added later.
        case Holding::Outpost:
            break;
        }
        // An own outpost defaults to 6 when finished and to 2 when under way, but a pending
        // "destruct" brings 6 back at stage 0.5. At stage 0 pulling it down is refused with 26. A
        // foreign one does not get the 7 that other foreign holdings give for such work.
        return BuildingOf<RMEntityOutpost>(side, 0x40, c.stage);
    }
};

// The pending command and the phase are set before the choice, which reads both. The phase is set
// in every case, so the default Game is restated where a case names none.
TEST_P(RMBrigadeContextOnHoldingTest, ShouldOfferTheSlotsReasonsAndDefaultOfTheHoldingsTable)
{
    const HoldingCase& c = GetParam();
    RMCmdObject& holding = Make(c);
    // Tests the first character, so the empty default leaves the holding without a command.
    if (*c.pending != 0)
        Pending(holding, c.pending);
    Game().SetGamePhase(c.phase);
    Hover(holding);
    EXPECT_EQ(c.expected, Choose(RecordOf(c.record)));
}

// An own city offers settling first. This word turns that down, so slot 0 becomes "entercity" and
// the cases about entering can be seen at all.
constexpr auto NoSettling = std::pair{Word::SettleWord, 6u};
// Marks a selection without ships: entering a city then takes its reason from MoveWord.
constexpr auto LandUnits = std::pair{Word::WaterMoveWord, 6u};
// Rules out the ranged attack on walls. Without it slot 0 is "attackrange", with the word's own
// value as the reason (17 in the table); with it slot 0 is "siege", with the reason from SiegeWord
// (35).
constexpr auto NoWallShots = std::pair{Word::WallRangedWord, 6u};
// Turns slot 5 from "pickupcargo" into "movesupplyrange". If SupplyWord is 6 as well, the
// selection has no use for supplies either: slot 5 stays empty for the own city and the own farm
// in the tables.
constexpr auto CannotCarry = std::pair{Word::PickupWord, 24u};

// Slot 0 is the main order, 1 and 5 deal with cargo and supplies, and 2 and 6 with the defences. A
// foreign city refuses 1, 2 and 6 with 7, and 5 too as long as it is "pickupcargo";
// "movesupplyrange" shows 51 at full foreign walls. The default is 0 except for pending work:
// "construct" moves it to 2 and "destruct" to 6. That holds only if the selection can work: with
// WorkWord 6 both slots show 6 and the default stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cities, RMBrigadeContextOnHoldingTest,
    testing::Values(
        HoldingCase{
            .name = "ForeignOpenCityIsCaptured",
            .holding = Holding::City,
            .walls = 0.0f,
            .expected = "0:capture/0 1:dropcargocity/7 2:constructcitydefenses/7 3:cancel/0 5:pickupcargo/7 "
                        "6:dismantlecitydefenses/7 d0"},
        HoldingCase{.name = "CatapultsShootForeignWalls",
                    .holding = Holding::City,
                    .record = {{Word::WallRangedWord, 17}},
                    .expected = "0:attackrange/17 1:dropcargocity/7 2:constructcitydefenses/7 3:cancel/0 "
                                "5:pickupcargo/7 6:dismantlecitydefenses/7 d0"},
        HoldingCase{
            .name = "OthersBesiegeForeignWalls",
            .holding = Holding::City,
            .record = {NoWallShots, {Word::SiegeWord, 35}},
            .expected = "0:siege/35 1:dropcargocity/7 2:constructcitydefenses/7 3:cancel/0 5:pickupcargo/7 "
                        "6:dismantlecitydefenses/7 d0"},
        HoldingCase{.name = "FullForeignWallsRefuseTheSupplyRange",
                    .holding = Holding::City,
                    .walls = 1.0f,
                    .record = {NoWallShots, CannotCarry},
                    .expected = "0:siege/0 1:dropcargocity/7 2:constructcitydefenses/7 3:cancel/0 "
                                "5:movesupplyrange/51 6:dismantlecitydefenses/7 d0"},
        HoldingCase{
            .name = "MigrantsSettleACityWithRoom",
            .holding = Holding::City,
            .own = true,
            .expected = "0:settle/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 5:pickupcargo/0 "
                        "6:dismantlecitydefenses/0 d0"},
        HoldingCase{
            .name = "MigrantsCannotSettleAFullCity",
            .holding = Holding::City,
            .own = true,
            .population = 5,
            .record = {{Word::SettleWord, 50}},
            .expected = "0:settle/49 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 5:pickupcargo/0 "
                        "6:dismantlecitydefenses/0 d0"},
        HoldingCase{.name = "LandUnitsEnterByLand",
                    .holding = Holding::City,
                    .own = true,
                    .coastal = true,
                    .record = {NoSettling, LandUnits, {Word::MoveWord, 19}},
                    .expected = "0:entercity/19 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/0 d0"},
        HoldingCase{.name = "ShipsSailIntoACoastalCity",
                    .holding = Holding::City,
                    .own = true,
                    .coastal = true,
                    .record = {NoSettling, {Word::MoveWord, 6}},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/0 d0"},
        HoldingCase{.name = "ShipsCannotEnterAnInlandCity",
                    .holding = Holding::City,
                    .own = true,
                    .record = {NoSettling, {Word::MoveWord, 6}},
                    .expected = "0:entercity/6 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/0 d0"},
        HoldingCase{.name = "DefencesWaitForTheCampaign",
                    .holding = Holding::City,
                    .own = true,
                    .phase = RMGame::GamePhase::Prelude,
                    .record = {NoSettling, LandUnits},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/44 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/44 d0"},
        HoldingCase{.name = "BuiltWallsRefuseBeforeThePhase",
                    .holding = Holding::City,
                    .own = true,
                    .walls = 1.0f,
                    .phase = RMGame::GamePhase::Prelude,
                    .record = {NoSettling, LandUnits},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/25 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/44 d0"},
        HoldingCase{.name = "PendingConstructionIsTheDefault",
                    .holding = Holding::City,
                    .own = true,
                    .pending = "construct",
                    .record = {NoSettling, LandUnits},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/0 d2"},
        HoldingCase{.name = "PendingDemolitionIsTheDefault",
                    .holding = Holding::City,
                    .own = true,
                    .pending = "destruct",
                    .record = {NoSettling, LandUnits},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/0 d6"},
        HoldingCase{.name = "PendingWorkNeedsWorkers",
                    .holding = Holding::City,
                    .own = true,
                    .pending = "construct",
                    .record = {NoSettling, LandUnits, {Word::WorkWord, 6}},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/6 3:cancel/0 "
                                "5:pickupcargo/0 6:dismantlecitydefenses/6 d0"},
        HoldingCase{.name = "ThoseWhoCannotCarryMoveIntoSupplyRange",
                    .holding = Holding::City,
                    .own = true,
                    .record = {NoSettling, LandUnits, CannotCarry},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "5:movesupplyrange/0 6:dismantlecitydefenses/0 d0"},
        HoldingCase{.name = "ThoseWhoNeitherCarryNorEatGetNoSlot5",
                    .holding = Holding::City,
                    .own = true,
                    .record = {NoSettling, LandUnits, CannotCarry, {Word::SupplyWord, 6}},
                    .expected = "0:entercity/0 1:dropcargocity/0 2:constructcitydefenses/0 3:cancel/0 "
                                "6:dismantlecitydefenses/0 d0"}),
    [](const testing::TestParamInfo<HoldingCase>& info) { return std::string(info.param.name); });

// The 25 in the building slots is the building's own answer and comes ahead of the phase and of
// WorkWord: in Prelude an own fort still shows 25, and a foreign new mine shows 25 in spite of a
// WorkWord of 35. The default is chosen apart from the reasons, so it may name a refused slot, or
// an empty one, as for an own farm whose visitors neither carry nor eat: slot 5 is missing and the
// text ends in "d5".
INSTANTIATE_TEST_SUITE_P(
    Buildings, RMBrigadeContextOnHoldingTest,
    testing::Values(
        HoldingCase{
            .name = "ForeignFarmIsCaptured",
            .holding = Holding::Farm,
            .expected = "0:capture/0 2:extinguishcrops/51 3:cancel/0 5:pickupcargo/0 6:burncrops/0 d0"},
        HoldingCase{
            .name = "GuardedForeignFarmDefaultsToSupplies",
            .holding = Holding::Farm,
            .record = {{Word::CaptureWord, 6}, {Word::MoveWord, 19}},
            .expected = "0:capture/6 2:extinguishcrops/51 3:cancel/0 5:pickupcargo/19 6:burncrops/0 d5"},
        HoldingCase{
            .name = "OwnFarmIsNotCaptured",
            .holding = Holding::Farm,
            .own = true,
            .expected = "0:capture/51 2:extinguishcrops/51 3:cancel/0 5:pickupcargo/0 6:burncrops/0 d5"},
        HoldingCase{
            .name = "OwnBurningFarmIsPutOut",
            .holding = Holding::Farm,
            .own = true,
            .burning = 0.5f,
            .expected = "0:capture/51 2:extinguishcrops/0 3:cancel/0 5:pickupcargo/0 6:burncrops/0 d2"},
        HoldingCase{
            .name = "AFarmAblazeBurnsNoMore",
            .holding = Holding::Farm,
            .own = true,
            .burning = 1.0f,
            .record = {{Word::WorkWord, 8}},
            .expected = "0:capture/51 2:extinguishcrops/8 3:cancel/0 5:pickupcargo/0 6:burncrops/51 d5"},
        HoldingCase{.name = "OwnFarmDefaultsToAnEmptySlot",
                    .holding = Holding::Farm,
                    .own = true,
                    .record = {CannotCarry, {Word::SupplyWord, 6}},
                    .expected = "0:capture/51 2:extinguishcrops/51 3:cancel/0 6:burncrops/0 d5"},
        HoldingCase{
            .name = "OwnFortIsEnteredNotBuilt",
            .holding = Holding::Fort,
            .own = true,
            .expected = "0:enter/0 1:dropcargo/0 2:construct/25 3:cancel/0 5:pickupcargo/0 6:destruct/0 d0"},
        HoldingCase{
            .name = "OwnFortSupplyRangeHasNoBoundsTest",
            .holding = Holding::Fort,
            .own = true,
            .record = {CannotCarry, {Word::MoveWord, 19}},
            .expected =
                "0:enter/19 1:dropcargo/0 2:construct/25 3:cancel/0 5:movesupplyrange/19 6:destruct/0 d0"},
        HoldingCase{
            .name = "UnfinishedOwnFortIsBuilt",
            .holding = Holding::Fort,
            .own = true,
            .stage = 0.5f,
            .expected = "0:enter/34 1:dropcargo/0 2:construct/25 3:cancel/0 5:pickupcargo/0 6:destruct/0 d2"},
        HoldingCase{
            .name = "OwnFortsOwnRefusalComesBeforeThePhase",
            .holding = Holding::Fort,
            .own = true,
            .stage = 0.5f,
            .phase = RMGame::GamePhase::Prelude,
            .expected = "0:enter/34 1:dropcargo/0 2:construct/25 3:cancel/0 5:pickupcargo/0 6:destruct/0 d2"},
        HoldingCase{
            .name = "OwnFortPendingDemolition",
            .holding = Holding::Fort,
            .own = true,
            .pending = "destruct",
            .expected = "0:enter/0 1:dropcargo/0 2:construct/25 3:cancel/0 5:pickupcargo/0 6:destruct/0 d6"},
        HoldingCase{
            .name = "ForeignRuinedFortIsCaptured",
            .holding = Holding::Fort,
            .stage = 0.0f,
            .expected =
                "0:capture/0 1:dropcargo/7 2:construct/25 3:cancel/0 5:pickupcargo/7 6:destruct/7 d2"},
        HoldingCase{
            .name = "ForeignFortIsBesieged",
            .holding = Holding::Fort,
            .record = {NoWallShots},
            .expected = "0:siege/0 1:dropcargo/7 2:construct/7 3:cancel/0 5:pickupcargo/7 6:destruct/7 d0"},
        HoldingCase{
            .name = "CatapultsShootAForeignFort",
            .holding = Holding::Fort,
            .expected =
                "0:attackrange/0 1:dropcargo/7 2:construct/7 3:cancel/0 5:pickupcargo/7 6:destruct/7 d0"},
        HoldingCase{.name = "ForeignVillaIsCaptured",
                    .holding = Holding::Villa,
                    .expected = "0:capture/0 2:construct/7 3:cancel/0 d0"},
        HoldingCase{.name = "RuinedForeignVillaIsRebuilt",
                    .holding = Holding::Villa,
                    .stage = 0.0f,
                    .expected = "0:capture/0 2:construct/25 3:cancel/0 d2"},
        HoldingCase{.name = "OwnVillaLeavesSlot0Empty",
                    .holding = Holding::Villa,
                    .own = true,
                    .expected = "2:construct/25 3:cancel/0 d0"},
        HoldingCase{.name = "OwnVillaUnderWay",
                    .holding = Holding::Villa,
                    .own = true,
                    .stage = 0.5f,
                    .expected = "2:construct/25 3:cancel/0 d2"},
        HoldingCase{.name = "OwnWorkedOutMineIsEntered",
                    .holding = Holding::Mine,
                    .own = true,
                    .stage = 2.0f,
                    .expected = "2:constructmine/25 3:cancel/0 5:pickupcargo/6 7:enter/51 d7"},
        HoldingCase{.name = "OwnMineHalfWayIsWorked",
                    .holding = Holding::Mine,
                    .own = true,
                    .stage = 1.5f,
                    .expected = "2:constructmine/25 3:cancel/0 5:pickupcargo/6 7:enter/51 d2"},
        HoldingCase{.name = "ForeignWorkedMineIsCaptured",
                    .holding = Holding::Mine,
                    .stage = 1.5f,
                    .expected = "0:capture/0 2:constructmine/7 3:cancel/0 5:pickupcargo/7 d0"},
        HoldingCase{.name = "ForeignNewMineAnswersItsOwnRefusalFirst",
                    .holding = Holding::Mine,
                    .stage = 0.5f,
                    .record = {{Word::WorkWord, 35}},
                    .expected = "0:capture/0 2:constructmine/25 3:cancel/0 5:pickupcargo/7 d2"},
        HoldingCase{.name = "OwnShrineIsNotCaptured",
                    .holding = Holding::Shrine,
                    .own = true,
                    .expected = "0:capture/8 3:cancel/0 d0"},
        HoldingCase{.name = "ForeignShrineIsCaptured",
                    .holding = Holding::Shrine,
                    .record = {{Word::CaptureWord, 17}},
                    .expected = "0:capture/17 3:cancel/0 d0"},
        HoldingCase{.name = "ForeignOutpostIsNotRefusedForBeingForeign",
                    .holding = Holding::Outpost,
                    .expected = "0:capture/0 2:construct/25 3:cancel/0 6:destruct/0 d0"},
        HoldingCase{.name = "OwnFinishedOutpostIsPulledDown",
                    .holding = Holding::Outpost,
                    .own = true,
                    .expected = "0:capture/8 2:construct/25 3:cancel/0 6:destruct/0 d6"},
        HoldingCase{.name = "OwnOutpostUnderWayIsBuilt",
                    .holding = Holding::Outpost,
                    .own = true,
                    .stage = 0.5f,
                    .expected = "0:capture/8 2:construct/25 3:cancel/0 6:destruct/0 d2"},
        HoldingCase{.name = "OwnOutpostPendingDemolition",
                    .holding = Holding::Outpost,
                    .own = true,
                    .stage = 0.5f,
                    .pending = "destruct",
                    .expected = "0:capture/8 2:construct/25 3:cancel/0 6:destruct/0 d6"},
        HoldingCase{.name = "RuinedOutpostCannotBePulledDown",
                    .holding = Holding::Outpost,
                    .own = true,
                    .stage = 0.0f,
                    .expected = "0:capture/8 2:construct/25 3:cancel/0 6:destruct/26 d2"}),
    [](const testing::TestParamInfo<HoldingCase>& info) { return std::string(info.param.name); });

// As with brigades, the pointer stays inside the square and only the target moves. A shrine is
// used because its table is the shortest: "capture" alone can show the 2, and "cancel" stays at 0.
TEST_F(RMBrigadeContextTest, ShouldTestTheBoundaryAtTheHoldingsPosition)
{
    SetBoundary();
    auto& shrine = BuildingOf<RMEntityShrine>(Wardens(), 0x40);
    Hover(shrine);
    // Moved after it was hovered, so the position has to be read when the choice is made.
    shrine.position = VX5Vector(50.0f, 150.0f);
    EXPECT_EQ("0:capture/2 3:cancel/0 d0", Choose(Record{}));
    shrine.position = VX5Vector(50.0f, 50.0f);
    EXPECT_EQ("0:capture/0 3:cancel/0 d0", Choose(Record{}));
}

// ---- The selection-state record and its merge ----

TEST_F(RMBrigadeContextTest, ShouldMergeRecordsByEachWordsRule)
{
    struct Case
    {
        // Only this word is set in the two inputs; the others stay 0 and are not looked at.
        Word word;
        uint32_t a;
        uint32_t b;
        uint32_t merged;
    };
    // For MoveWord and AttackWord equal reasons stay and different ones become 50, so 0 with 19
    // gives 50. CaptureWord and PickupWord need just one able brigade: 6 with 0 gives 0, while 6
    // with 35, where neither is able, gives 50. SlaveMergeWord and AttachLeaderWord give 50 even
    // for 0 with 0, since two brigades cannot both do it. AttachToGeneralWord has no such limit
    // and keeps the 0.
    for (const Case& c :
         {Case{Word::MoveWord, 19, 19, 19}, Case{Word::MoveWord, 0, 19, 50}, Case{Word::AttackWord, 6, 0, 50},
          Case{Word::CaptureWord, 6, 0, 0}, Case{Word::CaptureWord, 6, 6, 6},
          Case{Word::CaptureWord, 6, 35, 50}, Case{Word::PickupWord, 0, 24, 0},
          Case{Word::SettleWord, 6, 6, 6}, Case{Word::SlaveMergeWord, 0, 0, 50},
          Case{Word::AttachLeaderWord, 0, 0, 50}, Case{Word::AttachToGeneralWord, 0, 0, 0}})
    {
        Record a{};
        Record b{};
        a[c.word] = c.a;
        b[c.word] = c.b;
        // The first merge writes to a third record, so a still holds its input for the merge in
        // place below.
        Record out{};
        RMBrigade::MergeSelectionState(out, a, b);
        EXPECT_EQ(c.merged, out[c.word]) << "word " << c.word << ": " << c.a << " with " << c.b;
        // The result may be written over an input.
        RMBrigade::MergeSelectionState(a, a, b);
        // Holds only if the merge reads both inputs of a word before it writes that word.
        EXPECT_EQ(c.merged, a[c.word]) << "word " << c.word << " in place";
    }
}

TEST_F(RMBrigadeContextTest, ShouldRecordTheOrdersABrigadeMayTakeFirstReasonFirst)
{
    struct Case
    {
        const char* name;
        // Sets the type's water flag. It swaps the first two words: a ship has 6 for moving on
        // land and 0 for water, a land brigade the reverse.
        bool ship;
        // When false the brigade has no region. That gives a land brigade 19 for move, attack and
        // capture, but leaves a ship's attack and capture at 0.
        bool onLand;
        RMBrigade::BrigadeCaptiveState captive;
        uint32_t flags;
        // move, water move, attack, capture, pick-up, settle
        std::array<uint32_t, 6> words;
    };
    // The routing recruit has two conditions at once and still records a single reason, 35, in
    // move, attack and capture. Water move, pick-up and settle stay at 6, 24 and 6 for every land
    // brigade here, whatever its condition.
    for (const Case& c :
         {Case{"fighter on land", false, true, RMBrigade::CaptiveNormal, 0, {0, 6, 0, 0, 24, 6}},
          Case{"off the shore", false, false, RMBrigade::CaptiveNormal, 0, {19, 6, 19, 19, 24, 6}},
          Case{"ship", true, false, RMBrigade::CaptiveNormal, 0, {6, 0, 0, 0, 24, 6}},
          Case{"routing recruit",
               false,
               true,
               RMBrigade::CaptiveRouting,
               RMWorldObject::FlagNewRecruit,
               {35, 6, 35, 35, 24, 6}},
          Case{"defeated",
               false,
               true,
               RMBrigade::CaptiveNormal,
               RMWorldObject::FlagDefeated,
               {17, 6, 17, 17, 24, 6}}})
    {
        // One brigade serves all cases, so type, region, state and flags are set anew in each;
        // anything left out would carry over from the case before.
        RMSelfTypedBrigade& brigade = Mover();
        brigade.OwnType().waterunit = c.ship;
        brigade.SetRegion(c.onLand ? &m_land : nullptr);
        brigade.captiveState = c.captive;
        // The brigade's other flags are kept, and only the two that the cases vary are cleared.
        const uint32_t kept =
            brigade.GetFlags() & ~(RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated);
        brigade.SetFlags(kept | c.flags);
        brigade.UpdateSelectionState();
        // The record has already been written by now, so restoring the flags does not change what
        // is checked.
        brigade.SetFlags(kept);
        const Record& r = brigade.selectionState;
        EXPECT_EQ(c.words,
                  (std::array<uint32_t, 6>{r[Word::MoveWord], r[Word::WaterMoveWord], r[Word::AttackWord],
                                           r[Word::CaptureWord], r[Word::PickupWord], r[Word::SettleWord]}))
            << c.name;
    }
}

// HasSiegeSpace compares the line of the leader with the widths of the brigades asked about, which
// follow from their unit counts. The cases with two brigades bracket the limit: 20 and 20 units
// fit on 2.6 but not on 2.4, 40 and 10 fit on 3.8 but not on 3.6. A single brigade finds room even
// on a line of length 0.
TEST_F(RMBrigadeContextTest, ShouldFindRoomOnASiegeLineLongerThanTheBrigadesWidthsBy0Point1)
{
    struct Case
    {
        std::vector<uint32_t> units; // of the brigades asked about
        float length;                // of the leader's line
        bool room;
    };
    // The leader only supplies the line; it is not among the brigades asked about, so its own
    // width is not part of the case.
    RMSelfTypedBrigade& leader = BrigadeOf(Player(), 0x50, 0.0f);
    // Brigades of earlier cases stay in the game, so each new one takes the next ID: nine are made
    // in all, 0x60 to 0x68.
    uint32_t nextId = 0x60;
    for (const Case& c : {Case{{20}, 0.0f, true}, Case{{20, 20}, 2.6f, true}, Case{{20, 20}, 2.4f, false},
                          Case{{40, 10}, 3.8f, true}, Case{{40, 10}, 3.6f, false}})
    {
        // A level line starting at the origin, so its length is simply the second x. Moving it
        // into the leader replaces the line of the case before.
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(0.0f, 0.0f, c.length, 0.0f);
        leader.frontLine = std::move(line);
        std::vector<RMBrigade*> brigades;
        for (uint32_t units : c.units)
        {
            RMSelfTypedBrigade& brigade = BrigadeOf(Player(), nextId++, 0.0f);
            // As in the brigade table, only the count matters, here for the width.
            brigade.units.resize(units);
            brigades.push_back(&brigade);
        }
        EXPECT_EQ(c.room, RMCmdObject::HasSiegeSpace(brigades, leader))
            << c.units.size() << " at " << c.length;
        // Emptied after each case, so no placeholder units are left for the teardown.
        for (RMBrigade* brigade : brigades)
            brigade->units.clear();
    }
}
} // namespace
