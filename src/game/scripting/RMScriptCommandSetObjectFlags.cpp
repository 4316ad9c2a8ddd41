// RMScriptCommandSetObjectFlags: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetObjectFlags.h"

#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"

#include <array>
#include <utility>

namespace
{
// The order must match the Mode values: ReadTokens stores the index of the matching word as the
// mode, and AppendParams uses the mode as an index to get the word back.
constexpr std::array<const wchar_t*, 4> ModeWords = {L"on", L"off", L"toggle", L"set"};
// Each word stands for one bit, so several words combine by OR: "nothungry stayhappy" gives 0x20 |
// 0x80 = 0xA0. The order here is also the order of writing, whatever order the line had.
constexpr std::array<std::pair<const wchar_t*, uint32_t>, 5> FlagWords = {{{L"citydontrebel", 0x8},
                                                                            {L"nothungry", 0x20},
                                                                            {L"notscared", 0x40},
                                                                            {L"stayhappy", 0x80},
                                                                            {L"scripted", 0x800}}};
const std::wstring Syntax =
    L"\nSyntax: SetObjectFlags <id|tag> <mode=[on|off|toggle|set]> <flag=[nothungry|notscared|stayhappy]>";
} // namespace

// With flags 0x48 and mask 0x60, On gives 0x68, Off gives 0x08, Toggle gives 0x28 and Set gives
// 0x60. Only Set touches bits outside the mask.
uint32_t RMScriptCommandSetObjectFlags::Apply(int32_t mode, uint32_t mask, uint32_t flags)
{
    switch (mode)
    {
    case On:
        return flags | mask;
    case Off:
        return flags & ~mask;
    case Toggle:
        return flags ^ mask;
    // Set ends here, as does a mode outside the enum: the old flags are dropped.
    default:
        return mask;
    }
}

uint32_t RMScriptCommandSetObjectFlags::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject* object = RMScriptFindObjectByLetterRule(*game, m_object);
    if (object == nullptr)
        VX5_THROW(VX5Exception, L"Object not found: " + m_object);
    // The new word is worked out from the object's present flags, so running a toggle twice brings
    // back the flags it began with.
    object->SetFlags(Apply(m_mode, m_mask, object->GetFlags()));
    return Done;
}

void RMScriptCommandSetObjectFlags::ReadParams(SerializerKeyList& list)
{
    try
    {
        ReadTokens(list);
    }
    catch (const VX5ExceptionUnexpectedEndOfParams& error)
    {
        // Each kind of error is raised again as its own type, so a caller can still tell a line
        // that ended early from one with a wrong word. Other exceptions pass through without the
        // syntax line.
        VX5_THROW(VX5ExceptionUnexpectedEndOfParams, error.GetMessage() + Syntax);
    }
    catch (const VX5ScriptException& error)
    {
        VX5_THROW(VX5ScriptException, error.GetMessage() + Syntax);
    }
}

void RMScriptCommandSetObjectFlags::ReadTokens(SerializerKeyList& list)
{
    m_mode = On;
    // The flag loop only adds bits, so a mask kept from an earlier read would leak into this one.
    m_mask = 0;
    if (list.AtEnd())
        VX5_THROW(VX5ExceptionUnexpectedEndOfParams, "Missing Object tag/id");
    VX5ReadCommandParam(list, m_object);
    if (list.AtEnd())
        VX5_THROW(VX5ExceptionUnexpectedEndOfParams, "Missing flag mode");
    std::wstring word;
    VX5ReadCommandParam(list, word);
    bool known = false;
    for (size_t index = 0; index < ModeWords.size() && !known; ++index)
        if (IsEqualNoCase(word, ModeWords[index]))
        {
            m_mode = static_cast<int32_t>(index);
            known = true;
        }
    if (!known)
        VX5_THROW(VX5ScriptException, L"Unrecognized command: " + word);
    // The flag list may be empty: "on", "off" and "toggle" then change nothing. A word given twice
    // counts once, because its bit is ORed in; "toggle scripted scripted" still inverts the flag.
    while (!list.AtEnd())
    {
        VX5ReadCommandParam(list, word);
        known = false;
        for (const auto& [name, bit] : FlagWords)
            if (IsEqualNoCase(word, name))
            {
                m_mask |= bit;
                known = true;
            }
        if (!known)
            VX5_THROW(VX5ScriptException, L"Unknown Object flag: " + word);
    }
}

void RMScriptCommandSetObjectFlags::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
    // The mode starts as On and ReadTokens stores only 0 to 3, so the index stays within the
    // table.
    std::wstring word = ModeWords.at(static_cast<size_t>(m_mode));
    VX5AppendCommandParam(line, word);
    for (const auto& [name, bit] : FlagWords)
        if ((m_mask & bit) != 0)
        {
            word = name;
            VX5AppendCommandParam(line, word);
        }
}
