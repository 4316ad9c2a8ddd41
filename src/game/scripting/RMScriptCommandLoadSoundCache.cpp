// RMScriptCommandLoadSoundCache: what the command does.
#include "game/scripting/RMScriptCommandLoadSoundCache.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMSoundDesigner.h"

// Has the sound designer read its two data sets again, curves before groups; an error from the
// curves leaves the groups unread.
uint32_t RMScriptCommandLoadSoundCache::Execute(float, float, VX5Script& script)
{
    RMSoundDesigner* designer = RMScriptSoundDesignerOf(script);
    if (designer == nullptr)
        return CannotAct;
    designer->LoadRolloffCurves();
    designer->LoadSoundGroups(true);
    return Done;
}
