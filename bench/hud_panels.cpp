// Benchmark: the HUD panels of a selection against a headless window tree made by code on a 16/9 scene: a
// selected brigade carrying twelve brigades (its strip of twelve portraits, its status lines and the details
// title) and a city holding twelve brigades (its strip, title, status and stock lines). A full refresh lays
// every text out anew; a second refresh with unchanged texts lays nothing out again.
// Targets: a full refresh at or under 0.5 ms, a second refresh at or under 50 us.
#include "BenchHudScene.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMPanelWindows.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5ArchiveSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double FullRefreshTargetUs = 500.0;
constexpr double SecondRefreshTargetUs = 50.0;
constexpr uint32_t HeldBrigades = 12;
constexpr float SceneWidth = 1.7778f;

using IdleBrigade = BenchIdleBrigade;

/*
 A game scene with "Items" and the windows the panels find in it (the title page, the four icon groups,
 the rollover portrait, the details portrait and the two pillars), the HUD's scroll and stockpile
 buttons, its portrait slots and stat texts; a brigade carrying twelve brigades and a city holding
 twelve, all of the player.
*/
class PanelWorld
{
public:
    PanelWorld() : m_hud(SceneWidth, 1280, 720)
    {
        VX5EntityGUIWindow* items = m_hud.items;
        RMAddPanelWindows(*m_application, *m_scene, *items);

        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_carrier = MakeBrigade();
        m_city = std::make_unique<RMCity>(m_application.get());
        m_city->AssignID(0xFFFF, 0x10000);
        m_city->name = L"Tarsa";
        m_cityEntry = m_game->GetCities().Add(m_city.get(), false);
        for (uint32_t k = 0; k < 2 * HeldBrigades; ++k)
        {
            RMCmdObject& holder = k < HeldBrigades ? static_cast<RMCmdObject&>(*m_carrier) : *m_city;
            RMBrigade& held = *MakeBrigade();
            holder.contents.push_back(held.GetGameListLink());
            held.containerLink = holder.GetGameListLink();
        }
        m_game->Select(RMGame::CmdLinkList{m_carrier->GetGameListLink()}, false, false);
    }
    ~PanelWorld()
    {
        m_game->ClearSelection();
        m_scene.reset();
        m_brigades.clear();
        if (m_cityEntry.IsValid())
            m_game->GetCities().Remove(m_cityEntry);
        m_city.reset();
    }
    // Every panel of the selected brigade, with every text laid out anew when forget is set.
    void RefreshBrigade(bool forget)
    {
        Forget(forget);
        RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
        m_carrier->FillPillarPanel(*m_scene);
    }
    // The city's strip, title, status and stock lines, as its pillar panel fills them.
    void RefreshCity(bool forget)
    {
        Forget(forget);
        RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
        const float width = SceneWidth - 0.196875f - 0.121875f - 0.0140625f - 0.00625f - 0.41093746f;
        m_city->FillPortraitPanel(*m_scene, VX5Vector(0.41093746f, 0.925f), width, 1, m_city->contents, 1);
        m_city->FillDetailsPanel(*m_scene);
        m_city->FillStockLines(*m_scene, true);
    }
    uint32_t ShownPortraits() const
    {
        uint32_t shown = 0;
        for (uint32_t s = 0; s < m_scene->GetPortraitSlotCount(); ++s)
            shown += m_scene->GetPortraitSlots()[s].GetObject().IsValid() ? 1 : 0;
        return shown;
    }

private:
    RMBrigade* MakeBrigade()
    {
        m_type->IncrementUseCount();
        m_brigades.push_back(std::make_unique<IdleBrigade>(m_application.get(), m_type.get()));
        RMBrigade& brigade = *m_brigades.back();
        brigade.AssignID(0xFFFF, 0x10000);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
        brigade.faction = static_cast<int32_t>(m_game->GetPlayerFaction());
        return &brigade;
    }
    // The scene forgets what its title and stat texts show, so that the next refresh lays them out.
    void Forget(bool forget)
    {
        if (!forget)
            return;
        m_scene->GetShownDetailsTitle().Reset();
        for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
            m_scene->GetStatString(i).Reset();
    }

    // The panels' texts come from the sample game's language file.
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    std::unique_ptr<RMApp>& m_application = m_hud.application;
    RMGame*& m_game = m_hud.game;
    std::unique_ptr<RMEntityGameScene>& m_scene = m_hud.scene;
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    RMBrigade* m_carrier = nullptr;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
};

template <class Refresh> void RunRefresh(benchmark::State& state, Refresh refresh, bool forget, double targetUs)
{
    PanelWorld world;
    refresh(world, true);
    for (auto _ : state)
        refresh(world, forget);
    if (world.ShownPortraits() != HeldBrigades)
        state.SkipWithError("the strip did not show the twelve held brigades");
    state.counters["target_us"] = targetUs;
}

void HudPanelsBrigadeFullRefresh(benchmark::State& state)
{
    RunRefresh(state, [](PanelWorld& world, bool forget) { world.RefreshBrigade(forget); }, true, FullRefreshTargetUs);
}
void HudPanelsBrigadeSecondRefresh(benchmark::State& state)
{
    RunRefresh(state, [](PanelWorld& world, bool forget) { world.RefreshBrigade(forget); }, false,
               SecondRefreshTargetUs);
}
void HudPanelsCityFullRefresh(benchmark::State& state)
{
    RunRefresh(state, [](PanelWorld& world, bool forget) { world.RefreshCity(forget); }, true, FullRefreshTargetUs);
}
void HudPanelsCitySecondRefresh(benchmark::State& state)
{
    RunRefresh(state, [](PanelWorld& world, bool forget) { world.RefreshCity(forget); }, false, SecondRefreshTargetUs);
}
BENCHMARK(HudPanelsBrigadeFullRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(HudPanelsBrigadeSecondRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(HudPanelsCityFullRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(HudPanelsCitySecondRefresh)->Unit(benchmark::kMicrosecond);
} // namespace
