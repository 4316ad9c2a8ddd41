// RMQuestSubTaskPressurePlate: the plate's callback, its keys and the count of what stands on it.
#include "game/quests/RMQuestSubTaskPressurePlate.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/quests/RMQuestKeyLists.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/SubTaskPressurePlateCallback.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <algorithm>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

// Maps the "brigadeop" enum to its names in the file. An explicit specialisation must be declared
// before the first use that would instantiate it, so it stands ahead of Load and Save.
template <>
class VX5BoundSerializer<RMQuestSubTaskPressurePlate::BrigadeOp>
    : public VX5BoundSerializerEnum<RMQuestSubTaskPressurePlate::BrigadeOp>
{
public:
    using Op = RMQuestSubTaskPressurePlate::BrigadeOp;
    VX5BoundSerializer(Op* object, std::unique_ptr<VX5Serializer<Op>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMQuestSubTaskPressurePlate::OpLessThan, "lessthan"},
                                  {RMQuestSubTaskPressurePlate::OpGreaterThan, "greaterthan"}})
    {
    }
};

namespace
{
bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

// Save uses the same key names and defaults, so a change to either here needs its twin there.
void RMQuestSubTaskPressurePlate::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    LoadValue(L"platename", m_platename, std::wstring(), element);
    LoadValue(L"brigadeop", m_brigadeop, OpGreaterThan, element);
    RMQuestLoadKeyList(L"brigadetag", m_brigadetag, element);
    LoadValue(L"combatonly", m_combatonly, false, element);
    RMQuestLoadKeyList(L"brigadetype", m_brigadetype, element);
    RMQuestLoadKeyList(L"notbrigadetype", m_notbrigadetype, element);
    LoadValue(L"numbrigades", m_numbrigades, 0u, element);
    LoadValue(L"faction", m_faction, std::string(), element);
    LoadValue(L"notfaction", m_notfaction, std::string(), element);
}

void RMQuestSubTaskPressurePlate::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    SaveValue(L"platename", m_platename, std::wstring(), element);
    SaveValue(L"brigadeop", m_brigadeop, OpGreaterThan, element);
    RMQuestSaveKeyList(L"brigadetag", m_brigadetag, element);
    SaveValue(L"combatonly", m_combatonly, false, element);
    RMQuestSaveKeyList(L"brigadetype", m_brigadetype, element);
    RMQuestSaveKeyList(L"notbrigadetype", m_notbrigadetype, element);
    SaveValue(L"numbrigades", m_numbrigades, 0u, element);
    SaveValue(L"faction", m_faction, std::string(), element);
    SaveValue(L"notfaction", m_notfaction, std::string(), element);
}

void RMQuestSubTaskPressurePlate::Init()
{
    RMQuestSubTaskCounted::Init();
    RMGame* game = GetManager().GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"Pressure plate '" + m_platename + L"' not found while initializing subtask '" +
                                    GetFullName() + L"'.");
    // The total set at the end of Init comes from either the tag list or the number, so giving
    // both is refused.
    if (m_numbrigades != 0 && !m_brigadetag.empty())
        VX5_THROW(VX5Exception, VX5FormatString("Error in pressure plate task. NumBrigades and BrigadeTags can't both "
                                                "be valid. (%s)",
                                                VX5ToNarrow(m_name).c_str()));
    // A second Link registers anew; the callbacks of the first fall silent.
    m_life = std::make_shared<const int>(0);
    // The entry collects callbacks before its plate exists, so a plate that a script adds later
    // still reaches the subtask.
    m_entry = &game->GetPressurePlates().GetPlate(m_platename);
    // The life token has to be renewed before this line: the callback must receive the new one,
    // not the one that just expired.
    m_entry->plate->GetCallbacks().push_back(new SubTaskPressurePlateCallback(this, m_entry, m_life));
    // Three tags give a total of 3; no tags and "numbrigades" 2 give 2. With neither, the total is
    // 0, which "greaterthan" meets even on an empty plate and "lessthan" meets only while no
    // qualifying brigade stands there.
    m_numtotal = !m_brigadetag.empty() ? static_cast<uint32_t>(m_brigadetag.size()) : m_numbrigades;
}

// A chain of exclusions used only when no tags are given. A filter left empty excludes nothing,
// but the captive states are refused whatever the keys say.
bool RMQuestSubTaskPressurePlate::Qualifies(const RMBrigade& brigade) const
{
    if (m_combatonly && !RMAIHasAttackValue(brigade))
        return false;
    const RMBrigade::BrigadeCaptiveState state = brigade.GetCaptiveState();
    if (state == RMBrigade::CaptiveRouting || state == RMBrigade::CaptiveSurrendered || state == RMBrigade::CaptiveSlave)
        return false;
    if (!m_faction.empty() || !m_notfaction.empty())
    {
        const RMGame* game = GetManager().GetGame();
        // The sign is tested before the cast, since -1 as an unsigned number would be 4294967295.
        const RMEntityFaction* faction =
            game != nullptr && brigade.faction >= 0 ? game->GetFaction(static_cast<uint32_t>(brigade.faction)) : nullptr;
        // A brigade without a faction gets an empty name: it fails any "faction" filter but passes
        // any "notfaction" filter.
        const std::string name = faction != nullptr ? faction->GetTypeName() : std::string();
        if (!m_faction.empty() && name != m_faction)
            return false;
        if (!m_notfaction.empty() && name == m_notfaction)
            return false;
    }
    const std::string type = brigade.GetTypeName();
    if (!m_brigadetype.empty() && !Contains(m_brigadetype, type))
        return false;
    // Both type lists must agree, so a type named in both is refused.
    return m_notbrigadetype.empty() || !Contains(m_notbrigadetype, type);
}

void RMQuestSubTaskPressurePlate::Consider()
{
    // Looked up by name each time: reading a saved game's plates replaces their entries.
    RMGame* game = GetManager().GetGame();
    // The entry pointer serves here only as a sign that Init has run; the plate itself comes from
    // the look-up below.
    if (m_entry == nullptr || game == nullptr || !RequirementsMet())
        return;
    const auto& entries = game->GetPressurePlates().GetEntries();
    const auto entry = entries.find(m_platename);
    // With no plate to read, the last count stays in the record and no completion check runs.
    if (entry == entries.end() || entry->second.plate == nullptr)
        return;
    uint32_t count = 0;
    const auto& standing = entry->second.plate->GetBrigades();
    if (!m_brigadetag.empty())
    {
        // Goes by tags, not by brigades: two brigades with the same tag add 1, while a tag listed
        // twice adds 2 for one brigade, matching the total, which counts it twice as well.
        // Qualifies is not asked here, so the combat, captive, faction and type tests have no
        // effect on tagged brigades.
        for (const std::wstring& tag : m_brigadetag)
            if (std::any_of(standing.begin(), standing.end(),
                            [&tag](const auto& link) { return link.IsValid() && link->GetScriptTag() == tag; }))
                ++count;
    }
    else
        for (const auto& link : standing)
            if (link.IsValid() && Qualifies(*link.Get()))
                ++count;
    // IsComplete reads the count from the record, so it is stored first. It replaces the old count
    // and can therefore fall when brigades leave.
    GetData().numcompleted = count;
    Complete();
    if (IsComplete())
        TrackStep();
}

bool RMQuestSubTaskPressurePlate::IsComplete() const
{
    // GetData dereferences the record, so this test must come first.
    if (m_record == nullptr)
        return false;
    const uint32_t count = GetData().numcompleted;
    return m_brigadeop == OpLessThan ? count <= m_numtotal : count >= m_numtotal;
}
