// Tests of the AI goals in the saved-game document: a defense manager written and read back with its points, the elements of unknown factions and kinds skipped, and the sample campaign's managers at work.
#include "RMScenarioTestSupport.h"
#include "game/RMSampleCampaignFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/units/RMPathRegion.h"
#include "support/EntityTestSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Manager = RMAIGoalDefenseManager;

// Returns the element as one string, so that a goal written before a load and the same goal
// written after it can be compared character for character.
std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

// Gathers the children of that name in document order. The pointers belong to the element, so the
// document must outlive the list.
std::vector<const VX5XMLTree*> Children(const VX5XMLTree& element, const wchar_t* name)
{
    std::vector<const VX5XMLTree*> children;
    for (VX5XMLChildIterator child(element, name); !child.AtEnd(); child.Next())
        children.push_back(&child.Current());
    return children;
}

// Reads the child through the serializer into a string that starts empty. A quickselect element
// yields the empty string for its faction, which the order test below counts on.
std::string NarrowChild(const VX5XMLTree& element, const wchar_t* name)
{
    std::string text;
    VX5Serializer<std::string>().Bind(text)->LoadChildren(name, element);
    return text;
}

// The Raiders are the computer's faction: the manager is theirs, with the map's city and
// building as targets and a brigade of the player's (the Wardens) that it watches.
class RMScenarioGoals : public RMScenarioFixture
{
protected:
    static constexpr uint32_t WatchedId = 0x10001;

    // The factions must exist before the brigade, whose faction is given as an index into their
    // list. The city and the building are put into regions 1 and 2 of the map, looked up by id.
    RMScenarioGoals()
    {
        Manager::ResetSharedState();
        AddFactions();
        m_city.SetPosition(VX5Vector(2.0f, 2.0f));
        m_city.region = Game().FindPathRegionById(1);
        m_building.position = VX5Vector(6.0f, 2.0f);
        m_building.region = Game().FindPathRegionById(2);
        // The Wardens are the player's faction, index 0.
        AddBrigade(WatchedId, "soldiers", L"caesar", VX5Vector(5.0f, 6.0f)).faction = 0;
    }
    // The managers' shared state outlives a fixture, so it is reset on the way out as well as on
    // the way in: neither an earlier test nor a later one sees what this one left.
    ~RMScenarioGoals() override { Manager::ResetSharedState(); }

    // Looks the faction up by name on each call, so a test can go on using it after Reload without
    // holding a reference from before. The result is dereferenced unchecked: the name must be in
    // the game.
    RMEntityFaction& Wardens() const { return *Game().FindFactionByName("wardens"); }
    RMEntityFaction& Raiders() const { return *Game().FindFactionByName("raiders"); }

    // Made as the reader makes one, from an element without points.
    Manager& MakeManager(RMEntityFaction& faction) { return *Manager::Load(&faction, VX5XMLTree(L"aigoal")); }
    // Two faction targets and one point that is only watched. Each target carries a different
    // flag, dontCapture on the city and dontBuild on the building, so a reader that swapped or
    // dropped a flag would be noticed.
    Manager& ManagerWithTargets()
    {
        Manager& manager = MakeManager(Raiders());
        manager.SetScriptTag(L"borderwatch");
        manager.AddFactionTarget(Game().FindCmdObjectById(CityId));
        manager.AddFactionTarget(Game().FindCmdObjectById(BuildingId));
        manager.AddObjectPOI(Game().FindCmdObjectById(WatchedId), false, nullptr, nullptr);
        manager.FindObjectPOI(CityId)->GetTargetData(true)->dontCapture = true;
        manager.FindObjectPOI(BuildingId)->GetTargetData(true)->dontBuild = true;
        return manager;
    }
    // Null when the faction has no defense manager, since casting a null pointer keeps it null.
    // The cast itself is unchecked and relies on the link holding this class.
    static Manager* ManagerOf(const RMEntityFaction& faction)
    {
        return static_cast<Manager*>(faction.GetDefenseManager().Get());
    }
    // A saved goal element of that kind and faction, with no points.
    static std::unique_ptr<VX5XMLTree> GoalElement(const std::string& type, const std::string& faction)
    {
        // The two names go into the markup as they are, so they must not contain markup
        // characters. An empty name gives an empty element, which the skipping test uses as a case
        // of its own.
        return ReadText("<aigoal><goaltype>" + type + "</goaltype><faction>" + faction +
                        "</faction></aigoal>");
    }
};

