// Tests of the brigade record: construction defaults and order, texts, draws, its overrides of the commandable and world interfaces, containers and the small unit operations.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMLevelUpWindow.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMFormationTestSupport.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGameTime.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "support/TestPaths.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <locale>
#include <map>
#include <limits>
#include <vector>

namespace
{
// Both helpers write the record's fields directly, so a test can put a brigade into a container or
// give it units without going through the game's own steps.
class RMBrigadeRecordTest : public RMBrigadeFixture
{
protected:
    // Makes the brigade hold the other one (and the other one know its container).
    static void Hold(RMBrigade& holder, RMBrigade& held)
    {
        // Containment is stored twice, in the holder's contents and in the held brigade's
        // containerLink. Both must be written, or the two records would disagree about who carries
        // whom.
        holder.contents.push_back(RMCmdObject::Link(held.gameListLink));
        held.containerLink = RMCmdObject::Link(holder.gameListLink);
    }
    // The units are default-built; the tests that use this depend on how many there are, not on
    // what they contain.
    static void GiveUnits(RMBrigade& brigade, uint32_t count) { brigade.units.resize(count); }
};

TEST_F(RMBrigadeRecordTest, ShouldStartWithTheDefaultsOfANewBrigade)
{
    const RMBrigade& brigade = BrigadeOf();
    EXPECT_EQ(RMBrigade::CaptiveNormal, brigade.captiveState);
    EXPECT_EQ(1.0f, brigade.morale);
    EXPECT_EQ(6.0f, brigade.walkSpeed);
    EXPECT_EQ(12.0f, brigade.runSpeed);
    EXPECT_EQ(6.0f, brigade.speed);
    EXPECT_EQ(0.0f, brigade.pathDistance);
    EXPECT_EQ(1.0f, brigade.stamina);
    EXPECT_EQ(10.0f, brigade.meleeTimer);
    EXPECT_EQ(10.0f, brigade.missileTimer);
    // The facing directions start at (0, -1) while goalDir starts at (1, 0), so code that needs
    // the current facing cannot read goalDir in its place before an order has set it.
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), brigade.dir);
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), brigade.displayDir);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.goalDir);
    EXPECT_EQ(-1, brigade.schedulerPriority);
    EXPECT_TRUE(brigade.holdsFront);
    EXPECT_FALSE(brigade.dummy);
    EXPECT_FALSE(brigade.deleted);
    EXPECT_TRUE(brigade.HasFlag(0x2000));
    for (uint32_t slot = 0; slot < RMBrigade::FormationSlotCount; ++slot)
        EXPECT_EQ(nullptr, brigade.GetFormation(slot)) << slot;
    for (const float layer : brigade.soundLayers)
        EXPECT_EQ(0.0f, layer);
    EXPECT_EQ(nullptr, brigade.miniature);
    // The order counts, because an index into this list is what GetIconSlot and SetMode take. By
    // the icon table tested below, these codes resolve to slots 4, 5, 6, 62, 0, 2, 1 and 3.
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 4, 13, 8, 7, 10, 9}), brigade.statusIcons) << "an ordinary brigade's lines";
}

// RMWorldObject is reached through two bases. The addresses agree only if it is a virtual base;
// with ordinary inheritance there would be two copies, each with its own id and flags.
TEST_F(RMBrigadeRecordTest, ShouldShareOneWorldObjectBetweenItsCommandableAndMobileParts)
{
    RMBrigade& brigade = BrigadeOf();
    RMWorldObject& viaCommandable = static_cast<RMCmdObject&>(brigade);
    RMWorldObject& viaMobile = static_cast<RMMobileObject&>(brigade);
    EXPECT_EQ(&viaCommandable, &viaMobile);
    // The most derived class constructs a virtual base, so the id comes from the brigade's
    // constructor and not from whatever either intermediate base passes on.
    EXPECT_EQ(0u, viaCommandable.GetID()) << "built once, with id 0, by the brigade itself";
}

TEST_F(RMBrigadeRecordTest, ShouldEnterTheGamesBrigadeListAndLeaveItWhenItGoes)
{
    // The type is held separately from the brigade because its use count is read again after the
    // brigade has been destroyed.
    RMBrigadeType& type = KeptType();
    auto brigade = RMMakeBrigade(type);
    ASSERT_TRUE(brigade->gameListLink.IsValid());
    EXPECT_EQ(brigade.get(), brigade->gameListLink.Get());
    EXPECT_EQ(1u, Game().GetBrigades().size());
    EXPECT_EQ(1, type.GetUseCount());
    // Resetting the owning pointer destroys the brigade. That alone must undo both registrations:
    // the entry in the game's list and the use counted on the type.
    brigade.reset();
    EXPECT_EQ(0u, Game().GetBrigades().size());
    EXPECT_EQ(0, type.GetUseCount());
}

TEST_F(RMBrigadeRecordTest, ShouldTakeItsTextsFromTheArticle)
{
    const RMBrigade& named = BrigadeOf("<article>Brigade_Test</article>");
    // The three texts share one article: name and tooltip add a suffix to it, the pedia entry is
    // the bare article.
    EXPECT_EQ(StringIndex("Brigade_Test::NAME"), named.name);
    EXPECT_EQ(StringIndex("Brigade_Test::TOOLTIP"), named.tooltip);
    EXPECT_EQ(StringIndex("Brigade_Test"), named.pedia);
    // Without a NAME entry the name is none; the brigade is made all the same.
    const RMBrigade& nameless = BrigadeOf("<article>Brigade_Nameless</article>");
    // Index 0 stands for no name, so readers must treat it as absent. A missing tooltip, by
    // contrast, is an error, as the next test shows.
    EXPECT_EQ(0u, nameless.name);
    EXPECT_EQ(StringIndex("Brigade_Nameless::TOOLTIP"), nameless.tooltip);
}

