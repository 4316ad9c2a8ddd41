// RMQuestRewardExpand: the brigade's reinforcements and its name in the text.
#include "game/quests/RMQuestRewardExpand.h"

#include "game/brigades/RMBrigade.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Finds a brigade by its tag at the moment of the grant and raises its reinforcement count by one.
// The name shown in the text is a separate string key, so WriteLogText works without looking for
// the brigade.
void RMQuestRewardExpand::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"tag", tag, std::wstring(), element);
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), name).LoadChildren(L"name", element);
}

void RMQuestRewardExpand::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"tag", tag, std::wstring(), element);
    // The serializer needs a modifiable variable, and this method is const, so it gets a copy.
    uint32_t id = name;
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), id).SaveChild(L"name", element);
}

void RMQuestRewardExpand::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    RMBrigade* brigade = game != nullptr ? game->FindBrigadeByTag(tag) : nullptr;
    // A task without a game ends here as well, with the same error as an unknown tag.
    if (brigade == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Brigade not found: %s", VX5ToNarrow(tag).c_str()));
    // Nothing records that the reward was given, so each call adds another one.
    ++brigade->numReinforcements;
}

std::unique_ptr<VX5XMLTree> RMQuestRewardExpand::WriteLogText(RMQuestTask&, std::unique_ptr<VX5XMLTree> text) const
{
    if (VX5XMLTree* placeholder = RMQuestTexts::Placeholder(*text, L"name"))
        RMQuestTexts::AppendMarkup(*placeholder, name);
    return text;
}
