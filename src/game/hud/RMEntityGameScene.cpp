// RMEntityGameScene: registration with the running game, the frame's brigade updates, the quick-select groups, the message log and the tags.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameSceneType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"
#include "game/world/RMNewsTag.h"
#include "game/world/RMObjectTag.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <iterator>

RMEntityGameScene::RMEntityGameScene(RMApp* application)
    : VX5EntityGUIScene(application), m_application(application),
      m_alerts(application != nullptr ? &application->GetInputManager() : nullptr),
      m_captions(application != nullptr ? &application->GetInputManager() : nullptr)
{
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
        game->SetGameScene(this);
}

RMEntityGameScene::RMEntityGameScene(RMEntityGameSceneType* type)
    : VX5EntityGUIScene(type), m_application(dynamic_cast<RMApp*>(type->GetApplication())),
      m_alerts(m_application != nullptr ? &m_application->GetInputManager() : nullptr),
      m_captions(m_application != nullptr ? &m_application->GetInputManager() : nullptr)
{
    if (RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr)
        game->SetGameScene(this);
}

RMEntityGameScene::~RMEntityGameScene()
{
    // The tags go while the windows they live in are there.
    m_tags.clear();
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game != nullptr && game->GetGameScene() == this)
        game->SetGameScene(nullptr);
}

void RMEntityGameScene::Think(float frameTime)
{
    UpdateBrigades();
    // The world scene's path finding step, until the game scene is built on the world scene.
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr)
    {
        const VX5ProfilerScope section("paththink", __LINE__);
        finder->UpdateRequests(frameTime);
    }
    VX5EntityGUIScene::Think(frameTime);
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

void RMEntityGameScene::AddLogMessage(std::unique_ptr<VX5XMLTree> tree, uint32_t first, uint32_t second)
{
    m_logMessages.push_back(LogMessage{std::move(tree), first, second});
}

void RMEntityGameScene::AddEventNotice(std::unique_ptr<RMEventNotice> notice, float lifetime, bool closeOnUse,
                                       bool userMayHide)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr || notice == nullptr)
        return;
    RMGame::NoticeList& notices = game->GetNotices();
    notices.push_back(std::move(notice));
    auto tag = std::make_unique<RMNewsTag>(std::prev(notices.end()), lifetime, closeOnUse, userMayHide, m_window);
    if (tag->Create() != 1)
        return;
    tag->SetCreationDay(game->GetGameTime().GetDay());
    tag->Update(0.0f);
    m_tags.push_front(std::move(tag));
}

RMObjectTag* RMEntityGameScene::AddObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object)
{
    auto tag = std::make_unique<RMObjectTag>(object, m_window);
    if (tag->Create() != 1)
        return nullptr;
    tag->Update(0.0f);
    RMObjectTag* added = tag.get();
    m_tags.push_back(std::move(tag));
    return added;
}

void RMEntityGameScene::RemoveTag(RMTagBase& tag)
{
    tag.SetDone(true);
}

void RMEntityGameScene::UpdateTags(float frameTime)
{
    uint32_t stackIndex = 0;
    for (auto it = m_tags.begin(); it != m_tags.end();)
    {
        RMTagBase& tag = **it;
        if (tag.IsDone())
        {
            it = m_tags.erase(it);
            continue;
        }
        if (auto* news = dynamic_cast<RMNewsTag*>(&tag); news != nullptr && news->IsPlaced())
            news->SetStackIndex(stackIndex++);
        tag.Update(frameTime);
        ++it;
    }
    m_newsTimer = std::min(m_newsTimer + frameTime / 1000.0f, 30.0f);
    for (auto it = m_tags.rbegin(); it != m_tags.rend(); ++it)
    {
        auto* news = dynamic_cast<RMNewsTag*>(it->get());
        if (news == nullptr || news->IsPlaced())
            continue;
        if (m_newsTimer >= 1.0f)
        {
            news->SetPlaced(true);
            m_newsTimer = 0.0f;
            if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
                sounds->PlayGUISound(news->GetNotice().GetSound());
        }
        break;
    }
}

void RMEntityGameScene::UpdateTagTooltip(const VX5Vector& cursor)
{
    for (const std::unique_ptr<RMTagBase>& tag : m_tags)
    {
        auto* news = dynamic_cast<RMNewsTag*>(tag.get());
        if (news == nullptr || !news->IsPlaced() || !news->HitTest(cursor))
            continue;
        const RMTooltipRecord& record = news->BuildTooltip();
        m_hudTooltip.text = record.text;
        m_hudTooltip.value = record.value;
        m_hudTooltip.flag = record.flag;
        news->ExtendLifetime(0.3f);
        return;
    }
}

void RMEntityGameScene::ClearGameLists()
{
    m_logMessages.clear();
    m_tags.clear();
    m_hudTooltip = RMTooltipRecord();
    m_labelRegion = nullptr;
    m_selectionChanged = false;
    m_newsTimer = 0.0f;
}
