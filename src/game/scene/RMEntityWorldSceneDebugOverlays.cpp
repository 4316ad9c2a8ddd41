// RMEntityWorldScene: the debug-overlay dispatcher, the shared line and label steps, and the boundary, frustum, pressure-plate and shadow-cell overlays.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Resources/VX5DynamicVBResource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
const char* const NodeLinesShader = "NodeLines.shd";
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Green = 0xFF00FF00;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Cyan = 0xFF00FFFF;
constexpr uint32_t Magenta = 0xFFFF00FF;
const VX5Colour OverlayLineColour(1.0f, 0.0f, 0.0f, 1.0f);
const VX5Colour FrustumLineColour(0.0f, 1.0f, 1.0f, 1.0f);
// The shadow mask holds one byte for every 2 x 2 terrain cells; its cells lie in a 16 x 16 division.
constexpr uint32_t ShadowMaskDivisions = 16;
constexpr float ShadowCellLift = 0.25f;
constexpr uint32_t YearEighths = 8;
} // namespace

void RMEntityWorldScene::DrawDebugOverlays()
{
    // Not a number fails the test as well: only the pure 3-D view shows the overlays.
    if (!(strategyMapBlend <= 0.0f))
        return;
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    // Nothing below runs without a game and its camera. A missing shader manager does not stop the
    // pass: it only skips the shared matrix, and DrawDebugLineBatch tests for the manager again.
    if (camera == nullptr)
        return;
    // Set once, ahead of every overlay, since they are all seen through the same camera. The view
    // comes before the projection: a position is moved into camera space first and projected from
    // there.
    if (manager != nullptr)
        RMSceneParams(*manager).SetViewProjection(
            VX5Matrix::Multiply(camera->GetViewMatrix(), camera->GetProjectionMatrix()));
    const uint32_t flags = drawFlags;
    if ((flags & DrawGrid) != 0)
        DrawGridOverlay(false);
    if ((flags & DrawSupplyGrid) != 0)
        DrawGridOverlay(true);
    // Three flags lead to one call, so having several of them on does not draw the sound overlay
    // more than once.
    if ((flags & (DrawAudioEnv | DrawAudioUnits | DrawAudioBuildings)) != 0)
        DrawSoundOverlay();
    if ((flags & DrawUnitForces) != 0)
        DrawUnitForcesOverlay();
    if ((flags & DrawAIActions) != 0)
        DrawAIGoalOverlay();
    if ((flags & DrawFrustum) != 0)
        DrawFrustumOverlay();
    if ((flags & DrawPressurePlates) != 0)
        DrawPressurePlateOverlay();
    if ((flags & DrawSiegeLines) != 0)
        DrawSiegeLineOverlay();
    if ((flags & DrawRaidRoutes) != 0)
        DrawRaidRouteOverlay();
    if ((flags & DrawShadowMap) != 0)
        DrawTerrainShadowOverlay();
    // Last, although its bit is below the two before it.
    if ((flags & DrawBoundary) != 0)
        DrawBoundaryOverlay();
}

void RMEntityWorldScene::SubmitDebugLines(const DebugLineList& lines, const VX5Colour& lineColour)
{
    // Passing an address selects the branch of DrawDebugLineBatch that sets a line colour and an
    // identity world matrix; a null pointer would select the other one.
    DrawDebugLineBatch(lines, &lineColour);
}

