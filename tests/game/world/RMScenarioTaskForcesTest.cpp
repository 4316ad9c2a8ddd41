// Tests of the AI task forces in the saved-game document: written after the factions, read back onto the loaded brigades, an unknown faction's skipped.
#include "RMScenarioTestSupport.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/world/RMScenarioWriter.h"
#include "support/EntityTestSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>

namespace
{
// The tests fill a game, take its document with Saved and give it to Reload, which clears the game
// before reading. What a test held from before the clearing is therefore looked up again by tag,
// id or name. Wardens fetches the faction anew on each call for that reason, and it dereferences
// the result, so the factions must have been added or loaded first.
class RMScenarioTaskForces : public RMScenarioFixture
{
protected:
    RMEntityFaction& Wardens() const { return *Game().FindFactionByName("wardens"); }
    uint32_t CountChildren(const VX5XMLTree& element, const wchar_t* name) const
    {
        uint32_t count = 0;
        for (VX5XMLChildIterator child(element, name); !child.AtEnd(); child.Next())
            ++count;
        return count;
    }
};

TEST_F(RMScenarioTaskForces, ShouldReadTheTaskForcesBackOntoTheLoadedBrigades)
{
    Populate();
    RMBrigade* caesar = Game().FindBrigadeByTag(L"caesar");
    ASSERT_NE(nullptr, caesar);
    // Only the id is kept from the new task force, to be compared with the one the load makes.
    const uint32_t id =
        Wardens().MakeTaskForce(L"vanguard", std::list<RMBrigade*>{caesar}, VX5Vector(3.0f, 3.0f))->GetId();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    EXPECT_EQ(1u, CountChildren(*saved, L"aitaskforce"));
    Reload(*saved);
    const RMFactionTaskForce* loaded = Wardens().FindTaskForceByTag(L"vanguard").Get();
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(id, loaded->GetId());
    // The earlier pointer went with the clearing, so the loaded brigade is found by its tag.
    caesar = Game().FindBrigadeByTag(L"caesar");
    ASSERT_NE(nullptr, caesar);
    EXPECT_EQ(loaded, caesar->taskForce.Get());
    EXPECT_EQ(VX5Vector(3.0f, 3.0f), loaded->GetPosition(RMFactionTaskForce::SideLand));
}

TEST_F(RMScenarioTaskForces, ShouldLeaveOutTheBrigadesTheGameDoesNotSave)
{
    AddFactions();
    RMBrigade& kept = AddBrigade(0x10001, "soldiers", L"kept", VX5Vector(2.0f, 2.0f));
    RMBrigade& marked = AddBrigade(0x10003, "soldiers", L"", VX5Vector(2.0f, 2.0f));
    marked.SetFlags(marked.GetFlags() | RMScenarioWriter::UnsavedBrigadeFlag);
    Wardens().MakeTaskForce(L"", std::list<RMBrigade*>{&kept, &marked}, VX5Vector());
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const VX5XMLTree* element = saved->FindChild(L"aitaskforce", false);
    ASSERT_NE(nullptr, element);
    // Two brigades joined the task force, but only the one without the flag has its id written.
    EXPECT_EQ(1u, CountChildren(*element, L"brigadeid"));
    Reload(*saved);
    ASSERT_EQ(1u, Wardens().GetTaskForces().size());
    EXPECT_EQ(1u, Wardens().GetTaskForces().front()->CountBrigades(RMFactionTaskForce::SideBoth));
}

TEST_F(RMScenarioTaskForces, ShouldSkipATaskForceOfAnUnknownFactionAndTakeOutOneThatFails)
{
    Populate();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    // The element stays in the document, so the second load below meets it again and passes over
    // it before it reaches the failing one.
    saved->AddChild(ReadText("<aitaskforce id=\"4\" faction=\"nobody\"/>").release());
    ScopedDebugCapture debug;
    Reload(*saved);
    EXPECT_NE(std::string::npos, debug.Text().find("Unable to load ai task force. Faction not found: nobody"));
    for (const auto& faction : Game().GetFactions())
        EXPECT_TRUE(faction->GetTaskForces().empty());

    // Populate makes the brigades 0x10001 and 0x10002, so 77 names none of the loaded ones.
    saved->AddChild(ReadText("<aitaskforce id=\"4\" faction=\"wardens\"><brigadeid>77</brigadeid></aitaskforce>")
                        .release());
    EXPECT_EQ(L"Taskforce brigade not found.", ThrownMessage([&] { Reload(*saved); }));
    EXPECT_TRUE(Wardens().GetTaskForces().empty());
    // Taking the task force out must also give back its id, or 4 would stay used with nothing
    // holding it.
    EXPECT_FALSE(Wardens().GetUsedIds().contains(4));
}
} // namespace
