// RMScriptLookups: the shared look-ups of the game's script commands.
#include "game/scripting/RMScriptLookups.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"

#include <string_view>
#include <unordered_map>

// Leads from a running script to its manager, host application and game, and from there turns the
// texts of script arguments into objects, brigades, factions and goals. The accessors that start
// from a script build on one another and hand null on, so a caller tests only the last result; the
// finders that return a game object by reference raise instead. Texts are sorted into ids and tags
// by their first character. RMScriptNamedObjects sits on top of the walks by name: it keeps the
// links they return and checks each one again before handing it out.
RMApp* RMScriptAppOf(VX5Script& script)
{
    VX5ScriptManager* manager = script.GetManager();
    if (manager == nullptr)
        return nullptr;
    // The cast gives null both for a missing application and for a host application of another
    // type.
    return dynamic_cast<RMApp*>(manager->GetHost().GetApplication());
}

RMGame* RMScriptGameOf(VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    return application == nullptr ? nullptr : application->GetGame();
}

// Null stands only for a missing game. A game without a scene raises from RMScriptSceneOf, so
// callers have two outcomes to deal with.
RMCaptionManager* RMScriptCaptionsOf(VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    return game != nullptr ? &RMScriptSceneOf(*game).GetCaptionManager() : nullptr;
}

bool RMScriptStringReference(const std::wstring& text, std::string& name)
{
    static const std::wstring Prefix = L"string:";
    // compare stops at the end of a shorter text, so "str" is simply unequal and nothing is
    // thrown. "string:Foo" yields "Foo", and "string:" alone counts as a reference with an empty
    // name. On false, name is left untouched.
    if (text.compare(0, Prefix.size(), Prefix) != 0)
        return false;
    name = VX5ToNarrow(text.substr(Prefix.size()));
    return true;
}

std::wstring RMScriptResolveGameText(const std::wstring& text)
{
    std::string name;
    if (!RMScriptStringReference(text, name))
        return text;
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}

RMSoundDesigner* RMScriptSoundDesignerOf(VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    return application != nullptr ? application->GetSoundDesigner() : nullptr;
}

RMMusicComposer* RMScriptComposerOf(VX5Script& script)
{
    RMSoundDesigner* designer = RMScriptSoundDesignerOf(script);
    return designer != nullptr ? designer->GetComposer() : nullptr;
}

RMEntityGameScene& RMScriptSceneOf(const RMGame& game)
{
    RMEntityGameScene* scene = game.GetGameScene();
    if (scene == nullptr)
        VX5_THROW(VX5Exception,
                  VX5WideFromUTF8(VX5Language::GetStringFromAllTables("Strings::ScriptExceptionNoScene")));
    return *scene;
}

std::wstring RMScriptLanguageText(const std::string& stringName, const std::wstring& nameValue)
{
    std::wstring text = VX5WideFromUTF8(VX5Language::GetStringFromAllTables(stringName));
    return VX5StringReplaceAll(text, L"%NAME%", nameValue);
}

uint32_t RMScriptParseObjectId(const std::wstring& text)
{
    // Read as signed, then reinterpreted: "-1" becomes the id 4294967295.
    return static_cast<uint32_t>(VX5LexicalCast<int32_t>(text));
}

bool RMScriptNamesIdByDigit(const std::wstring& text)
{
    // A sign is not a digit, so "-5" is a tag under this rule but an id under the letter rule.
    return !text.empty() && text.front() >= L'0' && text.front() <= L'9';
}

bool RMScriptNamesTagByLetter(const std::wstring& text)
{
    if (text.empty())
        return false;
    const wchar_t first = text.front();
    // Only the unaccented Latin letters count. A tag that begins with an underscore or an accented
    // letter would be read as an id.
    return (first >= L'a' && first <= L'z') || (first >= L'A' && first <= L'Z');
}

RMCmdObject* RMScriptFindObjectByDigitRule(const RMGame& game, const std::wstring& text)
{
    // The first character alone decides. "12abc" goes to the id parser and raises there; it is not
    // tried as a tag afterwards.
    if (RMScriptNamesIdByDigit(text))
        return game.FindCmdObjectById(RMScriptParseObjectId(text)).Get();
    return game.FindTaggedObject(text).Get();
}

RMCmdObject* RMScriptFindObjectByLetterRule(const RMGame& game, const std::wstring& text)
{
    // The two rules part on texts that begin with neither a digit nor a letter. The empty text is
    // a tag look-up under the digit rule, but here it reaches the id parser, which raises.
    if (RMScriptNamesTagByLetter(text))
        return game.FindTaggedObject(text).Get();
    return game.FindCmdObjectById(RMScriptParseObjectId(text)).Get();
}

