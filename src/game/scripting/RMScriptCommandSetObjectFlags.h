// RMScriptCommandSetObjectFlags: the script command "setobjectflags", which changes a world object's flags.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setobjectflags <tag|id> <on|off|toggle|set> [flag ...]": the object is named under the letter
 * rule (a first letter names a tag, anything else an id); the mode and the flag words
 * ("citydontrebel", "nothungry", "notscared", "stayhappy", "scripted") are matched in any letter
 * case. "on" sets the named flags, "off" clears them, "toggle" inverts them and "set" replaces the
 * whole flags word by them (no flag words: 0). Read errors carry the syntax line after a line
 * break. No game: CannotAct; no such object: "Object not found: <text>", before anything changes.
 *
 * Written back in its read form (text, mode word, flag words in table order).
 */
class RMScriptCommandSetObjectFlags : public VX5ScriptCommand
{
public:
    enum Mode : int32_t
    {
        On = 0,
        Off = 1,
        Toggle = 2,
        Set = 3,
    };

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The flags word after the mode and mask.
    static uint32_t Apply(int32_t mode, uint32_t mask, uint32_t flags);

    const std::wstring& GetObjectText() const { return m_object; }
    uint32_t GetMask() const { return m_mask; }
    int32_t GetMode() const { return m_mode; }

private:
    void ReadTokens(SerializerKeyList& list);

    std::wstring m_object;
    uint32_t m_mask = 0;
    int32_t m_mode = On;
};