// Saves, reloads, checks the manager point by point, then saves again. The ids and the written
// text are copied out before Reload, so the later comparisons need nothing of the first manager.
TEST_F(RMScenarioGoals, ShouldReadTheManagerBackWithItsTargetsAndWatchedBrigade)
{
    const Manager& manager = ManagerWithTargets();
    std::vector<uint32_t> ids;
    for (const RMAIPointOfInterest* poi : manager.GetPOIs())
        ids.push_back(poi->GetId());
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const std::vector<const VX5XMLTree*> goals = Children(*saved, L"aigoal");
    ASSERT_EQ(1u, goals.size());
    EXPECT_EQ("defensemanager", NarrowChild(*goals.front(), L"goaltype"));
    EXPECT_EQ("raiders", NarrowChild(*goals.front(), L"faction"));
    const std::string written = TextOf(*goals.front());

    Reload(*saved);
    EXPECT_TRUE(Wardens().GetGoals().empty());
    ASSERT_EQ(1u, Raiders().GetGoals().size());
    const Manager* loaded = ManagerOf(Raiders());
    ASSERT_NE(nullptr, loaded);
    // The faction's goal list and its defense manager link must lead to the same object; a load
    // that made two managers or filled only one of the places would fail here.
    EXPECT_EQ(loaded, *Raiders().GetGoals().begin());
    EXPECT_EQ(L"borderwatch", loaded->GetScriptTag());
    std::vector<uint32_t> loadedIds;
    for (const RMAIPointOfInterest* poi : loaded->GetPOIs())
        loadedIds.push_back(poi->GetId());
    // Vectors compare in order, so the points must come back in the sequence they had, not merely
    // as the same set.
    EXPECT_EQ(ids, loadedIds);
    struct Point
    {
        uint32_t object;
        bool target;
        bool dontCapture;
        bool dontBuild;
    };
    for (const Point& point : {Point{CityId, true, true, false}, Point{BuildingId, true, false, true},
                               Point{WatchedId, false, false, false}})
    {
        SCOPED_TRACE(point.object);
        const RMAIGoal::POILink poi = loaded->FindObjectPOI(static_cast<int32_t>(point.object));
        ASSERT_TRUE(poi.IsValid());
        ASSERT_TRUE(poi->GetObject().IsValid());
        EXPECT_EQ(point.object, poi->GetObject()->GetID());
        // The cast to const selects the const GetTargetData, which answers null for a point that
        // is no target, as for the watched brigade.
        const RMAIFactionTarget* target = static_cast<const RMAIPointOfInterest*>(poi.Get())->GetTargetData();
        ASSERT_EQ(point.target, target != nullptr);
        // A mismatch has already ended the test at the assertion above, so this skips the flags
        // only where no target data is expected.
        if (target != nullptr)
        {
            EXPECT_EQ(point.dontCapture, target->dontCapture);
            EXPECT_EQ(point.dontBuild, target->dontBuild);
        }
    }
    // The watched brigade is the one the load made again.
    EXPECT_EQ(Game().FindBrigadeByTag(L"caesar"), loaded->FindObjectPOI(WatchedId)->GetObject().Get());

    const std::unique_ptr<VX5XMLTree> again = Saved();
    const std::vector<const VX5XMLTree*> goalsAgain = Children(*again, L"aigoal");
    ASSERT_EQ(1u, goalsAgain.size());
    // Writing the loaded manager again must give the same text, which also covers values that the
    // checks above don't look at one by one.
    EXPECT_EQ(written, TextOf(*goalsAgain.front()));
}