RMCmdObject& RMScriptResolveObjectReference(const RMGame& game, const std::wstring& text)
{
    // The word is tested before the digit rule, so an object whose tag is "selected" cannot be
    // reached by that tag here.
    RMCmdObject* object =
        text == L"selected" ? game.GetFirstSelectedOfKind(0) : RMScriptFindObjectByDigitRule(game, text);
    if (object == nullptr)
        VX5_THROW(VX5Exception, L"Object ID not found (" + text + L")");
    return *object;
}

RMBrigade& RMScriptFindBrigadeByTag(const RMGame& game, const std::wstring& tag)
{
    RMBrigade* brigade = game.FindBrigadeByTag(tag);
    if (brigade == nullptr)
        VX5_THROW(VX5Exception, RMScriptLanguageText("Strings::ScriptBrigadeNotFound", tag));
    return *brigade;
}

RMEntityFaction& RMScriptFindFactionByName(const RMGame& game, const std::string& name)
{
    RMEntityFaction* faction = game.FindFactionByName(name);
    if (faction == nullptr)
        VX5_THROW(VX5Exception, RMScriptLanguageText("Strings::ScriptSwitchFactionExceptionFactionNotFound",
                                                     VX5ToWide(name)));
    return *faction;
}

// Differs from RMScriptFindFactionByName only in the failure: another exception type and a fixed
// English text in place of a language string. Handlers that tell the types apart depend on which
// one a command calls.
RMEntityFaction& RMScriptFindKnownFaction(const RMGame& game, const std::string& name)
{
    RMEntityFaction* faction = game.FindFactionByName(name);
    if (faction == nullptr)
        VX5_THROW(VX5ScriptException, "Unknown faction: " + name);
    return *faction;
}

void RMScriptHandOrder(RMBrigade& brigade, std::unique_ptr<RMEntityCommand> command, bool run)
{
    // After release() the unique_ptr no longer frees the command, so the brigade must take it over
    // in this call.
    brigade.SetCurrentCommand(command.release());
    // With run false the flag stays as the hand-over left it; it is not cleared here.
    if (run)
        brigade.running = true;
}

RMBrigade& RMScriptFindBrigadeByDigitRule(const RMGame& game, const std::wstring& text)
{
    // A tag that is not found raises inside this call with the same language string as the id
    // branch below, so both kinds of text fail alike.
    if (!RMScriptNamesIdByDigit(text))
        return RMScriptFindBrigadeByTag(game, text);
    RMBrigade* brigade = game.FindBrigadeById(RMScriptParseObjectId(text));
    if (brigade == nullptr)
        VX5_THROW(VX5Exception, RMScriptLanguageText("Strings::ScriptBrigadeNotFound", text));
    return *brigade;
}

// Unlike RMScriptResolveObjectReference, this gives "selected" no special meaning: the word is
// looked up as a tag.
RMCmdObject& RMScriptFindDebugObject(const RMGame& game, const std::wstring& text)
{
    RMCmdObject* object = RMScriptFindObjectByDigitRule(game, text);
    if (object == nullptr)
        VX5_THROW(VX5ScriptException, "Object not found.");
    return *object;
}

RMAIGoal& RMScriptFindDefenseManager(const RMGame& game, const std::string& factionName)
{
    RMEntityFaction* faction = game.FindFactionByName(factionName);
    if (faction == nullptr)
        VX5_THROW(VX5ScriptException, "Faction not found.");
    RMAIGoal* manager = faction->FindGoalByType(RMAIGoal::GoalDefenseManager);
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException, "Faction does not have defense manager goal.");
    return *manager;
}

namespace
{
// Whether the game's string of the index is the text, compared as the table holds it (UTF-8).
bool IsNameText(const VX5Language& table, uint32_t index, const std::string& wanted)
{
    VX5UTF8String entry;
    // The entry is read only when the table has the index. The view covers the table's own bytes,
    // so nothing is copied and letter case counts.
    return table.TryGetString(index, entry) &&
           std::string_view(entry.GetBegin(), static_cast<size_t>(entry.GetEnd() - entry.GetBegin())) ==
               wanted;
}
} // namespace

std::vector<const RMBrigade*> RMScriptFindBrigadesByTags(const RMGame& game,
                                                         const std::vector<std::string>& tags)
{
    // One slot per tag, null until a brigade fills it, so the result lines up with the tags by
    // position.
    std::vector<const RMBrigade*> found(tags.size(), nullptr);
    // Each wanted tag with the places it holds in the list (a tag may be named more than once).
    std::unordered_map<std::wstring, std::vector<size_t>> wanted;
    // For the tags "a", "b", "a" the map holds "a" with places 0 and 2, and "b" with place 1.
    for (size_t i = 0; i < tags.size(); ++i)
        wanted[VX5ToWide(tags[i])].push_back(i);
    for (const RMBrigade* brigade : game.GetBrigades())
    {
        // Every tag has its answer, so the rest of the brigades need not be visited.
        if (wanted.empty())
            break;
        const std::wstring& tag = brigade->GetScriptTag();
        // Untagged brigades answer for nothing, so an empty wanted tag keeps its null.
        if (tag.empty())
            continue;
        const auto entry = wanted.find(tag);
        if (entry == wanted.end())
            continue;
        for (size_t place : entry->second)
            found[place] = brigade;
        // Only the first brigade with a tag answers for it.
        wanted.erase(entry);
    }
    return found;
}