void RMEntityWorldScene::DrawDebugLineBatch(const DebugLineList& lines, const VX5Colour* lineColour)
{
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    VX5DynamicVBResource* buffer = regionViewBuffer.Get();
    // The vertex buffer caps the batch: at 32 bytes a line, a buffer of 64000 bytes takes 2000
    // lines and the rest are left out. The 32 has to equal two DebugLineVertex, the amount copied
    // per line below. A missing buffer gives a count of zero.
    const size_t count = std::min<size_t>(lines.GetCount(), buffer != nullptr ? buffer->GetSize() / 32 : 0);
    if (count == 0 || device == nullptr || manager == nullptr)
        return;
    // A buffer that cannot be locked would draw whatever it held before: the lines are left out.
    void* locked = nullptr;
    if (!buffer->Lock(locked) || locked == nullptr)
        return;
    std::memcpy(locked, lines.GetVertices().data(), count * 2 * sizeof(DebugLineVertex));
    // Unlocked before the shader is looked up, so that none of the returns below leaves the buffer
    // locked.
    buffer->Unlock();
    VX5Shader* shader = manager->LoadShader(NodeLinesShader);
    if (shader == nullptr || !shader->SelectMethod())
        return;
    if (lineColour != nullptr)
    {
        // The vertices are in world space already, so the world matrix must change nothing; one
        // left over from an earlier draw would move the lines.
        const VX5Matrix identity = VX5Matrix::Identity();
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
        manager->SetVectorParam(RMShaderParamLineColour, &lineColour->r);
    }
    else
    {
        // Without a line colour the shader gets one combined matrix. It is made from the
        // view-projection the manager holds, with no world matrix because the vertices are in
        // world space. If that parameter cannot be reached, the combined matrix stays as it was
        // and the lines are still drawn.
        float* viewProjection = nullptr;
        if (manager->AccessMatrixParamByName("ViewProjMat", viewProjection) && viewProjection != nullptr)
        {
            VX5Matrix vp;
            std::memcpy(&vp.m[0][0], viewProjection, sizeof(vp.m));
            RMSceneParams(*manager).SetTransposed(VX5ShaderParamWorldViewProjMat, vp);
        }
    }
    VX5ShaderPass* pass = shader->GetPassCount() > 0 ? shader->GetPass(0) : nullptr;
    if (pass == nullptr)
        return;
    device->SetFVF(DebugLineFVF);
    buffer->SetStreamSource(0, sizeof(DebugLineVertex));
    pass->ApplyRenderStates();
    // The count is in lines, not vertices: 10 lines read 20 vertices from the buffer.
    device->DrawPrimitive(PlatformPrimitiveType::LineList, 0, static_cast<uint32_t>(count));
    pass->End();
}

void RMEntityWorldScene::DrawDebugLabels(std::span<DebugLabel> labels, LabelPlacement placement)
{
    RMGame* game = GetGame();
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (labels.empty() || debugFont == nullptr || device == nullptr || camera == nullptr)
        return;
    if (manager != nullptr)
        manager->SetPixelShader(nullptr);
    const PlatformViewport& port = device->GetViewport();
    const VX5Matrix::Viewport viewport{static_cast<float>(port.x),     static_cast<float>(port.y),
                                       static_cast<float>(port.width), static_cast<float>(port.height),
                                       port.minZ,                      port.maxZ};
    // All anchors are projected in one call, so they are gathered into an array first. The world
    // matrix is the identity because label positions are world positions.
    std::vector<VX5Vector3D> anchors(labels.size());
    std::transform(labels.begin(), labels.end(), anchors.begin(), [](const DebugLabel& label) { return label.position; });
    std::vector<VX5Vector3D> projected(labels.size());
    VX5Matrix::ProjectArray(projected.data(), anchors.data(), anchors.size(), viewport, camera->GetProjectionMatrix(),
                            camera->GetViewMatrix(), VX5Matrix::Identity());
    for (size_t i = 0; i < labels.size(); ++i)
    {
        DebugLabel& label = labels[i];
        // The projected position is written back into the label, which is why the span is not
        // const and callers cannot hand in a constant list.
        label.screen = projected[i];
        const int32_t x = static_cast<int32_t>(label.screen.x);
        const int32_t y = static_cast<int32_t>(label.screen.y);
        if (placement == LabelPlacement::TopLeft)
        {
            const VX5TextFont::Rect rect = debugFont->Measure(label.text, x, y);
            debugFont->Draw(label.text, rect.left, rect.top, label.colour);
            continue;
        }
        if (placement == LabelPlacement::Centred)
        {
            // Half the measured size is taken off in both directions: a rectangle from (100, 50)
            // to (140, 62) is drawn from (80, 44), so that the anchor lies in its middle.
            const VX5TextFont::Rect rect = debugFont->Measure(label.text, x, y);
            debugFont->Draw(label.text, rect.left - (rect.right - rect.left) / 2,
                            rect.top - (rect.bottom - rect.top) / 2, label.colour);
            continue;
        }
        // The two remaining placements start from a point CentredLabelDrop below the anchor.
        // CentredEndingBelow moves the text up by its whole height so that it ends at that point;
        // the last one lets it hang down from there.
        const VX5TextFont::Rect rect = debugFont->Measure(label.text, x, y + CentredLabelDrop);
        if (placement == LabelPlacement::CentredEndingBelow)
        {
            debugFont->Draw(label.text, rect.left - (rect.right - rect.left) / 2,
                            rect.top - (rect.bottom - rect.top), label.colour);
            continue;
        }
        if (label.text.empty())
            continue;
        debugFont->Draw(label.text, rect.left - (rect.right - rect.left) / 2, rect.top, label.colour);
    }
}

