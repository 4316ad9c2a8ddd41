// RMQuestSubTaskDiscover: the region's discovered flag and the discovery report.
#include "game/quests/RMQuestSubTaskDiscover.h"

#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Completes when a named map region has been discovered, and can learn of it in two ways. Consider
// looks up the region and reads its flag, which catches one discovered earlier, while
// ConsiderRegion reacts to the report of a discovery. Both check the guard and finish through
// Accomplish.
void RMQuestSubTaskDiscover::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskSimple::Load(element);
    RMScenarioDocument::LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskDiscover::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskSimple::Save(element);
    RMScenarioDocument::SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
}

void RMQuestSubTaskDiscover::Accomplish()
{
    // Set before Complete, so that the completion test sees the new state.
    GetData().accomplished = true;
    Complete();
    TrackStep();
}

void RMQuestSubTaskDiscover::Consider()
{
    if (!GuardHolds())
        return;
    RMGame* game = GetManager().GetGame();
    const RMMapRegion* region = game != nullptr ? game->FindMapRegionByWideName(m_scripttag) : nullptr;
    if (region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error considering discover task. Region not found: %s",
                                                VX5ToNarrow(m_scripttag).c_str()));
    if (region->discovered)
        Accomplish();
}

void RMQuestSubTaskDiscover::ConsiderRegion(const std::wstring& region)
{
    // Compares names only and looks nothing up, so a name that no region has simply never matches
    // here and raises nothing.
    if (GuardHolds() && region == m_scripttag)
        Accomplish();
}
