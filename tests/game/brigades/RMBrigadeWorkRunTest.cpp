// A headless run of work in the test world: workers build the city's walls, a caravan loads at the farm and unloads at the city, and a broken brigade takes refuge in the city, each update written to a log that must match the expected one.
#include "support/RMBrigadeTestWorld.h"

#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "support/TestPaths.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType;

class RMBrigadeWorkRunTest : public RMBrigadeTestWorld
{
protected:
    static constexpr float Days = 0.25f;
    static constexpr int Updates = 20;

    // The line of one brigade: its command (or "idle"), what it carries, and whether it is held
    // or gone.
    static std::string Line(const char* name, const RMBrigade& brigade)
    {
        const RMEntityCommand* command = brigade.currentCommand;
        return VX5FormatString("  %s: %s supplies %.2f units %u%s%s", name,
                               command != nullptr ? command->GetType()->GetSpec().typeName.c_str() : "idle",
                               brigade.cargo[RMCmdObject::CargoSupplies].amount, brigade.GetUnitCount(),
                               brigade.deleted ? " gone" : "", brigade.containerLink.IsValid() ? " inside" : "");
    }
    // The city's line: its supplies, its walls and how many built on them in the update.
    std::string CityLine() const
    {
        const RMEntityCommand* work = GetCity().pendingCommand;
        return VX5FormatString("  city: supplies %.2f walls %.3f builders %d",
                               GetCity().cargo[RMCmdObject::CargoSupplies].amount, GetCity().walls,
                               work != nullptr ? work->GetVariableValue(Cmd::VariableSiegeBesiegers, Cmd::RMCommandVariableData::FromInt(0)).GetInt() : 0);
    }
};

TEST_F(RMBrigadeWorkRunTest, ShouldBuildLoadUnloadAndTakeRefugeAsTheExpectedLogSays)
{
    RMBrigade& workers = Brigade("workerbrigade", Player, 10, CityAt);
    RMBrigade& caravan = Brigade("landcaravanbrigade", Player, 4, FarmAt);
    RMBrigade& broken = Brigade("infantryline", Player, 6, CityAt);
    for (RMBrigade* brigade : {&workers, &caravan, &broken})
        brigade->followGroupCurrent = true;
    broken.captiveState = RMBrigade::CaptiveRouting;
    GetFarm().cargo[RMCmdObject::CargoSupplies].amount = 40.0f;
    // The walls are begun; the workers carry them on.
    GetCity().walls = 0.1f;
    Order(workers, "constructcitydefenses", &GetCity());
    Order(caravan, "pickupcargo", &GetFarm());
    Order(broken, "entercity", &GetCity());

    std::ostringstream log;
    const auto write = [&](int update)
    {
        log << VX5FormatString("day %.2f\n", static_cast<float>(update) * Days);
        log << Line("workers", workers) << "\n" << Line("caravan", caravan) << "\n" << Line("broken", broken) << "\n";
        log << CityLine() << "\n";
    };
    write(0);
    bool unloading = false;
    for (int update = 1; update <= Updates; ++update)
    {
        AdvanceDays(Days);
        for (RMBrigade* brigade : {&workers, &caravan, &broken})
            if (!brigade->deleted && brigade->currentCommand != nullptr)
            {
                brigade->UpdateCommandState();
                brigade->StampUpdateTime();
            }
        // The farm grants its takers their rates, and the city spends the work it was given.
        for (RMWorldObject* holding : {static_cast<RMWorldObject*>(&GetFarm()), static_cast<RMWorldObject*>(&GetCity())})
        {
            holding->Update();
            holding->StampUpdateTime();
        }
        write(update);
        // Loaded, the caravan is taken to the city (the walk is the path finder's) to unload there.
        if (!unloading && caravan.currentCommand == nullptr)
        {
            unloading = true;
            caravan.SetPosition(CityAt);
            caravan.UpdateRegion();
            Order(caravan, "dropcargocity", &GetCity());
            log << "  caravan: to the city\n";
        }
    }

    std::ifstream expected(TestDataDir() / "game" / "brigade-work-run.txt");
    ASSERT_TRUE(expected.good());
    std::stringstream text;
    text << expected.rdbuf();
    if (text.str() != log.str())
    {
        // The run's own log, to compare line by line with the expected one.
        const std::string actual = testing::TempDir() + "brigade-work-run.txt";
        std::ofstream(actual) << log.str();
        ADD_FAILURE() << "The run's log differs from the expected log; it is in " << actual;
    }
}
} // namespace