TEST_F(RMBrigadeRecordTest, ShouldRefuseAnArticleWithoutTooltipAndLeaveNoListEntry)
{
    // The type is made outside the lambda, so the caught error must come from making the brigade
    // and not from reading the type.
    RMBrigadeType& mute = KeptType("<article>Brigade_Mute</article>");
    EXPECT_EQ("Could not find the specified string.", ErrorOf([&] { RMMakeBrigade(mute); }));
    // A constructor that throws never runs its own destructor, so the list entry has to be undone
    // by a member or base that was already complete. A leftover entry would point at a brigade
    // that does not exist.
    EXPECT_TRUE(Game().GetBrigades().empty());
}

// The same seed is used twice: first to work out the expected draws by hand, then to let the
// constructor make them. An extra, dropped or reordered draw in construction shifts the values and
// fails the test.
TEST_F(RMBrigadeRecordTest, ShouldDrawItsThreeRandomFactorsInOrder)
{
    VX5SRand(4711);
    const float first = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    const float second = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    const float third = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    // The type is created before the second seeding, so any draw made on its behalf cannot shift
    // the three that belong to the brigade.
    RMBrigadeType& type = KeptType();
    VX5SRand(4711);
    const RMBrigade& brigade = BrigadeOf(type);
    // The first draw is squeezed into 0.1 to 0.9991, so the threshold is never zero. A remainder
    // of 500 gives 0.5, and then 0.5 * 0.9 + 0.1 = 0.55. The other two draws are used as they are,
    // from 0 to 0.999.
    EXPECT_FLOAT_EQ(first * 0.9f + 0.1f, brigade.rebelThreshold);
    EXPECT_FLOAT_EQ(second, brigade.enemySearchTimer);
    EXPECT_FLOAT_EQ(third, brigade.targetTime);
}

struct SkillRoundingCase
{
    // The value placed in the type's constants, and below it the whole level expected from it.
    float start;
    uint32_t level;
};

class RMBrigadeSkillRounding : public RMBrigadeFixture, public testing::WithParamInterface<SkillRoundingCase>
{
};

