// RMScriptCommandAddPressurePlate: the script command "addpressureplate", which hands a new pressure plate to
// the game.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <memory>
#include <string>

class RMPressurePlate;

/*
 * "addpressureplate [-city name] [-origin x y] [-radius r] <name>" makes a static plate (a circle
 * around the origin or the city; no radius is no circle), "addpressureplate -unittag tag
 * [-radius r] <name>" a dynamic one that the tagged brigade carries (radius 6 by default). The
 * kind is told by looking ahead for "-unittag", which the dynamic plate then reads itself.
 *
 * The command owns its plate from the reading of its line until it runs, when the plate goes to
 * the game's pressure-plate manager (which names and initialises it); a command destroyed before
 * it ran frees its plate. No game: CannotAct, and the plate stays with the command.
 *
 * Written back through the plate's own parameters; a plate of neither kind raises "Unknown
 * pressure plate type!".
 */
class RMScriptCommandAddPressurePlate : public VX5ScriptCommand
{
public:
    RMScriptCommandAddPressurePlate();
    ~RMScriptCommandAddPressurePlate() override;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The plate the command holds; null once it has been handed over.
    RMPressurePlate* GetPlate() const { return m_plate.get(); }
    // Replaces (and frees) the plate the command holds.
    void SetPlate(std::unique_ptr<RMPressurePlate> plate);

private:
    std::unique_ptr<RMPressurePlate> m_plate;
};
