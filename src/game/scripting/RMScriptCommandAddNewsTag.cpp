// RMScriptCommandAddNewsTag: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddNewsTag.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptSavedGameCheck.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMEventNoticeExplicit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <memory>

namespace
{
// Turns one script line into a news notice in the game scene. Reading and writing both go through
// EachParam, which sets the order of options and positionals once for the two of them. Execute
// resolves the free texts first, then the string-table indices, and posts last, so a look-up that
// throws leaves the scene untouched. The saved-game check works on the stored click scripts and
// needs no game.
constexpr const char* Usage =
    "Usage: addnewstag <tooltip> <portraitslot> [<clickscript>] [<dblclickscript>] [-pageindex "
    "<pageindexstringname>] [-title <titlestringname>] [-headline <headlinestringname>] [-command "
    "<commandstringname>] [-lifespan <days>] [-clickclose] [-userhide]";
// The page's entries are filed under these member names.
constexpr const char* TitleMember = "TITLE";
constexpr const char* CommandMember = "COMMAND";
// Stands for a line without "-page"; it still reaches the table look-up when a title or command
// name is missing too.
constexpr uint32_t NoPage = 0xFFFFFFFFu;

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The index of the named string, or of the page's entry of that member when no name is given.
uint32_t NamedOrPageEntry(const std::string& name, uint32_t page, const char* member)
{
    if (!name.empty())
        return GameStrings().FindIndex(name);
    // The entry is addressed by two 16-bit codes: the page's index and the index of the member
    // name, which is itself looked up as a string of the table. Both are narrowed here, so NoPage
    // goes in as 0xFFFF.
    return GameStrings().FindIndexByCode(static_cast<uint16_t>(page),
                                         static_cast<uint16_t>(GameStrings().FindIndex(member)));
}
} // namespace

uint32_t RMScriptCommandAddNewsTag::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return CannotAct;
    const std::wstring tooltip = RMScriptResolveGameText(m_tooltip);
    const std::wstring click = RMScriptResolveGameText(m_clickScript);
    const std::wstring doubleClick = RMScriptResolveGameText(m_doubleClickScript);
    const uint32_t page = m_pageName.empty() ? NoPage : GameStrings().FindIndex(m_pageName);
    // With "-title A -command B" both names are found directly and the page's value plays no part;
    // with "-title A" alone the command still comes from the page.
    const uint32_t title = NamedOrPageEntry(m_titleName, page, TitleMember);
    const uint32_t command = NamedOrPageEntry(m_commandName, page, CommandMember);
    // Has to follow the title, whose index it reuses: "-title A" without "-headline" gives both
    // the same index.
    const uint32_t headline = m_headlineName.empty() ? title : GameStrings().FindIndex(m_headlineName);
    const RMEventNotice::Colour colour = {0.0f, 0.0f, 0.0f, 0.5f};
    // The scene takes ownership of the notice; lifespan and the two click flags go to the scene,
    // not into the notice.
    scene->AddEventNotice(std::make_unique<RMEventNoticeExplicit>(RMScriptAppOf(script), m_portraitSlot,
                                                                  m_portraitSlot, colour, NoticeSound, 0.0f, 0.0f,
                                                                  title, headline, command, tooltip, click,
                                                                  doubleClick),
                          m_lifespanDays, m_clickClose, m_userHide);
    return Done;
}

bool RMScriptCommandAddNewsTag::IsAllowedInSavedGame() const
{
    return VX5ScriptCommand::IsAllowedInSavedGame() && RMScriptTextAllowedInSavedGame(m_clickScript) &&
           RMScriptTextAllowedInSavedGame(m_doubleClickScript);
}

template <class Option, class Param> void RMScriptCommandAddNewsTag::EachParam(Option option, Param param)
{
    // Options come before the positionals so that their words are already taken from the list when
    // the positionals claim what is left.
    option(L"-page", m_pageName, std::string());
    option(L"-title", m_titleName, std::string());
    option(L"-headline", m_headlineName, std::string());
    option(L"-command", m_commandName, std::string());
    option(L"-lifespan", m_lifespanDays, 0.0f);
    option(L"-clickclose", m_clickClose, false);
    option(L"-userhide", m_userHide, false);
    param(m_tooltip);
    param(m_portraitSlot);
    // The two scripts have a default and may be left out, which is why they stand last; a
    // double-click script can only be given after a click script.
    param(m_clickScript, std::wstring());
    param(m_doubleClickScript, std::wstring());
}

void RMScriptCommandAddNewsTag::ReadParams(SerializerKeyList& list)
{
    // The second lambda takes a variable number of arguments because EachParam passes a field
    // alone when it is required and a field with its default when it is optional.
    RM_READ_OR_USAGE(EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
                               { VX5ReadCommandOption(list, name, value, defaultValue); },
                               [&](auto&&... value) { VX5ReadCommandParam(list, value...); }),
                     Usage);
}

void RMScriptCommandAddNewsTag::AppendParams(std::wstring& line)
{
    EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
              { VX5AppendCommandOption(line, name, value, defaultValue); },
              [&](auto&&... value) { VX5AppendCommandParam(line, value...); });
}
