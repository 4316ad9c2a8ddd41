// RMScriptCommandSaveSoundCache: what the command does.
#include "game/scripting/RMScriptCommandSaveSoundCache.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMSoundDesigner.h"

// Passes the work to the script's sound designer; a script without one gets CannotAct and nothing
// is written.
uint32_t RMScriptCommandSaveSoundCache::Execute(float, float, VX5Script& script)
{
    RMSoundDesigner* designer = RMScriptSoundDesignerOf(script);
    if (designer == nullptr)
        return CannotAct;
    designer->SaveSoundGroupCache();
    return Done;
}
