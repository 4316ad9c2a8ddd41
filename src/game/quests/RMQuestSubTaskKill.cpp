// RMQuestSubTaskKill: the search for targets left.
#include "game/quests/RMQuestSubTaskKill.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/quests/RMQuestManager.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5StringUtils.h"

// Lets a counted multi-match subtask also finish because its targets are absent from the game.
// Load sets the option, and Consider, once the task is discovered, asks AnyTargetLeft and fills
// the count to the total if nothing is found.
void RMQuestSubTaskKill::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCountedMultiMatch::Load(element);
    RMScenarioDocument::LoadValue(L"completeifnotfound", m_completeifnotfound, false, element);
}

void RMQuestSubTaskKill::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCountedMultiMatch::Save(element);
    RMScenarioDocument::SaveValue(L"completeifnotfound", m_completeifnotfound, false, element);
}

bool RMQuestSubTaskKill::AnyTargetLeft() const
{
    RMGame* game = GetManager().GetGame();
    if (game == nullptr)
        return false;
    const auto bearsTarget = [this](const RMCmdObject& object) {
        const std::wstring& tag = object.GetScriptTag();
        // Without this test, an empty entry among the target tags would match the first untagged
        // object.
        if (tag.empty())
            return false;
        for (const std::wstring& target : m_targettag)
            if (IsEqualNoCase(tag, target))
                return true;
        return false;
    };
    const auto anyIn = [&bearsTarget](const auto& list) {
        for (auto entry = list.begin(); entry != list.end(); ++entry)
            if (*entry != nullptr && bearsTarget(**entry))
                return true;
        return false;
    };
    // The lists are searched in turn and the search ends at the first match.
    return anyIn(game->GetBrigades()) || anyIn(game->GetCities().GetList()) || anyIn(game->GetBuildings().GetList()) ||
           anyIn(game->GetCargoPiles());
}

void RMQuestSubTaskKill::Consider()
{
    // Comes before the record is written, so absent targets cannot finish a task that is still
    // undiscovered.
    if (!IsTaskDiscovered())
        return;
    // With no target tags AnyTargetLeft would return false and look like every target gone, hence
    // the test for an empty list.
    if (m_completeifnotfound && !m_targettag.empty() && !AnyTargetLeft())
        GetData().numcompleted = m_numtotal;
    Complete();
}
