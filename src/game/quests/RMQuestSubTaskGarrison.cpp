// RMQuestSubTaskGarrison: the target's garrison.
#include "game/quests/RMQuestSubTaskGarrison.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

// Resolves a script tag to an object in the game world, follows that object and turns its garrison
// into the subtask's count. Load supplies the tag that Init looks up, so it has to run first; Init
// hands the found link to the follower, and Consider reads the object from there. Consider works
// the count out afresh on each pass that gets beyond the guard, so a later pass can lower it as
// well as raise it.
void RMQuestSubTaskGarrison::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    RMScenarioDocument::LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskGarrison::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    RMScenarioDocument::SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskGarrison::Init()
{
    RMQuestSubTaskCounted::Init();
    // Lets go of the target of an earlier Init before the look-up, so a tag that is not found
    // leaves no old target followed.
    m_target.Release();
    RMGame* game = GetManager().GetGame();
    const RMCmdObject::Link target = game != nullptr ? game->FindTaggedObject(m_scripttag) : RMCmdObject::Link();
    if (!target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    m_target.Follow(target, false);
}

void RMQuestSubTaskGarrison::Consider()
{
    if (!m_target.IsLive())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    if (!GuardHolds())
        return;
    const RMGame* game = GetManager().GetGame();
    uint32_t count = 0;
    if (game != nullptr && m_target.Get()->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
    {
        if (!m_target.Get()->IsKindOf(RMWorldObject::KindCity) && !m_target.Get()->IsKindOf(RMWorldObject::KindFort) &&
            !m_target.Get()->IsKindOf(RMWorldObject::KindMine))
            VX5_THROW(VX5Exception, VX5FormatString("Garrison subtask target does not support garrisons. %d",
                                                    static_cast<int>(m_target.Get()->GetID())));
        // With a total of 5, a garrison of 8 counts as 5 and a garrison of 3 as 3.
        count = std::min(m_target.Get()->GetCityValueB(), m_numtotal);
    }
    GetData().numcompleted = count;
    // Complete runs for a count of 0 too; only the tracking step needs something counted.
    Complete();
    if (count != 0)
        TrackStep();
}