TEST_P(RMBrigadeSkillRounding, ShouldRoundEachStartingSkillHalvesUp)
{
    RMBrigadeType& type = KeptType();
    // The starting constants lie side by side from ConstInitiative on, in the order of
    // skillLevels. Inserting a constant among them or reordering the skills would break this index
    // arithmetic.
    for (uint32_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
        type.consts[RMBrigadeType::ConstInitiative + skill] = GetParam().start;
    const RMBrigade& brigade = BrigadeOf(type);
    for (uint32_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
        EXPECT_EQ(GetParam().level, brigade.skillLevels[skill]) << skill;
}

INSTANTIATE_TEST_SUITE_P(Starts, RMBrigadeSkillRounding,
                         testing::Values(SkillRoundingCase{2.5f, 3}, SkillRoundingCase{2.49f, 2},
                                         SkillRoundingCase{0.0f, 0}, SkillRoundingCase{-0.7f, 0}));

TEST_F(RMBrigadeRecordTest, ShouldTakeItsFigureFromTheMiniatureTypeOrNoneForAnEmptyOne)
{
    // The entity manager has to know the figure's type before the brigade is made, since
    // construction looks it up and fails on an unknown one.
    DefineType("objectmesh", "figure");
    const RMBrigade& shown = BrigadeOf("<miniatureent type=\"stringlist\">objectmesh, figure</miniatureent>");
    ASSERT_NE(nullptr, shown.miniature);
    EXPECT_EQ("figure", shown.miniature->GetType()->GetSpec().typeName);
    EXPECT_TRUE(shown.miniature->GetType()->IsKindOf(VX5FourCC("OBJM")));
    EXPECT_EQ(nullptr, BrigadeOf().miniature) << "no miniature named";
}

TEST_F(RMBrigadeRecordTest, ShouldRefuseAMiniatureTheEntityManagerLacksAndLeaveNoListEntry)
{
    RMBrigadeType& type = KeptType("<miniatureent type=\"stringlist\">objectmesh, nofigure</miniatureent>");
    // The message carries class and type as written in the brigade's data, which lets a modder
    // find the faulty entry.
    EXPECT_EQ("Cannot add entity. Type and/or class not found: objectmesh, nofigure.",
              ErrorOf([&] { RMMakeBrigade(type); }));
    EXPECT_TRUE(Game().GetBrigades().empty());
}

TEST_F(RMBrigadeRecordTest, ShouldLeaveMoveAmountAtZeroWhenPlaced)
{
    RMBrigade& brigade = BrigadeOf();
    // A value other than zero is set first, so that the zero checked below can only come from
    // SetPosition.
    brigade.moveAmount = 3.0f;
    brigade.SetPosition(VX5Vector(4.0f, 2.0f));
    EXPECT_EQ(0.0f, brigade.moveAmount);
    EXPECT_EQ(VX5Vector(4.0f, 2.0f), brigade.pos);
    // Placing a brigade also moves its goal to the same point. Otherwise it would count as moving
    // and set off for its old goal.
    EXPECT_EQ(VX5Vector(4.0f, 2.0f), brigade.goalPos);
    VX5Vector position;
    EXPECT_EQ(VX5Vector(4.0f, 2.0f), brigade.GetPosition(position));
    VX5Vector3D point;
    brigade.centreHeight = 1.5f;
    brigade.GetPosition3D(point, 0);
    // Map and world axes are swapped: the map's y becomes world x, the map's x becomes world z,
    // and world y is the height. So (4, 2) with centreHeight 1.5 becomes (2, 1.5, 4).
    EXPECT_EQ(2.0f, point.x);
    EXPECT_EQ(1.5f, point.y);
    EXPECT_EQ(4.0f, point.z);
}

TEST_F(RMBrigadeRecordTest, ShouldMoveWhileItHasSpeedOrStandsAwayFromItsGoal)
{
    RMBrigade& brigade = BrigadeOf();
    // A new brigade stands on its goal but has a speed of 6, and the speed alone is enough to
    // count as moving.
    EXPECT_TRUE(brigade.TestStateB());
    brigade.speed = 0.0f;
    EXPECT_FALSE(brigade.TestStateB());
    // The goal offset has a tolerance. (0.3, 0.1) is about 0.316 away and still counts as arrived;
    // (0.3, 0.2) is about 0.361 away and counts as moving.
    brigade.goalPos = VX5Vector(0.3f, 0.1f);
    EXPECT_FALSE(brigade.TestStateB());
    brigade.goalPos = VX5Vector(0.3f, 0.2f);
    EXPECT_TRUE(brigade.TestStateB());
}

TEST_F(RMBrigadeRecordTest, ShouldNeedCaptureWorkByItsSurrenderedUnits)
{
    RMBrigade& brigade = BrigadeOf();
    GiveUnits(brigade, 25);
    // With the same 25 units the result depends on the state: 3.0 before the surrender, then 2.5
    // after it, which is a tenth for each unit.
    EXPECT_FLOAT_EQ(3.0f, brigade.GetCaptureWork());
    brigade.captiveState = RMBrigade::CaptiveSurrendered;
    EXPECT_FLOAT_EQ(2.5f, brigade.GetCaptureWork());
}

TEST_F(RMBrigadeRecordTest, ShouldNeverHoldAPointWithinItsAreaWhileRoutingOrSurrendered)
{
    RMBrigade& brigade = BrigadeOf();
    // Constants belong to the type, so this changes the view range of every brigade that shares
    // it.
    brigade.GetType()->consts[RMBrigadeType::ConstViewRange] = 20.0f;
    brigade.radius = 1.0f;
    EXPECT_TRUE(brigade.IsWithinArea(VX5Vector(20.9f, 0.0f)));
    // The limit is view range plus radius, 20 + 1 = 21, and is exclusive: a point at exactly 21 is
    // outside.
    EXPECT_FALSE(brigade.IsWithinArea(VX5Vector(21.0f, 0.0f)));
    for (const auto state : {RMBrigade::CaptiveRouting, RMBrigade::CaptiveSurrendered})
    {
        brigade.captiveState = state;
        // The point tested is the brigade's own position, so the refusal comes from the state and
        // not from the distance.
        EXPECT_FALSE(brigade.IsWithinArea(VX5Vector(0.0f, 0.0f))) << state;
    }
}

struct IconSlotCase
{
    // The status code stored in the brigade's list; slot is the icon expected for it, with -1
    // meaning no icon.
    uint32_t code;
    int32_t slot;
};

class RMBrigadeIconSlots : public RMBrigadeFixture, public testing::WithParamInterface<IconSlotCase>
{
};

TEST_P(RMBrigadeIconSlots, ShouldShowEachStatusCodeWithItsIcon)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.statusIcons = {GetParam().code};
    EXPECT_EQ(GetParam().slot, brigade.GetIconSlot(0));
    // An index past the end of the list answers -1 as well, so callers may ask for a line that
    // does not exist.
    EXPECT_EQ(-1, brigade.GetIconSlot(1));
}

// Codes are not slots, and several codes may share one icon: 1 and 5 both give 4, 4 and 26 both
// give 6. Codes without an icon, such as 12 between the known 11 and 13, give -1.
INSTANTIATE_TEST_SUITE_P(Codes, RMBrigadeIconSlots,
                         testing::Values(IconSlotCase{1, 4}, IconSlotCase{5, 4}, IconSlotCase{2, 5}, IconSlotCase{3, 19},
                                         IconSlotCase{4, 6}, IconSlotCase{26, 6}, IconSlotCase{6, 43},
                                         IconSlotCase{7, 2}, IconSlotCase{8, 0}, IconSlotCase{9, 3},
                                         IconSlotCase{10, 1}, IconSlotCase{11, 63}, IconSlotCase{13, 62},
                                         IconSlotCase{12, -1}, IconSlotCase{0, -1}, IconSlotCase{14, -1}));

TEST_F(RMBrigadeRecordTest, ShouldShowNoIconsAndTheFirstPortraitForADummy)
{
    RMBrigade& brigade = BrigadeOf("<portraitslot>9</portraitslot>");
    brigade.statusIcons = {1, 2, 3};
    EXPECT_EQ(9, brigade.GetPortraitSlot());
    // The flag is set after the ordinary portrait has been read, so the same brigade shows both
    // answers: 9 from its data, then the fixed 1. Its status codes stay in place and are merely
    // not shown.
    brigade.dummy = true;
    for (uint32_t index = 0; index < 4; ++index)
        EXPECT_EQ(-1, brigade.GetIconSlot(index)) << index;
    EXPECT_EQ(1, brigade.GetPortraitSlot());
}

TEST_F(RMBrigadeRecordTest, ShouldShowAtMostFourStatusLinesAndOneForAGeneral)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.statusIcons = {1, 2, 3, 4, 5, 6};
    // The stored count is not cut; the limit applies to the shown count. Code that walks the list
    // and code that lays out the lines therefore need different calls.
    EXPECT_EQ(6u, brigade.GetStatusIconCount());
    EXPECT_EQ(4u, brigade.GetShownStatusIconCount());
    RMBrigade& general = BrigadeOf("<subclass>general</subclass>");
    general.statusIcons = {7, 8};
    // A general shows one line even though two are stored, so the general's limit takes precedence
    // over the usual four.
    EXPECT_EQ(1u, general.GetShownStatusIconCount());
}

