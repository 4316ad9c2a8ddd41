// RMQuestSubTaskGarrison: the target's garrison.
#include "game/quests/RMQuestSubTaskGarrison.h"

#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

RMQuestSubTaskGarrison::~RMQuestSubTaskGarrison()
{
    if (m_target.IsValid())
        Unwatch(m_target->garrisonSubtasks);
}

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
    if (m_target.IsValid())
        Unwatch(m_target->garrisonSubtasks);
    RMGame* game = GetManager().GetGame();
    m_target = game != nullptr ? game->FindTaggedObject(m_scripttag) : RMCmdObject::Link();
    if (!m_target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    Watch(m_target->garrisonSubtasks);
}

void RMQuestSubTaskGarrison::Consider()
{
    if (!m_target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4572", L"Quest target not found: %NAME%", m_scripttag));
    if (!GuardHolds())
        return;
    const RMGame* game = GetManager().GetGame();
    uint32_t count = 0;
    if (game != nullptr && m_target->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
    {
        if (!m_target->IsKindOf(RMWorldObject::KindCity) && !m_target->IsKindOf(RMWorldObject::KindFort) &&
            !m_target->IsKindOf(RMWorldObject::KindMine))
            VX5_THROW(VX5Exception, VX5FormatString("Garrison subtask target does not support garrisons. %d",
                                                    static_cast<int>(m_target->GetID())));
        count = std::min(m_target->GetCityValueB(), m_numtotal);
    }
    GetData().numcompleted = count;
    Complete();
    if (count != 0)
        TrackStep();
}
