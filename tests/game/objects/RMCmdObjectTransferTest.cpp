// Tests of the hand-over of what a holding holds when it changes hands: generals, dummy leaders, slaves, catapults with passengers, surrendering, disbanded and capturable brigades.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/quests/RMQuestManager.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A holding that is a mine.
class MineObject : public HoldingObject
{
public:
    explicit MineObject(RMApp* application) : RMWorldObject(application), HoldingObject(application) {}
    bool IsKindOf(uint32_t kind) const override { return kind == KindMine || HoldingObject::IsKindOf(kind); }
};

// Who takes the holding, and whether its prisoners are kept.
struct TransferCase
{
    std::string name;
    int32_t newFaction;
    bool mine;
    bool targeted;
    bool keepsPrisoners;
};

class RMCmdObjectTransfer : public RMCmdObjectHoldingFixture, public testing::WithParamInterface<TransferCase>
{
protected:
    ~RMCmdObjectTransfer() override { RMCmdObject::SetRefreshMask(0); }

    HoldingObject& TheHolding()
    {
        if (!GetParam().mine)
            return Holder();
        m_mine = std::make_unique<MineObject>(App());
        m_mine->AssignID(0xFFFF, 0x10000);
        m_mineEntry = Game().GetCargoPiles().push_back(m_mine.get());
        return *m_mine;
    }
    void TearDown() override
    {
        if (m_mine != nullptr)
        {
            Game().GetCargoPiles().erase(m_mineEntry);
            m_brigades.clear();
            m_mine.reset();
        }
    }
    static bool Holds(const RMCmdObject& holder, const RMCmdObject& object)
    {
        return std::any_of(holder.contents.begin(), holder.contents.end(),
                           [&](const RMCmdObject::Link& entry) { return entry.Get() == &object; });
    }
    bool Considered(const RMBrigade& brigade)
    {
        const std::vector<RMCmdObject*>& asked = Game().GetQuestManager().GetKillCandidates();
        return std::find(asked.begin(), asked.end(), static_cast<const RMCmdObject*>(&brigade)) != asked.end();
    }

    std::unique_ptr<MineObject> m_mine;
    VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> m_mineEntry;
};

TEST_P(RMCmdObjectTransfer, ShouldHandEachKindOfHeldBrigadeOver)
{
    const TransferCase& c = GetParam();
    HoldingObject& holding = TheHolding();
    holding.faction = 1;
    holding.selected = 1;
    if (c.targeted)
        Game().GetFaction(static_cast<uint32_t>(c.newFaction))->SetTargetRecord(holding.GetID(), false);
    CountingObserver observer;
    holding.observers.push_back(&observer);

    RMBrigade& general = Held(holding, *generalType);
    RMBrigade& leader = Held(holding, *bystanderType);
    leader.dummy = true;
    RMBrigade& member = Free(*fighterType);
    GroupLink(leader, Dir::behind, member);
    RMBrigade& siege = Held(holding, *bystanderType);
    siege.dummy = true;
    siege.frontLine = std::make_unique<VX5LineSegment>();
    // Brigades that are broken up when captured hold no men here, so that no slave brigade comes
    // of them (the captor's slave brigades are the brigades' own tests).
    RMBrigade& slave = Held(holding, *fighterType, 0);
    slave.SetCaptiveState(RMBrigade::CaptiveSlave);
    RMBrigade& catapult = Held(holding, *catapultType);
    RMBrigade& passenger = Held(catapult, *fighterType, 0);
    RMBrigade& defender = Held(holding, *fighterType, 0);
    defender.faction = 1;
    RMBrigade& returned = Held(holding, *fighterType);
    returned.faction = c.newFaction;
    returned.captorFaction = 1;
    RMBrigade& local = Held(holding, *fighterType);
    local.home = holding.GetGameListLink();
    RMBrigadeType* herdType = Define(AIEntities(*App()), "herd", RMBrigadeType::SubclassNone, false);
    herdType->SetCapturable(true);
    RMBrigade& herd = Held(holding, *herdType);
    herd.faction = 1;

    RMCmdObject::SetRefreshMask(0);
    holding.TransferContents(c.newFaction);

    // A general leaves for its relocation from this holding.
    EXPECT_FALSE(Holds(holding, general));
    EXPECT_EQ(nullptr, general.containerLink.Get());
    EXPECT_EQ(1u, general.GetRelocationReason());
    // A dummy leader goes with its group; a siege leader stays.
    EXPECT_FALSE(Holds(holding, leader));
    EXPECT_TRUE(leader.deleted);
    EXPECT_FALSE(member.IsInGroup(0));
    EXPECT_TRUE(Holds(holding, siege));
    EXPECT_FALSE(siege.deleted);
    // A catapult that cannot change hands goes; its passenger surrenders in the catapult's own
    // hand-over first and, captured without men or a home, is gone.
    EXPECT_TRUE(catapult.deleted);
    EXPECT_FALSE(Holds(holding, catapult));
    EXPECT_FALSE(Considered(catapult));
    EXPECT_FALSE(Holds(holding, passenger));
    EXPECT_TRUE(passenger.deleted);
    // Brigades going home or freed by their own faction are disbanded.
    EXPECT_TRUE(returned.deleted);
    EXPECT_FALSE(Holds(holding, returned));
    EXPECT_TRUE(local.deleted);
    EXPECT_FALSE(Holds(holding, local));
    // A capturable brigade changes hands in place.
    EXPECT_TRUE(Holds(holding, herd));
    EXPECT_EQ(c.newFaction, herd.faction);
    EXPECT_TRUE(Considered(herd));
    // A defender surrenders and is captured: broken up, without men or a home it is gone.
    EXPECT_TRUE(Considered(defender));
    EXPECT_EQ(RMBrigade::CaptiveSurrendered, defender.GetCaptiveState());
    EXPECT_FALSE(Holds(holding, defender));
    EXPECT_TRUE(defender.deleted);
    // A slave is released with the other prisoners, else surrenders and is captured the same way.
    EXPECT_FALSE(Holds(holding, slave));
    EXPECT_TRUE(slave.deleted);
    EXPECT_EQ(c.keepsPrisoners, slave.GetCaptiveState() == RMBrigade::CaptiveSurrendered);

    EXPECT_LE(1u, observer.refreshes);
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask());
    holding.observers.clear();
    holding.selected = 0;
}

INSTANTIATE_TEST_SUITE_P(Captors, RMCmdObjectTransfer,
                         testing::Values(TransferCase{"ThePlayer", 0, false, false, true},
                                         TransferCase{"AnotherFaction", 2, false, false, false},
                                         TransferCase{"AFactionTargetingTheMine", 2, true, true, true},
                                         TransferCase{"AFactionNotTargetingTheMine", 2, true, false, false}),
                         [](const testing::TestParamInfo<TransferCase>& info) { return info.param.name; });
} // namespace
