// Tests of what a brigade's current command leaves behind when it gives way: the camp struck, the units of an "enter" or "settle" called back or left, and a failed way that ends the command with the player's caption.
#include "game/brigades/RMBrigadeFieldFixture.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Puts a command on a brigade with SetCurrentCommand, swaps it for another or for null, and checks
// what the outgoing command has undone by the time the second call returns. Camps are built by
// Camper and Fire on this base fixture; the parameterised fixtures derived from it run one body
// over a table of cases. A failed way goes through CheckGoal instead, which drops the command
// itself. Fire, formation, group links and unit flags have to be staged before the swap, since the
// clean-up works on them during that call.
class RMBrigadeCurrentCommandTest : public RMBrigadeFieldFixture
{
protected:
    // Index into the type's formation table and also the argument of ChangeFormation, so both uses
    // must keep the same number.
    static constexpr uint32_t CampKind = 14;

    // The game's list of props does not own them: the test does.
    ~RMBrigadeCurrentCommandTest() override { Game().GetTerrainProps().Clear(); }

    // A brigade that can camp, standing in its camp formation by its camp's fire.
    RMSelfTypedBrigade& Camper(int32_t faction, const VX5Vector& at)
    {
        RMSelfTypedBrigade& brigade = Fighter(faction, at, 2);
        // Filled in before ChangeFormation asks for this kind. The entry belongs to this brigade's
        // type alone, which the group test needs: its second fighter must stay unable to camp.
        brigade.OwnType().formation[CampKind] = m_camp.get();
        brigade.ChangeFormation(CampKind);
        brigade.terrainProp = Fire(at);
        return brigade;
    }
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> Fire(const VX5Vector& at)
    {
        // Held by unique_ptr so that a prop keeps its address while the vector grows; the game's
        // list holds on to that address.
        m_fires.push_back(std::make_unique<RMEntityTerrainProp>(App()));
        m_fires.back()->SetPosition(at);
        // As a brigade lights it: fading in.
        m_fires.back()->SetState(RMEntityTerrainProp::StateActive);
        return Game().GetTerrainProps().Add(m_fires.back().get(), false);
    }
    static bool InCampFormation(const RMBrigade& brigade, uint32_t slot)
    {
        const RMEntityFormation* formation = brigade.GetFormation(slot);
        // A slot without a formation counts as not camping. Types are compared by pointer, so the
        // very type stored under CampKind is required.
        return formation != nullptr && formation->GetType() == brigade.GetType()->formation[CampKind];
    }

    // Members are destroyed after the destructor body, so the game's list is already empty when
    // the props die.
    std::vector<std::unique_ptr<RMEntityTerrainProp>> m_fires;
};

// A camp gives way to anything but another camp.
struct CampCase
{
    const char* name;
    // Kind of the command that follows the camp; null ends the camp with no successor.
    const char* next;
    bool struck;
};

class RMBrigadeCampStrikeTest : public RMBrigadeCurrentCommandTest, public testing::WithParamInterface<CampCase>
{
};

