// VX5ScriptCommandFileExists: the script command "fileexists", which tests a path on the file system.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the script's condition to Yes when a file or folder exists at the path on the file system
 * (not in the resource archives), else to No.
 */
class VX5ScriptCommandFileExists : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);
    // From a saved game only for a path inside the game folder (VX5IsGamePath).
    bool IsAllowedInSavedGame() const override;

private:
    std::wstring m_path;
};
