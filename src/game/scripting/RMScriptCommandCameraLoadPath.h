// RMScriptCommandCameraLoadPath: the script command "cameraloadpath", which starts a scripted flight along a
// camera path file.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "cameraloadpath <file>": reads the camera path document (text XML or Fast Infoset) and starts
 * its flight. A missing or malformed file fails the line with the reader's text and leaves the
 * camera as it was. A saved game's script may name only a file inside the game's folder.
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraLoadPath : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_file;
};
