// Tests of the cargo pile: its interface answers, spoiling, cooling and burning, the item display states, the fire commands, dropping, the menu, the texts and the safe spot for a new pile.
#include "game/objects/RMEntityCargoPile.h"

#include "RMCargoPileFixture.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMRenderList.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using CommandNumber = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

// A pile standing in for a container: it records the commands it is handed.
class RecordingContainer : public RMEntityCargoPile
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it itself; the
    // initialiser in RMEntityCargoPile is ignored here.
    explicit RecordingContainer(RMApp* application) : RMWorldObject(application), RMEntityCargoPile(application) {}
    bool ExecuteCommand(RMEntityCommand* command) override
    {
        // Only values are copied out, because the command belongs to the caller and may be gone by
        // the time a test looks at the lists.
        handed.push_back(command->GetCommand());
        cargoTypes.push_back(command->GetVariableValue(Variable::VariableCargoType).GetInt());
        chosen.push_back(command->IsTargetChosen());
        return true;
    }
    std::vector<CommandNumber> handed;
    std::vector<int32_t> cargoTypes;
    std::vector<bool> chosen;
};

class RMEntityCargoPileTest : public RMCargoPileFixture
{
protected:
    // The refresh mask, the tooltip and the status texts are shared by the whole process. The mask
    // is cleared before and after each test, so one test's marks cannot reach the next.
    RMEntityCargoPileTest() { RMCmdObject::SetRefreshMask(0); }
    ~RMEntityCargoPileTest() override
    {
        RMCmdObject::SetRefreshMask(0);
        g_cmdObjectTooltip.Clear();
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
    }
    // A container in the game's pile list, so that links find it by id.
    RecordingContainer& Container()
    {
        // Call this once a test, as the fixture keeps a single container and a single list entry.
        m_container = std::make_unique<RecordingContainer>(App());
        m_container->CheckIDConflict(0x80000042);
        m_containerEntry = Game().GetCargoPiles().push_back(m_container.get());
        return *m_container;
    }
    void TearDown() override
    {
        // The entry is not valid when a test never asked for a container or has erased it already.
        // Erasing here, before the members are destroyed, keeps the game's list from pointing at a
        // dead container.
        if (m_containerEntry.IsValid())
            Game().GetCargoPiles().erase(m_containerEntry);
    }

    std::unique_ptr<RecordingContainer> m_container;
    VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> m_containerEntry;
};

TEST_F(RMEntityCargoPileTest, ShouldAnswerTheInterfaceAsAPile)
{
    RMEntityCargoPile& pile = Pile(Type("<portraitslot>9</portraitslot>"), 1.0f);
    pile.SetPlacement(3.0f, 4.0f, 1.0f, 0.0f);
    // Starts at a value other than zero, so the check below proves that AddContextCommands clears
    // the word.
    uint32_t word = 7;
    ContextCommandRecord record;
    pile.AddContextCommands(record, word);
    EXPECT_EQ(0u, word);
    EXPECT_TRUE(pile.IsAvailable());
    EXPECT_EQ(1u, pile.GetStatusIconCount());
    EXPECT_EQ(63, pile.GetIconSlot(0));
    EXPECT_EQ(9, pile.GetPortraitSlot());
    EXPECT_EQ(1.5f, pile.GetRangeValue());
    EXPECT_EQ(0.0f, pile.GetAreaRadius());
    EXPECT_EQ(0.0f, pile.GetBrigadeValue());
    EXPECT_FALSE(pile.CanBeCommanded(0));
    EXPECT_FALSE(pile.CanBeTargeted(0));
    EXPECT_FALSE(pile.IsWithinRange(0.0f));
    // Even the pile's own point is outside its area, in keeping with the area radius of zero.
    EXPECT_FALSE(pile.IsWithinArea(VX5Vector(3.0f, 4.0f)));
    EXPECT_TRUE(pile.IsControlledBy(5));
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), pile.GetAnchorPoint(0));
    EXPECT_EQ(RMWorldObject::KindCargoPile, pile.GetKind());
    for (const uint32_t kind : {RMWorldObject::KindCargoPile, RMWorldObject::KindCmdObject, RMWorldObject::KindWorldObject})
        EXPECT_TRUE(pile.IsKindOf(kind)) << kind;
    EXPECT_FALSE(pile.IsKindOf(RMWorldObject::KindBrigade));
    EXPECT_FALSE(pile.IsDefunct());
}

