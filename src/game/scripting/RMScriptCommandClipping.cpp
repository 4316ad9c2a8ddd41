// RMScriptCommandClipping: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandClipping.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"

#include "platform/PlatformGraphicsStates.h"
#include "vx5/3d/VX5ShaderManager.h"

// Turns the flag read from the line into a render state of 1 or 0 and reports whether it was
// taken.
uint32_t RMScriptCommandClipping::Execute(float, float, VX5Script& script)
{
    if (RMScriptGameOf(script) == nullptr)
        return CannotAct;
    VX5ShaderManager* shaders = RMScriptAppOf(script)->GetShaderManager();
    // The null test must stay first, since the call after it goes through the pointer; a false
    // result is answered like a missing manager.
    if (shaders == nullptr ||
        !shaders->SetRenderState(static_cast<uint32_t>(PlatformRenderState::Clipping), m_on ? 1u : 0u))
        return CannotAct;
    return Done;
}

void RMScriptCommandClipping::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_on);
}

void RMScriptCommandClipping::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_on);
}
