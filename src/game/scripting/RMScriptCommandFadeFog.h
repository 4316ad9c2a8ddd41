// RMScriptCommandFadeFog: the script command "fadefog", which moves the world scene's fog blend toward a target.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class RMEntityGameScene;

/*
 * "fadefog <blend> <seconds>": each run moves the game scene's fog blend one step toward the
 * target, the step being the real frame time over the fade time, so the fade goes on while the
 * game clock is paused; it blocks until the blend reaches the target. A fade time of 0 or less
 * sets the blend at once. The direction is decided anew each run.
 *
 * A missing value raises "Syntax: fadefog <fog blend (0..1)> <fade time>", a value that is not a
 * number "Bad lexical cast.". No game: CannotAct; a game without a scene raises the no-scene
 * text. Written back with its target and whole fade time, so a fade loaded from a saved game
 * starts again from the blend it finds.
 *
 * Once it has run, destroying the command before the fade ends (its script ended) leaves the
 * blend at the target, provided the scene it faded is still the running game's scene.
 */
class RMScriptCommandFadeFog : public VX5ScriptCommand
{
public:
    ~RMScriptCommandFadeFog() override;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    float GetTargetBlend() const { return m_targetBlend; }
    float GetFadeSeconds() const { return m_fadeSeconds; }

private:
    float m_targetBlend = 0.0f;
    float m_fadeSeconds = 0.0f;
    RMEntityGameScene* m_scene = nullptr;
};
