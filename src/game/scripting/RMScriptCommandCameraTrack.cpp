// RMScriptCommandCameraTrack: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCameraTrack.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Finds the brigade by its tag and sets the strategy camera to follow it.
uint32_t RMScriptCommandCameraTrack::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The result is not needed; the call makes a missing scene fail first, before the tag is
    // looked up.
    RMScriptSceneOf(*game);
    RMBrigade& brigade = RMScriptFindBrigadeByTag(*game, m_tag);
    // The option is negative and the parameter positive, hence the negation.
    game->GetStrategyCamera().TrackObject(&brigade, !m_noSlide, false, false);
    return Done;
}

void RMScriptCommandCameraTrack::ReadParams(SerializerKeyList& list)
{
    // Tag first: a "-noslide" written before it would be taken as the tag.
    VX5ReadCommandParam(list, m_tag);
    VX5ReadCommandOption(list, L"-noslide", m_noSlide, false);
}

void RMScriptCommandCameraTrack::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_tag);
    VX5AppendCommandOption(line, L"-noslide", m_noSlide, false);
}
