// RMScriptCommandUnitAction: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandUnitAction.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitActionSerializer.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitScriptedAction.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

#include <memory>

namespace
{
// The mode whose actions a scripted action is chosen from.
constexpr int32_t FirstMode = 0;
// The next type of an action that leads to no other.
constexpr int32_t NoNextType = -1;
} // namespace

uint32_t RMScriptCommandUnitAction::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMScriptSceneOf(*game);
    RMBrigade* brigade = game->FindBrigadeByTag(m_brigade);
    if (brigade == nullptr || !brigade->IsCached() || brigade->units.empty())
        return Done;
    for (RMBrigade::UnitEntry& entry : brigade->units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        const RMEntityUnitType* type = unit->GetType();
        const RMUnitMode* mode = type != nullptr ? type->GetMode(FirstMode) : nullptr;
        auto record = std::make_unique<RMUnitScriptedAction>();
        record->action = mode != nullptr ? mode->FindAction(static_cast<int32_t>(m_actionType), m_actionName,
                                                            NoNextType, "")
                                         : nullptr;
        record->delay = 0.0f;
        unit->scriptedAction = std::move(record);
    }
    return Done;
}

void RMScriptCommandUnitAction::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_brigade);
    VX5ReadCommandParam(list, m_actionType);
    // The empty word reads as no action, which has no name to be written back under.
    if (static_cast<int32_t>(m_actionType) < 0)
        VX5_THROW(VX5ScriptException, "Unrecognized unit action: .");
    VX5ReadCommandParam(list, m_actionName, std::string());
}

void RMScriptCommandUnitAction::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_brigade);
    VX5AppendCommandParam(line, m_actionType);
    // A missing last name reads as the empty one.
    if (!m_actionName.empty())
        VX5AppendCommandParam(line, m_actionName);
}
