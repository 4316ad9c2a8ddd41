// RMScriptCommandSelect: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSelect.h"

#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
const std::wstring Syntax = L"Invalid syntax: select [-tag <Script Tag>] [-pos <Object ID>]";
constexpr uint32_t PanelRefreshBits = 0xFF;
} // namespace

// Looks the object up before it touches the selection, so a tag or an ID that is not found leaves
// the old selection as it was.
uint32_t RMScriptCommandSelect::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject::Link object;
    if (!m_tag.empty())
    {
        object = game->FindTaggedObject(m_tag);
        if (object.Get() == nullptr)
            VX5_THROW(VX5ScriptException, m_tag + L" tag not found.");
    }
    else if (m_id != 0)
    {
        object = game->FindCmdObjectById(m_id);
        // The ID is printed signed, so one above 2147483647 shows as a negative number.
        if (object.Get() == nullptr)
            VX5_THROW(VX5ScriptException,
                      L"ID " + std::to_wstring(static_cast<int32_t>(m_id)) + L" not found.");
    }
    else
        game->ClearSelection();
    // The link is empty here only after the clearing branch, since the other two throw when they
    // find nothing. That is why "-add" without a tag or an ID still clears the selection.
    if (object.Get() != nullptr)
    {
        // Select takes a list, so the one object is wrapped in a list of its own.
        RMGame::CmdLinkList objects;
        objects.push_back(object);
        game->Select(objects, m_add, false);
    }
    RMCmdObject::RaiseRefreshMask(PanelRefreshBits);
    return Done;
}

void RMScriptCommandSelect::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(ReadTokens(list), Syntax);
}

// Both a tag and an ID may be read from one line; Execute decides between them.
void RMScriptCommandSelect::ReadTokens(SerializerKeyList& list)
{
    VX5ReadCommandOption(list, L"-tag", m_tag, std::wstring());
    VX5ReadCommandOption(list, L"-id", m_id, 0u);
    VX5ReadCommandOption(list, L"-add", m_add, false);
}

// Names and defaults must match those in ReadTokens, or a written line would read back as a
// different command.
void RMScriptCommandSelect::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-tag", m_tag, std::wstring());
    VX5AppendCommandOption(line, L"-id", m_id, 0u);
    VX5AppendCommandOption(line, L"-add", m_add, false);
}
