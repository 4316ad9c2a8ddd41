// RMQuestSubTaskPressurePlate: the quest subtask that counts chosen brigades standing on a pressure plate.
#pragma once

#include "game/quests/RMQuestSubTaskCounted.h"
#include "game/world/RMPressurePlateManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/*
 Keys "platename", "brigadeop" ("greaterthan" or "lessthan"), "brigadetag" (one element each),
 "combatonly", "brigadetype" and "notbrigadetype" (lists), "numbrigades", "faction" and
 "notfaction". Init registers a callback on the plate entry of that name, which asks the subtask
 to Consider when a brigade steps on it. The count is the number of tags borne by a live brigade
 on the plate (each tag once), or, without tags, the number of live brigades on it that pass
 every test given: combat brigades only, not routing, surrendered or a slave, of the faction, not
 of the other faction, of a listed type, of no excluded type (names exact). "greaterthan" is met
 at a count of at least the total, "lessthan" at most the total.
*/
class RMQuestSubTaskPressurePlate : public RMQuestSubTaskCounted
{
public:
    enum BrigadeOp : uint32_t
    {
        OpLessThan = 0,
        OpGreaterThan = 1,
    };

    // Raises "Error in pressure plate task. NumBrigades and BrigadeTags can't both be valid. (%s)".
    void Init() override;
    void Consider() override;
    bool IsComplete() const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    bool Qualifies(const RMBrigade& brigade) const;

    std::wstring m_platename;
    BrigadeOp m_brigadeop = OpGreaterThan;
    std::vector<std::wstring> m_brigadetag;
    bool m_combatonly = false;
    std::vector<std::string> m_brigadetype;
    std::vector<std::string> m_notbrigadetype;
    uint32_t m_numbrigades = 0;
    std::string m_faction;
    std::string m_notfaction;
    RMPressurePlateManager::Entry* m_entry = nullptr;
    // The callbacks on the plate hold it weakly: they fall silent when the subtask goes first.
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
