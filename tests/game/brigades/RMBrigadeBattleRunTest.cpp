// A headless battle in the test world over 30 game days: two armies stand facing across the open ground, the computer's attacks and the player's shoots, and every brigade thinks each frame as the scheduler would run it; once a day each brigade's bin, place, state and strength and the notices posted go into a log that must match the expected one.
#include "support/RMBrigadeTestWorld.h"

#include "game/brigades/RMBrigadeRunLog.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
class RMBrigadeBattleRunTest : public RMBrigadeTestWorld
{
protected:
    static constexpr float FrameDays = 0.05f;
    static constexpr int FramesADay = 20;
    static constexpr int Days = 30;
    static constexpr uint32_t FirstUnitId = 0x7000;
    static constexpr uint32_t FirstBrigadeId = 0x6000;

    RMBrigadeBattleRunTest()
    {
        // The brigades' ways are found as in the running game.
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
    }
    ~RMBrigadeBattleRunTest() override
    {
        RMDeleteUnnamedBrigades(Game(), m_named);
    }

    RMBrigade& Named(const char* name, const std::string& type, int32_t faction, uint32_t count, const VX5Vector& at,
                     const VX5Vector& facing)
    {
        RMBrigade& brigade = Brigade(type, faction, count, at, FirstBrigadeId + static_cast<uint32_t>(m_named.size()));
        brigade.SetDirection(facing, false, false);
        brigade.goalDir = facing;
        // Fed, so that hunger does not wear its morale down.
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 50.0f;
        brigade.Cache();
        // Ids are drawn from the objects' addresses, and the order of brigades and units by id
        // decides who follows whose step: fixed ids keep the battle the same whatever ran before it.
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                unit->CheckIDConflict(FirstUnitId + m_unitsNamed++);
        m_named.emplace_back(name, &brigade);
        return brigade;
    }
    // One frame: the game clock moves on, each brigade still in play thinks once, the ways found
    // move on and the dead lie until they have decayed.
    void Frame()
    {
        AdvanceDays(FrameDays);
        std::vector<RMBrigade*> playing;
        for (RMBrigade* brigade : Game().GetBrigades())
            if (!brigade->deleted)
                playing.push_back(brigade);
        for (RMBrigade* brigade : playing)
        {
            brigade->Update();
            brigade->StampUpdateTime();
        }
        Game().GetPathFinder()->UpdateRequests(FrameDays);
        Game().UpdateFreeUnits();
    }
    void Write(int day)
    {
        m_log << "day " << day << "\n";
        RMWriteNewNotices(m_log, m_scene, m_noticesSeen);
        for (const RMBrigade* brigade : Game().GetBrigades())
        {
            const char* name = "rout brigade";
            for (const auto& entry : m_named)
                if (entry.second == brigade)
                    name = entry.first;
            const RMEntityCommand* command = brigade->currentCommand;
            m_log << VX5FormatString("  %s: bin %d at %.2f, %.2f state %d units %u morale %.2f %s%s\n", name,
                                     brigade->schedulerPriority, brigade->pos.x, brigade->pos.y, brigade->captiveState,
                                     brigade->GetUnitCount(), brigade->morale,
                                     command != nullptr ? command->GetType()->GetSpec().typeName.c_str() : "idle",
                                     brigade->deleted ? " gone" : "");
        }
    }

    const RMEntityGameScene m_scene{App()};
    RMNamedBrigades m_named;
    std::ostringstream m_log;
    size_t m_noticesSeen = 0;
    uint32_t m_unitsNamed = 0;
};

TEST_F(RMBrigadeBattleRunTest, ShouldFightItOutOverThirtyDaysAsTheExpectedLogSays)
{
    const VX5Vector north(0.0f, 1.0f);
    const VX5Vector south(0.0f, -1.0f);
    RMBrigade& line = Named("player line", "infantryline", Player, 10, VX5Vector(4.0f, 6.0f), north);
    RMBrigade& archers = Named("player archers", "archers", Player, 10, VX5Vector(8.0f, 4.0f), north);
    RMBrigade& enemy = Named("computer line", "infantryline", Computer, 10, VX5Vector(5.0f, 14.0f), south);
    Order(enemy, "attack", &line);
    Order(archers, "attackrange", &enemy);
    Write(0);
    for (int day = 1; day <= Days; ++day)
    {
        for (int frame = 0; frame < FramesADay; ++frame)
            Frame();
        Write(day);
    }

    RMExpectRunLog("brigade-battle-run.txt", m_log.str());
}
} // namespace
