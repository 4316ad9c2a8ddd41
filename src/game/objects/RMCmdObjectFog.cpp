// RMCmdObject: the object's visibility to the player under fog of war.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"

namespace
{
// A routing or surrendered brigade of the player is seen only where the player sees.
bool KeepsOwnSight(const RMCmdObject& object)
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(&object);
    if (brigade == nullptr)
        return true;
    const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
    return state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered;
}
} // namespace

void RMCmdObject::UpdateFogState()
{
    if (fogDirty == 0)
        return;
    fogDirty = 0;
    if (!g_fogOfWar)
    {
        fogHidden = 0;
        discovered = 1;
        return;
    }
    RMGame* game = GetGame();
    if (game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()) &&
        KeepsOwnSight(*this))
    {
        fogHidden = 0;
        discovered = 1;
        return;
    }
    if (const RMCmdObject* container = containerLink.Get())
    {
        fogHidden = container->fogHidden;
        discovered = container->discovered;
        return;
    }
    // The fog cell under the object: in sight of the player now, and seen at least once.
    bool visible = false;
    bool seen = false;
    if (game != nullptr)
    {
        VX5Vector position;
        GetPosition(position);
        uint32_t column = 0;
        uint32_t row = 0;
        uint32_t cell = 0;
        game->GetTerrainCell(position.x, position.y, column, row, cell, RMWorldPatch::FogDivisions);
        if (const RMWorldPatch* patch = game->FindGridCell(column, row);
            patch != nullptr && cell < RMWorldPatch::FogCells)
        {
            const uint8_t fog = patch->GetFog()[cell];
            visible = (fog & RMWorldPatch::Fogged) == 0;
            seen = (fog & RMWorldPatch::Undiscovered) == 0;
        }
    }
    if (seen && discovered == 0)
    {
        discovered = 1;
        OnDiscovered();
    }
    if (visible == (fogHidden != 0))
    {
        fogHidden = visible ? 0 : 1;
        OnFogStateChanged();
    }
}
