// RMQuestSubTaskCapture: binding the target and following its controlling faction.
#include "game/quests/RMQuestSubTaskCapture.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

// Watches which faction controls a tagged object and keeps the subtask's flag in step with it.
// Init turns the faction name into an index and starts following the target; Consider then
// compares that index with the target's controlling faction and lets Complete act on the result.
void RMQuestSubTaskCapture::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskSimple::Load(element);
    LoadValue(L"faction", m_faction, std::string("Korthenia"), element);
    LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskCapture::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskSimple::Save(element);
    SaveValue(L"faction", m_faction, std::string("Korthenia"), element);
    SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskCapture::Init()
{
    RMQuestSubTaskSimple::Init();
    RMGame* game = GetManager().GetGame();
    if (game == nullptr || !game->FindFactionIndexByName(m_faction, m_factionIndex))
        VX5_THROW(VX5Exception, NamedText("Num::4579", L"Quest faction not found: %NAME%", VX5ToWide(m_faction)));
    // Lets go of the earlier target first, so a tag that finds nothing does not leave the old one
    // followed.
    m_target.Release();
    const RMCmdObject::Link target = game->FindTaggedObject(m_scripttag);
    if (!target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    m_target.Follow(target, true);
}

void RMQuestSubTaskCapture::Consider()
{
    // Once the subtask is finished, a later loss of the target changes nothing.
    if (!GuardHolds())
        return;
    if (!m_target.IsLive())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    // Assigned both ways and before Complete, which reads the condition: a gain can start the hold
    // or finish the subtask, a loss takes it off the hold list.
    GetData().accomplished = m_target.Get()->GetControllingFaction() == static_cast<int32_t>(m_factionIndex);
    Complete();
    if (IsComplete())
        TrackStep();
}