TEST_F(RMEntityCargoPileTest, ShouldStandItsMatrixAtItsPointTurnedByItsAngle)
{
    RMEntityCargoPile& pile = Pile(Type(""), 1.0f);
    pile.SetPlacement(3.0f, 4.0f, 1.5f, 1.5707964f);
    pile.UpdateMatrix();
    const VX5Matrix& world = pile.GetWorldMatrix();
    EXPECT_FALSE(pile.matrixDirty);
    // Map and world axes are swapped: map x 3 becomes the world z in m[3][2], map y 4 the world x
    // in m[3][0], and the height 1.5 goes to m[3][1].
    EXPECT_EQ(4.0f, world.m[3][0]);
    EXPECT_EQ(1.5f, world.m[3][1]);
    EXPECT_EQ(3.0f, world.m[3][2]);
    const VX5Matrix turned = VX5Matrix::RotationY(1.5707964f);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(turned.m[row][column], world.m[row][column]) << row << ", " << column;
}

// One pile before and after a single update: its daily loss, amount and fire level, whether a
// container holds it, and how many days pass.
struct SpoilCase
{
    const char* what;
    float lossPerDay;
    float amount;
    float fire;
    bool held;
    float days;
    float amountAfter;
    float fireAfter;
};

class RMEntityCargoPileSpoiling : public RMEntityCargoPileTest, public testing::WithParamInterface<SpoilCase>
{
};

TEST_P(RMEntityCargoPileSpoiling, ShouldSpoilInTheOpenCoolBelowFullBlazeAndBurnHeldOrNot)
{
    const SpoilCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type("<lossperday>" + std::to_string(c.lossPerDay) + "</lossperday>"), c.amount);
    pile.fireLevel = c.fire;
    if (c.held)
        pile.containerLink = Container().GetGameListLink();
    // One update covers the whole span, so a loss larger than what is left has to stop at zero
    // within that step.
    Pass(pile, c.days, 1.0f);
    EXPECT_FLOAT_EQ(c.amountAfter, pile.amount) << c.what;
    EXPECT_FLOAT_EQ(c.fireAfter, pile.fireLevel) << c.what;
    EXPECT_GE(pile.amount, 0.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileSpoiling,
    testing::Values(SpoilCase{"spoiled to exactly nothing", 2.0f, 1.0f, 0.0f, false, 1.0f, 0.0f, 0.0f},
                    SpoilCase{"spoiling by the day", 2.0f, 10.0f, 0.0f, false, 1.5f, 7.0f, 0.0f},
                    SpoilCase{"held, kept", 2.0f, 10.0f, 0.0f, true, 3.0f, 10.0f, 0.0f},
                    SpoilCase{"held and burning", 0.0f, 10.0f, 0.5f, true, 1.0f, 5.0f, 0.5f},
                    SpoilCase{"full blaze keeps burning", 0.0f, 20.0f, 1.0f, false, 1.0f, 15.0f, 1.0f},
                    SpoilCase{"below full blaze it cools", 0.0f, 20.0f, 0.99f, false, 1.0f, 15.0f, 0.99f - 1.0f / 6.0f},
                    SpoilCase{"cooled out", 0.0f, 20.0f, 0.1f, false, 1.0f, 20.0f, 0.0f},
                    SpoilCase{"burnt empty puts the fire out", 0.0f, 2.0f, 1.0f, false, 1.0f, 0.0f, 0.0f}));

TEST_F(RMEntityCargoPileTest, ShouldMarkTheStatusForRefreshWhileSelected)
{
    RMEntityCargoPile& pile = Pile(Type(""), 5.0f);
    Pass(pile, 0.1f, 0.1f);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());
    pile.selected = 1;
    Pass(pile, 0.1f, 0.1f);
    // Only the status bit is compared, so other refresh bits may be set without failing the test.
    EXPECT_EQ(RMCmdObject::RefreshStatus, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshStatus);
}

