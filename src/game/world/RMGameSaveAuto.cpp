// RMGame: the saves the game makes by itself: the autosave on its timer and the quick save, with their notices.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <limits>

namespace
{
// The mark of an autosave due on the next frame, once its notice has been drawn.
constexpr double AutoSaveDue = std::numeric_limits<double>::infinity();
constexpr float AutoSavingTime = 0.1f;
constexpr float AutoSaveTime = 2.0f;
constexpr float QuickSaveTime = 3.0f;
} // namespace

bool RMGame::IsAutoSaveDue() const
{
    return m_secondsSinceAutosave == AutoSaveDue;
}

void RMGame::UpdateAutoSave(float frameTime)
{
    if (m_app == nullptr || m_app->GetFileManager() == nullptr)
        return;
    RMSettings& settings = m_app->GetSettings();
    if (settings.autoSaveFrequencyMinutes == 0 || settings.numAutoSaveSlots == 0 ||
        m_gamePhase == GamePhase::Intro || m_gameTime.IsSystemPaused())
        return;
    if (IsAutoSaveDue())
    {
        std::wstring name;
        try
        {
            name = settings.NextAutoSaveName(*m_app->GetFileManager());
            SaveGame(name, false);
        }
        catch (const VX5Exception& error)
        {
            // The frame loop must go on: the failure is told and the next try waits a whole
            // interval instead of coming back every frame.
            VX5WriteLog("The autosave failed: " + VX5ToNarrow(error.GetMessage()));
            m_secondsSinceAutosave = 0.0;
            return;
        }
        PostSaveNotice("AutoSaveMessage", name, AutoSaveTime);
        m_secondsSinceAutosave = 0.0;
        return;
    }
    m_secondsSinceAutosave += static_cast<double>(frameTime) / 1000.0;
    if (static_cast<double>(settings.autoSaveFrequencyMinutes) * 60.0 <= m_secondsSinceAutosave)
    {
        m_secondsSinceAutosave = AutoSaveDue;
        PostSaveNotice("AutoSavingMessage", std::wstring(), AutoSavingTime);
    }
}

void RMGame::QuickSave()
{
    if (m_app == nullptr || m_app->GetFileManager() == nullptr)
        VX5_THROW(VX5Exception, "There is no saved-games folder.");
    const std::wstring name = m_app->GetSettings().NextQuickSaveName(*m_app->GetFileManager());
    SaveGame(name, false);
    PostSaveNotice("QuickSaveMessage", name, QuickSaveTime);
}

void RMGame::PostSaveNotice(const char* stringName, const std::wstring& saveName, float time)
{
    if (m_gameScene == nullptr)
        return;
    VX5UTF8String text;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryFindString(stringName, text))
    {
        VX5WriteLog(std::string("The notice of a save (game string ") + stringName + ") is missing.");
        return;
    }
    VX5XMLTree notice(text, true);
    if (!saveName.empty())
        if (VX5XMLTree* field = notice.FindChild(L"name", true))
            field->AddChild(new VX5XMLCData(saveName));
    m_gameScene->GetCaptionManager().QueueCaption(notice, time);
}
