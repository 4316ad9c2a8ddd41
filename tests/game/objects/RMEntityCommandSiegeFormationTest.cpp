// Tests of whether a command is carried out in a siege formation when its type decides by what the target holds: a land siege leader with a group behind it.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class RMEntityCommandSiegeFormationTest : public RMBrigadeLeavingFixture
{
protected:
    RMEntityCommandSiegeFormationTest()
    {
        RMDefineCommandType(*App(), RMCommandDefinition("siegeinfo", "Siege", "Wardens",
                                                        "<usesiegeformation>information</usesiegeformation>"));
    }

    std::unique_ptr<RMEntityCommand> SiegeOf(RMCmdObject* target) const
    {
        const RMEntityCommand::TargetLink link = target != nullptr ? target->GetGameListLink() : RMEntityCommand::TargetLink();
        return RMEntityCommand::CreateCommand(App(), "siegeinfo", &link, VX5Vector(), VX5Vector(), true);
    }
    // A brigade of the type in the city, standing on a front line when asked.
    RMBrigade& HeldIn(RMCity& city, RMBrigadeType& type, bool frontLine)
    {
        RMBrigade& brigade = Brigade(type, Blue, 2, false);
        if (frontLine)
        {
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(0.0f, 0.0f, 4.0f, 0.0f);
            brigade.frontLine = std::move(line);
        }
        city.AddGeneral(&brigade);
        return brigade;
    }
    // A brigade of the leader's side linked in on its right.
    RMBrigade& MemberOf(RMBrigade& leader)
    {
        RMBrigade& member = Brigade(*m_warband, Blue, 2, false);
        leader.formationManager.Link(RMFormationManager::right, 0, member.GetAnchorLink());
        return member;
    }
};

TEST_F(RMEntityCommandSiegeFormationTest, ShouldAnswerByTheTargetsLandSiegeLeaderAndItsGroup)
{
    struct Case
    {
        const char* name;
        bool onLine;     // the held brigade has a front line
        bool water;      // the held brigade is a water unit
        bool member;     // another brigade follows it in its group
        bool information;
        bool expected;
    };
    const Case cases[] = {
        {"a leader with its group", true, false, true, true, true},
        {"asked without information", true, false, true, false, false},
        {"a leader alone", true, false, false, true, false},
        {"a held brigade without a front line", false, false, true, true, false},
        {"a siege leader on the water", true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        RMCity& city = City(Red, VX5Vector(5.0f, 6.0f));
        RMBrigade& leader = HeldIn(city, c.water ? *m_fleet : *m_warband, c.onLine);
        if (c.member)
            MemberOf(leader);
        EXPECT_EQ(c.expected, SiegeOf(&city)->UsesSiegeFormation(c.information)) << c.name;
    }
}

TEST_F(RMEntityCommandSiegeFormationTest, ShouldAnswerFalseWithoutATargetRatherThanRaise)
{
    EXPECT_FALSE(SiegeOf(nullptr)->UsesSiegeFormation(true));
    EXPECT_FALSE(SiegeOf(nullptr)->UsesSiegeFormation(false));
}
} // namespace
