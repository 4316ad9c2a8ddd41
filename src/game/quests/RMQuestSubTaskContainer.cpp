// RMQuestSubTaskContainer: the clauses and the count through the contents.
#include "game/quests/RMQuestSubTaskContainer.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <algorithm>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

// Reads the keys, then checks them as a whole, so bad scenario data fails here and not during
// play. The total is derived from the keys, which replaces whatever "numtotal" the base has just
// read.
void RMQuestSubTaskContainer::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    LoadValue(L"containertag", m_containertag, std::wstring(), element);
    LoadValue(L"minbrigades", m_minbrigades, 0u, element);
    LoadValue(L"combatonly", m_combatonly, false, element);
    LoadValue(L"brigadetype", m_brigadetype, std::string(), element);
    LoadValue(L"nativefaction", m_nativefaction, std::string(), element);
    // The loop below appends, so without this a second Load would keep the old tags and raise the
    // total.
    m_brigadetag.clear();
    for (VX5XMLChildIterator child(element, L"brigadetag"); !child.AtEnd(); child.Next())
    {
        std::wstring tag;
        VX5Serializer<std::wstring>().Bind(tag)->LoadFrom(child.Current());
        m_brigadetag.push_back(tag);
    }
    // However many tags there are, they form one clause. Two tags with "combatonly" make 2 clauses
    // and are refused; no clause at all makes 0 and is refused as well.
    const int clauses = (m_brigadetag.empty() ? 0 : 1) + (m_brigadetype.empty() ? 0 : 1) + (m_combatonly ? 1 : 0);
    if (clauses != 1)
        VX5_THROW(VX5Exception, "Container quest has incorrect number of clauses. Subtask can only use one of the "
                                "following clauses: brigadetype, combatonly or brigadetag");
    // Three tags with "minbrigades" 2 give a total of 3; one tag with "minbrigades" 4 gives 4. A
    // type or combat clause has no tags to count, so it needs a "minbrigades" of at least 1 to get
    // past the next check.
    m_numtotal = std::max(static_cast<uint32_t>(m_brigadetag.size()), m_minbrigades);
    if (m_numtotal == 0)
        VX5_THROW(VX5Exception, "Container sub task requires at least 1 brigade.");
}

void RMQuestSubTaskContainer::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    SaveValue(L"containertag", m_containertag, std::wstring(), element);
    SaveValue(L"minbrigades", m_minbrigades, 0u, element);
    SaveValue(L"combatonly", m_combatonly, false, element);
    SaveValue(L"brigadetype", m_brigadetype, std::string(), element);
    SaveValue(L"nativefaction", m_nativefaction, std::string(), element);
    // Binds a local copy of each tag, because this method is const and the list's own strings
    // cannot be changed through it.
    for (std::wstring tag : m_brigadetag)
        VX5Serializer<std::wstring>().Bind(tag)->SaveChild(L"brigadetag", element);
}

void RMQuestSubTaskContainer::Init()
{
    RMQuestSubTaskCounted::Init();
    // Dropped before the lookup, so a repeated Init that fails leaves no earlier container
    // followed.
    m_container.Release();
    RMGame* game = GetManager().GetGame();
    const RMCmdObject::Link container = game != nullptr ? game->FindTaggedObject(m_containertag) : RMCmdObject::Link();
    // A missing game also ends up here with an empty link, which is why the code below can use the
    // game pointer without a test.
    if (!container.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_containertag));
    m_container.Follow(container, false);
    // -1 stands for brigades of any native faction. It is reset here so that an earlier Init
    // leaves no stale index behind.
    m_nativeFactionIndex = -1;
    if (m_nativefaction.empty())
        return;
    const RMEntityFaction* native = game->FindFactionByName(m_nativefaction);
    const auto& factions = game->GetFactions();
    // Count compares against the faction number that a brigade carries, so the faction found by
    // name is turned into its position in the game's list.
    for (size_t i = 0; native != nullptr && i < factions.size(); ++i)
        if (factions[i].get() == native)
            m_nativeFactionIndex = static_cast<int32_t>(i);
    // A clause that names no faction would otherwise count brigades of every faction.
    if (m_nativeFactionIndex < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Container subtask native faction not found: %s", m_nativefaction.c_str()));
}

// Adds up the matches at every level it walks by calling itself on what each held object holds.
// The holder itself is not tested, so the container never counts as its own content.
uint32_t RMQuestSubTaskContainer::Count(const RMCmdObject& holder) const
{
    uint32_t count = 0;
    for (const RMCmdObject::Link& link : holder.contents)
    {
        const RMCmdObject* held = link.Get();
        if (held == nullptr)
            continue;
        // The tag clause tests any held object, brigade or not, and ignores the native faction. A
        // tag listed twice adds 2 for one object, in step with the total, which also counts list
        // entries.
        if (!m_brigadetag.empty())
            count += static_cast<uint32_t>(std::count(m_brigadetag.begin(), m_brigadetag.end(), held->GetScriptTag()));
        else
        {
            // The kind must be known before the cast below. In the type and combat clauses the
            // walk goes down only through brigades.
            if (!held->IsKindOf(RMWorldObject::KindBrigade))
                continue;
            const auto& brigade = static_cast<const RMBrigade&>(*held);
            const bool chosen = m_combatonly ? RMAIHasAttackValue(brigade) : brigade.GetTypeName() == m_brigadetype;
            if (chosen && (m_nativeFactionIndex < 0 || brigade.faction == m_nativeFactionIndex))
                ++count;
        }
        count += Count(*held);
    }
    return count;
}

void RMQuestSubTaskContainer::Consider()
{
    // Tested before the guard, so a lost container raises even when the guard would have stopped
    // the subtask.
    if (!m_container.IsLive())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_containertag));
    if (!GuardHolds())
        return;
    const uint32_t old = GetData().numcompleted;
    uint32_t count = 0;
    const RMGame* game = GetManager().GetGame();
    // Skipping the walk leaves the count at 0, so losing control of the container takes back the
    // progress made so far.
    if (game != nullptr && m_container.Get()->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        count = Count(*m_container.Get());
    // Replaced, not added to, and not clamped: 5 matches against a total of 3 are stored as 5 and
    // still complete it.
    GetData().numcompleted = count;
    Complete();
    // Only a rise is tracked, and only while the task has more to do. Going from 1 to 2 shows a
    // step; falling from 2 to 1 changes the record silently.
    if (!m_task->IsComplete() && count > old)
        TrackStep();
}