TEST_P(RMBrigadeCampStrikeTest, ShouldStrikeTheCampOnlyForAnotherCommand)
{
    const CampCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Camper(0, VX5Vector(5.0f, 5.0f));
    // Fetched before the swap, because a struck camp clears the brigade's terrainProp. The prop
    // itself stays readable afterwards, as m_fires owns it.
    RMEntityTerrainProp* fire = brigade.terrainProp.Get();
    brigade.SetCurrentCommand(Order("camp", nullptr, brigade.pos));
    brigade.SetCurrentCommand(c.next != nullptr ? Order(c.next, nullptr, VX5Vector(8.0f, 8.0f)) : nullptr);
    // For the walk, struck is true: the fire is in StateEnded, the brigade has let go of it and
    // its local formation is no longer the camp's. For a second camp all three stay as they were.
    EXPECT_EQ(c.struck ? RMEntityTerrainProp::StateEnded : RMEntityTerrainProp::StateActive, fire->GetState()) << c.name;
    EXPECT_EQ(c.struck, brigade.terrainProp.Get() == nullptr) << c.name;
    EXPECT_EQ(!c.struck, InCampFormation(brigade, RMFormationManager::LocalTarget)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Next, RMBrigadeCampStrikeTest,
                         testing::Values(CampCase{"another camp", "camp", false}, CampCase{"a walk", "walk", true},
                                         CampCase{"nothing", nullptr, true}));

TEST_F(RMBrigadeCurrentCommandTest, ShouldStrikeTheCampOfTheGroupForTypesThatCanCamp)
{
    RMSelfTypedBrigade& leader = Leader(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& camper = Fighter(0, VX5Vector(4.0f, 5.0f), 2);
    RMSelfTypedBrigade& other = Fighter(0, VX5Vector(6.0f, 5.0f), 2);
    Join(camper, leader);
    // Hangs the second fighter after the camper in the group's chain, so the leader's strike has a
    // member to pass over.
    camper.formationManager.Link(RMFormationManager::right, 0, other.GetAnchorLink());
    // In a group its formation is the group's target.
    camper.SetFormation(nullptr, RMFormationManager::LocalTarget);
    camper.OwnType().formation[CampKind] = m_camp.get();
    camper.ChangeFormation(CampKind);
    camper.terrainProp = Fire(camper.pos);
    other.terrainProp = Fire(other.pos);
    // Without this the last check would mean little: a fighter that cannot be reached in the group
    // would keep its fire merely because nothing got to it.
    ASSERT_EQ(&other, camper.GetNextGroupMember(0, 0));
    ASSERT_TRUE(InCampFormation(camper, RMFormationManager::GroupTarget));

    // The leader holds the command but is given no fire here; the strike has to reach the members
    // through the group.
    leader.SetCurrentCommand(Order("camp", nullptr, leader.pos));
    leader.SetCurrentCommand(nullptr);
    EXPECT_EQ(nullptr, camper.terrainProp.Get());
    EXPECT_FALSE(InCampFormation(camper, RMFormationManager::GroupTarget)) << "back to its default formation";
    EXPECT_NE(nullptr, other.terrainProp.Get()) << "a type that cannot camp is left alone";
}

TEST_F(RMBrigadeCurrentCommandTest, ShouldEndTheFireButKeepAFormationThatIsNoCamp)
{
    RMSelfTypedBrigade& brigade = Camper(0, VX5Vector(5.0f, 5.0f));
    // Swaps the formation while the fire burns on, so that the two halves of striking a camp can
    // be told apart: the fire must end, the line formation must stay.
    brigade.ChangeFormation(1);
    RMEntityTerrainProp* fire = brigade.terrainProp.Get();
    brigade.SetCurrentCommand(Order("camp", nullptr, brigade.pos));
    brigade.SetCurrentCommand(nullptr);
    EXPECT_EQ(RMEntityTerrainProp::StateEnded, fire->GetState());
    EXPECT_EQ(m_line.get(), brigade.GetFormation(RMFormationManager::LocalTarget)->GetType());
}

TEST_F(RMBrigadeCurrentCommandTest, ShouldStopRunningWhenTheCommandEndsInPlace)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    brigade.running = true;
    brigade.SetCurrentCommand(Order("walk", nullptr, VX5Vector(8.0f, 8.0f)));
    brigade.SetCurrentCommand(nullptr);
    EXPECT_TRUE(brigade.running) << "not in place";
    // Running stops when two things meet: the new command is null and followGroupCurrent is set.
    // The step before had just the null, the next one has just the flag, and in both the brigade
    // keeps running.
    brigade.followGroupCurrent = true;
    brigade.SetCurrentCommand(Order("walk", nullptr, VX5Vector(8.0f, 8.0f)));
    EXPECT_TRUE(brigade.running) << "a new command";
    brigade.SetCurrentCommand(nullptr);
    EXPECT_FALSE(brigade.running);
}

// The units of an "enter" or "settle" that gives way: they all come back from the brigade's own
// target; from a foreign or vanished one only the general and those not yet inside do, the
// others go with the target.
enum class Holder
{
    Own,
    Foreign,
    // Made as a brigade of faction 1 like the foreign one, then destroyed while the command still
    // aims at it.
    Vanished,
};

struct RecallCase
{
    const char* name;
    const char* kind;
    Holder holder;
    bool cached;
    // Size of brigade.units afterwards, the general included. Cached cases begin with 3 fighters
    // and a general: an own target gives back all 4, a foreign or vanished one leaves the third
    // fighter and the general, so 2.
    size_t unitsLeft;
};

class RMBrigadeRecallTest : public RMBrigadeCurrentCommandTest, public testing::WithParamInterface<RecallCase>
{
};

TEST_P(RMBrigadeRecallTest, ShouldCallItsUnitsBackFromTheTarget)
{
    const RecallCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 3);
    RMEntityUnitType& generalType = Type();
    generalType.general = true;
    if (c.cached)
    {
        brigade.Cache();
        // Appended last, so the general has index 3 and is still units.back() after the recall,
        // which the closing check uses.
        brigade.AddUnit(RMBrigade::UnitEntry(&generalType), false);
    }
    RMSelfTypedBrigade& holder = Fighter(c.holder == Holder::Own ? 0 : 1, VX5Vector(6.0f, 6.0f));
    brigade.SetCurrentCommand(Order(c.kind, &holder));
    // Set by hand, since the order is installed here but not carried out.
    brigade.SetFlag(RMBrigade::FlagEntering, true);
    // A snapshot from before the recall. Afterwards its size alone is used, since units that were
    // left behind are gone and their pointers with them.
    std::vector<RMEntityUnit*> units;
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        units.push_back(entry.Live());
    if (c.cached)
    {
        // The first two and the general went in; the third waits outside.
        for (size_t index : {size_t{0}, size_t{1}, size_t{3}})
            units[index]->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    }
    if (c.holder == Holder::Vanished)
    {
        // Destroys the holder through its owner in the fixture; the reference dangles from here on
        // and must not be used again.
        std::erase_if(m_brigades, [&](const auto& kept) { return kept.get() == &holder; });
    }
    // Counted after the holder may have gone, so that its own units do not enter the difference.
    // With 4 units of which 2 are left, the game must hold before - 2.
    const size_t before = Game().GetUnits().size();
    brigade.SetCurrentCommand(nullptr);

    EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagEntering)) << c.name;
    EXPECT_EQ(c.unitsLeft, brigade.units.size()) << c.name;
    EXPECT_EQ(before - (units.size() - c.unitsLeft), Game().GetUnits().size()) << c.name << ": the left units are gone";
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        if (const RMEntityUnit* unit = entry.Live())
            EXPECT_FALSE(unit->HasFlag(RMEntityUnit::FlagOutOfWorld)) << c.name;
    if (c.cached)
        EXPECT_EQ(&generalType, brigade.units.back().Live()->GetType()) << c.name << ": the general comes back";
}

