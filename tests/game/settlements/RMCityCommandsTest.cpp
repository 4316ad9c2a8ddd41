// Tests of the commands a city takes (raising brigades, keeping the others) and of the work on its walls.
#include "game/settlements/RMCity.h"

#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCityLifeFixture.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Sets up the command types the tests issue and builds commands from them. A command reaches the
// city in one of two ways: issued with an amount of work for the walls, or executed as a prepared
// command object for everything else.
class RMCityCommandsTest : public RMCityLifeFixture
{
protected:
    RMCityCommandsTest()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("commands.str", "%%LANGUAGE=en\n%%NAME=Command_Test\n%%STRING=Test\n", "en");
        // The prototype lives for the whole program: commands a city keeps may outlast a test.
        static RMEntityCommandPrototype prototype;
        // The command entities are set up before the types are defined, and the string each
        // definition names is loaded before both.
        RMSetUpCommandEntities(*App(), prototype);
        for (const char* type : {"construct", "destruct", "buildbrigade", "camp"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_Test"));
    }
    std::unique_ptr<RMEntityCommand> Command(const std::string& type) const
    {
        return RMEntityCommand::CreateCommand(App(), type, nullptr, VX5Vector(), VX5Vector(), false);
    }
    // A brigade of the player's that works on the city from outside.
    RMBrigade& Worker()
    {
        RMBrigade& worker = Brigade(BrigadeType("spearmen"));
        worker.faction = Wardens;
        return worker;
    }
    // The brigade to raise travels as an integer variable of the command. In these tests index 0
    // stands for spearmen and 1 for workers.
    std::unique_ptr<RMEntityCommand> BuildBrigade(int32_t typeIndex) const
    {
        std::unique_ptr<RMEntityCommand> command = Command("buildbrigade");
        command->SetVariable(RMEntityCommandType::VariableBrigadeIndex,
                             RMEntityCommandType::RMCommandVariableData::FromInt(typeIndex));
        return command;
    }
};

// "constwall1constructdays" 10, "constdestructmult" 2.
struct WallCase
{
    const char* name;
    // Walls run from 0 (none) to 1 (complete), while the work is given in days.
    float start;
    float work;
    bool construct;
    float walls;
    bool finished;
};

class RMCityWallWorkTest : public RMCityCommandsTest, public testing::WithParamInterface<WallCase>
{
};

// Building adds work / 10, so 5 days raise the walls from 0 to 0.5. Pulling down takes work x 2 /
// 10, so 2.5 days lower them from 1 to 0.5. The result is held between 0 and 1: 0.5 + 20 / 10 ends
// at 1, and 0.25 - 0.4 ends at 0. Work counts as finished only when it brings the walls to the
// limit, so building on complete walls changes nothing and sends no news.
TEST_P(RMCityWallWorkTest, ShouldMoveTheWallsByTheWorkAndFinishOnlyOnCrossing)
{
    const WallCase& c = GetParam();
    RMCity& city = LivingCity(Wardens, -1);
    city.SetWalls(c.start);
    city.IssueCommand(c.construct ? RMEntityCommandType::CommandConstruct : RMEntityCommandType::CommandDestruct,
                      c.construct ? "construct" : "destruct", &Worker(), c.work);

    EXPECT_FLOAT_EQ(c.walls, city.GetWalls());
    // Finished work drops the pending command and tells the player.
    EXPECT_EQ(c.finished, city.pendingCommand == nullptr);
    EXPECT_EQ(c.finished ? 1u : 0u, Log().size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityWallWorkTest,
    testing::Values(WallCase{"build_half", 0.0f, 5.0f, true, 0.5f, false},
                    WallCase{"pull_down_half", 1.0f, 2.5f, false, 0.5f, false},
                    WallCase{"build_beyond_complete", 0.5f, 20.0f, true, 1.0f, true},
                    WallCase{"pull_down_to_nothing", 0.25f, 2.0f, false, 0.0f, true},
                    WallCase{"build_on_complete_walls", 1.0f, 5.0f, true, 1.0f, false},
                    WallCase{"no_work", 0.5f, 0.0f, true, 0.5f, false}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityCommandsTest, ShouldFinishTheWallsOnceAndTellOnlyThePlayer)
{
    RMCity& city = LivingCity(Wardens, -1);
    city.SetWalls(0.5f);
    city.IssueCommand(RMEntityCommandType::CommandConstruct, "construct", &Worker(), 20.0f);
    // The walls are complete by now (0.5 + 2, held at 1), so this second round must not send the
    // news again.
    city.WorkOnWalls(20.0f, true);
    const auto log = Log();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(RMCity::LogKindGain, log[0].kind);
    EXPECT_NE(std::string::npos, log[0].text.find("<p>MessageLogCityWallsCompleted</p>"));
    EXPECT_NE(std::string::npos, log[0].text.find("<i id=\"poptype\"><><b>natives</b></></i>"));

    RMCity& held = LivingCity(Raiders, -1);
    held.SetWalls(0.5f);
    held.WorkOnWalls(20.0f, true);
    EXPECT_EQ(1.0f, held.GetWalls());
    // The log is shared by both cities. The one entry is still that of the player's city, although
    // the Raiders' walls were completed as well.
    EXPECT_EQ(1u, Log().size());
}

TEST_F(RMCityCommandsTest, ShouldKeepACopyOfAnyOtherCommandAsItsCurrentCommand)
{
    RMCity& city = LivingCity(Wardens, -1);
    const std::unique_ptr<RMEntityCommand> camp = Command("camp");
    ASSERT_TRUE(city.ExecuteCommand(camp.get()));
    ASSERT_NE(nullptr, city.currentCommand);
    // The city must hold an object of its own, because the test's command is destroyed at the end
    // of this scope.
    EXPECT_NE(camp.get(), city.currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandCamp, city.currentCommand->GetCommand());
}

TEST_F(RMCityCommandsTest, ShouldRefuseABuildCommandWithoutItsBrigadeType)
{
    RMCity& city = LivingCity(Wardens, -1);
    const std::unique_ptr<RMEntityCommand> command = Command("buildbrigade");
    // False means that the command itself is malformed: it lacks the variable that names the
    // brigade type. A well-formed command that cannot be carried out still returns true, as the
    // next test shows.
    EXPECT_FALSE(city.ExecuteCommand(command.get()));
}

TEST_F(RMCityCommandsTest, ShouldTakeARefusedBuildCommandSilently)
{
    // Spearmen take a unit point, and the faction's pool holds none.
    RMCity& city = LivingCity(Wardens, -1);
    const std::unique_ptr<RMEntityCommand> command = BuildBrigade(0);
    // The result tells that the command was taken, not that a brigade was raised; only the empty
    // list and the empty log reveal the refusal.
    EXPECT_TRUE(city.ExecuteCommand(command.get()));
    EXPECT_TRUE(city.GetHomeBrigades().empty());
    EXPECT_TRUE(Log().empty());
}

TEST_F(RMCityCommandsTest, ShouldRaiseTheBrigadeAndTellOfIt)
{
    RMCity& city = LivingCity(Wardens, -1);
    city.region = m_region;
    // Index 1 picks the workers, which the empty pool of unit points cannot hold back.
    const std::unique_ptr<RMEntityCommand> command = BuildBrigade(1);
    EXPECT_TRUE(city.ExecuteCommand(command.get()));
    ASSERT_EQ(1u, city.GetHomeBrigades().size());
    // Fetched from the city's list because executing the command returns only a bool. The id in
    // the news is then compared with this brigade's.
    RMBrigade* raised = city.GetHomeBrigades().front().Get();
    ASSERT_NE(nullptr, raised);
    // The test deletes what the command raised, as the fixture does with what it raises.
    const std::unique_ptr<RMBrigade> owned(raised);
    const auto log = Log();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(RMCity::LogKindRecruit, log[0].kind);
    // Workers take no unit points: constructed, not recruited.
    EXPECT_NE(std::string::npos, log[0].text.find("<p>MessageLogUnitConstructedStart</p>"));
    EXPECT_NE(std::string::npos,
              log[0].text.find("<i id=\"selectanchor\" script=\"select -id " + std::to_string(raised->GetID()) + "\"/>"))
        << log[0].text;
    EXPECT_NE(std::string::npos, log[0].text.find("<i id=\"pop\">0</i>"));
    EXPECT_NE(std::string::npos, log[0].text.find("<i id=\"poptype\"><><b>natives</b></></i>"));
}
} // namespace
