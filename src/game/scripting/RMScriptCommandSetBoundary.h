// RMScriptCommandSetBoundary: the script command "setboundary", which sets the play-area boundary and its message.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * "setboundary -pt x y [-pt x y ...] -message <name>": every "-pt", wherever it stands, adds one
 * point in line order; "-message" names the boundary's message in the game's string table and is
 * required. With three or more points the game's boundary polygon is replaced by one through
 * them, in their order, and the game scene (when there is one) redraws it; with none the polygon
 * stays and only the message changes; one or two raise "Boundary needs at least 3 pts defined."
 * before anything changes. A message name the table lacks raises the table's error after the new
 * polygon is in place. No game: CannotAct.
 */
class RMScriptCommandSetBoundary : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    const std::vector<VX5Vector>& GetPoints() const { return m_points; }
    const std::string& GetMessageName() const { return m_messageName; }

private:
    std::string m_messageName;
    std::vector<VX5Vector> m_points;
};
