// RMScriptCommandBuildingStage: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBuildingStage.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <typeinfo>

// Searches the game's building list for the id from the line and sets the stage on the match.
// ReadParams adds the usage text to whatever stops the line from being read.
uint32_t RMScriptCommandBuildingStage::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // A linear search that steps over null entries and stops at the first match; the throw below
    // is reached only when the whole list has been passed.
    for (RMEntityBuilding* building : game->GetBuildings().GetList())
        if (building != nullptr && building->GetID() == m_building)
        {
            building->SetStage(m_stage);
            return Done;
        }
    VX5_THROW(VX5ScriptException, "Building not found.");
}

void RMScriptCommandBuildingStage::ReadParams(SerializerKeyList& list)
{
    try
    {
        VX5ReadCommandParam(list, m_building);
        VX5ReadCommandParam(list, m_stage);
    }
    catch (const VX5Exception& error)
    {
        // Rethrown as the same type, so callers that catch VX5Exception need no special case.
        VX5_THROW(VX5Exception, error.GetMessage() + L"\n" + VX5ToWide(Usage));
    }
    catch (const std::bad_cast& error)
    {
        // std::bad_cast is a standard exception with a narrow text, so it is converted here to
        // reach callers as a VX5Exception too.
        VX5_THROW(VX5Exception, VX5ToWide(error.what()) + L"\n" + VX5ToWide(Usage));
    }
}

void RMScriptCommandBuildingStage::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_building);
    VX5AppendCommandParam(line, m_stage);
}