TEST_F(RMBrigadeRecordTest, ShouldOpenTheLevelUpWindowFromTheSkillAndExperienceLinesOnly)
{
    // The sheet is written in the sample game's strings.
    VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
    // The host keeps working with the scene, so the scene is declared first and is destroyed last.
    RMEntityGameScene scene(App());
    RMDialogHost host(*App(), scene);
    RMDialogManager& dialogs = scene.GetDialogManager();
    RMBrigade& brigade = BrigadeOf();
    brigade.statusIcons = {6, 7, 10, 11, 13};
    // Lines 1 and 2 are skills, 4 the experience; 0 and 3 are other lines, 5 is past the last.
    const std::vector<std::pair<uint32_t, bool>> openings = {{0, false}, {1, true}, {2, true},
                                                             {3, false}, {4, true}, {5, false}};
    for (const auto& [index, opens] : openings)
    {
        dialogs.CloseAll();
        host.NextFrame();
        brigade.SetMode(index);
        // This check ends the test on a mismatch, because the lines below fetch the window and
        // would have nothing to look at.
        ASSERT_EQ(opens, dialogs.IsDialogOpen(RMDialogManager::LevelUpSlot)) << index;
        if (opens)
        {
            const auto* window = dynamic_cast<RMLevelUpWindow*>(host.Window(RMDialogManager::LevelUpSlot));
            ASSERT_NE(nullptr, window) << index;
            EXPECT_EQ(&brigade, window->GetBrigade()) << index;
        }
    }
}

TEST_F(RMBrigadeRecordTest, ShouldJoinThePreviewListOnceAndLeaveItWithItsPreviewSlot)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.AddToPreviewList();
    EXPECT_TRUE(brigade.HasFlag(0x10));
    // Joining a second time must leave the whole flag word as it was, not just the 0x10 bit.
    const uint32_t flags = brigade.GetFlags();
    brigade.AddToPreviewList();
    EXPECT_EQ(flags, brigade.GetFlags());
    OneSlotFormationType formations(App(), true);
    // Slot 3 is the preview slot. It is given both a formation and an offset, because leaving the
    // list has to clear the two together.
    brigade.SetFormation(formations.Formation(), 3);
    brigade.formationManager.SetGroupOffset(3, VX5Vector(1.0f, 2.0f));
    brigade.RemoveFromPreviewList(false);
    EXPECT_FALSE(brigade.HasFlag(0x10));
    // Clearing the slot also lets go of the formation before the local formation type is destroyed
    // at the end of the test.
    EXPECT_EQ(nullptr, brigade.GetFormation(3));
    EXPECT_EQ(VX5Vector(), brigade.GetGroupOffset(3));
}

TEST_F(RMBrigadeRecordTest, ShouldAnswerTheCommandableQueriesFromItsOwnState)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.SetPosition(VX5Vector(3.0f, 4.0f));
    brigade.radius = 1.5f;
    EXPECT_TRUE(brigade.IsAvailable());
    EXPECT_FALSE(brigade.CanBeCommanded(0));
    EXPECT_FALSE(brigade.CanBeTargeted(0));
    EXPECT_EQ(1.5f, brigade.GetRangeValue());
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), brigade.GetAnchorPoint(8));
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), brigade.GetWorldPosition());
    EXPECT_EQ(6.0f, brigade.GetBrigadeValue());
    EXPECT_EQ(7.0f, brigade.GetSelectionRadius());
    brigade.meleeTimer = 1.0f;
    brigade.missileTimer = 3.0f;
    // Despite their names these two calls compare the combat timers, not a distance or a level.
    // With timers of 1 and 3 both limits are exclusive: 1.5 passes and 1.0 does not, 3.5 passes
    // and 3.0 does not.
    EXPECT_TRUE(brigade.IsWithinRange(1.5f));
    EXPECT_FALSE(brigade.IsWithinRange(1.0f));
    EXPECT_TRUE(brigade.IsBelowLevel(3.5f));
    EXPECT_FALSE(brigade.IsBelowLevel(3.0f));
    VX5Vector point;
    VX5Vector direction;
    float width = 0.0f;
    // The gate starts at 9 so that the 0 expected below proves the call wrote to it.
    uint32_t gate = 9;
    EXPECT_TRUE(brigade.GetExitPosition(VX5Vector(), false, point, direction, width, gate));
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), point);
    // The exit direction is the goalDir a new brigade starts with, not its facing of (0, -1).
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), direction);
    EXPECT_EQ(0.5f, width);
    EXPECT_EQ(0u, gate);
    RMBrigade& other = BrigadeOf();
    // This call stores the link it is given in exitLink; it returns nothing that the test reads.
    brigade.GetExit(2, other.gameListLink);
    EXPECT_EQ(&other, brigade.exitLink.Get());
}