// The uncached row has no general and no unit marked as inside, so even a foreign target takes
// none of its 3.
INSTANTIATE_TEST_SUITE_P(
    Targets, RMBrigadeRecallTest,
    testing::Values(RecallCase{"enter, own target", "enter", Holder::Own, true, 4},
                    RecallCase{"enter, foreign target", "enter", Holder::Foreign, true, 2},
                    RecallCase{"settle, vanished target", "settle", Holder::Vanished, true, 2},
                    RecallCase{"settle, own target", "settle", Holder::Own, true, 4},
                    RecallCase{"enter, foreign target, uncached", "enter", Holder::Foreign, false, 3}));

// A failed way: the command ends; the player's brigade shows the caption and reports error 4;
// a member that is no dummy leaves its group.
class RMBrigadeFailedPathTest : public RMBrigadeCurrentCommandTest
{
protected:
    RMBrigadeFailedPathTest()
    {
        // Members are initialised before this body runs, so m_tables is in place before the table
        // is looked up and filled.
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        static const char* const names[] = {"CmdErrPathNotFound", "ErrorNotice", "Formatting", "TITLE",
                                            "CmdErrPathNotFound::TITLE", "Formatting::ErrorNotice"};
        strings.RegisterNames(names, VX5MakeNameCodes(names));
        // The notice wraps the title: %ERROR% gives way to the text of CmdErrPathNotFound::TITLE,
        // which makes "Failed: No way there".
        strings.LoadLanguageContent("path.str",
                                    "%%LANGUAGE=en\n%%NAME=Formatting::ErrorNotice\n%%STRING=Failed: %ERROR%\n"
                                    "%%NAME=CmdErrPathNotFound::TITLE\n%%STRING=No way there\n",
                                    "en");
    }

    // Declared ahead of the scene, so it is built before it and destroyed after it.
    ScopedLanguageTables m_tables{VX5LanguageGameTable};
    RMEntityGameScene m_scene{App()};
};

TEST_F(RMBrigadeFailedPathTest, ShouldEndThePlayersCommandWithTheCaptionAndLeaveTheGroup)
{
    RMSelfTypedBrigade& leader = Leader(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& member = Fighter(0, VX5Vector(5.0f, 5.0f));
    Join(member, leader);
    member.SetCurrentCommand(Order("walk", nullptr, VX5Vector(8.0f, 8.0f)));
    // Null in place of a path stands for a way that could not be found; the command is gone as
    // soon as the call returns.
    member.CheckGoal(nullptr);
    EXPECT_EQ(nullptr, member.currentCommand);
    const RMCaptionManager::Caption& caption = m_scene.GetCaptionManager().GetErrorCaption();
    ASSERT_NE(nullptr, caption.text);
    EXPECT_TRUE(caption.text->Equals(VX5XMLTree(std::string_view("Failed: No way there"), true)));
    // The log report of error 4 needs the game's error table, which the command tests load.
    EXPECT_FALSE(member.IsInGroup(0));
}

TEST_F(RMBrigadeFailedPathTest, ShouldEndAComputersCommandSilently)
{
    RMSelfTypedBrigade& leader = Leader(1, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& member = Fighter(1, VX5Vector(5.0f, 5.0f));
    Join(member, leader);
    member.SetCurrentCommand(Order("walk", nullptr, VX5Vector(8.0f, 8.0f)));
    member.CheckGoal(nullptr);
    EXPECT_EQ(nullptr, member.currentCommand);
    // The last id is still 0, so no caption was given out at all; looking for an empty error
    // caption would say less.
    EXPECT_EQ(0u, m_scene.GetCaptionManager().GetLastId());
    EXPECT_FALSE(member.IsInGroup(0));
}

TEST_F(RMBrigadeFailedPathTest, ShouldNeverDetachADummyLeader)
{
    RMSelfTypedBrigade& leader = Leader(1, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& member = Fighter(1, VX5Vector(5.0f, 5.0f));
    Join(member, leader);
    // This time the command and the failure are the leader's. The group must hold on both sides,
    // whereas the member of the two tests above drops out after the same failure.
    leader.SetCurrentCommand(Order("walk", nullptr, VX5Vector(8.0f, 8.0f)));
    leader.CheckGoal(nullptr);
    EXPECT_EQ(nullptr, leader.currentCommand);
    EXPECT_TRUE(member.IsInGroup(0));
    EXPECT_TRUE(leader.IsInGroup(0));
}
} // namespace
