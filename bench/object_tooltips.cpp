// Benchmark: the tooltips the game scene builds every frame under the pointer: a brigade's tooltip closed by both key-hint lines, and a "BuildBrigade" command button's tooltip with its cost and figures, each built and expanded.
// Target: at or under 50 us per tooltip.
#include "BenchHudScene.h"
#include "game/RMSampleCommandTypes.h"
#include "game/app/RMApp.h"
#include "game/app/RMCursorIds.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "support/AITestWorld.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr double TooltipTargetUs = 50.0;

/*
 The sample game's texts, controls and commands; the player's faction offering one brigade type
 of the sample's article, that gains experience; a city of the faction; and a brigade of the
 faction that is neither selected nor in a group, so that its tooltip has both hint lines.
*/
class TooltipWorld
{
public:
    TooltipWorld() : m_hud(1.7778f, 1280, 720)
    {
        RMApp& application = *m_hud.application;
        RMGame& game = *m_hud.game;
        VX5XMLTree controls;
        controls.LoadFile((SampleGameDir() / "controls.xml").wstring());
        application.GetInputManager().LoadSettings(controls);
        RMLoadSampleCommandTypes(application);

        m_type = std::make_unique<RMBrigadeType>(&application, nullptr);
        m_type->article = RMGameStringIndex("Brigade_InfantryLine");
        m_type->earnxp = true;
        m_type->consts[RMBrigadeType::ConstCostPerDay] = 2.3f;
        m_type->unitpointcost = 10;
        RMEntityFactionType* factionType =
            AIDefineFactionType(application, "BenchWardens", "<article>FactionWardens</article>");
        factionType->IncrementUseCount();
        game.GetFactions().push_back(
            std::make_unique<RMEntityFaction>(factionType, std::vector<RMBrigadeType*>{m_type.get()}));
        game.GetFactions().back()->SetIndex(0);
        game.SetPlayerFaction("BenchWardens");

        m_city = std::make_unique<RMCity>(&application);
        m_city->AssignID(0xFFFF, 0x10000);
        m_city->faction = 0;
        m_cityEntry = game.GetCities().Add(m_city.get(), false);
        const RMEntityCommand::TargetLink target = m_city->GetGameListLink();
        m_build = RMEntityCommand::CreateCommand(&application, "buildbrigade", &target, VX5Vector(), VX5Vector(0.0f, 1.0f),
                                                 false);
        m_build->SetVariable(RMEntityCommandType::VariableBrigadeIndex,
                             RMEntityCommandType::RMCommandVariableData::FromInt(0));

        m_type->IncrementUseCount();
        m_brigade = std::make_unique<BenchIdleBrigade>(&application, m_type.get());
        m_brigade->AssignID(0xFFFF, 0x10000);
        m_brigade->faction = 0;
    }
    ~TooltipWorld()
    {
        m_build.reset();
        m_brigade.reset();
        if (m_cityEntry.IsValid())
            m_hud.game->GetCities().Remove(m_cityEntry);
        m_city.reset();
        m_hud.scene.reset();
        m_hud.game->GetFactions().clear();
    }

    // The brigade's own part as an object's tooltip fills it, then the hints, expanded.
    std::wstring ObjectTooltip()
    {
        VX5MacroString& text = g_cmdObjectTooltip.text;
        RMFormatGameString(text, "Formatting::BasicTooltip");
        text.SetArgument(L"%TITLE%", std::wstring(L"First Line of the Wardens"));
        text.SetStringArgument(L"%TOOLTIP%", RMGameStringIndex("Brigade_InfantryLine::TOOLTIP"), VX5LanguageGameTable);
        text.SetStringArgument(L"%MOREINFO%", VX5MacroString::None, VX5MacroString::None);
        return m_brigade->BuildCommandTooltip(m_hud.scene.get(), 0).text.Expand();
    }
    std::wstring BuildBrigadeTooltip() const
    {
        return m_build->BuildTooltip(m_hud.application->GetInputManager(), 2, 0).Expand();
    }

private:
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
    std::unique_ptr<RMEntityCommand> m_build;
    std::unique_ptr<RMBrigade> m_brigade;
};

template <class Build> void RunTooltip(benchmark::State& state, Build build, const wchar_t* mustHold)
{
    TooltipWorld world;
    std::wstring text = build(world);
    for (auto _ : state)
    {
        text = build(world);
        benchmark::DoNotOptimize(text.data());
    }
    if (text.find(mustHold) == std::wstring::npos)
        state.SkipWithError("the tooltip lacks what it must show");
    state.counters["target_us"] = TooltipTargetUs;
}

void ObjectTooltipWithBothHints(benchmark::State& state)
{
    // The second line's "add to the selection".
    RunTooltip(state, [](TooltipWorld& world) { return world.ObjectTooltip(); }, L"add to the selection");
}
void BuildBrigadeTooltipWithFigures(benchmark::State& state)
{
    RunTooltip(state, [](TooltipWorld& world) { return world.BuildBrigadeTooltip(); }, L"Engineering:");
}
BENCHMARK(ObjectTooltipWithBothHints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildBrigadeTooltipWithFigures)->Unit(benchmark::kMicrosecond);
} // namespace
