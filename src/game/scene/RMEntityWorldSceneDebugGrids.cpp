// RMEntityWorldScene: the coordinate and supply grid overlays over the ground in view.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace
{
constexpr float GridHeight = 0.3f;
constexpr float GridViewTop = 0.8f;
constexpr uint32_t GridRed = 0xFFFF0000;
constexpr uint32_t GridYellow = 0xFFFFFF00;
// The supply grid: a spacing of four terrain cells, every eighth line marked.
constexpr float SupplyCellsPerLine = 4.0f;
constexpr float SupplyMarkEvery = 8.0f;
// Where the fraction of a coordinate over the marked spacing counts as a marked line: the colour
// and label thresholds of the lines of constant u, then of constant v.
constexpr float UColourThreshold = 0.125f;
constexpr float ULabelThreshold = 0.125f;
constexpr float VColourThreshold = 0.1f;
constexpr float VLabelThreshold = 0.01f;

// A number as the standard stream writes a float by default ("12", "0.5"), whatever the locale.
std::string StreamText(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// One line and its label of a grid direction at coordinate c.
struct GridLine
{
    uint32_t colour;
    std::string label;
};

GridLine ChooseGridLine(float c, float spacing, bool supply, float colourThreshold, float labelThreshold,
                        const char* axis)
{
    if (!supply)
        return {GridRed, StreamText(c) + axis};
    const float marked = c / (SupplyMarkEvery * spacing);
    const float t = std::fabs(marked - std::trunc(marked));
    const float number = t < labelThreshold ? std::trunc(marked) : std::floor(c / spacing);
    return {t < colourThreshold ? GridYellow : GridRed, StreamText(number) + axis};
}
} // namespace

void RMEntityWorldScene::CollectGridLines(const GridArea& area, float spacing, bool supply, DebugLineList& lines,
                                          DebugLabelList& labels)
{
    // A spacing of 0 would never leave the loop.
    if (!(spacing > 0.0f) || !std::isfinite(spacing))
        return;
    const float s = spacing;
    for (float c = std::floor(area.umin / s) * s, end = std::ceil(area.umax / s) * s; c < end; c += s)
    {
        if (!lines.HasRoom(1))
            break;
        const GridLine line = ChooseGridLine(c, s, supply, UColourThreshold, ULabelThreshold, "x");
        lines.AddMapLine(c, area.vmin, GridHeight, c, area.vmax, GridHeight, line.colour);
        labels.Add(VX5Vector3D(area.focus.y, GridHeight, c), line.label);
    }
    for (float c = std::floor(area.vmin / s) * s, end = std::ceil(area.vmax / s) * s; c < end; c += s)
    {
        if (!lines.HasRoom(1))
            break;
        const GridLine line = ChooseGridLine(c, s, supply, VColourThreshold, VLabelThreshold, "y");
        lines.AddMapLine(area.umin, c, GridHeight, area.umax, c, GridHeight, line.colour);
        labels.Add(VX5Vector3D(c, GridHeight, area.focus.x), line.label);
    }
}

void RMEntityWorldScene::DrawGridOverlay(bool supply)
{
    RMGame* game = GetGame();
    if (RMDeviceOf(GetApplication()) == nullptr || game == nullptr)
        return;
    float spacing = 1.0f;
    if (supply)
    {
        const VX5TerrainEngine* terrain = game->GetTerrainEngine();
        if (terrain == nullptr)
            return;
        spacing = SupplyCellsPerLine * terrain->GetSpacing();
    }
    const std::unique_ptr<VX5StaticPoly> view = GetViewPolygon(GridViewTop, 0.0f);
    if (view == nullptr)
        return;
    float bounds[4];
    view->GetBoundingRect(bounds);
    const GridArea area{bounds[0], bounds[1], bounds[2], bounds[3], GetScreenCentreMapPos()};
    DebugLineList lines(OverlayLineCapacity);
    DebugLabelList labels(OverlayLabelCapacity);
    CollectGridLines(area, spacing, supply, lines, labels);
    RMDrawDebugLinesAndLabels(*this, lines, labels);
}
