// Tests of the running game's selection and hover list: kind, owner and visibility rules, whole groups, toggling, the group leader and quick-select groups.
#include "game/world/RMGame.h"

#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMCity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using VX5PtrListIterTypes::tracked_iterator;
constexpr uint32_t Enemy = 3;

class RMGameSelectionTest : public RMGameFixture
{
protected:
    // The order matters: m_objects owns every object, while the game's selection, hover list and
    // city list only refer to them. The scene and those references go first, so the objects are
    // destroyed last, when none of these lists still names them.
    ~RMGameSelectionTest() override
    {
        m_scene.reset();
        Game().ClearSelection();
        Game().ClearHoverOfKind(0);
        for (auto& entry : m_cityEntries)
            Game().GetCities().Remove(entry);
        m_objects.clear();
    }

    // Faction 0 acts as the player's own side in these tests. The returned reference stays good
    // while m_objects grows, because the vector moves only the unique_ptrs and not the objects.
    RMBrigade& Brigade(uint32_t id, uint32_t faction = 0)
    {
        auto brigade = std::make_unique<RMSelfTypedBrigade>(App());
        RMBrigade& made = *brigade;
        // This call gives the object the id that Object() and Selected() work with later.
        made.CheckIDConflict(id);
        made.faction = static_cast<int32_t>(faction);
        m_objects.push_back(std::move(brigade));
        return made;
    }
    // Unlike a brigade, a city is added to the game's list by hand here, and its entry is kept so
    // that the destructor can remove it again.
    RMCity& City(uint32_t id, uint32_t faction = 0)
    {
        auto city = std::make_unique<RMCity>(App());
        RMCity& made = *city;
        made.CheckIDConflict(id);
        made.faction = static_cast<int32_t>(faction);
        made.SetPosition(VX5Vector(100.0f, 100.0f));
        m_cityEntries.push_back(Game().GetCities().Add(&made, true));
        m_objects.push_back(std::move(city));
        return made;
    }
    // A dummy leader 100 with the row 101, 103 behind it and the row 102 behind that: in walk
    // order 100, 101, 103, 102.
    void Group(bool formation = false)
    {
        RMBrigade& leader = Brigade(100);
        // The dummy flag sets the leader apart from the members: it is selected as a consequence
        // of them, as the tests below show.
        leader.dummy = true;
        leader.SetGroupFormation(formation);
        RMBrigade& first = Brigade(101);
        leader.formationManager.Link(RMFormationManager::behind, 0, first.GetAnchorLink());
        first.formationManager.Link(RMFormationManager::right, 0, Brigade(103).GetAnchorLink());
        first.formationManager.Link(RMFormationManager::behind, 0, Brigade(102).GetAnchorLink());
    }
    // Brigades are reached through their own gameListLink, converted to a link of the base type;
    // everything else supplies its link through GetListLink().
    static tracked_iterator<RMCmdObject> Link(RMCmdObject& object)
    {
        if (auto* brigade = dynamic_cast<RMBrigade*>(&object))
            return tracked_iterator<RMCmdObject>(brigade->gameListLink);
        return object.GetListLink();
    }
    // The order of the objects counts, since Select() meets them in that order and an earlier one
    // can decide whether a later one is accepted.
    void Click(std::initializer_list<RMCmdObject*> objects, bool add, bool wholeGroups = false)
    {
        RMGame::CmdLinkList links;
        for (RMCmdObject* object : objects)
            links.push_back(Link(*object));
        Game().Select(links, add, wholeGroups);
    }
    // The result is dereferenced unchecked, so the id must belong to an object that the test has
    // already made.
    RMCmdObject& Object(uint32_t id) { return *Game().FindCmdObjectById(id).Get(); }
    // Returns the ids in selection order. A dead entry is reported as 0 instead of being
    // dereferenced, so no test object should use 0 as its id.
    std::vector<uint32_t> Selected() const
    {
        std::vector<uint32_t> ids;
        for (const auto& entry : Game().GetSelection())
            ids.push_back(entry.IsValid() ? entry->GetID() : 0);
        return ids;
    }

    std::vector<std::unique_ptr<RMCmdObject>> m_objects;
    std::vector<tracked_iterator<RMCity>> m_cityEntries;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMGameSelectionTest, ShouldSelectABrigadeAloneAndToggleItWhenAdding)
{
    RMBrigade& first = Brigade(1);
    RMBrigade& second = Brigade(2);
    Click({&first}, false);
    Click({&second}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    EXPECT_FALSE(first.IsSelected());

    // Adding a brigade that is already selected takes it out, which here leaves the selection
    // empty.
    Click({&second}, true);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(second.IsSelected());
    Click({&second}, true);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    EXPECT_TRUE(second.IsSelected());
}

TEST_F(RMGameSelectionTest, ShouldKeepOneKindAtATime)
{
    RMBrigade& brigade = Brigade(1);
    RMCity& city = City(2);
    Click({&brigade}, false);
    // With a brigade selected, an added city is ignored; it gets in only when the click replaces
    // the selection.
    Click({&city}, true);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{1});
    Click({&city}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    EXPECT_FALSE(brigade.IsSelected());
}

TEST_F(RMGameSelectionTest, ShouldSelectAtMostOneObjectThatIsNotABrigade)
{
    RMCity& first = City(1);
    RMCity& second = City(2);
    Click({&first, &second}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{1});
    EXPECT_FALSE(second.IsSelected());
    // Adding does not get round the limit: the first city stays and the second is refused.
    Click({&second}, true);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{1});
}

