// VX5ScriptCommandLoad: the script command "load", which starts a script file.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Loads a script file as a new running script and, when a name is given, names the new
 * script so; otherwise it keeps the file's path as its name. It does not wait for the script.
 */
class VX5ScriptCommandLoad : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);
    // From a saved game only for a path inside the game folder (VX5IsGamePath).
    bool IsAllowedInSavedGame() const override;

private:
    std::wstring m_file;
    std::wstring m_name;
};