TEST_F(RMBrigadeRecordTest, ShouldCarryByItsUnitsAndHoldRoomForSupplies)
{
    RMBrigadeType& type = KeptType();
    type.consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 2.0f;
    type.consts[RMBrigadeType::ConstHitPoints] = 40.0f;
    RMBrigade& brigade = BrigadeOf(type);
    GiveUnits(brigade, 5);
    // Under this name the brigade answers its total cargo capacity: 5 units times 2 each is 10.
    EXPECT_EQ(10.0f, brigade.GetMaxRange());
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 4.0f;
    EXPECT_EQ(6.0f, brigade.GetSupplyCapacity());
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 14.0f;
    // An overloaded brigade has no room rather than negative room: 10 - 14 is held at 0.
    EXPECT_EQ(0.0f, brigade.GetSupplyCapacity());
    EXPECT_EQ(40.0f, brigade.GetCityRateA());
    brigade.cargo[RMCmdObject::CargoOre].amount = 2.0f;
    brigade.LoseCargoFraction(0.25f);
    // The loss takes the same share of different cargoes: 14 * 0.75 = 10.5 supplies and 2 * 0.75 =
    // 1.5 ore.
    EXPECT_EQ(10.5f, brigade.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(1.5f, brigade.cargo[RMCmdObject::CargoOre].amount);
    // A fraction above 1 empties the cargo. Without a limit, 10.5 * (1 - 2) would leave a negative
    // amount.
    brigade.LoseCargoFraction(2.0f);
    EXPECT_EQ(0.0f, brigade.cargo[RMCmdObject::CargoSupplies].amount);
}

TEST_F(RMBrigadeRecordTest, ShouldLeaveCaravansUncontrolledAndSheepToAnyone)
{
    RMBrigade& caravan = BrigadeOf("<subclass>caravan</subclass>");
    RMBrigade& sheep = BrigadeOf("<subclass>sheep</subclass>");
    RMBrigade& plain = BrigadeOf();
    for (const int32_t faction : {0, 3})
    {
        EXPECT_FALSE(caravan.IsControlledBy(faction)) << faction;
        EXPECT_TRUE(sheep.IsControlledBy(faction)) << faction;
        // The plain brigade belongs to faction 0, so it answers to that one alone. The caravan
        // refuses even that faction, while sheep accept both.
        EXPECT_EQ(faction == 0, plain.IsControlledBy(faction)) << faction;
    }
}

TEST_F(RMBrigadeRecordTest, ShouldReachABrigadeWithinBothRangesAndTwoMore)
{
    RMBrigade& brigade = BrigadeOf();
    RMBrigade& other = BrigadeOf();
    brigade.radius = 1.0f;
    other.radius = 2.0f;
    // The reach is both radii plus 2, here 1 + 2 + 2 = 5, and is exclusive: 4.99 is in reach and
    // 5.0 is not.
    other.SetPosition(VX5Vector(4.99f, 0.0f));
    EXPECT_TRUE(brigade.IsInReachOf(other));
    other.SetPosition(VX5Vector(5.0f, 0.0f));
    EXPECT_FALSE(brigade.IsInReachOf(other));
}

TEST_F(RMBrigadeRecordTest, ShouldAnswerStoppingDistanceAndSpeedWithoutNaN)
{
    // The arguments are end speed, start speed and acceleration: (3 * 3 - 1 * 1) / (2 * 1) = 4.
    // With no acceleration the formula would divide by zero, so the answer is 0.
    EXPECT_FLOAT_EQ(4.0f, RMBrigade::StoppingDistance(1.0f, 3.0f, -1.0f));
    EXPECT_EQ(0.0f, RMBrigade::StoppingDistance(1.0f, 3.0f, 0.0f));
    // The speed left after a distance is a square root: 9 - 2 * 1.25 * 2 = 4 gives 2. In the next
    // case 1 - 2 * 1 * 2 = -3 has no real root, and the answer is 0 instead of NaN.
    EXPECT_FLOAT_EQ(2.0f, RMBrigade::SpeedAfter(3.0f, 1.25f, 2.0f));
    EXPECT_EQ(0.0f, RMBrigade::SpeedAfter(1.0f, 1.0f, 2.0f));
    const std::vector<uint32_t> moving = {3, 4, 5};
    const std::vector<uint32_t> fighting = {6, 7, 15};
    const std::vector<uint32_t> dying = {9, 10};
    // The loop runs past the listed states, so it also proves that every other number below 20
    // belongs to none of the three groups.
    for (uint32_t state = 0; state < 20; ++state)
    {
        EXPECT_EQ(std::count(moving.begin(), moving.end(), state) == 1, RMBrigade::IsUnitStateMoving(state)) << state;
        EXPECT_EQ(std::count(fighting.begin(), fighting.end(), state) == 1, RMBrigade::IsUnitStateFighting(state))
            << state;
        EXPECT_EQ(std::count(dying.begin(), dying.end(), state) == 1, RMBrigade::IsUnitStateDying(state)) << state;
    }
}

TEST_F(RMBrigadeRecordTest, ShouldMeasureLevelProgressAndStopAtOneAtTheLastLevel)
{
    // The level table is global to the process, so it is put back at the end for the tests that
    // run later. The checks in between do not leave the test when they fail, so that line is still
    // reached.
    const std::vector<float> saved = g_experienceLevels;
    g_experienceLevels = {100.0f, 250.0f, 500.0f};
    RMBrigade& brigade = BrigadeOf();
    brigade.xp = 50.0f;
    EXPECT_FLOAT_EQ(0.5f, brigade.GetLevelProgress());
    brigade.level = 1;
    brigade.xp = 175.0f;
    // Progress counts from the previous level's threshold: (175 - 100) / (250 - 100) = 0.5. At 400
    // the same formula gives 2, which is held at 1.
    EXPECT_FLOAT_EQ(0.5f, brigade.GetLevelProgress());
    brigade.xp = 400.0f;
    EXPECT_FLOAT_EQ(1.0f, brigade.GetLevelProgress());
    // The table has three entries, so level 3 has no next threshold to read. This level and any
    // beyond it must answer 1 without indexing the table.
    brigade.level = 3;
    brigade.xp = 600.0f;
    EXPECT_FLOAT_EQ(1.0f, brigade.GetLevelProgress());
    brigade.level = 7;
    EXPECT_FLOAT_EQ(1.0f, brigade.GetLevelProgress());
    g_experienceLevels = saved;
}

TEST_F(RMBrigadeRecordTest, ShouldKnowItsContainersAndWhetherItIsAttachedOrAboard)
{
    RMBrigade& ship = BrigadeOf("<waterunit>true</waterunit><carrytroops>true</carrytroops>");
    RMBrigade& legion = BrigadeOf();
    RMBrigade& general = BrigadeOf("<subclass>general</subclass>");
    // The result is a chain: the ship holds the legion and the legion holds the general. The
    // outermost search must climb both steps from the general and stop at the ship.
    Hold(ship, legion);
    Hold(legion, general);
    EXPECT_EQ(&ship, legion.GetCarrierBrigade());
    EXPECT_EQ(&ship, general.GetOutermostBrigade());
    // A brigade that nothing contains is its own outermost one, so this call gives no null here,
    // unlike GetCarrierBrigade.
    EXPECT_EQ(&ship, ship.GetOutermostBrigade());
    EXPECT_TRUE(general.IsAttachedGeneral());
    EXPECT_TRUE(legion.IsLandBrigadeAboard());
    EXPECT_FALSE(ship.IsLandBrigadeAboard());
    // The container searches go by kind: a chain made of brigades alone contains no city and no
    // building.
    EXPECT_EQ(nullptr, legion.GetOutermostInCity());
    EXPECT_EQ(nullptr, legion.GetOutermostInBuilding());

    // A general carried by a ship is carried, not attached.
    RMBrigade& passenger = BrigadeOf("<subclass>general</subclass>");
    Hold(ship, passenger);
    EXPECT_FALSE(passenger.IsAttachedGeneral());
    EXPECT_EQ(nullptr, ship.GetCarrierBrigade());
}

struct PlainCase
{
    const char* keys;
    bool plain;
};

class RMBrigadePlainSubclass : public RMBrigadeFixture, public testing::WithParamInterface<PlainCase>
{
};

TEST_P(RMBrigadePlainSubclass, ShouldTellPlainBrigadesFromSpecialOnes)
{
    EXPECT_EQ(GetParam().plain, BrigadeOf(GetParam().keys).IsPlainSubclass());
}

// Having a subclass does not itself make a brigade special: worker, caravan and slave still count
// as plain. A water unit is not plain even without a subclass.
INSTANTIATE_TEST_SUITE_P(
    Subclasses, RMBrigadePlainSubclass,
    testing::Values(PlainCase{"", true}, PlainCase{"<subclass>worker</subclass>", true},
                    PlainCase{"<subclass>caravan</subclass>", true}, PlainCase{"<subclass>slave</subclass>", true},
                    PlainCase{"<subclass>general</subclass>", false}, PlainCase{"<subclass>catapult</subclass>", false},
                    PlainCase{"<subclass>sheep</subclass>", false}, PlainCase{"<subclass>migrant</subclass>", false},
                    PlainCase{"<subclass>trireme</subclass>", false}, PlainCase{"<subclass>escort</subclass>", false},
                    PlainCase{"<waterunit>true</waterunit>", false}));

TEST_F(RMBrigadeRecordTest, ShouldExecuteOnlyCapturableSlaveOrForeignSurrenderedBrigadesWithUnits)
{
    RMBrigade& executioner = BrigadeOf();
    RMBrigade& target = BrigadeOf();
    EXPECT_FALSE(executioner.CanExecute(target));
    target.captiveState = RMBrigade::CaptiveSlave;
    // The state alone is not enough; a brigade without units leaves nobody to execute.
    EXPECT_FALSE(executioner.CanExecute(target));
    GiveUnits(target, 3);
    EXPECT_TRUE(executioner.CanExecute(target));
    target.captiveState = RMBrigade::CaptiveSurrendered;
    // Both brigades still share a faction here. Surrendered units may be executed only by another
    // faction, whereas the slaves above needed no such difference.
    EXPECT_FALSE(executioner.CanExecute(target));
    target.faction = 2;
    EXPECT_TRUE(executioner.CanExecute(target));
    RMBrigade& prisoners = BrigadeOf("<capturable>true</capturable>");
    GiveUnits(prisoners, 1);
    // A capturable type qualifies in its normal state and within the same faction, as long as it
    // has a unit.
    EXPECT_TRUE(executioner.CanExecute(prisoners));
}

struct BuffCase
{
    // The type's data, the brigade's state and the buff kind together decide whether the buff is
    // accepted.
    const char* keys;
    RMBrigade::BrigadeCaptiveState state;
    uint32_t kind;
    bool accepts;
};

class RMBrigadeBuffs : public RMBrigadeFixture, public testing::WithParamInterface<BuffCase>
{
};

TEST_P(RMBrigadeBuffs, ShouldAcceptABuffByItsKindAndTheBrigadesState)
{
    RMBrigade& brigade = BrigadeOf(GetParam().keys);
    brigade.captiveState = GetParam().state;
    EXPECT_EQ(GetParam().accepts, brigade.AcceptsBuff(GetParam().kind));
}

// Kind 7 needs a brigade that consumes supplies. Kind 10 needs one that uses morale and is not
// routing. Kind 11 is refused by slaves, surrendered brigades, sheep and caravans. Kind 3 is
// accepted even while routing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RMBrigadeBuffs,
    testing::Values(BuffCase{"", RMBrigade::CaptiveNormal, 7, true},
                    BuffCase{"<consumesupplies>false</consumesupplies>", RMBrigade::CaptiveNormal, 7, false},
                    BuffCase{"", RMBrigade::CaptiveNormal, 10, true},
                    BuffCase{"", RMBrigade::CaptiveRouting, 10, false},
                    BuffCase{"<usemorale>false</usemorale>", RMBrigade::CaptiveNormal, 10, false},
                    BuffCase{"", RMBrigade::CaptiveNormal, 11, true},
                    BuffCase{"", RMBrigade::CaptiveSlave, 11, false},
                    BuffCase{"", RMBrigade::CaptiveSurrendered, 11, false},
                    BuffCase{"<subclass>sheep</subclass>", RMBrigade::CaptiveNormal, 11, false},
                    BuffCase{"<subclass>caravan</subclass>", RMBrigade::CaptiveNormal, 11, false},
                    BuffCase{"", RMBrigade::CaptiveRouting, 3, true}));

