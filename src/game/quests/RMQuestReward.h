// RMQuestReward: what a completed task grants, and how the reward describes itself.
#pragma once

#include "vx5/VX5Language.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <memory>
#include <string>

class RMQuestTask;

/*
 The base of the rewards of a task, read with the task from its objective file and never saved
 with a game. Used as it is (element "reward"), it grants nothing and has no text. Kinds grant
 their reward in Grant and fill their values into their texts in WriteLogText; the two texts are
 the string-table entries "stringincomplete" and "stringcomplete" (names in the file, ids here),
 or the kind's defaults where the file gives none.
*/
class RMQuestReward
{
public:
    RMQuestReward() = default;
    RMQuestReward(const RMQuestReward&) = delete;
    RMQuestReward& operator=(const RMQuestReward&) = delete;
    virtual ~RMQuestReward() = default;

    virtual void Grant(RMQuestTask&) {}
    // The text of the reward not yet earned, and of the earned one: a new mark-up tree, empty
    // when neither the file nor the kind gives a text.
    virtual std::unique_ptr<VX5XMLTree> GetIncompleteText(RMQuestTask& task) const
    {
        return TextOf(stringincomplete != 0 ? stringincomplete : GetDefaultIncompleteStringId(task), task);
    }
    virtual std::unique_ptr<VX5XMLTree> GetCompleteText(RMQuestTask& task) const
    {
        return TextOf(stringcomplete != 0 ? stringcomplete : GetDefaultCompleteStringId(task), task);
    }
    virtual uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const { return 0; }
    virtual uint32_t GetDefaultCompleteStringId(RMQuestTask&) const { return 0; }
    // Fills the kind's values into the text and hands it back.
    virtual std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask&, std::unique_ptr<VX5XMLTree> text) const
    {
        return text;
    }

    // The base keys; kinds read and write theirs after them.
    virtual void Load(const VX5XMLTree& element)
    {
        const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        VX5StringTableKeySerializer(table, stringincomplete).LoadChildren(L"stringincomplete", element);
        VX5StringTableKeySerializer(table, stringcomplete).LoadChildren(L"stringcomplete", element);
    }
    virtual void Save(VX5XMLTree& element) const
    {
        const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        uint32_t incomplete = stringincomplete;
        uint32_t complete = stringcomplete;
        VX5StringTableKeySerializer(table, incomplete).SaveChild(L"stringincomplete", element);
        VX5StringTableKeySerializer(table, complete).SaveChild(L"stringcomplete", element);
    }

    uint32_t stringincomplete = 0;
    uint32_t stringcomplete = 0;

protected:
    // The id of the game string of that name; 0 when the table lacks it.
    static uint32_t StringIdOf(const std::string& name)
    {
        uint32_t index = 0;
        return VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex(name, index) ? index : 0;
    }

private:
    std::unique_ptr<VX5XMLTree> TextOf(uint32_t id, RMQuestTask& task) const
    {
        if (id == 0)
            return std::make_unique<VX5XMLTree>();
        auto text = std::make_unique<VX5XMLTree>(VX5Language::FindTable(VX5LanguageGameTable).GetString(id), true);
        return WriteLogText(task, std::move(text));
    }
};
