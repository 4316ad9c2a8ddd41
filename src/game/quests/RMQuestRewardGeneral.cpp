// RMQuestRewardGeneral: the general's texts and the pool.
#include "game/quests/RMQuestRewardGeneral.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <array>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

// Keeps the general's strings as names and resolves them to ids only when the general is granted
// or described. NameId and TooltipId share DerivedId, which prefers a name given in the file and
// otherwise builds one from the article's name. Grant passes the ids and the four skills to the
// game's pool, while WriteLogText uses the same name id for the text.
void RMQuestRewardGeneral::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    LoadValue(L"generaltype", generaltype, std::string("generalbrigade"), element);
    LoadValue(L"pedia", pedia, std::string(), element);
    LoadValue(L"name", name, std::string(), element);
    LoadValue(L"tooltip", tooltip, std::string(), element);
    LoadValue(L"initiative", initiative, 0, element);
    LoadValue(L"engineering", engineering, 0, element);
    LoadValue(L"heroics", heroics, 0, element);
    LoadValue(L"logistics", logistics, 0, element);
}

void RMQuestRewardGeneral::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    // This default also stands in Load and in the field's initializer; keep the three alike so
    // that a missing key means the same type everywhere.
    SaveValue(L"generaltype", generaltype, std::string("generalbrigade"), element);
    SaveValue(L"pedia", pedia, std::string(), element);
    SaveValue(L"name", name, std::string(), element);
    SaveValue(L"tooltip", tooltip, std::string(), element);
    SaveValue(L"initiative", initiative, 0, element);
    SaveValue(L"engineering", engineering, 0, element);
    SaveValue(L"heroics", heroics, 0, element);
    SaveValue(L"logistics", logistics, 0, element);
}

uint32_t RMQuestRewardGeneral::DerivedId(const std::string& given, const char* suffix) const
{
    // A given name must exist, as FindIndex raises an error for an unknown one. A derived name may
    // be missing and then gives 0: with "pedia" set to "hero" and no "name", the string tried is
    // "hero::NAME".
    if (!given.empty())
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(given);
    return pedia.empty() ? 0 : StringIdOf(pedia + suffix);
}

uint32_t RMQuestRewardGeneral::NameId() const
{
    return DerivedId(name, "::NAME");
}

uint32_t RMQuestRewardGeneral::TooltipId() const
{
    return DerivedId(tooltip, "::TOOLTIP");
}

uint32_t RMQuestRewardGeneral::ArticleId() const
{
    // The title string decides whether there is an article, but the id returned is that of "pedia"
    // itself.
    if (pedia.empty() || StringIdOf(pedia + "::ARTICLETITLE") == 0)
        return 0;
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(pedia);
}

void RMQuestRewardGeneral::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    if (game == nullptr)
        return;
    // The ids are resolved before the pool is touched, so an unknown name or tooltip raises its
    // error with no general added.
    const uint32_t nameId = NameId();
    const uint32_t tooltipId = TooltipId();
    const uint32_t articleId = ArticleId();
    // The skills go in the order initiative, logistics, heroics, engineering, which differs from
    // that of the fields and keys. All four are int32_t, so the compiler would not notice a swap.
    game->AddGeneralToPool(generaltype, nameId, tooltipId, articleId, {initiative, logistics, heroics, engineering});
}

std::unique_ptr<VX5XMLTree> RMQuestRewardGeneral::WriteLogText(RMQuestTask&, std::unique_ptr<VX5XMLTree> text) const
{
    VX5XMLTree* placeholder = RMQuestTexts::Placeholder(*text, L"general");
    if (placeholder == nullptr)
        return text;
    // Resolved only once the placeholder is found, so a text without "general" never raises an
    // error for an unknown name.
    const uint32_t nameId = NameId();
    if (!pedia.empty() && StringIdOf(pedia + "::ARTICLETITLE") != 0)
    {
        // The unique_ptr frees the link if adding the name raises an error; ownership passes to
        // the placeholder at the release.
        auto link = std::make_unique<VX5XMLTree>();
        link->SetName(L"a");
        link->SetAttribute(L"href", new VX5XMLCData(VX5ToWide(pedia)));
        RMQuestTexts::AppendMarkup(*link, nameId);
        placeholder->AddChild(link.release());
    }
    else
        RMQuestTexts::AppendMarkup(*placeholder, nameId);
    return text;
}
