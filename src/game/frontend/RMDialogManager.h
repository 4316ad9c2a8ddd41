// RMDialogManager: the game scene's dialogs, as far as the links of the game's texts open them.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <array>
#include <cstdint>
#include <string>

class RMCmdObject;
class RMEntityBuilding;
class RMEntityGameScene;
class RMQuestObjective;
class RMQuestTask;

/*
 Stands in for the dialog manager until the dialogs are built: it remembers the quest window's
 quest and task (null for none), the encyclopedia article last asked for and the object the
 level-up window was last opened for, the villa link the general pool was last opened with, and
 counts how often each window was opened. For the game scene it keeps the scene it was
 initialised with, the open state of each dialog definition (the toggles flip it, CloseAll clears
 every one), the article id the "Pedia" key asked for, and the texts of the message window last
 opened.
*/
class RMDialogManager
{
public:
    // The dialog definitions by number: 1 quest window, 2 general pool, 3 pedia, 5 level-up
    // window, 6 asset list.
    static constexpr uint32_t DefinitionCount = 9;
    static constexpr uint32_t QuestDefinition = 1;

    void Init(RMEntityGameScene* scene) { m_scene = scene; }
    RMEntityGameScene* GetScene() const { return m_scene; }
    // Opens the definition's dialog when it is closed and closes it when it is open; a number
    // outside the definitions does nothing.
    void Toggle(uint32_t definition)
    {
        if (definition < DefinitionCount)
            m_open[definition] = !m_open[definition];
    }
    bool IsOpen(uint32_t definition) const { return definition < DefinitionCount && m_open[definition]; }
    bool IsQuestWindowOpen() const { return IsOpen(QuestDefinition); }

    // What the quest window remembers between openings: the selected objective and task entries
    // and the two scroll positions; shared by every quest window, forgotten when the quests are
    // cleared.
    struct QuestWindowMemory
    {
        uint32_t selectedObjective = 0;
        uint32_t selectedTask = 0;
        uint32_t objectiveScroll = 0;
        uint32_t taskScroll = 0;
    };
    static QuestWindowMemory& GetQuestWindowMemory()
    {
        static QuestWindowMemory memory;
        return memory;
    }
    static void ResetQuestWindowMemory() { GetQuestWindowMemory() = QuestWindowMemory(); }
    bool AnyDialogOpen() const
    {
        for (bool open : m_open)
            if (open)
                return true;
        return false;
    }
    void CloseAll() { m_open.fill(false); }
    // Opens the encyclopedia at the article id (0: its front page).
    void OpenPedia(uint32_t article)
    {
        m_pediaArticle = article;
        m_open[PediaDefinition] = true;
    }
    uint32_t GetPediaArticle() const { return m_pediaArticle; }

    // Opens the quest window on the quest and task; with create, makes the window when needed.
    void OpenQuestWindow(RMQuestObjective* quest, RMQuestTask* task, uint32_t)
    {
        m_quest = quest;
        m_task = task;
        ++m_questWindowOpenings;
    }
    // Opens the encyclopedia window at the article.
    void OpenPediaArticle(const std::string& article)
    {
        m_article = article;
        ++m_articleOpenings;
    }
    // Opens the level-up window for the brigade.
    void OpenLevelUpWindow(RMCmdObject* object)
    {
        m_levelUpObject = object;
        ++m_levelUpOpenings;
    }
    // Opens the general pool window and hands it the villa where generals are promoted (an empty
    // link for none); a second opening reuses the open window.
    void OpenGeneralPool(const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& villa)
    {
        m_open[GeneralPoolDefinition] = true;
        m_generalPoolVilla = villa;
        ++m_generalPoolOpenings;
    }

    // Opens the message window with the window's mark-up and the message text, placed from the
    // message's height when centre is asked and it is the only dialog open.
    void ShowMessage(const std::wstring& windowText, const std::wstring& message, bool centre)
    {
        m_messageWindowText = windowText;
        m_message = message;
        m_messageCentred = centre;
        ++m_messageOpenings;
    }
    const std::wstring& GetMessageWindowText() const { return m_messageWindowText; }
    const std::wstring& GetMessage() const { return m_message; }
    bool IsMessageCentred() const { return m_messageCentred; }
    uint32_t GetMessageOpenings() const { return m_messageOpenings; }

    RMQuestObjective* GetQuest() const { return m_quest; }
    RMQuestTask* GetTask() const { return m_task; }
    const std::string& GetArticle() const { return m_article; }
    uint32_t GetQuestWindowOpenings() const { return m_questWindowOpenings; }
    uint32_t GetArticleOpenings() const { return m_articleOpenings; }
    RMCmdObject* GetLevelUpObject() const { return m_levelUpObject; }
    uint32_t GetLevelUpOpenings() const { return m_levelUpOpenings; }
    const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& GetGeneralPoolVilla() const
    {
        return m_generalPoolVilla;
    }
    uint32_t GetGeneralPoolOpenings() const { return m_generalPoolOpenings; }

private:
    static constexpr uint32_t GeneralPoolDefinition = 2;
    static constexpr uint32_t PediaDefinition = 3;

    RMEntityGameScene* m_scene = nullptr;
    std::array<bool, DefinitionCount> m_open{};
    uint32_t m_pediaArticle = 0;
    RMQuestObjective* m_quest = nullptr;
    RMQuestTask* m_task = nullptr;
    std::string m_article;
    uint32_t m_questWindowOpenings = 0;
    uint32_t m_articleOpenings = 0;
    RMCmdObject* m_levelUpObject = nullptr;
    uint32_t m_levelUpOpenings = 0;
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> m_generalPoolVilla;
    uint32_t m_generalPoolOpenings = 0;
    std::wstring m_messageWindowText;
    std::wstring m_message;
    bool m_messageCentred = false;
    uint32_t m_messageOpenings = 0;
};