// The Raiders' manager is made first and the Wardens' second, so the expected order can't come
// from the order of creation.
TEST_F(RMScenarioGoals, ShouldWriteTheGoalsAfterTheQuickSelectGroupsAndBeforeTheBoundary)
{
    ManagerWithTargets();
    MakeManager(Wardens());
    Game().GetQuickSelectGroups()[0].objects.push_back(Game().FindCmdObjectById(WatchedId));
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    std::vector<std::wstring> tail;
    // Walks all children once instead of calling Children for each name, because the order between
    // the two kinds of element is what is tested.
    for (const VX5XMLElement* child : saved->GetChildren())
        if (const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree();
            tree != nullptr && (tree->GetName() == L"quickselect" || tree->GetName() == L"aigoal"))
            tail.push_back(tree->GetName() + L" " + VX5ToWide(NarrowChild(*tree, L"faction")));
    // In faction order: the Wardens come first.
    EXPECT_EQ((std::vector<std::wstring>{L"quickselect ", L"aigoal wardens", L"aigoal raiders"}), tail);
}

// Covers two separate reasons for leaving a goal out: its kind is not a saved one, or it is of a
// saved kind but already finished.
TEST_F(RMScenarioGoals, ShouldLeaveOutAFinishedGoalAndTheKindsThatAreNotSaved)
{
    Manager& finished = ManagerWithTargets();
    finished.SetFinished(true);
    // A combat goal is written by its parent only.
    const RMAIGoal* combat = new RMAIGoalCombat(&Wardens(), RMAIGoal::GoalLink());
    EXPECT_FALSE(RMAIGoalFactory::IsSaved(*combat));
    // IsSaved judges the kind alone: it still answers true for the finished manager, which the
    // save below nevertheless leaves out.
    EXPECT_TRUE(RMAIGoalFactory::IsSaved(finished));
    EXPECT_TRUE(Children(*Saved(), L"aigoal").empty());
    // Calling Save directly goes past the choice of goals that a game save makes, so here the
    // unsaved kind raises an error instead of being passed over.
    VX5XMLTree element(L"aigoal");
    EXPECT_EQ(L"Error saving ai goal. Goal type not saved: combat",
              ThrownMessage([&] { RMAIGoalFactory::Save(*combat, element); }));
}

TEST_F(RMScenarioGoals, ShouldLogAndSkipTheGoalsOfAnUnknownFactionOrKindAndReadOn)
{
    struct Case
    {
        const char* type;
        const char* faction;
        const char* line;
    };
    // Each case has one wrong part, either the faction or the kind. An empty name leaves nothing
    // before the full stop of the message, and DefenseManager shows that case matters.
    const Case cases[] = {
        {"defensemanager", "nobody", "Unable to load ai goal. Faction not found: nobody."},
        {"defensemanager", "", "Unable to load ai goal. Faction not found: ."},
        {"holdground", "raiders", "Unable to load ai goal. Goal type not found: holdground."},
        {"managetraderoute", "raiders", "Unable to load ai goal. Goal type not found: managetraderoute."},
        {"combat", "raiders", "Unable to load ai goal. Goal type not found: combat."},
        {"DefenseManager", "raiders", "Unable to load ai goal. Goal type not found: DefenseManager."},
        {"", "raiders", "Unable to load ai goal. Goal type not found: ."},
    };
    const std::unique_ptr<VX5XMLTree> game = Saved();
    for (const Case& skipped : cases)
    {
        SCOPED_TRACE(std::string(skipped.type) + " of " + skipped.faction);
        // Every case starts from its own copy of the saved game, so the elements added for one
        // case don't pile up in the next.
        const std::unique_ptr<VX5XMLTree> saved(game->Clone());
        // The release hands the element over to the document, which owns its children from then
        // on.
        saved->AddChild(GoalElement(skipped.type, skipped.faction).release());
        // The element after the skipped one is read.
        saved->AddChild(GoalElement("defensemanager", "wardens").release());
        ScopedDebugCapture debug;
        Reload(*saved);
        // The line end in the search makes sure that the message stops after its full stop.
        EXPECT_NE(std::string::npos, debug.Text().find(std::string(skipped.line) + "\r\n")) << debug.Text();
        EXPECT_TRUE(Raiders().GetGoals().empty());
        EXPECT_EQ(1u, Wardens().GetGoals().size());
        EXPECT_NE(nullptr, ManagerOf(Wardens()));
    }
}

