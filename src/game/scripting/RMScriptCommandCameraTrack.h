// RMScriptCommandCameraTrack: the script command "cameratrack", which makes the camera follow a
// tagged brigade.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "cameratrack <tag> [-noslide]": the camera follows the first brigade with exactly that script
 * tag, sliding to it unless "-noslide" is given. A track is never refused and ends when a jump,
 * an instant move, a pan or "cameraclear" cancels it or another track takes its place.
 *
 * No game: CannotAct; no scene: the no-scene failure; no such brigade: the text of
 * "Strings::ScriptBrigadeNotFound" with the tag.
 */
class RMScriptCommandCameraTrack : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_tag;
    bool m_noSlide = false;
};
