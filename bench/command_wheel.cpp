// Benchmark: an unchanged frame of the command grid and the context wheel on the sample game's commands, on a
// headless screen of a 4/3 scene: one selected brigade of the player, its nine grid cells refreshed, the
// wheel's eight entries set again with the same command names, and the open wheel laid out and drawn.
// Target: at or under 0.1 ms a frame, making no command entity.
#include "BenchHudScene.h"
#include "game/RMSampleCommandTypes.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMContextWheel.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "support/AITestWorld.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5ResourceManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr double FrameTargetUs = 100.0;
constexpr float SceneWidth = 4.0f / 3.0f;
// The eight directions' commands, the cancel slot (3) among them, and the default.
constexpr std::array<const char*, RMContextWheel::EntryCount> WheelCommands{
    "move", "attackrange", "attack", "cancel", "stop", "camp", "run", "formationmenu"};
constexpr uint32_t DefaultEntry = 2;

/*
 The sample game's strings, the HUD scene with its command types and error texts, the factions "Wardens" and
 "Raiders" (the player's), the wheel's sprite groups and one selected brigade of the player; the
 grid and the wheel have been filled once.
*/
class WheelWorld
{
public:
    WheelWorld() : m_hud(SceneWidth, 640, 480)
    {
        RMApp& application = *m_hud.application;
        application.GetResourceManager()->CreateSharedVB(256 * 1024);
        application.GetResourceManager()->CreateSharedIB(64 * 1024);
        VX5EntityManager& entities = AIEntities(application);
        RMLoadSampleCommandTypes(application);
        AIAddFaction(application, *m_hud.game, "Wardens");
        AIAddFaction(application, *m_hud.game, "Raiders");
        m_hud.game->SetPlayerFaction("Raiders");
        RMEntityCommand::LoadCommandErrors(&application);
        DefineWheelGroups(application, entities);

        m_type = std::make_unique<RMBrigadeType>(&application, nullptr);
        m_brigade = std::make_unique<BenchIdleBrigade>(&application, m_type.get());
        m_brigade->AssignID(0xFFFF, 0x10000);
        m_brigade->faction = 1;
        m_hud.game->Select(RMGame::CmdLinkList{m_brigade->GetGameListLink()}, false, false);
        for (uint32_t k = 0; k < RMContextWheel::EntryCount; ++k)
            m_records[k].commandType = WheelCommands[k];

        Wheel().Init();
        Frame();
        Wheel().Open(VX5Vector(0.5f, 0.5f));
    }
    ~WheelWorld()
    {
        m_hud.game->ClearSelection();
        m_brigade.reset();
    }
    WheelWorld(const WheelWorld&) = delete;
    WheelWorld& operator=(const WheelWorld&) = delete;

    // One frame: the grid's cells and the wheel's entries refreshed, the open wheel drawn.
    void Frame()
    {
        m_hud.scene->SetContextCommands();
        Wheel().SetCommands(m_records.data(), DefaultEntry, VX5PtrListIterTypes::tracked_iterator<RMCmdObject>(),
                            VX5Vector(40.0f, 60.0f));
        Wheel().Update(16.0f);
    }
    RMContextWheel& Wheel() const { return m_hud.scene->GetContextWheel(); }
    // The grid's cells that hold a command.
    uint32_t FilledCells() const
    {
        uint32_t filled = 0;
        for (uint32_t k = 0; k < RMEntityGameScene::CommandSlotCount; ++k)
            filled += m_hud.scene->GetCommandSlot(k).GetCommand() != nullptr ? 1 : 0;
        return filled;
    }
    uint32_t CommandUses() const
    {
        uint32_t uses = 0;
        for (const char* name : WheelCommands)
            uses += CommandType(name).GetUseCount();
        return uses;
    }

private:
    RMEntityCommandType& CommandType(const std::string& name) const
    {
        auto* type = dynamic_cast<RMEntityCommandType*>(m_hud.application->GetEntityManager()->FindType(
            {.className = "command", .typeName = name}, RMEntityCommandType::ClassId));
        if (type == nullptr)
            throw std::runtime_error("The sample game has no command type " + name);
        return *type;
    }
    // The wheel's two sprite group types, as the sample's game scene defines them.
    static void DefineWheelGroups(RMApp& application, VX5EntityManager& entities)
    {
        const std::string xml =
            "<entity><class>guispritegroup</class><type>contextwheelsprites</type><usecolour>true</usecolour>"
            "</entity><entity><class>guispritegroup</class><type>contextwheelframesprites</type>"
            "<usecolour>true</usecolour></entity>";
        VX5ConfigNode root(&application, "", 0);
        root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
        root.Rewind();
        while (root.NextChild("entity"))
            if (entities.CreateTypeFromNode(root.CurrentChild(), false) == nullptr)
                throw std::runtime_error("The wheel's sprite groups were refused.");
    }

    // The commands' articles are strings of the sample game.
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<BenchIdleBrigade> m_brigade;
    std::array<ContextCommandRecord, RMContextWheel::EntryCount> m_records;
};

void UnchangedGridAndWheelFrame(benchmark::State& state)
{
    WheelWorld world;
    const uint32_t uses = world.CommandUses();
    for (auto _ : state)
        world.Frame();
    if (world.CommandUses() != uses)
        state.SkipWithError("an unchanged frame made a command entity");
    if (world.Wheel().GetState() != RMContextWheel::StateOpen || world.Wheel().CountChoices() < 2)
        state.SkipWithError("the wheel did not stay open with its entries");
    if (world.FilledCells() == 0)
        state.SkipWithError("the grid shows no command");
    state.counters["cells"] = world.FilledCells();
    state.counters["target_us"] = FrameTargetUs;
}
BENCHMARK(UnchangedGridAndWheelFrame)->Unit(benchmark::kMicrosecond);
} // namespace
