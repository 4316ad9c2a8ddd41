// RMScriptCommandReloadTextures: what the command does.
#include "game/scripting/RMScriptCommandReloadTextures.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/VX5ResourceManager.h"

// Walks the resource manager's list by index and puts each cached texture through Flush and then
// Cache.
uint32_t RMScriptCommandReloadTextures::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    VX5ResourceManager* resources = application != nullptr ? application->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return CannotAct;
    for (size_t index = 0; index < resources->GetResourceCount(); ++index)
    {
        VX5Resource* resource = resources->GetResource(index);
        // The cached test comes before the flush, which is meant to undo that state; without the
        // test, textures that are not in use would be loaded too.
        if (resource == nullptr || resource->GetType() != VX5Resource::TypeTexture || !resource->IsCached())
            continue;
        resource->Flush();
        resource->Cache();
    }
    return Done;
}
