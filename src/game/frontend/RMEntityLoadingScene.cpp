// RMEntityLoadingScene: the queue protocol of a game start and its log lines.
#include "game/frontend/RMEntityLoadingScene.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace
{
// The item's texts that are not empty, each once, joined by " | ".
std::string StatusLine(const LoadItem& item)
{
    std::string line;
    std::vector<std::wstring> shown;
    for (const std::wstring& text : {item.GetTitle(), item.GetDetail(), item.GetStatus(), item.GetProgressText()})
    {
        if (text.empty() || std::find(shown.begin(), shown.end(), text) != shown.end())
            continue;
        shown.push_back(text);
        if (!line.empty())
            line += " | ";
        line += VX5ToNarrow(text);
    }
    return line;
}
} // namespace

RMEntityLoadingScene::RMEntityLoadingScene(RMApp* application)
    : VX5EntityGUIScene(application), m_application(application)
{
}

RMEntityLoadingScene::~RMEntityLoadingScene() = default;

void RMEntityLoadingScene::ReleaseNextScene()
{
    m_nextScene.reset();
}

void RMEntityLoadingScene::SetNextScene(const std::string& name, const std::string& type)
{
    m_nextSceneName = name;
    m_nextSceneType = type;
}

void RMEntityLoadingScene::AddItem(std::unique_ptr<LoadItem> item)
{
    if (item != nullptr)
        m_queue.push_back(std::move(item));
}

void RMEntityLoadingScene::Think(float frameTime)
{
    // The scene made at the end of loading runs from the next frame on, until the window tree
    // puts it in this scene's place.
    const bool finished = m_finished;
    Advance();
    if (finished && m_nextScene != nullptr)
        m_nextScene->Think(frameTime);
    VX5EntityGUIScene::Think(frameTime);
}

void RMEntityLoadingScene::Advance()
{
    if (m_finished)
        return;
    try
    {
        if (!m_initDone)
        {
            m_initDone = InitItems();
            return;
        }
        if (!m_queue.empty())
            StepFrontItem();
        if (m_queue.empty())
            Finish();
    }
    catch (const std::exception& error)
    {
        VX5WriteLog(std::string("Loading failed: ") + error.what());
        throw;
    }
}

bool RMEntityLoadingScene::InitItems()
{
    uint32_t falseAnswers = 0;
    while (m_initPosition < m_queue.size())
    {
        if (m_queue[m_initPosition]->Init())
        {
            ++m_initPosition;
            continue;
        }
        if (++falseAnswers >= MaxInitRetries)
            return false;
    }
    return true;
}

void RMEntityLoadingScene::StepFrontItem()
{
    LoadItem& item = *m_queue.front();
    // The texts of the work being done, then the progress it made.
    const std::string texts = StatusLine(item);
    item.Step(&m_progress);
    const int32_t percent = static_cast<int32_t>(std::lround(m_progress * 100.0f));
    VX5WriteLog("Loading: " + texts + (texts.empty() ? "" : " ") + "(" + std::to_string(percent) + "%)");
    if (item.IsDone())
    {
        m_queue.pop_front();
        m_progress = 0.0f;
    }
}

void RMEntityLoadingScene::Finish()
{
    m_finished = true;
    m_nextScene = std::make_unique<RMEntityGameScene>(m_application);
    VX5WriteLog("Loading done: the game is loaded and " + m_nextSceneName + " takes over.");
}
