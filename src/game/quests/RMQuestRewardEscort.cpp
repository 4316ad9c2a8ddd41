// RMQuestRewardEscort: the checks, the new brigade in its container and the texts.
#include "game/quests/RMQuestRewardEscort.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>

namespace
{
// The id space of brigades made during play.
constexpr uint32_t IdAndMask = 0xFFFF;
// This bit lies just above the sixteen that IdAndMask keeps, so the masks do not overlap: 0x0005
// masked with the one and marked with the other gives 0x10005.
constexpr uint32_t IdOrMask = 0x10000;

VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The serializer takes the id by reference and writes the result straight into the caller's field.
void LoadKey(const wchar_t* key, uint32_t& id, const VX5XMLTree& element)
{
    VX5StringTableKeySerializer(GameStrings(), id).LoadChildren(key, element);
}

// Takes the id by value because the serializer wants a modifiable variable, which the const Save
// cannot give it from its own fields.
void SaveKey(const wchar_t* key, uint32_t id, VX5XMLTree& element)
{
    VX5StringTableKeySerializer(GameStrings(), id).SaveChild(key, element);
}

// An "a" element linking to the article, holding the text's mark-up.
VX5XMLTree* ArticleLink(const std::wstring& article)
{
    // The caller owns the bare element until it hands it to a tree with AddChild.
    auto* link = new VX5XMLTree();
    link->SetName(L"a");
    link->SetAttribute(L"href", new VX5XMLCData(article));
    return link;
}
} // namespace

void RMQuestRewardEscort::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"brigadetype", brigadetype, std::string(), element);
    LoadKey(L"name", name, element);
    LoadKey(L"tooltip", tooltip, element);
    LoadKey(L"pedia", pedia, element);
    RMScenarioDocument::LoadValue(L"tag", tag, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"home", home, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"container", container, std::wstring(), element);
    // Must follow the loading of "pedia", whose id is turned back into its name here: a page
    // "hero" needs a string "hero::ARTICLETITLE". An id of 0 means no page and skips the test.
    if (pedia != 0 && StringIdOf(GameStrings().GetName(pedia) + "::ARTICLETITLE") == 0)
        VX5_THROW(VX5Exception, VX5FormatString("Error loading escort reward. Given escort pedia page (%s) does not "
                                                "exist (Missing Article Title).",
                                                GameStrings().GetName(pedia).c_str()));
}

void RMQuestRewardEscort::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"brigadetype", brigadetype, std::string(), element);
    SaveKey(L"name", name, element);
    SaveKey(L"tooltip", tooltip, element);
    SaveKey(L"pedia", pedia, element);
    RMScenarioDocument::SaveValue(L"tag", tag, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"home", home, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"container", container, std::wstring(), element);
}

