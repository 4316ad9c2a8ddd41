// RMScriptCommandAddCargo: the script command "addcargo", which puts cargo into an object or takes it out.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addcargo <object> <amount> [supplies|ore]" (supplies by default): the object named under the
 * digit rule (a text beginning with a digit is an id, any other a tag) gets the amount added to
 * its cargo of that type, unclamped, so a negative amount takes cargo away. An object that is not
 * found is left alone without a word. "none" names no cargo an object keeps and is refused when
 * the line is read. No game: CannotAct.
 */
class RMScriptCommandAddCargo : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_object;
    RMCmdObject::CargoType m_cargoType = RMCmdObject::CargoSupplies;
    float m_amount = 0.0f;
};
