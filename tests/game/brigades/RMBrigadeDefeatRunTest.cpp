// A scripted defeat in the test world: orders, a surrender, the rout of a grouped army from its rear and then from its front row, a rout with a home to go to, and destructions for each reason, each step written to a log of notices, piles, rout brigades and states that must match the expected one.
#include "support/RMBrigadeTestWorld.h"

#include "game/brigades/RMBrigadeRunLog.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;

class RMBrigadeDefeatRunTest : public RMBrigadeTestWorld
{
protected:
    static constexpr uint32_t FirstBrigadeId = 0x6000;

    ~RMBrigadeDefeatRunTest() override
    {
        RMDeleteUnnamedBrigades(Game(), m_named);
    }

    // A brigade of the run, under the name the log gives it.
    RMBrigade& Named(const char* name, const std::string& type, int32_t faction, uint32_t count, const VX5Vector& at)
    {
        // A fixed id: one drawn from the brigade's address would order it among the others by what ran before.
        RMBrigade& brigade = Brigade(type, faction, count, at, FirstBrigadeId + static_cast<uint32_t>(m_named.size()));
        m_named.emplace_back(name, &brigade);
        return brigade;
    }
    bool IsNamed(const RMBrigade* brigade) const { return RMIsNamed(m_named, brigade); }
    // Carries out a command of the sample's type aimed at the target or the point.
    void Execute(RMBrigade& brigade, const char* type, RMCmdObject* target = nullptr, const VX5Vector& at = VX5Vector())
    {
        const std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateCommand(App(), type, nullptr, at, VX5Vector(0.0f, 1.0f), false);
        ASSERT_NE(nullptr, command) << type;
        if (target != nullptr)
            command->SetTarget(Game().FindCmdObjectById(target->GetID()));
        EXPECT_TRUE(brigade.ExecuteCommand(command.get())) << type;
    }
    // Makes the member the leader's group's GroupTarget holder, standing where its own formation is.
    static void Place(RMBrigade& member, const VX5Vector& offset)
    {
        member.formationManager.CopyFormation(RMFormationManager::GroupTarget,
                                              member.GetActualPosType(RMFormationManager::LocalTarget));
        member.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, offset);
    }

    // Everything the step changed: the notices posted since the last step (their words), the
    // piles, each named brigade's state and the rout brigades standing.
    void Write(const std::string& step)
    {
        m_log << step << "\n";
        RMWriteNewNotices(m_log, m_scene, m_noticesSeen);
        m_log << "  piles " << Game().GetCargoPiles().size() << "\n";
        for (const auto& [name, brigade] : m_named)
        {
            const RMEntityCommand* command = brigade->currentCommand;
            m_log << VX5FormatString("  %s: state %d units %u morale %.2f %s%s%s%s%s\n", name, brigade->captiveState,
                                     brigade->GetUnitCount(), brigade->morale,
                                     command != nullptr ? command->GetType()->GetSpec().typeName.c_str() : "idle",
                                     brigade->IsInGroup(0) ? " grouped" : "", brigade->GetDefeated() ? " defeated" : "",
                                     brigade->containerLink.Get() != nullptr ? " inside" : "",
                                     brigade->deleted ? " gone" : "");
        }
        for (const RMBrigade* brigade : Game().GetBrigades())
            if (!IsNamed(brigade) && !brigade->deleted)
                m_log << VX5FormatString("  rout brigade: %s faction %d state %d units %u\n",
                                         brigade->GetTypeName().c_str(), brigade->faction, brigade->captiveState,
                                         brigade->GetUnitCount());
    }
    const RMEntityGameScene m_scene{App()};
    RMNamedBrigades m_named;
    std::ostringstream m_log;
    size_t m_noticesSeen = 0;
};

TEST_F(RMBrigadeDefeatRunTest, ShouldOrderSurrenderRoutAndLoseBrigadesAsTheExpectedLogSays)
{
    RMBrigade& marcher = Named("marcher", "infantryline", Player, 10, VX5Vector(6.0f, 10.0f));
    RMBrigade& yielder = Named("yielder", "infantryline", Computer, 8, VX5Vector(6.0f, 14.0f));
    // What a brigade carries is left on the ground where it gives up or sinks.
    yielder.cargo[RMCmdObject::CargoSupplies].amount = 12.0f;
    GetCity().name = L"Tarsa";
    // A computer army: two brigades in the front row, one behind the first, under a dummy.
    RMBrigade& leader = Named("leader", "dummy", Computer, 0, VX5Vector(8.0f, 6.0f));
    leader.dummy = true;
    RMBrigade& front = Named("front", "infantryline", Computer, 10, VX5Vector(6.0f, 6.0f));
    RMBrigade& flank = Named("flank", "infantryline", Computer, 10, VX5Vector(10.0f, 6.0f));
    RMBrigade& rear = Named("rear", "infantryline", Computer, 10, VX5Vector(6.0f, 4.0f));
    leader.formationManager.Link(Dir::behind, 0, front.GetAnchorLink());
    front.formationManager.Link(Dir::right, 0, flank.GetAnchorLink());
    front.formationManager.Link(Dir::behind, 0, rear.GetAnchorLink());
    Place(front, VX5Vector(-2.0f, 0.0f));
    Place(flank, VX5Vector(2.0f, 0.0f));
    Place(rear, VX5Vector(-2.0f, -2.0f));
    RMBrigade& homebound = Named("homebound", "infantryline", Player, 6, VX5Vector(8.0f, 12.0f));
    homebound.home = GetCity().GetGameListLink();
    RMBrigade& fallen = Named("fallen", "infantryline", Player, 0, VX5Vector(4.0f, 8.0f));
    fallen.home = GetCity().GetGameListLink();
    RMBrigade& beaten = Named("beaten", "infantryline", Computer, 0, VX5Vector(4.0f, 10.0f));
    RMBrigade& sunk = Named("sunk", "triremebrigade", Computer, 0, VX5Vector(25.0f, 10.0f));
    sunk.cargo[RMCmdObject::CargoSupplies].amount = 6.0f;
    RMBrigade& wrecked = Named("wrecked", "triremebrigade", Player, 0, VX5Vector(25.0f, 14.0f));
    Write("start");

    Execute(marcher, "move", nullptr, VX5Vector(8.0f, 12.0f));
    Write("marcher ordered to move");
    Execute(marcher, "stop");
    Write("marcher stopped");
    Execute(yielder, "surrender");
    Write("yielder surrenders");
    // The army marches; the members that stay when it breaks carry the march on.
    Order(leader, "move", nullptr).SetTargetOffset(VX5Vector(8.0f, 2.0f));
    Execute(rear, "rout");
    Write("the army's rear routs");
    Execute(flank, "rout");
    Write("the army's front row routs");
    Execute(homebound, "rout");
    Write("homebound routs");
    uint32_t reason = 0;
    for (RMBrigade* lost : {&fallen, &beaten, &sunk, &wrecked})
    {
        lost->Destroy(reason, RMCmdObject::Link());
        Write(VX5FormatString("lost for reason %u", reason));
        ++reason;
    }

    RMExpectRunLog("brigade-defeat-run.txt", m_log.str());
}
} // namespace