void RMQuestRewardEscort::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    // A missing game or application ends as a null manager, which the next test reports as an
    // unknown brigade type. Past that test the game is known to exist, and the code below uses it
    // unchecked.
    VX5EntityManager* entities = game != nullptr && game->GetApp() != nullptr ? game->GetApp()->GetEntityManager() : nullptr;
    const VX5EntitySpec spec{.className = "brigade", .typeName = brigadetype};
    if (entities == nullptr || entities->FindType(spec, RMBrigadeType::ClassId) == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized brigade entity type: %s", brigadetype.c_str()));
    RMCmdObject::Link homeObject;
    // The home is optional: an empty key leaves the link invalid and the brigade's home untouched.
    // A tag that is given must be found.
    if (!home.empty())
    {
        homeObject = game->FindTaggedObject(home);
        if (!homeObject.IsValid())
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized home: %s", VX5ToNarrow(home).c_str()));
    }
    // An empty tag names no container.
    const RMCmdObject::Link holder = container.empty() ? RMCmdObject::Link() : game->FindTaggedObject(container);
    // Unlike the home, the container is required, so an empty key is an error too.
    if (!holder.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Brigade container %s not found.", VX5ToNarrow(container).c_str()));

    // The unique_ptr destroys the entity should the cast below fail. A null entity also casts to
    // null and raises the same error.
    std::unique_ptr<VX5EntityBase> entity(entities->AddEntityFromSpec(spec, RMBrigadeType::ClassId));
    auto* brigade = dynamic_cast<RMBrigade*>(entity.get());
    if (brigade == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized brigade entity type: %s", brigadetype.c_str()));
    // The game's brigade list holds the brigade from here on; the scheduler drops it once it is
    // marked deleted.
    entity.release();
    // After the release nothing here would destroy the brigade, so a failure in any of the steps
    // below has to mark it deleted.
    try
    {
        brigade->AssignID(IdAndMask, IdOrMask);
        brigade->SetScriptTag(tag);
        if (homeObject.IsValid())
            brigade->home = game->FindCmdObjectById(homeObject.Get()->GetID());
        // The name is set even when it is 0, whereas a tooltip or article of 0 leaves the
        // brigade's own value in place.
        brigade->name = name;
        if (tooltip != 0)
            brigade->tooltip = tooltip;
        if (pedia != 0)
            brigade->pedia = pedia;
        // A negative count becomes 0 before the cast, which would otherwise turn -1 into
        // 4294967295 units.
        brigade->SetUpUnits(static_cast<uint32_t>(std::max(brigade->GetType()->basenumunits, 0)));
        brigade->CalcSpeeds();
        RMCmdObject& into = *holder.Get();
        // The brigade takes its faction and position from the container. The position must be set
        // before UpdateRegion, and the faction before the brigade is entered in a faction's
        // objects below.
        into.AddGeneral(brigade);
        brigade->faction = into.GetControllingFaction();
        brigade->SetPosition(into.GetWorldPosition());
        brigade->UpdateRegion();
        brigade->ChangeFormation(brigade->GetDefaultFormation());
        brigade->UpdateMode();
        // A negative faction has no object list to join, and the cast would make a huge index of
        // it.
        if (brigade->GetControllingFaction() >= 0)
            game->AddObjectToFaction(static_cast<uint32_t>(brigade->GetControllingFaction()), brigade);
        brigade->UpdateBuffs(0.0f);
    }
    catch (...)
    {
        // The original exception goes on to the caller, so a failed grant is still reported after
        // the brigade is marked.
        brigade->deleted = true;
        brigade->UpdateMode();
        throw;
    }
}

std::unique_ptr<VX5XMLTree> RMQuestRewardEscort::WriteLogText(RMQuestTask&, std::unique_ptr<VX5XMLTree> text) const
{
    // Each placeholder is optional, and the values come from the reward's own keys, so the text
    // needs neither the brigade nor the container to exist.
    if (VX5XMLTree* escort = RMQuestTexts::Placeholder(*text, L"escort"))
    {
        VX5XMLTree* into = escort;
        if (pedia != 0)
        {
            into = ArticleLink(VX5ToWide(GameStrings().GetName(pedia)));
            // The link joins the tree before it is filled, so the tree already owns it if adding
            // the name raises an error. The name then goes inside the link instead of straight
            // into the placeholder.
            escort->AddChild(into);
        }
        RMQuestTexts::AppendMarkup(*into, name);
    }
    if (VX5XMLTree* holder = RMQuestTexts::Placeholder(*text, L"container"))
    {
        // The tag doubles as an article name: "fort" becomes a link if the string
        // "fort::ARTICLETITLE" exists, and plain text otherwise.
        if (!container.empty() && StringIdOf(VX5ToNarrow(container) + "::ARTICLETITLE") != 0)
        {
            VX5XMLTree* link = ArticleLink(container);
            link->AddChild(new VX5XMLCData(container));
            holder->AddChild(link);
        }
        else
            holder->AddChild(new VX5XMLCData(container));
    }
    if (VX5XMLTree* anchor = RMQuestTexts::Placeholder(*text, L"gotoescortanchor"))
        anchor->SetAttribute(L"gototag", new VX5XMLCData(tag));
    // The link goes to the container that the text names beside it.
    if (VX5XMLTree* anchor = RMQuestTexts::Placeholder(*text, L"gotocontaineranchor"))
        anchor->SetAttribute(L"gototag", new VX5XMLCData(container));
    return text;
}
