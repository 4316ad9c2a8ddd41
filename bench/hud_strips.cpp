// Benchmark: an unchanged frame of the HUD strips on a game scene made by code: the selection bar with ten
// groups of 50 player brigades (one group validated a frame), the portraits' drop target over eight
// portraits with one brigade selected, and the three budget rows set to the same figures and updated.
// Target: the frame at or under 50 us.
#include "BenchHudScene.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMPortraitSlot.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5ArchiveSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr double FrameTargetUs = 50.0;
constexpr uint32_t MembersPerGroup = 50;
constexpr uint32_t PortraitCount = 8;

using IdleBrigade = BenchIdleBrigade;

/*
 A game scene of width 1.3333 with "Items", the bar's "SelectIcons" group and its button type; ten
 groups of 50 fed, idle player brigades, the first of them selected; eight portraits of brigades
 with the pointer on the second; and the budget rows made and set once.
*/
class StripWorld
{
public:
    StripWorld() : m_hud(1.3333f, 1024, 768)
    {
        VX5EntityGUIWindow* items = m_hud.items;
        VX5EntityManager& entities = *m_application->GetEntityManager();
        entities.DefineType({.className = "guibutton", .typeName = "brigadeselportrait"});
        entities.DefineType({.className = "guibutton", .typeName = "benchportrait"});
        entities.DefineType({.className = "guispritegroup", .typeName = "benchselecticons"});
        items->AddChild(dynamic_cast<VX5EntityGUIWindow*>(entities.AddEntity(
                            {.className = "guispritegroup", .typeName = "benchselecticons"},
                            VX5EntityGUISpriteGroupType::ClassId)),
                        "SelectIcons", 0.0f);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < RMSelectBar::GroupCount * MembersPerGroup; ++k)
        {
            m_type->IncrementUseCount();
            m_brigades.push_back(std::make_unique<IdleBrigade>(m_application.get(), m_type.get()));
            RMBrigade& brigade = *m_brigades.back();
            brigade.AssignID(0xFFFF, 0x10000);
            brigade.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
            brigade.faction = static_cast<int32_t>(m_game->GetPlayerFaction());
            m_game->GetQuickSelectGroups()[k / MembersPerGroup].objects.push_back(brigade.GetGameListLink());
        }
        m_scene->GetSelectBar().Init();
        m_scene->GetResourceSummary().Init();
        for (uint32_t k = 0; k < PortraitCount; ++k)
        {
            auto* button = dynamic_cast<VX5EntityGUIButton*>(entities.AddEntity(
                {.className = "guibutton", .typeName = "benchportrait"}, VX5EntityGUIButtonType::ClassId));
            items->AddChild(button, "Portrait", 0.5f);
            button->SetRect(0.1f + 0.06f * static_cast<float>(k), 0.85f, 0.05f, 0.05f);
            button->SetVisible(true);
            m_portraits[k].SetScene(m_scene.get());
            m_portraits[k].SetButton(button);
            m_portraits[k].SetObject(m_brigades[k]->GetGameListLink());
        }
        m_game->Select(RMGame::CmdLinkList{m_brigades.front()->GetGameListLink()}, false, false);
        // The scene has no parent: its points are screen points.
        m_application->GetCursorManager().SetCursorPosition(VX5Vector(0.185f, 0.875f));
    }
    ~StripWorld()
    {
        m_scene.reset();
        m_brigades.clear();
    }
    void Frame()
    {
        m_scene->GetSelectBar().Update();
        RMPortraitSlot::UpdateDropTarget(*m_game, m_portraits.data(), PortraitCount);
        RMResourceSummary& rows = m_scene->GetResourceSummary();
        rows.SetRow(0, 12.0f, 30.0f, false);
        rows.SetRow(1, 40.0f, 120.0f, false);
        rows.SetRow(2, 0.0f, 30.0f, false);
        rows.Update();
    }
    RMGame& Game() { return *m_game; }

private:
    // The rows' texts come from the sample game's language file.
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    std::unique_ptr<RMApp>& m_application = m_hud.application;
    RMGame*& m_game = m_hud.game;
    std::unique_ptr<RMEntityGameScene>& m_scene = m_hud.scene;
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::array<RMPortraitSlot, PortraitCount> m_portraits;
};

void UnchangedStripFrame(benchmark::State& state)
{
    StripWorld world;
    world.Frame();
    for (auto _ : state)
        world.Frame();
    if (world.Game().GetQuickSelectGroups()[9].objects.size() != MembersPerGroup)
        state.SkipWithError("members left their group during the frames");
    if (RMPortraitSlot::GetDropTarget().Get() == nullptr)
        state.SkipWithError("the pointer found no portrait");
    state.counters["target_us"] = FrameTargetUs;
}
BENCHMARK(UnchangedStripFrame)->Unit(benchmark::kMicrosecond);
} // namespace
