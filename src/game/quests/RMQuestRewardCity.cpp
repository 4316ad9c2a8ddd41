// RMQuestRewardCity: the city by name and its two placeholders.
#include "game/quests/RMQuestRewardCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

// Keeps a city's name and turns it into the city itself only when a grant or a text asks for it.
// Derived rewards call FindCity in their Grant, and WriteLogText uses it too, so both must cope
// with null.
void RMQuestRewardCity::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"city", city, std::wstring(), element);
}

void RMQuestRewardCity::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"city", city, std::wstring(), element);
}

RMCity* RMQuestRewardCity::FindCity(RMQuestTask& task) const
{
    // Null stands both for a task without a game and for a name that no city has; callers cannot
    // tell the two apart.
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    return game != nullptr ? game->FindCityByName(city) : nullptr;
}

std::unique_ptr<VX5XMLTree> RMQuestRewardCity::WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const
{
    RMCity* found = FindCity(task);
    if (found == nullptr)
        return text;
    RMQuestTexts::AppendToPlaceholder(*text, L"city", new VX5XMLCData(city));
    // A text without this anchor still gets the city's name, filled in above.
    if (VX5XMLTree* anchor = RMQuestTexts::Placeholder(*text, L"gotoanchor"))
    {
        VX5Vector position;
        found->GetPosition(position);
        anchor->SetAttribute(L"gotopos", new VX5XMLCData(VX5ToWide(PointToString(position))));
    }
    return text;
}