// Both conditions have to hold: one of the two view states, and the view level of the 3-D view.
// RMCollectUnitForces relies on this to choose the brigades that get a circle.
bool RMIsListedForThreeDView(const RMWorldObject& object)
{
    constexpr uint32_t ThreeDViewId = 1;
    return (object.viewState == 1 || object.viewState == 2) && object.viewLevel == ThreeDViewId;
}

void RMDrawDebugLinesAndLabels(RMEntityWorldScene& scene, const DebugLineList& lines, DebugLabelList& labels)
{
    // Lines go before labels, so that the text is drawn over them and stays readable.
    scene.SubmitDebugLines(lines, OverlayLineColour);
    scene.DrawDebugLabels(labels.GetLabels());
}

void RMEntityWorldScene::CollectBoundaryLines(DebugLineList& lines) const
{
    const RMGame* game = GetGame();
    const VX5StaticPoly* boundary = game != nullptr ? game->GetLoadedBoundary() : nullptr;
    if (boundary == nullptr)
        return;
    const uint32_t count = boundary->GetCount();
    // Each point is joined to the one before it, and point 0 to the last, which closes the
    // outline: four points give 0-3, 1-0, 2-1 and 3-2. Both ends take their own terrain height,
    // with a straight line between.
    for (uint32_t i = 0; i < count && lines.GetCount() < BoundaryLineCapacity; ++i)
    {
        const VX5Vector a = *boundary->GetPoint(i);
        const VX5Vector b = *boundary->GetPoint(i == 0 ? count - 1 : i - 1);
        lines.AddMapLine(a.x, a.y, game->GetTerrainHeight(a.x, a.y, true), b.x, b.y,
                         game->GetTerrainHeight(b.x, b.y, true), Red);
    }
}

void RMEntityWorldScene::DrawBoundaryOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    DebugLineList lines(BoundaryLineCapacity);
    CollectBoundaryLines(lines);
    SubmitDebugLines(lines, OverlayLineColour);
}

void RMEntityWorldScene::CollectFrustumLines(DebugLineList& lines) const
{
    RMGame* game = GetGame();
    VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    const VX5Vector3D(&c)[4] = camera->GetControllerPoints();
    const VX5Vector3D& eye = camera->GetLastPosition();
    // The corners run round the outline as 0, 1, 3, 2. That makes the cyan pairs the two
    // diagonals, while the red line and the three green ones are the sides.
    const std::pair<const VX5Vector3D*, const VX5Vector3D*> cyan[] = {{&c[2], &c[1]}, {&c[0], &c[3]}};
    for (const auto& [from, to] : cyan)
        lines.Add(*from, *to, Cyan);
    lines.Add(c[0], c[1], Red);
    const std::pair<const VX5Vector3D*, const VX5Vector3D*> green[] = {{&c[1], &c[3]}, {&c[3], &c[2]}, {&c[2], &c[0]}};
    for (const auto& [from, to] : green)
        lines.Add(*from, *to, Green);
    for (size_t corner : {2u, 3u, 0u, 1u})
        lines.Add(eye, c[corner], Magenta);
}

void RMEntityWorldScene::DrawFrustumOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    // Exactly what CollectFrustumLines adds: two diagonals, four sides and four lines from the eye
    // to the corners. A further line there needs a larger number here.
    DebugLineList lines(10);
    CollectFrustumLines(lines);
    SubmitDebugLines(lines, FrustumLineColour);
}

void RMEntityWorldScene::CollectPressurePlateLines(DebugLineList& lines) const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    for (const RMPressurePlate* plate : game->GetPressurePlates().GetPlates())
    {
        // The limit is tested between plates, not within one, so an octagon begun just below it
        // may run past it. Once it is reached, the remaining plates are walked without adding
        // anything.
        if (plate == nullptr || lines.GetCount() >= PressurePlateLineLimit)
            continue;
        const VX5Vector origin = plate->GetOrigin();
        lines.AddMapOctagon(origin.x, origin.y, plate->GetRadius(), game->GetTerrainHeight(origin.x, origin.y, true),
                            Red);
    }
}

void RMEntityWorldScene::DrawPressurePlateOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    DebugLineList lines(OverlayLineCapacity);
    CollectPressurePlateLines(lines);
    SubmitDebugLines(lines, OverlayLineColour);
}

