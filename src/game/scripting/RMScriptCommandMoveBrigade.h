// RMScriptCommandMoveBrigade: the script command "movebrigade", which puts a brigade into a container or at a
// place.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <limits>
#include <string>

class RMBrigade;
class RMCmdObject;
class RMGame;

/*
 * "movebrigade <id|tag> [-container <tag|id>] [-pos x y] [-dir x y]": the brigade (an id when the
 * text begins with a digit, else a tag) drops its orders, leaves its group and its holder, then
 * goes into the container (a tag when the text begins with a letter, else an id; "-pos" and
 * "-dir" are then not used) or stands at "-pos" facing "-dir" (each only when given; without
 * "-pos" it keeps its place).
 *
 * The container is found and the spot tested ("Location is blocked.", the position or the
 * brigade's own place) before the brigade is touched, so a refused line changes nothing. Any read
 * error becomes the syntax text. No game: CannotAct.
 */
class RMScriptCommandMoveBrigade : public VX5ScriptCommand
{
public:
    static constexpr float Unset = std::numeric_limits<float>::infinity();

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    void ReadTokens(SerializerKeyList& list);
    RMCmdObject& FindContainer(const RMGame& game) const;
    // Orders, group and holder go, in this order.
    static void Free(RMBrigade& brigade);

    std::wstring m_brigade;
    std::wstring m_container;
    VX5Vector m_position{Unset, Unset};
    VX5Vector m_direction{Unset, Unset};
};
