// RMScriptCommandMusicOverrideIntensity: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandMusicOverrideIntensity.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMMusicComposer.h"
#include "vx5/VX5Exception.h"

// Translates the word into an intensity and either locks the composer to it or releases the lock.
// The text is judged before the composer is looked up, so a bad word raises even without a
// composer.
uint32_t RMScriptCommandMusicOverrideIntensity::Execute(float, float, VX5Script& script)
{
    const int32_t intensity =
        m_intensity.empty() ? RMMusicIntensityOff : RMMusicComposer::IntensityFromName(m_intensity);
    // Off is the result for both the empty text and a refused word, so the text itself has to be
    // tested to tell release from error.
    if (!m_intensity.empty() && intensity == RMMusicIntensityOff)
        VX5_THROW(VX5Exception, "Bad intensity string!");
    RMMusicComposer* composer = RMScriptComposerOf(script);
    if (composer == nullptr)
        return CannotAct;
    if (m_intensity.empty())
        composer->ClearIntensityOverride();
    else
        composer->OverrideIntensity(intensity);
    return Done;
}

void RMScriptCommandMusicOverrideIntensity::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_intensity, std::string());
}

void RMScriptCommandMusicOverrideIntensity::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_intensity, std::string());
}