uint8_t RMEntityWorldScene::ShadowBitOfDay(float day, float daysInYear)
{
    // Written as a negated comparison so that a year length that is not a number is caught along
    // with zero and negative ones. The answer is then the bit of the first eighth.
    if (!(daysInYear > 0.0f) || !std::isfinite(day))
        return 1;
    // In a year of 360 days, day 450 leaves 90; 8 * 90 / 360 is 2, and the result is 1 << 2 = 4.
    // The clamp also keeps a value rounded up to 8 within the eight bits of the mask byte.
    const float eighth = std::floor(static_cast<float>(YearEighths) * std::fmod(day, daysInYear) / daysInYear);
    // A day before the year's start (a negative remainder) counts in the first eighth.
    const uint32_t k = static_cast<uint32_t>(std::clamp(eighth, 0.0f, static_cast<float>(YearEighths - 1)));
    return static_cast<uint8_t>(1u << k);
}

void RMEntityWorldScene::CollectTerrainShadowLines(DebugLineList& lines) const
{
    RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (terrain == nullptr)
        return;
    // One bit for the whole pass: a mask byte holds a flag for each eighth of the year, and only
    // today's is tested.
    const uint8_t bit = ShadowBitOfDay(game->GetGameTime().GetDay(), game->GetGameTime().GetDaysInYear());
    const float s = terrain->GetSpacing();
    const float heightScale = terrain->GetHeightScale();
    const VX5Vector focus = game->GetStrategyCamera().GetFocus();
    // The patches in their grid order, so that the cap always cuts the same ones.
    std::vector<std::pair<uint32_t, const RMWorldPatch*>> patches;
    for (const auto& [key, patch] : game->GetWorldPatches())
        if (patch != nullptr && patch->GetSeasonalMask() != nullptr)
            patches.emplace_back(key, patch.get());
    std::sort(patches.begin(), patches.end());
    for (const auto& [key, patch] : patches)
    {
        const VX5Vector centre = patch->GetCentre(*terrain);
        const float du = centre.x - focus.x;
        const float dv = centre.y - focus.y;
        // Compared as squares, which spares a root per patch. The distance runs from the strategy
        // camera's focus to the patch centre in map coordinates, without the height.
        if (du * du + dv * dv > ShadowPatchReachSquared)
            continue;
        const VX5EntityTerrainPatchType* type = patch->GetType();
        // A grid has one more sample than cells: a width of 33 gives 32 columns and so 16 mask
        // cells across. A missing type or a width below 2 gives 0, which keeps the unsigned
        // subtraction from wrapping and keeps the loops below from using a null type.
        const uint32_t columns = type != nullptr && type->GetGrid().width > 1 ? type->GetGrid().width - 1 : 0;
        const uint32_t rows = type != nullptr && type->GetGrid().height > 1 ? type->GetGrid().height - 1 : 0;
        const RMWorldPatch::SeasonalMask& mask = *patch->GetSeasonalMask();
        for (uint32_t row = 0; row < rows / 2; ++row)
            for (uint32_t column = 0; column < columns / 2 && lines.GetCount() < ShadowLineLimit; ++column)
            {
                // The mask is stored row by row: with 16 cells across, row 2 and column 3 give 35.
                // A mask shorter than the grid ends the drawing there and is not read past its
                // end.
                const uint32_t index = row * (columns / 2) + column;
                if (index >= mask.size() || (mask[index] & bit) == 0)
                    continue;
                // The square lies flat at the height of the sample in its first corner. Mask cells
                // span two terrain cells, hence the doubled column and row.
                const float h = static_cast<float>(type->GetHeightSample(2 * column, 2 * row)) * heightScale +
                                ShadowCellLift;
                const VX5Vector corner = patch->GetCellCorner(*terrain, index, ShadowMaskDivisions);
                // The square is drawn a quarter of a cell in from each side, so that neighbours do
                // not share an edge. With a spacing of 4 a mask cell is 8 wide and its square runs
                // from 1 to 7.
                lines.AddMapSquare(corner.x + s / 4.0f, corner.y + s / 4.0f, corner.x + 2.0f * s - s / 4.0f,
                                   corner.y + 2.0f * s - s / 4.0f, h, Blue);
            }
        // The limit in the column loop ends only the cells of the current patch; this one ends the
        // walk over the patches.
        if (lines.GetCount() >= ShadowLineLimit)
            break;
    }
}

void RMEntityWorldScene::DrawTerrainShadowOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    // The capacity is a constant separate from ShadowLineLimit, at which collecting stops. The
    // limit is tested before a square and not after it, so the last square can go past it and
    // needs some room above.
    DebugLineList lines(ShadowLineCapacity);
    CollectTerrainShadowLines(lines);
    SubmitDebugLines(lines, OverlayLineColour);
}
