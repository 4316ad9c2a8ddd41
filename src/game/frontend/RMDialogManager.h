// RMDialogManager: the game scene's dialogs, as far as the links of the game's texts open them.
#pragma once

#include <cstdint>
#include <string>

class RMCmdObject;
class RMQuest;
class RMQuestTask;

/*
 Stands in for the dialog manager until the dialogs are built: it remembers the quest window's
 quest and task (null for none), the encyclopedia article last asked for and the object the
 level-up window was last opened for, and counts how often each window was opened.
*/
class RMDialogManager
{
public:
    // Opens the quest window on the quest and task; with create, makes the window when needed.
    void OpenQuestWindow(RMQuest* quest, RMQuestTask* task, uint32_t)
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

    RMQuest* GetQuest() const { return m_quest; }
    RMQuestTask* GetTask() const { return m_task; }
    const std::string& GetArticle() const { return m_article; }
    uint32_t GetQuestWindowOpenings() const { return m_questWindowOpenings; }
    uint32_t GetArticleOpenings() const { return m_articleOpenings; }
    RMCmdObject* GetLevelUpObject() const { return m_levelUpObject; }
    uint32_t GetLevelUpOpenings() const { return m_levelUpOpenings; }

private:
    RMQuest* m_quest = nullptr;
    RMQuestTask* m_task = nullptr;
    std::string m_article;
    uint32_t m_questWindowOpenings = 0;
    uint32_t m_articleOpenings = 0;
    RMCmdObject* m_levelUpObject = nullptr;
    uint32_t m_levelUpOpenings = 0;
};
