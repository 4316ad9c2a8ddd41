// RMQuestSubTaskCountedMultiMatch: the matching of brigades and its keys.
#include "game/quests/RMQuestSubTaskCountedMultiMatch.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestKeyLists.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <sstream>
#include <vector>

namespace
{
// Stream formatting drops trailing zeros, so 12.5 gives "12.5" where std::to_wstring would give
// "12.500000".
std::wstring Number(float value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}
} // namespace

void RMQuestSubTaskCountedMultiMatch::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    RMScenarioDocument::LoadValue(L"allowincontainer", m_allowincontainer, false, element);
    RMQuestLoadKeyList(L"targettag", m_targettag, element);
    RMQuestLoadKeyList(L"targetfaction", m_targetfaction, element);
    RMQuestLoadKeyList(L"targettype", m_targettype, element);
    // Types alone are not enough: they can narrow a faction list or stand beside tags, but a
    // subtask with only types is refused.
    if (m_targettag.empty() && m_targetfaction.empty())
        VX5_THROW(VX5Exception, RMQuestTexts::Get("Num::4574", L"A multi-match subtask needs a target tag or faction."));
}

void RMQuestSubTaskCountedMultiMatch::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    RMScenarioDocument::SaveValue(L"allowincontainer", m_allowincontainer, false, element);
    RMQuestSaveKeyList(L"targettag", m_targettag, element);
    RMQuestSaveKeyList(L"targetfaction", m_targetfaction, element);
    RMQuestSaveKeyList(L"targettype", m_targettype, element);
}

// Does no counting, since matches arrive through ConsiderObject. It only tests again whether the
// count already recorded completes the subtask.
void RMQuestSubTaskCountedMultiMatch::Consider()
{
    if (IsTaskDiscovered())
        Complete();
}

std::wstring RMQuestSubTaskCountedMultiMatch::FormatMessage(const std::wstring& text) const
{
    return RMQuestTexts::Fill(text, {{L"%LASTMATCHX%", Number(m_lastmatchx)}, {L"%LASTMATCHY%", Number(m_lastmatchy)}});
}

bool RMQuestSubTaskCountedMultiMatch::Matches(RMCmdObject& brigade) const
{
    // A tag match is enough by itself; the type and faction lists are then not looked at.
    for (const std::wstring& tag : m_targettag)
        if (IsEqualNoCase(tag, brigade.GetScriptTag()))
            return true;
    // Without this, a subtask with tags only would accept every brigade, because the empty lists
    // below both count as a match.
    if (m_targetfaction.empty() && m_targettype.empty())
        return false;
    bool typeMatches = m_targettype.empty();
    // The cast relies on the caller having checked the kind, as ConsiderObject does before
    // calling.
    const std::string typeName = static_cast<RMBrigade&>(brigade).GetTypeName();
    for (const std::string& type : m_targettype)
        typeMatches = typeMatches || VX5StringEqualsNoCase(type, typeName);
    bool factionMatches = m_targetfaction.empty();
    RMGame* game = GetManager().GetGame();
    // Runs through the whole list even after a match, so an unknown name raises wherever it stands
    // in the list.
    for (const std::string& faction : m_targetfaction)
    {
        uint32_t index = 0;
        if (game == nullptr || !game->FindFactionIndexByName(faction, index))
            VX5_THROW(VX5Exception, VX5FormatString("Error considering multi-match subtask. Faction not found: %s",
                                                    faction.c_str()));
        // Compares the controlling faction, so a brigade held by a captor matches under the captor
        // and not under its own faction.
        factionMatches = factionMatches || static_cast<int32_t>(index) == brigade.GetControllingFaction();
    }
    return typeMatches && factionMatches;
}

void RMQuestSubTaskCountedMultiMatch::ConsiderObject(RMCmdObject* object)
{
    // Tested again for each contained object, because counting one may change the state that the
    // next depends on.
    if (object == nullptr || !IsTaskDiscovered() || !RequirementsMet())
        return;
    // The total is tested before Matches, so the count cannot pass it and no names are looked up
    // once it is reached.
    if (object->IsKindOf(RMWorldObject::KindBrigade) && GetData().numcompleted < m_numtotal && Matches(*object))
    {
        const RMCmdObject* outermost = object->GetOutermostContainer();
        // The outermost holder decides. A brigade aboard another brigade counts, but if that
        // carrier stands in a city, the city is outermost and neither counts unless
        // "allowincontainer" is set.
        if (m_allowincontainer || outermost == nullptr || outermost->IsKindOf(RMWorldObject::KindBrigade))
        {
            VX5Vector position;
            object->GetPosition(position);
            // Stored before Complete, so a message formatted from there on shows this match and
            // not the one before.
            m_lastmatchx = position.x;
            m_lastmatchy = position.y;
            ++GetData().numcompleted;
            Complete();
            if (!m_task->IsComplete())
                m_task->SetTracked(true);
        }
    }
    // A copy: counting may change what the object holds.
    std::vector<RMCmdObject*> contents;
    for (const RMCmdObject::Link& link : object->contents)
        if (RMCmdObject* held = link.Get())
            contents.push_back(held);
    // Reached whether or not the object itself counted, so a city that cannot match still has the
    // brigades inside it considered.
    for (RMCmdObject* held : contents)
        ConsiderObject(held);
}
