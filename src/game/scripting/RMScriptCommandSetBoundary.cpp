// RMScriptCommandSetBoundary: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetBoundary.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/types/VX5SznContainer.h"
#include "vx5/types/VX5VectorSerializer.h"

#include <memory>

namespace
{
// Used by both ReadParams and AppendParams, so that the written options are the ones that are
// read.
constexpr const wchar_t* PointOption = L"-pt";
constexpr const wchar_t* MessageOption = L"-message";
constexpr uint32_t LeastPoints = 3;
} // namespace

// Works in two parts: the polygon, which is replaced only when the line gave points, and the
// message, which is set on every run that gets that far. The name is looked up here and not in
// ReadParams, so reading a line needs no string table.
uint32_t RMScriptCommandSetBoundary::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    if (!m_points.empty())
    {
        // Three points are the fewest that enclose an area. The test comes before the polygon is
        // made, so the game keeps its old one.
        if (m_points.size() < LeastPoints)
            VX5_THROW(VX5ScriptException, "Boundary needs at least 3 pts defined.");
        auto boundary = std::make_unique<VX5StaticPoly>(static_cast<uint32_t>(m_points.size()));
        boundary->SetPoints(m_points);
        // The game takes ownership, and boundary is empty from here on. The scene rebuilds
        // afterwards, when the game already has the new polygon.
        game->SetLoadedBoundary(std::move(boundary));
        // Without a scene there is nothing drawn yet; a scene draws the boundary when it builds
        // its resources.
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->RebuildBoundary();
    }
    game->SetBoundaryMessage(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(m_messageName));
    return Done;
}

void RMScriptCommandSetBoundary::ReadParams(SerializerKeyList& list)
{
    // The wrapper is a local, but it works on m_points, so the points read through it stay in the
    // command.
    VX5SznContainer points(m_points);
    VX5Serializer<decltype(points)>().Bind(points)->ReadNamedParam(PointOption, list);
    VX5Serializer<std::string>().Bind(m_messageName)->ReadNamedParam(MessageOption, list);
}

void RMScriptCommandSetBoundary::AppendParams(std::wstring& line)
{
    VX5SznContainer points(m_points);
    // Uses the same wrapper as ReadParams, so the points go back into the line under the option
    // they are read from.
    VX5Serializer<decltype(points)>().Bind(points)->AppendNamedParam(PointOption, line);
    VX5Serializer<std::string>().Bind(m_messageName)->AppendNamedParam(MessageOption, line);
}
