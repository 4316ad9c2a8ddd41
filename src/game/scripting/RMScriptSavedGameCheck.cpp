// RMScriptSavedGameCheck: reading carried scripts and links the way a saved game's script would.
#include "game/scripting/RMScriptSavedGameCheck.h"

#include "game/app/RMApp.h"
#include "game/hud/RMMarkupText.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <exception>
#include <memory>

namespace
{
// Parses carried text, without executing it, to decide whether it may act from a saved game.
// Mark-up becomes a tree that is walked depth first, and a script found on a link goes through the
// same command check as plain script text. The first refusal ends the walk, and text that cannot
// be parsed is refused.
bool LinksAllowed(const VX5XMLTree& element)
{
    if (element.GetName() == L"a")
    {
        if (const VX5XMLDataAny* script = element.GetAttribute(L"script"))
            if (!RMScriptTextAllowedInSavedGame(*script->GetText()))
                return false;
        if (const VX5XMLDataAny* file = element.GetAttribute(L"scriptfile"))
            if (!VX5IsGamePath(*file->GetText()))
                return false;
    }
    // Links may sit at any depth, even inside another link, so the walk descends into every child
    // that is itself a tree and skips the rest.
    for (const VX5XMLElement* child : element.GetChildren())
        if (const VX5XMLTree* tree = child->AsTree())
            if (!LinksAllowed(*tree))
                return false;
    return true;
}
} // namespace

bool RMScriptTextAllowedInSavedGame(const std::wstring& script)
{
    RMApp* application = g_scriptCommandGame != nullptr ? g_scriptCommandGame->GetApp() : nullptr;
    if (application == nullptr)
        return script.empty();
    VX5ScriptManager& manager = application->GetScriptManager();
    size_t start = 0;
    // The bound is inclusive so that the last piece is parsed even when it is empty: "a;" gives
    // "a" at 0 and "" at 2, then start becomes 3 and the loop ends.
    while (start <= script.size())
    {
        size_t end = script.find_first_of(L"\n;", start);
        if (end == std::wstring::npos)
            end = script.size();
        try
        {
            // A manager reading a saved game refuses what it must; otherwise the command's own
            // answer tells.
            std::unique_ptr<VX5ScriptCommand> command = manager.ParseCommand(script.substr(start, end - start));
            // A null command leaves nothing to judge, so the scan goes on to the next piece.
            if (command != nullptr && !command->IsAllowedInSavedGame())
                return false;
        }
        catch (const std::exception&)
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool RMMarkupAllowedInSavedGame(const std::wstring& markup)
{
    VX5XMLTree tree;
    try
    {
        ParseMarkupText(tree, markup);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return LinksAllowed(tree);
}
