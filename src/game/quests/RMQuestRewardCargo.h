// RMQuestRewardCargo: the quest reward that adds supplies or ore to a game object.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestReward.h"

#include <string>

/*
 Keys "object" (a tag, or the object's id when it begins with a decimal digit), "cargo" (the
 amount) and "type" ("supplies", "ore"; "none" names no cargo and is refused when the file is
 read). Only supplies have default texts; the text fills "val" with the whole amount and
 "object" with the name of a city or building found by tag.
*/
class RMQuestRewardCargo : public RMQuestReward
{
public:
    // Adds the amount to the object's store; nothing when no live object is found.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override;
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override;
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    // Raises "Cargo reward type none names no cargo.".
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::wstring object;
    float cargo = 0.0f;
    RMCmdObject::CargoType type = RMCmdObject::CargoSupplies;
};
