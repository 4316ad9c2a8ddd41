// RMScriptCommandReloadEntities: what the command does.
#include "game/scripting/RMScriptCommandReloadEntities.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "vx5/Entities/VX5EntityManager.h"

// Asks the app's entity manager to reload all its types; a missing app, a missing manager and a
// reload that returns false all end in CannotAct.
uint32_t RMScriptCommandReloadEntities::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr || !entities->ReloadAllTypes())
        return CannotAct;
    return Done;
}