TEST_F(RMBrigadeRecordTest, ShouldFightOnlyWithADamageConstantAndNotAsASlave)
{
    RMBrigadeType& fighters = KeptType();
    // One damage constant above zero is enough to make a fighter; the brigade on the last line has
    // none set and cannot fight.
    fighters.consts[RMBrigadeType::ConstMissileDamagePerThrow] = 0.5f;
    RMBrigade& brigade = BrigadeOf(fighters);
    EXPECT_TRUE(brigade.CanFight());
    brigade.captiveState = RMBrigade::CaptiveSlave;
    EXPECT_FALSE(brigade.CanFight());
    EXPECT_FALSE(BrigadeOf().CanFight());
}

TEST_F(RMBrigadeRecordTest, ShouldTakeTheGroupOffsetOfTheLocalTargetWhenItHasOne)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.formationManager.SetGroupOffset(1, VX5Vector(1.0f, 0.0f));
    brigade.formationManager.SetGroupOffset(2, VX5Vector(2.0f, 0.0f));
    // Slot 1 has an offset but no formation yet, so the call falls back to slot 2. Once slot 1
    // holds a formation, its own offset counts.
    EXPECT_EQ(VX5Vector(2.0f, 0.0f), brigade.GetGroupOffset());
    OneSlotFormationType formations(App(), true);
    brigade.SetFormation(formations.Formation(), 1);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.GetGroupOffset());
    // Slot 3 is the last valid one, and clearing a slot that is already empty is allowed. Slot 4
    // is refused with an error before anything is stored.
    EXPECT_EQ("(nothing thrown)", ErrorOf([&] { brigade.SetFormation(nullptr, 3); }));
    EXPECT_EQ("Brigade formation slot 4 does not exist.", ErrorOf([&] { brigade.SetFormation(nullptr, 4); }));
    // The formation goes before its type.
    brigade.SetFormation(nullptr, 1);
}
} // namespace