TEST_F(RMGameSelectionTest, ShouldFixTheOwnerByTheFirstAcceptedObject)
{
    RMBrigade& enemy = Brigade(1, Enemy);
    // The enemy has to be visible, or the fog rule would refuse it and the test would say nothing
    // about owners.
    enemy.fogHidden = 0;
    enemy.discovered = 1;
    RMBrigade& own = Brigade(2);
    Click({&own, &enemy}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    Click({&enemy, &own}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{1});
}

TEST_F(RMGameSelectionTest, ShouldRefuseForeignObjectsInFogUnlessInDebugMode)
{
    RMBrigade& hidden = Brigade(1, Enemy);
    hidden.fogHidden = 1;
    hidden.discovered = 1;
    RMBrigade& unseen = Brigade(2, Enemy);
    RMBrigade& own = Brigade(3);
    // A refused object does not fix the owner: both foreign brigades come first, yet the own one
    // is still taken.
    Click({&hidden, &unseen, &own}, false);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{3});

    App()->SetDebugMode(true);
    // Now brigade 1 is accepted first and fixes the owner as faction 3, so own brigade 3 is
    // skipped and brigade 2 joins.
    Click({&hidden, &own, &unseen}, false);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(RMGameSelectionTest, ShouldTakeALooseGroupWholeAndLeaveItWhole)
{
    Group();
    // Any member stands for its group: clicking 103 yields all four in walk order, not with 103
    // first.
    Click({&Object(103)}, false, true);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{100, 101, 103, 102}));

    Click({&Object(102)}, true, true);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(Object(100).IsSelected());
}

TEST_F(RMGameSelectionTest, ShouldNeverExpandAGroupWhoseLeaderHasAFormation)
{
    Group(true);
    Click({&Object(103)}, false, true);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{103});
}

TEST_F(RMGameSelectionTest, ShouldSelectTheDummyLeaderOnceEveryMemberIsSelectedAndDropItWhenOneIsNot)
{
    Group();
    Click({&Object(101), &Object(102)}, false);
    EXPECT_FALSE(Object(100).IsSelected());
    // 103 completes the group, so the leader is appended after it and 100 comes last.
    Click({&Object(103)}, true);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{101, 102, 103, 100}));

    // Taking out 102 also drops 100, leaving 101 and 103.
    Click({&Object(102)}, true);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{101, 103}));
}

TEST_F(RMGameSelectionTest, ShouldDropADeadEntryWhenCountingAndAnswerNullWhileItIsFirst)
{
    RMBrigade& first = Brigade(1);
    RMBrigade& second = Brigade(2);
    Click({&first, &second}, false);
    // Erasing the list node invalidates the selection's link but leaves the entry in place; the
    // brigade itself still lives in m_objects.
    Game().GetBrigades().erase(first.gameListLink);

    // This must be asked before CountSelected(), which removes the dead entry. Until then the dead
    // entry is first and hides the second brigade. Kind 0 stands for any kind.
    EXPECT_EQ(Game().GetFirstSelectedOfKind(0), nullptr);
    EXPECT_EQ(Game().CountSelected(0), 1u);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    EXPECT_EQ(Game().GetFirstSelectedOfKind(RMWorldObject::KindBrigade), &second);
    EXPECT_EQ(Game().GetFirstSelectedOfKind(RMWorldObject::KindCity), nullptr);
}

TEST_F(RMGameSelectionTest, ShouldClearTheFlagOfAnObjectRemovedThatWasNotSelected)
{
    RMBrigade& brigade = Brigade(1);
    // The flag is set without a list entry, so removal has to clear it even though it finds
    // nothing to take out.
    brigade.SetSelectedFlag();
    Game().RemoveFromSelection(&brigade);
    EXPECT_FALSE(brigade.IsSelected());
    Game().RemoveFromSelection(nullptr);
}

TEST_F(RMGameSelectionTest, ShouldTellTheSceneAndRaiseTheRefreshMask)
{
    m_scene = std::make_unique<RMEntityGameScene>(App());
    // The starting bit lies outside the low eight, which shows that Select() adds to the mask:
    // 0x100 | 0xFF = 0x1FF. Even an empty selection does so.
    RMCmdObject::SetRefreshMask(0x100);
    Game().Select({}, false, false);
    EXPECT_TRUE(m_scene->IsSelectionChanged());
    EXPECT_EQ(RMCmdObject::GetRefreshMask(), 0x1FFu);
    // The mask belongs to the class and not to an object, so it would carry over into later tests.
    RMCmdObject::SetRefreshMask(0);
}

