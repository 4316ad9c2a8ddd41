// RMEntityGameScene: registration with the running game and the frame's brigade updates.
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