namespace
{
struct WaterCase
{
    const char* keys;
    // The flags are bits: 0x40 gives full water and wins over 0x2, which gives the season's value,
    // while 0x1 cancels the effect even beside 0x40.
    uint32_t regionFlags;
    bool inRegion;
    int32_t expected; // -1: the season value
};

class RMBrigadeWater : public RMBrigadeFixture, public testing::WithParamInterface<WaterCase>
{
};

TEST_P(RMBrigadeWater, ShouldFeelTheWaterOnlyAsAShipOffTheLand)
{
    RMPathRegion region(nullptr, 1);
    region.SetFlags(GetParam().regionFlags);
    RMBrigade& brigade = BrigadeOf(GetParam().keys);
    brigade.region = GetParam().inRegion ? &region : nullptr;
    // The season value is read from the same game clock that the brigade uses, so the test does
    // not depend on the day the game starts with.
    const float expected =
        GetParam().expected < 0 ? Game().GetGameTime().RMSeasonOfTime() : static_cast<float>(GetParam().expected);
    EXPECT_EQ(expected, brigade.GetWaterFactor());
    // The region is a local object and the fixture's brigade outlives it, so the pointer is
    // cleared before it would dangle.
    brigade.region = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Regions, RMBrigadeWater,
                         testing::Values(WaterCase{"<waterunit>true</waterunit>", 0x42, true, 1},
                                         WaterCase{"<waterunit>true</waterunit>", 0x2, true, -1},
                                         WaterCase{"<waterunit>true</waterunit>", 0x0, true, 0},
                                         WaterCase{"<waterunit>true</waterunit>", 0x41, true, 0},
                                         WaterCase{"<waterunit>true</waterunit>", 0x40, false, 0},
                                         WaterCase{"", 0x40, true, 0}));

TEST_F(RMBrigadeRecordTest, ShouldMeasureTheWayLeftToItsGoal)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.SetPosition(VX5Vector(1.0f, 1.0f));
    EXPECT_EQ(0.0f, brigade.GetDistanceToTarget());
    brigade.goalPos = VX5Vector(4.0f, 5.0f);
    // The offset is (3, 4), so the straight distance is 5.
    EXPECT_FLOAT_EQ(5.0f, brigade.GetDistanceToTarget());
}