TEST_F(RMGameSelectionTest, ShouldSelectAnObjectAloneById)
{
    RMBrigade& brigade = Brigade(1);
    RMCity& city = City(2);
    Click({&brigade}, false);
    EXPECT_EQ(Game().SelectById(2).Get(), &city);
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
    // An unknown id gives an invalid link and leaves the earlier selection alone.
    EXPECT_FALSE(Game().SelectById(99).IsValid());
    EXPECT_EQ(Selected(), std::vector<uint32_t>{2});
}

// One selection and the expected answer. The name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores.
struct LeaderCase
{
    const char* name;
    std::vector<uint32_t> selected;
    bool answersLeader;
};

class RMGameSelectedLeaderTest : public RMGameSelectionTest, public testing::WithParamInterface<LeaderCase>
{
};

TEST_P(RMGameSelectedLeaderTest, ShouldAnswerTheLeaderOnlyWhenTheSelectionIsItsWholeGroup)
{
    Group();
    RMBrigade& other = Brigade(200);
    other.dummy = true;
    other.formationManager.Link(RMFormationManager::behind, 0, Brigade(201).GetAnchorLink());
    City(300);
    for (const uint32_t id : GetParam().selected)
    {
        // The entries are pushed directly, bypassing Select(), which would refuse a city among
        // brigades and add leader 100 by itself once 101, 102 and 103 were in.
        RMCmdObject& object = Object(id);
        object.SetSelectedFlag();
        Game().GetSelection().push_back(Link(object));
    }
    RMCmdObject* expected = GetParam().answersLeader ? &Object(100) : nullptr;
    EXPECT_EQ(Game().GetSelectedGroupLeader(0), expected);
}

INSTANTIATE_TEST_SUITE_P(Selections, RMGameSelectedLeaderTest,
                         testing::Values(LeaderCase{"EveryMember", {101, 102, 103}, true},
                                         LeaderCase{"EveryMemberAndTheLeader", {103, 100, 101, 102}, true},
                                         LeaderCase{"OneMemberUnselected", {101, 103}, false},
                                         LeaderCase{"ACityAsWell", {101, 102, 103, 300}, false},
                                         LeaderCase{"TwoGroups", {101, 102, 103, 201}, false},
                                         LeaderCase{"Empty", {}, false}),
                         [](const testing::TestParamInfo<LeaderCase>& info) { return std::string(info.param.name); });

TEST_F(RMGameSelectionTest, ShouldHighlightAndClearTheHoverList)
{
    RMBrigade& brigade = Brigade(1);
    RMCity& city = City(2);
    EXPECT_EQ(Game().AddHover(Link(city), false), 1u);
    EXPECT_TRUE(Game().AddHoverWithPart(Link(brigade), true, 7));
    EXPECT_EQ(brigade.GetHighlight(), 7u);
    // The call answers false for the city, yet the list grows: city, brigade and city again make
    // the count of 3 below.
    EXPECT_FALSE(Game().AddHoverWithPart(Link(city), true, 9));
    EXPECT_EQ(Game().CountHoveredOfKind(0), 3u);
    EXPECT_EQ(Game().FindHoveredObject(RMWorldObject::KindBrigade), &brigade);
    EXPECT_EQ(Game().AddHover(tracked_iterator<RMCmdObject>(), true), 0u);

    // Both entries of the city go, so only the brigade is left.
    Game().ClearHoverOfKind(RMWorldObject::KindCity);
    EXPECT_FALSE(city.IsHovered());
    EXPECT_EQ(Game().CountHoveredOfKind(0), 1u);
    Game().RemoveFromHover(&brigade);
    EXPECT_FALSE(brigade.IsHovered());
    EXPECT_EQ(Game().FindHoveredObject(0), nullptr);

    Game().AddHover(Link(city), false);
    // Without the keep argument the new object replaces the list, and the city loses its hover
    // flag.
    Game().AddHover(Link(brigade), false);
    EXPECT_FALSE(city.IsHovered());
    EXPECT_EQ(Game().CountHoveredOfKind(0), 1u);
}

TEST_F(RMGameSelectionTest, ShouldAssignTheSelectionToAQuickSelectGroupAndRecallIt)
{
    m_scene = std::make_unique<RMEntityGameScene>(App());
    RMBrigade& first = Brigade(1);
    RMBrigade& second = Brigade(2);
    Click({&first, &second}, false);
    m_scene->GetSelectBar().AssignGroup(4);
    m_scene->GetSelectBar().AssignGroup(10);
    // Emptying the selection first proves that the recalled brigades come from group 4 and not
    // from what was still selected.
    Game().ClearSelection();

    m_scene->GetSelectBar().SelectGroup(4, false, false);
    EXPECT_EQ(Selected(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Game().GetQuickSelectGroups()[4].objects.size(), 2u);
}
} // namespace