TEST_F(RMEntityCargoPileTest, ShouldNotCoolWhileTheFireIsStoked)
{
    RMEntityCargoPile& pile = Pile(Type(""), 50.0f);
    pile.fireLevel = 0.5f;
    pile.SetPendingCommand(Command("destroycargo").release());
    Advance(0.01f, 0.1f);
    // Progress on the current day marks the work as going on. It is set after the clock has moved,
    // or the mark would already lie in the past when Update reads it.
    pile.pendingCommand->SetLastProgressDay(Game().GetGameTime().GetDay());
    pile.Update();
    EXPECT_FLOAT_EQ(0.5f, pile.fireLevel);
}

class RMEntityCargoPileDisplayStates : public RMEntityCargoPileTest
{
};

// Five tons at two an item is 2.5, rounded up to three items. The update reaches that number one
// item at a time through the display states.
TEST_F(RMEntityCargoPileDisplayStates, ShouldShowOneItemPerTonsPerItemAndMoveByOneItemPerFade)
{
    RMEntityCargoPile& pile = Pile(Type("<tonsperitem>2.0</tonsperitem>"), 5.0f, true);
    Pass(pile, 0.0f, 0.0f);
    EXPECT_EQ(RMEntityCargoPile::ItemAppearing, pile.displayState);
    // An appearing item is counted in shownItems from the start of its fade, while its opacity is
    // still 0. The full fade takes four seconds, so two seconds give 0.5.
    EXPECT_EQ(1u, pile.shownItems);
    EXPECT_EQ(0.0f, pile.fade);
    Pass(pile, 0.0f, 2.0f);
    EXPECT_EQ(RMEntityCargoPile::ItemAppearing, pile.displayState);
    EXPECT_FLOAT_EQ(0.5f, pile.fade);
    Pass(pile, 0.0f, 2.0f);
    EXPECT_EQ(RMEntityCargoPile::Idle, pile.displayState);
    // Two more items, each with an Idle step and a fade of four seconds.
    for (uint32_t k = 0; k < 4; ++k)
        Pass(pile, 0.0f, 4.0f);
    EXPECT_EQ(3u, pile.shownItems);
    Pass(pile, 0.0f, 4.0f);
    EXPECT_EQ(3u, pile.shownItems);
    EXPECT_EQ(RMEntityCargoPile::Idle, pile.displayState);

    // Four tons need only two items. The vanishing one leaves shownItems at once and fades from 1
    // to 0 in half a second, so a quarter of a second gives 0.5.
    pile.SetAmount(4.0f);
    Pass(pile, 0.0f, 0.0f);
    EXPECT_EQ(RMEntityCargoPile::ItemVanishing, pile.displayState);
    EXPECT_EQ(2u, pile.shownItems);
    EXPECT_EQ(1.0f, pile.fade);
    Pass(pile, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(0.5f, pile.fade);
    Pass(pile, 0.0f, 0.25f);
    EXPECT_EQ(RMEntityCargoPile::Idle, pile.displayState);
    // Back in Idle the fade returns to 1, so the items that remain are drawn at full opacity.
    EXPECT_EQ(1.0f, pile.fade);
    EXPECT_EQ(2u, pile.shownItems);
}

// An empty pile's course: whether its type lets it vanish, whether it shows items, the amount it
// gets after the first update, and the display state expected after each update.
struct EndCase
{
    const char* what;
    bool autoDestruct;
    bool showItems;
    float refill;
    std::vector<uint32_t> states;
};

class RMEntityCargoPileEnds : public RMEntityCargoPileTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(RMEntityCargoPileEnds, ShouldVanishWhenEmptyOnlyWhenItsTypeSays)
{
    const EndCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type(c.autoDestruct ? "<autodestruct>true</autodestruct>" : ""), 0.0f, c.showItems);
    std::vector<uint32_t> states;
    for (size_t k = 0; k < c.states.size(); ++k)
    {
        Pass(pile, 0.0f, 0.25f);
        states.push_back(pile.displayState);
        // The refill comes after the first update has seen the pile empty, so it reaches a pile
        // that may already be fading out.
        if (k == 0)
            pile.SetAmount(c.refill);
    }
    EXPECT_EQ(c.states, states) << c.what;
    EXPECT_EQ(states.back() == RMEntityCargoPile::Destroyed, pile.IsDefunct()) << c.what;
}

