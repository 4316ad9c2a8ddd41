// RMEntityGameScene: registration with the running game, the frame's brigade updates and the quick-select groups.
#include "RMEntityGameScene.h"

#include "RMApp.h"
#include "RMBrigade.h"
#include "RMGame.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"

RMEntityGameScene::RMEntityGameScene(RMApp* application) : m_application(application)
{
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
        game->SetGameScene(this);
}

RMEntityGameScene::~RMEntityGameScene()
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game != nullptr && game->GetGameScene() == this)
        game->SetGameScene(nullptr);
}

void RMEntityGameScene::UpdateBrigades()
{
    const VX5ProfilerScope section("brigadeupdate", __LINE__);
    m_brigadeUpdates = 0;
    if (RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr)
        game->GetBrigadeScheduler().Update();
}

std::wstring RMEntityGameScene::GetBrigadeUpdateText() const
{
    return VX5FormatWString(L"\nBrigades Updates: %d\n", m_brigadeUpdates);
}

void RMEntityGameScene::AssignQuickSelectGroup(uint32_t group)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr || group >= RMGame::QuickSelectGroupCount)
        return;
    RMGame::SelectGroup& target = game->GetQuickSelectGroups()[group];
    target.objects.clear();
    for (const auto& entry : game->GetSelection())
        if (entry.IsValid())
            target.objects.push_back(entry);
}

void RMEntityGameScene::RecallQuickSelectGroup(uint32_t group)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr || group >= RMGame::QuickSelectGroupCount)
        return;
    game->Select(game->GetQuickSelectGroups()[group].objects, false, false);
}
