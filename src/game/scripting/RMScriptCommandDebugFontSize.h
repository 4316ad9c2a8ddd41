// RMScriptCommandDebugFontSize: the script command "debugfontsize", which makes the world scene's debug font anew at a pixel height.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugfontsize <height>": the game scene's debug font is let go and made anew from the font
 * registry's "Arial" family at that pixel height. When it cannot be made (no such family, a
 * height of 0) the scene goes on without a debug font, which is not an error: the debug texts are
 * left out. No game: CannotAct; no scene: the no-scene failure.
 */
class RMScriptCommandDebugFontSize : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    uint32_t GetHeight() const { return m_height; }

private:
    uint32_t m_height = 0;
};