// State 0 is Idle, 2 is fading out and 5 is Destroyed. With items the fade starts in the first
// quarter second and is over by the third. A refill of 3 tons does not cut the fade short; the
// amount decides at its end, so the pile goes to 0 and not to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileEnds,
    testing::Values(EndCase{"without items at once", true, false, 0.0f, {5, 5}},
                    EndCase{"with items after fading out", true, true, 0.0f, {2, 2, 5}},
                    EndCase{"refilled while fading", true, true, 3.0f, {2, 2, 0}},
                    EndCase{"a lasting pile", false, true, 0.0f, {0, 0, 0}}));

TEST_F(RMEntityCargoPileTest, ShouldBeDeletedAtItsTurnOnceDestroyed)
{
    RMEntityCargoPile* kept = &Pile(Type(""), 5.0f);
    // The fixture gives up each pile right after making it, while it is still the last in m_piles.
    // From here the scene's update deletes the destroyed one and the loop at the end deletes the
    // other; a pile left in m_piles would be deleted twice.
    m_piles.back().release();
    RMEntityCargoPile* gone = &Pile(Type("<autodestruct>true</autodestruct>"), 0.0f);
    m_piles.back().release();
    gone->displayState = RMEntityCargoPile::Destroyed;
    Game().AddCargoPile(gone);
    Game().AddCargoPile(kept);
    {
        RMEntityGameScene scene(App());
        scene.UpdateCargoPiles();
        ASSERT_EQ(1u, Game().GetCargoPiles().size());
        EXPECT_EQ(kept, Game().GetCargoPiles().front());
    }
    // The list holds plain pointers and clearing it frees no pile, so the remaining one is deleted
    // first.
    for (RMEntityCargoPile* pile : Game().GetCargoPiles())
        delete pile;
    Game().GetCargoPiles().clear();
}

// A fire level before and after an amount of work under a given command; a null command name means
// that the pile has none pending.
struct ThinkCase
{
    const char* what;
    const char* command;
    float fire;
    float work;
    float fireAfter;
};

class RMEntityCargoPileThinking : public RMEntityCargoPileTest, public testing::WithParamInterface<ThinkCase>
{
};

TEST_P(RMEntityCargoPileThinking, ShouldRaiseAndLowerTheFireByTheWorkDone)
{
    const ThinkCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    pile.fireLevel = c.fire;
    if (c.command != nullptr)
        pile.SetPendingCommand(Command(c.command).release());
    pile.ThinkCommand(c.work, nullptr);
    EXPECT_FLOAT_EQ(c.fireAfter, pile.fireLevel) << c.what;
}

// Setting alight adds 0.04 for each unit of work, so 5 units take 0.2 to 0.4, and 0.9 stops at 1
// instead of 1.1. Putting out takes 0.1 a unit, so 2 units take 0.5 to 0.3, and 0.1 stops at 0.
// Work under another command leaves the fire as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileThinking,
    testing::Values(ThinkCase{"set alight", "destroycargo", 0.2f, 5.0f, 0.4f},
                    ThinkCase{"full blaze at most", "destroycargo", 0.9f, 5.0f, 1.0f},
                    ThinkCase{"put out", "extinguishcargo", 0.5f, 2.0f, 0.3f},
                    ThinkCase{"out at least", "extinguishcargo", 0.1f, 5.0f, 0.0f},
                    ThinkCase{"without work command", nullptr, 0.5f, 5.0f, 0.5f},
                    ThinkCase{"another command", "capture", 0.5f, 5.0f, 0.5f}));

// Here fresh tells whether the command counts as being worked on, and kept whether it is still
// pending after the step.
struct PendingCase
{
    const char* what;
    const char* command;
    bool fresh;
    float fire;
    float fireAfter;
    bool kept;
};

class RMEntityCargoPilePending : public RMEntityCargoPileTest, public testing::WithParamInterface<PendingCase>
{
};