// The two notes of an attack, each on its own map.
struct ContactCase
{
    const char* name;
    // Pointers to members let the same tests run on both notes; each note must be paired with the
    // map it fills.
    void (RMBrigade::*note)(const RMBrigade::Link&);
    std::map<uint32_t, RMBrigade::Contact> RMBrigade::*contacts;
};

class RMBrigadeContacts : public RMBrigadeFixture, public testing::WithParamInterface<ContactCase>
{
protected:
    RMBrigade& Identified()
    {
        RMBrigade& brigade = BrigadeOf();
        // The contact maps are keyed by id and a new brigade has id 0. Without ids of their own,
        // two attackers would fall on the same key and count as one.
        brigade.AssignID(0xFFFF, 0x10000);
        return brigade;
    }
    void Note(RMBrigade& target, const RMBrigade& attacker) const
    {
        (target.*GetParam().note)(attacker.gameListLink);
    }
    const std::map<uint32_t, RMBrigade::Contact>& Contacts(const RMBrigade& target) const
    {
        return target.*GetParam().contacts;
    }
    // The length of the quest manager's candidate list serves as the count of calls it received.
    // Tests compare it with a value taken beforehand, not with a fixed number.
    size_t QuestCalls() { return Game().GetQuestManager().GetEngageCandidates().size(); }
};

TEST_P(RMBrigadeContacts, ShouldKeepOneEntryPerAttackerWithTheLatestTimeAndTellTheQuestsOfNewOnesOnly)
{
    RMBrigade& target = Identified();
    RMBrigade& first = Identified();
    RMBrigade& second = Identified();
    const size_t before = QuestCalls();

    Game().GetGameTime().SetDay(2.0f);
    Note(target, first);
    Game().GetGameTime().SetDay(3.5f);
    Note(target, first);
    // The entry is looked up next by the attacker's id, so the test stops here if it is absent.
    ASSERT_EQ(1u, Contacts(target).size());
    const RMBrigade::Contact& entry = Contacts(target).at(first.GetID());
    EXPECT_EQ(&first, entry.brigade.Get());
    EXPECT_EQ(3.5f, entry.time) << "the later call's time";
    EXPECT_EQ(before + 1, QuestCalls()) << "told once for the one attacker";
    EXPECT_EQ(&target, Game().GetQuestManager().GetEngageCandidates().back());

    // A second attacker is news again, though the map is no longer empty.
    Note(target, second);
    EXPECT_EQ(2u, Contacts(target).size());
    EXPECT_EQ(before + 2, QuestCalls());
}

TEST_P(RMBrigadeContacts, ShouldChangeNothingForAnAttackerThatIsGone)
{
    RMBrigade& target = Identified();
    RMBrigade::Link gone;
    {
        RMBrigadeType& type = KeptType();
        auto attacker = RMMakeBrigade(type);
        attacker->AssignID(0xFFFF, 0x10000);
        gone = attacker->gameListLink;
    }
    const size_t before = QuestCalls();
    (target.*GetParam().note)(gone);
    (target.*GetParam().note)(RMBrigade::Link());
    EXPECT_TRUE(Contacts(target).empty());
    EXPECT_EQ(before, QuestCalls());
}

INSTANTIATE_TEST_SUITE_P(Notes, RMBrigadeContacts,
                         testing::Values(ContactCase{"EngagedBy", &RMBrigade::NoteEngagedBy, &RMBrigade::engagedBy},
                                         ContactCase{"HitBy", &RMBrigade::NoteHitBy, &RMBrigade::hitBy}),
                         [](const testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

// A decimal point of its own, to show that the process locale does not reach the text.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class RMPointText : public testing::TestWithParam<VX5Vector>
{
};

TEST_P(RMPointText, ShouldWriteThePointAsPrintfGDoesInTheClassicLocale)
{
    const VX5Vector point = GetParam();
    char expected[64];
    std::snprintf(expected, sizeof expected, "%g, %g", static_cast<double>(point.x), static_cast<double>(point.y));
    EXPECT_EQ(expected, PointToString(point));

    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string underComma = PointToString(point);
    std::locale::global(previous);
    EXPECT_EQ(expected, underComma);
}

INSTANTIATE_TEST_SUITE_P(Points, RMPointText,
                         testing::Values(VX5Vector(0.0f, 0.0f), VX5Vector(1.5f, -2.0f), VX5Vector(12.25f, 1000.0f),
                                         VX5Vector(1234567.0f, 0.1f), VX5Vector(-0.000012f, 123456.0f),
                                         VX5Vector(-0.0f, 3.0f)));
} // namespace
