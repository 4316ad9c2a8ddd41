// RMScriptCommandListActions: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandListActions.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <ostream>

namespace
{
// Turns a unit type name and a mode word into a listing in the script's log. ReadParams settles
// the word into a mode index while the line is read, so a bad word fails there; whether the type
// exists and has that mode is only found out in Execute. Both checks come before the heading is
// written, so a failed command logs nothing.
const std::wstring Syntax = L"Syntax: listactions [objtype] [foot|routing|horseback|footpack|footsword]";
// The modes a unit type is listed in: the first five of the unit modes.
constexpr int32_t ListedModeCount = 5;
} // namespace

uint32_t RMScriptCommandListActions::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return CannotAct;
    // The cast gives null both for a type that was not found and for one of another class, so one
    // test covers both.
    const auto* unitType = dynamic_cast<const RMEntityUnitType*>(entities->FindType(
        VX5EntitySpec{.className = "unit", .typeName = m_unitTypeName}, RMEntityUnitType::ClassId));
    if (unitType == nullptr)
        VX5_THROW(VX5Exception, "Unit type not found: " + m_unitTypeName);
    const RMUnitMode* mode = unitType->GetMode(m_mode);
    if (mode == nullptr)
        VX5_THROW(VX5Exception, "Mode not defined for unit.");
    std::wostream& log = script.GetLog();
    log << L"Defined Actions:\n";
    log.flush();
    // The mode keeps one list of actions per action type, indexed by the type's number; a type
    // with an empty list adds no line.
    for (int32_t type = 0; type < RMUnitAction::ActionTypeCount; ++type)
        for (const auto& action : mode->actions[static_cast<size_t>(type)])
        {
            log << VX5ToWide(RMUnitAction::ActionTypeName(type)) << L' ' << VX5ToWide(action->variant)
                << L' ';
            // None marks an action that leads nowhere, whose line then ends after its variant.
            if (action->nextactiontype != RMUnitAction::None)
                log << L"-> " << VX5ToWide(RMUnitAction::ActionTypeName(action->nextactiontype)) << L' '
                    << VX5ToWide(action->nextvariant);
            log << L'\n';
        }
    log.flush();
    return Done;
}

void RMScriptCommandListActions::ReadParams(SerializerKeyList& list)
{
    // Both members are reset first, so a line that fails halfway leaves no mode from an earlier
    // read behind.
    m_unitTypeName.clear();
    m_mode = 0;
    try
    {
        VX5ReadCommandParam(list, m_unitTypeName);
        std::string modeWord;
        VX5ReadCommandParam(list, modeWord, std::string(RMUnitModeName(0)));
        const int32_t mode = RMFindUnitMode(modeWord);
        // Mode indexes 0 to 4 pass; a negative result or an index of 5 and above is refused.
        if (mode < 0 || mode >= ListedModeCount)
            VX5_THROW(VX5Exception, "Unrecognized unit mode.");
        m_mode = mode;
    }
    catch (const VX5Exception& error)
    {
        // Catches the reader's errors and the throw above alike, so either message gets the usage
        // line beneath it.
        VX5_THROW(VX5Exception, error.GetMessage() + L"\n" + Syntax);
    }
}

void RMScriptCommandListActions::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_unitTypeName);
    // Writes the mode as its name, not its number, because ReadParams looks it up by name; the
    // default mode is written out too.
    std::string modeWord = RMUnitModeName(m_mode);
    VX5AppendCommandParam(line, modeWord);
}