TEST_P(RMEntityCargoPilePending, ShouldEndTheFireCommandsWhenDoneAndLetAnUntendedFireDieDown)
{
    const PendingCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    pile.fireLevel = c.fire;
    Advance(0.25f, 1.0f);
    pile.SetPendingCommand(Command(c.command, c.fresh).release());
    // Called directly and not through Update, so the ordinary cooling and burning take no part and
    // a change in the fire comes from the command alone.
    pile.RunPendingCommand();
    EXPECT_FLOAT_EQ(c.fireAfter, pile.fireLevel) << c.what;
    EXPECT_EQ(c.kept, pile.pendingCommand != nullptr) << c.what;
}

// Setting alight ends at full blaze even while tended; untended, the fire loses 0.25 in this step,
// and the command ends once the fire is out. Putting out ends only when the fire is at 0 and the
// work has been left, so a worker still busy at 0 keeps the command. Left too early, it stays
// pending and the fire stays at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPilePending,
    testing::Values(PendingCase{"ablaze ends the work", "destroycargo", true, 1.0f, 1.0f, false},
                    PendingCase{"tended", "destroycargo", true, 0.5f, 0.5f, true},
                    PendingCase{"untended dies down", "destroycargo", false, 0.5f, 0.25f, true},
                    PendingCase{"untended and out", "destroycargo", false, 0.0f, 0.0f, false},
                    PendingCase{"put out and left", "extinguishcargo", false, 0.0f, 0.0f, false},
                    PendingCase{"still burning", "extinguishcargo", false, 0.5f, 0.5f, true},
                    PendingCase{"being put out", "extinguishcargo", true, 0.0f, 0.0f, true}));

TEST_F(RMEntityCargoPileTest, ShouldShowTheFireTagOnlyWhilePartlyAlightInTheOpen)
{
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    pile.SetPendingCommand(Command("destroycargo").release());
    // Both ends are excluded: at 0 there is no fire to report and at 1 the blaze is complete.
    for (const auto& [fire, shown] : {std::pair{0.0f, false}, {0.5f, true}, {1.0f, false}})
    {
        pile.fireLevel = fire;
        EXPECT_EQ(shown, pile.ShowsCommandTag()) << fire;
    }
    pile.fireLevel = 0.5f;
    pile.containerLink = Container().GetGameListLink();
    EXPECT_FALSE(pile.ShowsCommandTag());
}

TEST_F(RMEntityCargoPileTest, ShouldHandADropToItsContainerAndIgnoreOtherCommands)
{
    RMEntityCargoPile& pile = Pile(Type("<cargotype>ore</cargotype>"), 10.0f);
    RecordingContainer& container = Container();
    pile.containerLink = container.GetGameListLink();
    // A command other than the drop is answered with false and never reaches the container.
    EXPECT_FALSE(pile.ExecuteCommand(Command("capture").get()));
    EXPECT_TRUE(container.handed.empty());
    EXPECT_TRUE(pile.ExecuteCommand(Command("dropcargo").get()));
    EXPECT_EQ(std::vector<CommandNumber>{CommandNumber::CommandDropCargo}, container.handed);
    // The pile supplies its own cargo type and marks the target as chosen, so the container knows
    // what to drop. The amount checked last stays at 10, because the pile itself takes nothing
    // off.
    EXPECT_EQ(std::vector<int32_t>{RMCmdObject::CargoOre}, container.cargoTypes);
    EXPECT_EQ(std::vector<bool>{true}, container.chosen);
    EXPECT_EQ(10.0f, pile.amount);
}

TEST_F(RMEntityCargoPileTest, ShouldRefuseToDropWithoutALiveContainer)
{
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    EXPECT_EQ(L"Cannot drop a cargo pile that has no container.",
              ThrownMessage([&] { pile.ExecuteCommand(Command("dropcargo").get()); }));
    // The link is taken while the container is listed and the entry erased afterwards. The
    // container object still exists, but the link no longer finds it, which must count the same as
    // having no container.
    pile.containerLink = Container().GetGameListLink();
    Game().GetCargoPiles().erase(m_containerEntry);
    EXPECT_EQ(L"Cannot drop a cargo pile that has no container.",
              ThrownMessage([&] { pile.ExecuteCommand(Command("dropcargo").get()); }));
}

