// RMEntityGameScene: the game scene's debug views: the world scene's, the path regions with their labels and the selection's command check.
#include "game/hud/RMEntityGameScene.h"

#include "game/objects/RMEntityCommand.h"
#include "game/scene/DrawFlag.h"
#include "game/scene/RMDebugLines.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"

namespace
{
// The line shader multiplies each line's own colour by this one: white keeps a marked region's
// blue, which a red tint would turn black.
const VX5Colour RegionLineColour(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

void RMEntityGameScene::DrawDebugOverlays()
{
    RMEntityWorldScene::DrawDebugOverlays();
    if ((GetDrawFlags() & DrawNodes) != 0)
        DrawPathRegionDebug();
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    const RMGame* game = Game();
    if (!IsMouseOverWorld() || command == nullptr || game == nullptr)
        return;
    // Asked for what the objects do when asked; the debug view shows nothing of the answer.
    for (const RMCmdObject::Link& link : game->GetSelection())
        if (const RMCmdObject* object = link.Get())
            (void)object->IsCommandAllowed(0, static_cast<uint32_t>(command->GetCommand()));
}

void RMEntityGameScene::DrawPathRegionDebug()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    const std::unique_ptr<VX5StaticPoly> view = GetViewPolygon(1.0f, 0.0f);
    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (view != nullptr)
        view->GetBoundingRect(bounds);
    const std::span<const RMPathRegion* const> regions = m_pathRegionDebug.CollectRegions(
        *game, VX5LooseQuadTree::Rect{bounds[0], bounds[1], bounds[2], bounds[3]});
    DebugLineList lines(RMPathRegionDebugView::LineLimit);
    const std::span<DebugLabel> labels = m_pathRegionDebug.FillLinesAndLabels(*game, regions, lines);
    SubmitDebugLines(lines, RegionLineColour);
    DrawDebugLabels(labels, LabelPlacement::Centred);
}
