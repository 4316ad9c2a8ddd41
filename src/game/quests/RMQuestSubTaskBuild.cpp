// RMQuestSubTaskBuild: the holding's slot and its stage.
#include "game/quests/RMQuestSubTaskBuild.h"

#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

namespace
{
// Binds a build subtask to one tagged city or building and measures that holding's stage. Init
// claims the holding's slot, a plain pointer back to the subtask, and Consider compares the
// current stage with the wanted one and passes a change on to Complete. SlotOf is the one place
// that maps a holding to its slot, and it returns null for any other kind of object. ReleaseSlot
// must undo the claim before the subtask dies or is bound again.
RMQuestSubTaskBuild** SlotOf(RMCmdObject& holding)
{
    if (holding.IsKindOf(RMWorldObject::KindCity))
        return &static_cast<RMCity&>(holding).buildSubtask;
    if (holding.IsKindOf(RMWorldObject::KindBuilding))
        return &static_cast<RMEntityBuilding&>(holding).buildSubtask;
    return nullptr;
}
} // namespace

// The slot does not own the subtask, so it would dangle if it were not cleared here.
RMQuestSubTaskBuild::~RMQuestSubTaskBuild()
{
    ReleaseSlot();
}

void RMQuestSubTaskBuild::ReleaseSlot()
{
    if (!m_target.IsValid())
        return;
    // Clears the slot only while it still points here, so another subtask's claim survives.
    if (RMQuestSubTaskBuild** slot = SlotOf(*m_target.Get()); slot != nullptr && *slot == this)
        *slot = nullptr;
    m_target.Reset();
}

void RMQuestSubTaskBuild::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskSimple::Load(element);
    LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
    LoadValue(L"stage", m_stage, 0.0f, element);
    LoadValue(L"destroy", m_destroy, false, element);
}

void RMQuestSubTaskBuild::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskSimple::Save(element);
    SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
    SaveValue(L"stage", m_stage, 0.0f, element);
    SaveValue(L"destroy", m_destroy, false, element);
}

void RMQuestSubTaskBuild::Init()
{
    RMQuestSubTaskSimple::Init();
    // Must precede the look-up: on a second Init the subtask would otherwise find its own claim
    // and report the target as taken.
    ReleaseSlot();
    RMGame* game = GetManager().GetGame();
    RMCmdObject::Link target;
    if (game != nullptr)
    {
        target = game->FindTaggedObject(m_scripttag);
        // The look-up takes brigades first; a brigade of that tag is no holding to build.
        if (target.IsValid() && !target.Get()->IsKindOf(RMWorldObject::KindCity) &&
            !target.Get()->IsKindOf(RMWorldObject::KindBuilding))
            target.Reset();
    }
    if (!target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4569", L"Build subtask target not found: %NAME%", m_scripttag));
    RMQuestSubTaskBuild** slot = SlotOf(*target.Get());
    if (slot == nullptr)
        VX5_THROW(VX5Exception, NamedText("Num::4569", L"Build subtask target not found: %NAME%", m_scripttag));
    if (*slot != nullptr)
        VX5_THROW(VX5Exception,
                  NamedText("Num::4568", L"Build subtask target already has a build subtask: %NAME%", m_scripttag));
    *slot = this;
    // Stored only once the slot is claimed, so a failed Init leaves no target behind.
    m_target = target;
}

void RMQuestSubTaskBuild::Consider()
{
    // Counted before the guards, so requests that lead to nothing are included.
    ++m_considered;
    if (m_task == nullptr || m_record == nullptr || !GuardHolds())
        return;
    if (!m_target.IsValid())
        VX5_THROW(VX5Exception, NamedText("Num::4569", L"Build subtask target not found: %NAME%", m_scripttag));
    float stage = 0.0f;
    if (m_target.Get()->IsKindOf(RMWorldObject::KindCity))
        stage = static_cast<RMCity&>(*m_target.Get()).GetWalls();
    else if (m_target.Get()->IsKindOf(RMWorldObject::KindBuilding))
        stage = static_cast<RMEntityBuilding&>(*m_target.Get()).GetStage();
    else
        VX5_THROW(VX5Exception, NamedText("Num::4569", L"Build subtask target not found: %NAME%", m_scripttag));
    const RMGame* game = GetManager().GetGame();
    if (game == nullptr || m_target.Get()->GetControllingFaction() != static_cast<int32_t>(game->GetPlayerFaction()))
        return;
    // With a stage of 2, building is met at 2 or 3, and destroying at 2, 1 or 0.
    const bool condition = m_destroy ? stage <= m_stage : stage >= m_stage;
    if (condition != GetData().accomplished)
    {
        GetData().accomplished = true;
        Complete();
        if (IsComplete())
            TrackStep();
    }
}