// Unlike an unknown faction or kind, these errors stop the load with an exception. The goal that
// failed must leave nothing in its faction, while a goal read before it stays: the second manager
// is refused and the first still counts, hence 1 in the last case.
TEST_F(RMScenarioGoals, ShouldEndTheReadingAtAGoalThatFailsAndLeaveNoneOfItBehind)
{
    struct Case
    {
        const char* name;
        const char* elements;
        const wchar_t* message;
        size_t raidersGoals;
    };
    const Case cases[] = {
        {"a point of an object the game does not have",
         "<aigoal><goaltype>defensemanager</goaltype><faction>raiders</faction>"
         "<poi id=\"3\"><pos>1 1</pos><region>1</region><objid>77</objid></poi></aigoal>",
         L"Error loading ai POI. Object not found. (77)", 0},
        {"a point of a region the game does not have",
         "<aigoal><goaltype>defensemanager</goaltype><faction>raiders</faction>"
         "<poi id=\"3\"><pos>1 1</pos><region>99</region></poi></aigoal>",
         L"Error loading ai POI. Region not found. (99)", 0},
        {"a second manager of one faction",
         "<aigoal><goaltype>defensemanager</goaltype><faction>raiders</faction></aigoal>"
         "<aigoal><goaltype>defensemanager</goaltype><faction>raiders</faction></aigoal>",
         L"Error loading defense manager. Faction already has a defense manager.", 1},
    };
    const std::unique_ptr<VX5XMLTree> game = Saved();
    for (const Case& failing : cases)
    {
        SCOPED_TRACE(failing.name);
        const std::unique_ptr<VX5XMLTree> saved(game->Clone());
        // The last case has two elements side by side, and a document needs a single root, so the
        // fragment is wrapped in one before it is parsed.
        const std::unique_ptr<VX5XMLTree> goals =
            ReadText("<goals>" + std::string(failing.elements) + "</goals>");
        // The wrapping document keeps its own elements, so the saved game is given clones.
        for (const VX5XMLTree* goal : Children(*goals, L"aigoal"))
            saved->AddChild(goal->Clone());
        EXPECT_EQ(failing.message, ThrownMessage([&] { Reload(*saved); }));
        EXPECT_EQ(failing.raidersGoals, Raiders().GetGoals().size());
        EXPECT_EQ(failing.raidersGoals != 0, ManagerOf(Raiders()) != nullptr);
    }
}

TEST(RMAIGoalFactory, ShouldMakeOnlyTheBuiltKindsOfTheSavedOnesByTheirExactNames)
{
    struct Case
    {
        const char* name;
        bool built;
    };
    for (const Case& kind :
         {Case{"defensemanager", true}, Case{"DefenseManager", false}, Case{"holdground", false},
          Case{"combat", false}, Case{"managetraderoute", false}, Case{"", false}})
    {
        SCOPED_TRACE(kind.name);
        const RMAIGoalFactory::Kind* found = RMAIGoalFactory::FindBuiltKind(kind.name);
        ASSERT_EQ(kind.built, found != nullptr);
        if (found != nullptr)
            EXPECT_EQ(kind.name, RMAIGoal::GetGoalTypeName(found->goalType));
    }
    // The reader's order of the saved kinds.
    std::vector<std::string> names;
    // The list holds all saved kinds, built or not, and its order is part of the check. The names
    // refused above, such as combat and holdground, are not in it.
    for (const RMAIGoalFactory::Kind& kind : RMAIGoalFactory::GetKinds())
        names.push_back(RMAIGoal::GetGoalTypeName(kind.goalType));
    EXPECT_EQ((std::vector<std::string>{"managesheep", "managemigrants", "defensemanager", "offense", "raid",
                                        "rout", "defend"}),
              names);
}

// The sample campaign as a game start reads it: the Wardens (2) and the Marchmen (3) are the
// computer's factions; the Wanderers (0) are nobody's and Korthenia (1) is the player's.
class RMScenarioGoalCampaign : public RMSampleCampaignFixture
{
protected:
    Manager* ManagerOf(size_t index) const
    {
        return static_cast<Manager*>(Game().GetFactions()[index]->GetDefenseManager().Get());
    }
    // Both conditions count: the manager must be waiting and its last pass must carry this day.
    // The exact float comparison holds because the day set on the clock is compared with itself,
    // without arithmetic.
    bool Idle(const Manager& manager, float passDay) const
    {
        return manager.GetStage() == Manager::StageWait && manager.GetLastOffensePassDay() == passDay;
    }
};