class RMEntityCargoPileWithoutDrop : public RMCargoPileFixture
{
protected:
    // Passing false makes the fixture leave out the dropcargo command that the other tests rely
    // on.
    RMEntityCargoPileWithoutDrop() : RMCargoPileFixture(false) {}
};

TEST_F(RMEntityCargoPileWithoutDrop, ShouldSayThatTheDropCommandIsMissing)
{
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    RecordingContainer container(App());
    container.CheckIDConflict(0x80000043);
    const auto entry = Game().GetCargoPiles().push_back(&container);
    pile.containerLink = container.GetGameListLink();
    // A drop command of another name stands in for the one the game lacks.
    RMDefineCommandType(*App(), RMCommandDefinition("dropload", "DropCargo", "Command_DropCargo"));
    // The pile recognises a drop by its command number, which dropload shares, but looks up the
    // command for its container by the name dropcargo. That lookup fails before anything is handed
    // over, so the container's list stays empty.
    EXPECT_EQ(L"'dropcargo' command cannot be found.",
              ThrownMessage([&] { pile.ExecuteCommand(Command("dropload").get()); }));
    EXPECT_TRUE(container.handed.empty());
    Game().GetCargoPiles().erase(entry);
}

// Each entry pairs a filled menu slot with its error number, where 0 means that the command can be
// given.
struct MenuCase
{
    const char* what;
    bool held;
    bool caravan;
    bool carrierHeld;
    std::vector<std::pair<size_t, uint32_t>> entries;
};

class RMEntityCargoPileMenus : public RMEntityCargoPileTest, public testing::WithParamInterface<MenuCase>
{
};

TEST_P(RMEntityCargoPileMenus, ShouldOfferTheCameraAndForACarriedPileItsCarrierAndTheDrop)
{
    const MenuCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f);
    RMSelfTypedBrigade carrier(App());
    RMSelfTypedBrigade ship(App());
    // Subclass 6 makes the carrier a caravan; it is set before the menu is built, because the menu
    // reads it from the carrier's type.
    if (c.caravan)
        carrier.OwnType().subclass = 6;
    if (c.carrierHeld)
        carrier.containerLink = ship.GetGameListLink();
    if (c.held)
        pile.containerLink = carrier.GetGameListLink();
    RMCommandMenu menu;
    pile.BuildCommandMenu(menu);
    std::vector<std::pair<size_t, uint32_t>> entries;
    for (size_t slot = 0; slot < RMCommandMenu::SlotCount; ++slot)
        if (!menu[slot].commandType.empty())
            entries.emplace_back(slot, menu[slot].error);
    EXPECT_EQ(c.entries, entries) << c.what;
    EXPECT_EQ("centercameraselect", menu[0].commandType);
    if (c.held)
    {
        EXPECT_EQ("selectcontainer", menu[1].commandType);
        EXPECT_EQ("dropcargo", menu[6].commandType);
    }
}

// The drop keeps its place in slot 6 when it is not possible: on a caravan, or when the carrier is
// itself held, it carries error 51 instead of being left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileMenus,
    testing::Values(MenuCase{"in the open", false, false, false, {{0, 0}}},
                    MenuCase{"carried", true, false, false, {{0, 0}, {1, 0}, {6, 0}}},
                    MenuCase{"on a caravan", true, true, false, {{0, 0}, {1, 0}, {6, 51}}},
                    MenuCase{"carried by a held carrier", true, false, true, {{0, 0}, {1, 0}, {6, 51}}}));

TEST_F(RMEntityCargoPileTest, ShouldNameAndDescribeItselfFromItsArticle)
{
    RMEntityCargoPile& pile = Pile(Type("<article>Pile_Sacks</article>"), 2.5f);
    EXPECT_EQ(L"Sacks", pile.GetDisplayName().Expand());
    // The 2.5 tons appear as 3, rounded up as CountUp does, so a pile with anything left never
    // reads as 0.
    EXPECT_EQ(L"Sacks|3|Food in sacks|", pile.BuildTooltip(nullptr, 0).text.Expand());
    EXPECT_EQ(L"Cargo|What it holds|", pile.BuildRolloverTooltip(0).text.Expand());
    EXPECT_EQ(L"Food 3", pile.BuildStatusText(0).Expand());
    // The text is returned by reference to the shared entry of that index and not as a copy, so a
    // later build at the same index overwrites it.
    EXPECT_EQ(&g_statusTexts[2], &pile.BuildStatusText(2));
    pile.SetAmount(0.0f);
    EXPECT_EQ(L"Food 0", pile.BuildStatusText(0).Expand());
}

