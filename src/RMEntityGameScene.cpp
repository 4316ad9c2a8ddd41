// RMEntityGameScene: registration with the running game, the frame's brigade updates, the quick-select groups and the message log.
#include "RMEntityGameScene.h"

#include "RMApp.h"
#include "RMBrigade.h"
#include "RMGame.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

// Links the scene to the running game for as long as the scene lives, and works on state that the
// game owns: the brigade scheduler, the selection and the quick-select groups. The scene itself
// keeps the frame's update count and the message log. Without an application or a game, the
// scheduler and group operations do nothing.
RMEntityGameScene::RMEntityGameScene(RMApp* application)
    : m_application(application), m_alerts(application != nullptr ? &application->GetInputManager() : nullptr)
{
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
        game->SetGameScene(this);
}

RMEntityGameScene::~RMEntityGameScene()
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    // Another scene may have registered since, and its registration must survive this one's
    // destruction.
    if (game != nullptr && game->GetGameScene() == this)
        game->SetGameScene(nullptr);
}

void RMEntityGameScene::UpdateBrigades()
{
    const VX5ProfilerScope section("brigadeupdate", __LINE__);
    // The reset must precede the scheduler run, during which brigades raise the count through
    // CountBrigadeUpdate.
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
    // Assigning replaces the group's former objects, so an empty selection leaves the group empty.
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

void RMEntityGameScene::AddLogMessage(std::unique_ptr<VX5XMLTree> tree, uint32_t first, uint32_t second)
{
    // The log entry takes over ownership of the tree, leaving the caller's pointer empty.
    m_logMessages.push_back(LogMessage{std::move(tree), first, second});
}