TEST_F(RMScenarioGoalCampaign, ShouldGiveEachComputerFactionAManagerThatAssessesItsTargets)
{
    ASSERT_EQ(4u, Game().GetFactions().size());
    for (size_t index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const Manager* manager = ManagerOf(index);
        // Factions 2 and 3 must have a manager, and 0 and 1 must have none; the latter are then
        // skipped.
        ASSERT_EQ(index >= 2, manager != nullptr);
        if (manager == nullptr)
            continue;
        EXPECT_EQ(1u, Game().GetFactions()[index]->GetGoals().size());
        for (const RMAIPointOfInterest* poi : manager->GetPOIs())
        {
            EXPECT_NE(nullptr, poi->GetTargetData()) << poi->GetId();
            EXPECT_TRUE(poi->GetObject().IsValid()) << poi->GetId();
        }
    }
    // The targets are assessed from the first leader's phase on, on the game clock; an own
    // holding's exposure is measured once ten days have passed.
    Game().SetGamePhase(RMGame::GamePhase::FirstLeader);
    const float day = 12.0f;
    Game().GetGameTime().SetDay(day);
    // Each manager assesses one target at a time over a few frames: with its own towns and Korthen the
    // two take about 110 frames.
    for (int frame = 0; frame < 200 && !(Idle(*ManagerOf(2), day) && Idle(*ManagerOf(3), day)); ++frame)
        for (const auto& faction : Game().GetFactions())
            faction->ThinkGoals();
    // The loop above gives up after 200 frames, so a manager that never finishes its pass shows up
    // as a failure here and not as an endless test.
    for (size_t index : {2u, 3u})
    {
        SCOPED_TRACE(index);
        const Manager& manager = *ManagerOf(index);
        EXPECT_TRUE(Idle(manager, day)) << manager.GetStage();
        EXPECT_FALSE(manager.NeedsSeeding());
        // Korthen, the player's city, lies open to them: it is measured as the frontier.
        const RMAIGoal::POILink korthen = manager.FindObjectPOI(4097);
        ASSERT_TRUE(korthen.IsValid());
        EXPECT_EQ(RMAIFactionTarget::ExposureFrontier,
                  static_cast<const RMAIPointOfInterest*>(korthen.Get())->GetTargetData()->exposure);
    }
    // The Wardens' own Fellhold was measured on this pass.
    const RMAIGoal::POILink fellhold = ManagerOf(2)->FindObjectPOI(4113);
    ASSERT_TRUE(fellhold.IsValid());
    EXPECT_EQ(day, static_cast<const RMAIPointOfInterest*>(fellhold.Get())->GetTargetData()->exposureDay);
}

// Only point counts are kept across the load, since ClearGame comes between and the managers are
// looked up anew afterwards.
TEST_F(RMScenarioGoalCampaign, ShouldKeepOneManagerPerComputerFactionThroughASaveAndALoad)
{
    std::vector<size_t> points;
    for (size_t index : {2u, 3u})
        points.push_back(ManagerOf(index)->GetPOIs().size());
    VX5XMLTree saved(L"scenario");
    Game().SaveState(saved);
    Game().ClearGame(true);
    Game().LoadState(saved);
    ASSERT_EQ(4u, Game().GetFactions().size());
    std::vector<size_t> loaded;
    // The migrants keep their camps and pastures; each computer faction its manager.
    const std::vector<size_t> goals = {2, 0, 1, 1};
    for (size_t index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(goals[index], Game().GetFactions()[index]->GetGoals().size());
        // Factions 0 and 1 have no manager and add nothing, so the list lines up with the counts
        // taken from 2 and 3 before the save. A lost manager would make it shorter.
        if (const Manager* manager = ManagerOf(index))
            loaded.push_back(manager->GetPOIs().size());
    }
    EXPECT_EQ(points, loaded);
}
} // namespace