TEST_F(RMEntityCargoPileTest, ShouldHaveNoNameWithoutArticle)
{
    RMEntityCargoPile& pile = Pile(Type(""), 4.0f);
    EXPECT_TRUE(pile.GetDisplayName().IsEmpty());
    // Without an article the name and description are empty but the separators stay, so the count
    // keeps its place in the text.
    EXPECT_EQ(L"|4||", pile.BuildTooltip(nullptr, 0).text.Expand());
}

struct CountCase
{
    float value;
    uint32_t count;
};

class RMEntityCargoPileCounts : public testing::TestWithParam<CountCase>
{
};

TEST_P(RMEntityCargoPileCounts, ShouldRoundUpToACountThatNeverOverflows)
{
    EXPECT_EQ(GetParam().count, RMEntityCargoPile::CountUp(GetParam().value)) << GetParam().value;
}

// Floats just below 2^32 are 256 apart, so 4294967040 is the largest that fits a uint32_t;
// converting a larger one would be undefined. Negative values and NaN give 0.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityCargoPileCounts,
                         testing::Values(CountCase{2.5f, 3}, CountCase{2.0f, 2}, CountCase{0.0f, 0}, CountCase{-3.0f, 0},
                                         CountCase{std::nanf(""), 0}, CountCase{1e20f, 4294967040u},
                                         CountCase{std::numeric_limits<float>::infinity(), 4294967040u}));

// The title and the fraction of the progress tag for a command, with fresh telling whether work on
// it is still going on.
struct FireTagCase
{
    const char* what;
    const char* command;
    bool fresh;
    float fire;
    const wchar_t* text;
    float fraction;
};

class RMEntityCargoPileFireTags : public RMEntityCargoPileTest, public testing::WithParamInterface<FireTagCase>
{
};

TEST_P(RMEntityCargoPileFireTags, ShouldShowTheFireLevelOrWhatIsLeftToPutOut)
{
    const FireTagCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type("<portraitslot>4</portraitslot>"), 10.0f);
    pile.fireLevel = c.fire;
    pile.SetPendingCommand(Command(c.command, c.fresh).release());
    // The tag starts with an empty link and no target, so the values checked below come from
    // BuildProgressTooltip.
    RMObjectTag tag(RMCmdObject::Link(), nullptr);
    pile.BuildProgressTooltip(tag);
    EXPECT_EQ(c.text, tag.GetTitle().Expand()) << c.what;
    EXPECT_FLOAT_EQ(c.fraction, tag.GetProgress()) << c.what;
    EXPECT_EQ(0u, tag.GetDisplayState()) << c.what;
    EXPECT_EQ(4u, tag.GetPortraitSlot()) << c.what;
}

// Setting alight shows the fire level itself, putting out shows 1 minus it: a fire of 0.25 gives
// 0.75 and the text 75. Work that was left reads as interrupted but keeps its 0.5, while a fire
// fully put out still shows 100. Another command shows 0, whatever the fire.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileFireTags,
    testing::Values(FireTagCase{"burning", "destroycargo", true, 0.5f, L"Burning 50", 0.5f},
                    FireTagCase{"left burning", "destroycargo", false, 0.5f, L"Interrupted", 0.5f},
                    FireTagCase{"putting out", "extinguishcargo", true, 0.25f, L"Putting out 75", 0.75f},
                    FireTagCase{"put out, left", "extinguishcargo", false, 0.0f, L"Putting out 100", 1.0f},
                    FireTagCase{"another command", "capture", true, 0.5f, L"Capturing 0", 0.0f}));

