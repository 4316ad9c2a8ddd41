// RMQuestSubTaskCaptureAllCities: the faction's cities counted.
#include "game/quests/RMQuestSubTaskCaptureAllCities.h"

#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

// Meets the subtask while one faction, named in the scenario data, holds no city. Init turns the
// loaded name into a faction index and must run before Consider, which reads the faction through
// that index. Consider recomputes the flag from the current city count, so a faction that regains
// a city clears it again.
void RMQuestSubTaskCaptureAllCities::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskSimple::Load(element);
    RMScenarioDocument::LoadValue(L"faction", m_faction, std::string(), element);
}

void RMQuestSubTaskCaptureAllCities::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskSimple::Save(element);
    RMScenarioDocument::SaveValue(L"faction", m_faction, std::string(), element);
}

void RMQuestSubTaskCaptureAllCities::Init()
{
    RMQuestSubTaskSimple::Init();
    RMGame* game = GetManager().GetGame();
    if (game == nullptr || !game->FindFactionIndexByName(m_faction, m_factionIndex))
        VX5_THROW(VX5Exception, NamedText("Num::4579", L"Quest faction not found: %NAME%", VX5ToWide(m_faction)));
}

void RMQuestSubTaskCaptureAllCities::Consider()
{
    if (!GuardHolds())
        return;
    RMGame* game = GetManager().GetGame();
    const RMEntityFaction* faction = game != nullptr ? game->GetFaction(m_factionIndex) : nullptr;
    // A faction that GetFaction does not return counts as having no cities, so the flag is set for
    // it too.
    GetData().accomplished = faction == nullptr || faction->GetCityCount() == 0;
    Complete();
    // Tracked only if complete: a capture that leaves the faction 2 cities records false and shows
    // no step.
    if (IsComplete())
        TrackStep();
}
