// Tests of what a building hands to the objects it holds and shows of its work: its game-list link as their container link, its buff icons while in view, and a progress bar that shows a fraction that is not a number as none.
#include "game/settlements/RMEntityBuilding.h"

#include "game/objects/RMBaseAnswersPile.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMObjectTag.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
constexpr int32_t Red = 0; // the player's

// An object that a building can hold, found by id in the game's cargo-pile list.
class HeldObject : public RMBaseAnswersPile
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to initialise it itself; the
    // call inside RMBaseAnswersPile's constructor is skipped.
    explicit HeldObject(RMApp* application) : RMWorldObject(application), RMBaseAnswersPile(application) {}
};

// Adds to the building fixture a stock of objects to put inside buildings. The fixture owns the
// objects in m_held, while the game's cargo-pile list gets plain pointers to them, so each object
// has an entry in m_heldEntries that must be erased while the object still exists.
class RMEntityBuildingLinks : public RMBuildingLifeFixture
{
protected:
    // Runs before the base fixture is torn down, so the game can still be reached. The list
    // entries go first and the objects after them; the other way round the game's list would point
    // at destroyed objects for a while.
    ~RMEntityBuildingLinks() override
    {
        for (const auto& entry : m_heldEntries)
            Game().GetCargoPiles().erase(entry);
        m_held.clear();
    }

    // Returns a reference that stays valid when later calls grow m_held, because the vector moves
    // the owning pointers and not the objects. The id is assigned before the object enters the
    // list, so it is never listed without one.
    HeldObject& Held()
    {
        m_held.push_back(std::make_unique<HeldObject>(App()));
        HeldObject& object = *m_held.back();
        object.AssignID(0xFFFF, 0x10000);
        m_heldEntries.push_back(Game().GetCargoPiles().push_back(&object));
        return object;
    }

    std::vector<std::unique_ptr<HeldObject>> m_held;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_heldEntries;
};

TEST_F(RMEntityBuildingLinks, ShouldAnswerItsBuildingListEntryAsItsGameListLink)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.0f);
    const RMCmdObject::Link link = building.GetGameListLink();
    ASSERT_TRUE(link.IsValid());
    EXPECT_EQ(&building, link.Get());
    EXPECT_EQ(building.GetListLink(), link) << "the entry of the building list itself";

    // Out of the list, it is looked up by id like any commandable object, and found nowhere.
    Game().GetBuildings().Remove(m_entries.back());
    EXPECT_FALSE(building.GetGameListLink().IsValid());
}

TEST_F(RMEntityBuildingLinks, ShouldBeTheContainerOfWhatItTakesInAndLetItGoAgain)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.0f);
    RMEntityBuilding& other = Place(TwoStageType(), Red, 1.0f);
    HeldObject& general = Held();
    // The same object goes through all three steps without being released in between. The second
    // step must not add a duplicate to contents, and the third must move the object, not share it.
    const struct
    {
        const char* what;
        RMEntityBuilding* holder;
    } steps[] = {{"taken in", &building}, {"taken in again", &building}, {"taken by another", &other}};
    for (const auto& step : steps)
    {
        step.holder->AddGeneral(&general);
        EXPECT_EQ(step.holder, general.containerLink.Get()) << step.what;
        // An assertion that stops the test, since front() on an empty container in the next check
        // would be undefined.
        ASSERT_EQ(1u, step.holder->contents.size()) << step.what;
        EXPECT_EQ(&general, step.holder->contents.front().Get()) << step.what;
        EXPECT_EQ(step.holder, general.GetOutermostContainer()) << step.what;
    }
    EXPECT_TRUE(building.contents.empty()) << "the first holder let it go";
    // The release goes by id, not by pointer, and must clear both sides: the object's container
    // link and the holder's contents.
    other.RemoveGeneral(general.GetID());
    EXPECT_EQ(nullptr, general.containerLink.Get());
    EXPECT_TRUE(other.contents.empty());
}

TEST_F(RMEntityBuildingLinks, ShouldShowAProgressThatIsNotANumberAsNone)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.0f);
    TestHolding worker(App(), VX5Vector());
    worker.faction = Red;
    RMObjectTag tag(building.GetGameListLink(), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        // Construction shows the stage itself, so 0.5 gives 0.5 and the title "[50]". Dismantling
        // runs downwards: a stage of 1.75 lies 0.25 below 2, which gives "[25]". A stage that is
        // not a number must give 0 in both directions.
        const char* what;
        uint32_t command;
        const char* type;
        float stage;
        float progress;
        const wchar_t* title;
    } cases[] = {
        {"construction half way", RMEntityCommandType::CommandConstruct, "construct", 0.5f, 0.5f, L"[50]"},
        {"construction of a stage not a number", RMEntityCommandType::CommandConstruct, "construct", nan, 0.0f, L"[0]"},
        {"dismantling of a stage not a number", RMEntityCommandType::CommandDestruct, "destruct", nan, 0.0f, L"[0]"},
        {"dismantling a quarter", RMEntityCommandType::CommandDestruct, "destruct", 1.75f, 0.25f, L"[25]"},
    };
    for (const auto& c : cases)
    {
        building.IssueCommand(c.command, c.type, &worker, 0.0f);
        building.stage = c.stage;
        // No case expects 0.75, so a tooltip that left the bar untouched would fail, and no case
        // can pass on the result of the one before.
        tag.SetProgress(0.75f);
        building.BuildProgressTooltip(tag);
        // The fractions 0.5 and 0.25 are exact in a float, so plain equality is enough. It also
        // catches a NaN that reaches the tag, because NaN equals nothing, not even itself.
        EXPECT_EQ(c.progress, tag.GetProgress()) << c.what;
        EXPECT_EQ(c.title, tag.GetTitle().Expand()) << c.what;
    }
    building.stage = 1.0f;
}

TEST_F(RMEntityBuildingLinks, ShouldQueueItsBuffIconsInTheGameSceneOnlyWhileInView)
{
    const std::unique_ptr<VX5ConfigNode> node =
        VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>moralebuff</type><show3d>1</show3d>");
    // A buff the building's update leaves alone (it keeps the ruin and route buffs itself).
    const auto heartened = std::make_unique<RMEntityBuffType>(App(), node.get());
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.0f);
    // Fog and discovery are fixed so that viewState is the only thing that differs between the
    // cases.
    building.fogHidden = 0;
    building.discovered = 1;
    building.AddBuff(heartened->kind, 1.0f);
    const struct
    {
        uint32_t viewState;
        size_t icons;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    for (const auto& c : cases)
    {
        // Empties the scene's queue so that each count covers one update; the icon of state 1 must
        // not be counted again for state 2.
        m_scene->ClearBuffIcons();
        building.viewState = c.viewState;
        building.Update();
        EXPECT_EQ(c.icons, m_scene->GetBuffIcons().size()) << "view state " << c.viewState;
    }
    // The buff type belongs to this test body and is destroyed before the fixture takes the
    // building down, so the buffs are removed by hand here. The icons are cleared before the buffs
    // they were queued for are deleted.
    building.viewState = 0;
    m_scene->ClearBuffIcons();
    for (auto& [kind, buff] : building.buffs)
        delete buff;
    // The map holds plain pointers, which now dangle, so it is emptied at once; the mask is reset
    // with it so that it claims no buff the map lacks.
    building.buffs.clear();
    building.buffMask = 0;
}
} // namespace
