// RMQuestSubTaskCaptureSlaves: the captured brigade's faction and units.
#include "game/quests/RMQuestSubTaskCaptureSlaves.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>

// Counts the units of captured brigades towards the total that the counted base loads and saves.
// Each capture comes in through ConsiderCapture, which drops it when the guard fails or the
// faction filter does not match. What passes is added to the record, then completion is tested and
// the step tracked.
void RMQuestSubTaskCaptureSlaves::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    RMScenarioDocument::LoadValue(L"faction", m_faction, std::string(), element);
}

void RMQuestSubTaskCaptureSlaves::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    RMScenarioDocument::SaveValue(L"faction", m_faction, std::string(), element);
}

void RMQuestSubTaskCaptureSlaves::ConsiderCapture(RMBrigade& captured)
{
    if (!GuardHolds())
        return;
    if (!m_faction.empty())
    {
        const RMGame* game = GetManager().GetGame();
        const RMEntityFaction* faction =
            game != nullptr && captured.faction >= 0 ? game->GetFaction(static_cast<uint32_t>(captured.faction)) : nullptr;
        // With a filter set, a brigade of no faction (a negative index) is never counted.
        if (faction == nullptr || faction->GetTypeName() != m_faction)
            return;
    }
    // Summed in 64 bits so that the addition cannot wrap before the clamp: 8 counted plus 5 units
    // against a total of 10 gives 13, stored as 10.
    const uint64_t total = static_cast<uint64_t>(GetData().numcompleted) + captured.GetUnitCount();
    GetData().numcompleted = static_cast<uint32_t>(std::min<uint64_t>(total, m_numtotal));
    Complete();
    TrackStep();
}