// The spots themselves, on open ground, are tested with the piles that brigades leave.
TEST_F(RMEntityCargoPileTest, ShouldTakeTheDefaultWithoutCandidatesAndRefuseWithoutOne)
{
    const VX5Vector fallback(7.0f, 7.0f);
    // With a count of zero the null candidate pointer is never read, and the default is returned
    // as it was given. The default is optional, so without it the search has no answer and throws.
    EXPECT_EQ(fallback, RMEntityCargoPile::FindSafePosition(Game(), nullptr, 0, &fallback));
    EXPECT_EQ(L"Could not find safe pos for cargo pile and no default pos was given.",
              ThrownMessage([&] { RMEntityCargoPile::FindSafePosition(Game(), nullptr, 0, nullptr); }));
}

TEST_F(RMEntityCargoPileTest, ShouldDrawNothingWithoutMesh)
{
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f, true);
    // The type shows items, yet no mesh has been made for the pile, so UpdateFireEffects has to
    // manage without one.
    EXPECT_EQ(nullptr, pile.GetMesh());
    pile.UpdateFireEffects();
    EXPECT_TRUE(pile.GetFireSystems().empty());
    EXPECT_TRUE(pile.GetSmokeSystems().empty());
}

// Each expected record is the opacity, the first and last item, both included and counted from 0,
// and whether it casts a shadow.
struct RecordCase
{
    const char* what;
    uint32_t state;
    uint32_t shown;
    float fade;
    std::vector<std::tuple<float, uint32_t, uint32_t, bool>> records;
};

class RMEntityCargoPileRecords : public RMEntityCargoPileTest, public testing::WithParamInterface<RecordCase>
{
};

TEST_P(RMEntityCargoPileRecords, ShouldDrawTheSettledItemsWithShadowsAndTheFadingOneAlone)
{
    const RecordCase& c = GetParam();
    RMEntityCargoPile& pile = Pile(Type(""), 10.0f, true);
    pile.displayState = c.state;
    pile.shownItems = c.shown;
    pile.fade = c.fade;
    RMEntityCargoPile::DrawRecord records[RMEntityCargoPile::MaxDrawRecords];
    // GetDrawRecords fills both arrays in step and returns how many entries are valid; nothing
    // past that count may be read.
    bool shadowed[RMEntityCargoPile::MaxDrawRecords] = {};
    const uint32_t count = pile.GetDrawRecords(records, shadowed);
    std::vector<std::tuple<float, uint32_t, uint32_t, bool>> got;
    for (uint32_t k = 0; k < count; ++k)
        got.emplace_back(records[k].opacity, records[k].first, records[k].last, shadowed[k]);
    EXPECT_EQ(c.records, got) << c.what;
    for (uint32_t k = 0; k < count; ++k)
    {
        // The packed form is what the draw callback receives, so packing and unpacking must give
        // back the same opacity and range exactly.
        const RMEntityCargoPile::DrawRecord back =
            RMEntityCargoPile::FromRenderRecord(RMEntityCargoPile::ToRenderRecord(records[k]));
        EXPECT_EQ(records[k].opacity, back.opacity);
        EXPECT_EQ(records[k].first, back.first);
        EXPECT_EQ(records[k].last, back.last);
    }
}

// An appearing item is already in the shown count, a vanishing one no longer is: three shown with
// the third appearing and two shown with the third vanishing both give items 0 to 1 settled and
// item 2 fading. With no settled item that record is left out, which avoids a last index below
// zero. A pile fading out as a whole is one record at its fade, with its shadow.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityCargoPileRecords,
    testing::Values(RecordCase{"three, the third appearing", 3, 3, 0.25f, {{1.0f, 0, 1, true}, {0.25f, 2, 2, false}}},
                    RecordCase{"the first appearing", 3, 1, 0.25f, {{0.25f, 0, 0, false}}},
                    RecordCase{"two, the third vanishing", 4, 2, 0.5f, {{1.0f, 0, 1, true}, {0.5f, 2, 2, false}}},
                    RecordCase{"the last vanishing", 4, 0, 0.5f, {{0.5f, 0, 0, false}}},
                    RecordCase{"three settled", 0, 3, 1.0f, {{1.0f, 0, 2, true}}},
                    RecordCase{"fading out", 2, 2, 0.5f, {{0.5f, 0, 1, true}}},
                    RecordCase{"none shown", 0, 0, 1.0f, {}},
                    RecordCase{"destroyed", 5, 3, 1.0f, {}}));
} // namespace