// Returns a link made from the list position instead of a bare pointer, so that
// RMScriptNamedObjects can keep it and later notice that the brigade is gone.
VX5PtrListIterTypes::tracked_iterator<RMBrigade> FindBrigadeByName(RMGame& game, const std::wstring& name)
{
    // The names are the game's strings: the text is compared as the table holds it, in UTF-8,
    // so that no brigade's name is converted on the way. Brigades of one type share their name's
    // index, so the answer for an index is kept while the next brigades have the same one.
    const std::string wanted = VX5ToNarrow(name);
    const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t lastIndex = 0;
    bool lastMatches = false;
    auto& brigades = game.GetBrigades();
    for (auto it = brigades.begin(); it != brigades.end(); ++it)
    {
        const uint32_t index = (*it)->name;
        // Skipping index 0 also keeps it free as the starting value of lastIndex, which then never
        // equals a real index before the first comparison.
        if (index == 0)
            continue;
        // For the indexes 5, 5, 0, 5, 9 the table is asked twice, for the first 5 and for 9; the
        // unnamed brigade between them does not disturb the kept answer.
        if (index != lastIndex)
        {
            lastIndex = index;
            lastMatches = IsNameText(table, index, wanted);
        }
        if (lastMatches)
            return VX5PtrListIterTypes::tracked_iterator<RMBrigade>(it);
    }
    return {};
}

VX5PtrListIterTypes::tracked_iterator<RMCity> FindCityNoCase(RMGame& game, const std::wstring& name)
{
    auto& cities = game.GetCities().GetList();
    for (auto it = cities.begin(); it != cities.end(); ++it)
        if (IsEqualNoCase((*it)->GetName(), name))
            return VX5PtrListIterTypes::tracked_iterator<RMCity>(it);
    return {};
}

VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> FindBuildingByName(RMGame& game,
                                                                           const std::wstring& name)
{
    auto& buildings = game.GetBuildings().GetList();
    for (auto it = buildings.begin(); it != buildings.end(); ++it)
        if ((*it)->GetName() == name)
            return VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>(it);
    return {};
}

bool HasBrigadeName(const RMBrigade& brigade, const std::wstring& name)
{
    // Without the test for 0, an unnamed brigade would be looked up in the table. The rule must
    // stay the same as in FindBrigadeByName, or a link found there would be rejected here and
    // searched for again on every call.
    return brigade.name != 0 &&
           IsNameText(VX5Language::FindTable(VX5LanguageGameTable), brigade.name, VX5ToNarrow(name));
}

template <class T>
VX5PtrListIterTypes::tracked_iterator<T>& RMScriptNamedObjects::KeptFor(std::vector<Kept<T>>& kept,
                                                                        const std::wstring& name)
{
    // Names are compared exactly, for cities too, so two spellings of one city get an entry each.
    for (Kept<T>& entry : kept)
        if (entry.name == name)
            return entry.link;
    // The reference points into the vector, and adding another name may move the entries. Use it
    // before the next call on the same list.
    return kept.emplace_back(Kept<T>{name, {}}).link;
}

VX5PtrListIterTypes::tracked_iterator<RMBrigade> RMScriptNamedObjects::Brigade(RMGame& game,
                                                                               const std::wstring& name)
{
    auto& link = KeptFor(m_brigades, name);
    // A new entry has an empty link, so the first call walks the list. A name that nothing carries
    // leaves the link empty and is searched for again on each call. While the kept brigade still
    // has the name it stays the answer, even if another one earlier in the list now matches too.
    if (const RMBrigade* brigade = link.Get(); brigade == nullptr || !HasBrigadeName(*brigade, name))
        link = FindBrigadeByName(game, name);
    return link;
}

VX5PtrListIterTypes::tracked_iterator<RMCity> RMScriptNamedObjects::City(RMGame& game,
                                                                         const std::wstring& name)
{
    auto& link = KeptFor(m_cities, name);
    // The comparison ignores letter case as FindCityNoCase does. An exact one would reject a city
    // found under another spelling and repeat the walk every time.
    if (const RMCity* city = link.Get(); city == nullptr || !IsEqualNoCase(city->GetName(), name))
        link = FindCityNoCase(game, name);
    return link;
}

VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>
RMScriptNamedObjects::Building(RMGame& game, const std::wstring& name)
{
    auto& link = KeptFor(m_buildings, name);
    // Assigning through the reference updates the kept entry itself; the caller receives a copy of
    // the link.
    if (const RMEntityBuilding* building = link.Get(); building == nullptr || building->GetName() != name)
        link = FindBuildingByName(game, name);
    return link;
}
