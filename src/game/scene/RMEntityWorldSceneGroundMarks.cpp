// RMEntityWorldScene: what is painted on the ground: roads, selection rings, unit dots, range rings, the strategy-map squares and the boundary ribbon.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
// This indexes the shaders array. DrawSelectionOverlay and DrawStrategySelection both draw with
// the shader in this slot, so a change to it shows in the close view and on the strategy map.
constexpr uint32_t HighlightSlot = 4;
constexpr uint32_t BoundarySlot = 49;
// The overlay quad vertex's format: position, diffuse colour, one texture-coordinate pair.
constexpr uint32_t QuadVertexFormat = 0x142;
// The stride is used for the copy, for the stream source and for working out how many quads a
// buffer holds, so the struct must keep exactly the layout that QuadVertexFormat describes, with
// no extra member.
constexpr uint32_t QuadVertexStride = sizeof(RMEntityWorldScene::QuadVertex);
constexpr uint32_t VerticesPerQuad = 4;
// The shared sprite indices cover this many quads.
constexpr uint32_t IndexedQuadLimit = RMEntityWorldScene::SpriteQuadCount;
// Above this blend the strategy map shows its squares; below the other the selection marks show.
constexpr float StrategySquareBlend = 0.75f;
// Between 0.25 and 0.75 DrawTerrainOverlay draws neither kind of mark, so the two sets are never
// on screen together while the view blends over.
constexpr float SelectionMarkBlend = 0.25f;
// The range rings fade out with the blend up to here.
constexpr float RangeRingBlend = 0.5f;
// One full turn in 120 seconds is 3 degrees a second. Only the range rings turn at this rate; the
// selection rings take their angle from RMCmdObject.
constexpr float RingTurnSeconds = 120.0f;
// This is fade per second: at 2.0 a ring goes from nothing to full, or back, in half a second.
constexpr float RingFadeSpeed = 2.0f;
// The ring about a container is this much wider than the container and half transparent.
constexpr float ContainerRingGrowth = 0.5f;
// Only the ring drawn for a selected brigade's container takes this alpha. A city or building that
// is itself selected keeps the alpha of its rule colour, which tells the two cases apart.
constexpr float ContainerRingAlpha = 0.66f;
// The unit dots' half sizes: a water brigade's, a large unit's, any other.
constexpr float WaterDotSize = 0.6f;
constexpr float LargeDotSize = 0.4f;
constexpr float DotSize = 0.2f;
// The strategy-map squares' half sizes.
constexpr float CitySquareSize = 4.5f;
constexpr float MineSquareSize = 6.0f;
constexpr float BuildingSquareSize = 3.5f;
// A brigade has no fixed square size: its type's miniatureradius is multiplied by this, so a
// radius of 2 gives a half size of 6.
constexpr float BrigadeSquareScale = 3.0f;
// This is the most squares one strategy-map pass stages; selected objects after that many squares
// go unmarked.
constexpr uint32_t SquareRoom = 996;
// A ring takes four quads, one for each quadrant, so every room check for a ring and the count
// returned by WriteRotatedQuads use this number.
constexpr uint32_t RingQuads = 4;
// The group frame's brackets reach this far either side of their line, stand this far before the
// front and behind the back, and reach twice this beyond the group's sides.
constexpr float GroupBracketDepth = 0.4f;

// The rule colours by their place in the rule file's colour list.
enum RuleColour : uint32_t
{
    // The values are used directly as indices into g_ruleColours, so the order here must follow
    // the rule file's list; inserting or moving an entry recolours the marks after it.
    SelectFriendly,
    SelectEnemy,
    SelectNeutral,
    FriendlyMissileRange,
    EnemyMissileRange,
    Supply,
    Buff,
};

// The colour comes in by value, so changing its alpha leaves the entry in g_ruleColours as it was.
VX5Colour WithAlpha(VX5Colour colour, float alpha)
{
    colour.a = alpha;
    return colour;
}

// Both tests are needed before a selection link is followed: the link has to be valid and has to
// yield an object.
bool IsLive(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& link)
{
    return link.IsValid() && link.Get() != nullptr;
}

// The map radius of a holding's selection ring.
float HoldingRadius(const RMCmdObject& holding)
{
    if (const auto* city = dynamic_cast<const RMCity*>(&holding))
        return city->radius;
    return holding.GetSelectionRadius();
}

// How far a holding's buffs reach at its stage: the largest buff value of the stage in force (a
// shrine buffs the forts and cities within it); 0 for a stage without buffs.
float BuffReach(const RMEntityBuilding& building)
{
    // A building without a stage record has a reach of 0, which WriteRangeRings takes to mean that
    // no buff ring is due.
    const RMBuildingStage* stage = building.GetStageRecord();
    // Starting from 0 means a negative buff value never counts. Buffs of 6 and 10 give a reach of
    // 10.
    float reach = 0.0f;
    if (stage != nullptr)
        for (const RMBuildingStageBuff& buff : stage->buffs)
            reach = std::max(reach, buff.value);
    return reach;
}

VX5Vector MapPositionOf(const RMWorldObject& object)
{
    VX5Vector position;
    return object.GetPosition(position);
}
} // namespace

// Builds the local axes a mark is laid out in. P is the point at the given forward and lateral
// offset in the formation slot named by kind, D runs along the formation's side, and F is D turned
// a quarter turn, so D = (1, 0) gives F = (0, 1).
RMEntityWorldScene::MarkFrame RMEntityWorldScene::MarkFrameAt(const RMBrigade& brigade, uint32_t kind, float forward,
                                                              float lateral)
{
    MarkFrame frame;
    brigade.GetFormationPos(frame.P, kind, 0, forward, lateral, nullptr, nullptr);
    brigade.GetFormationSide(frame.D, kind, 0, forward, lateral, nullptr);
    frame.F = VX5Vector(-frame.D.y, frame.D.x);
    return frame;
}

// Each corner row holds the distance along D, the distance along F, then the two texture
// coordinates. With P = (10, 20), D = (1, 0) and F = (0, 1), the corner (2, 0.2) lands at map
// point (12, 20.2).
void RMEntityWorldScene::WriteMarkQuad(QuadVertex* out, const MarkFrame& frame, const float corners[4][4],
                                       uint32_t colour)
{
    for (int i = 0; i < 4; ++i)
    {
        const float u = frame.P.x + corners[i][0] * frame.D.x + corners[i][1] * frame.F.x;
        const float v = frame.P.y + corners[i][0] * frame.D.y + corners[i][1] * frame.F.y;
        // The map's x goes into the vertex's z and the map's y into its x, with height 0. The
        // other quad writers here make the same swap, and one that did not would put its marks in
        // the wrong place.
        out[i] = QuadVertex{v, 0.0f, u, colour, corners[i][2], corners[i][3]};
    }
}

// Each row is uA, uB, vA, vB. The marks pick rows by index: 0 for dots and squares, 2 for
// selection rings, 7 for supply, 8 for buffs and 9 for missile range. The frame brackets and
// handles write the numbers of rows 4 and 5 out in their own corner tables, so moving those images
// means changing both places.
const std::array<RMEntityWorldScene::AtlasRect, 10> RMEntityWorldScene::HighlightAtlas = {{
    {0.3125f, 0.4006f, 0.0f, 0.188f},
    {0.125f, 0.266f, 0.0f, 0.281f},
    {0.1919531226158142f, 0.498046875f, 0.3819531202316284f, 0.998046875f},
    // R3 and R6 are in the atlas but no mark uses them.
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.406f, 0.5f, 0.0f, 0.188f},
    {0.406f, 0.5f, 0.188f, 0.375f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.5f, 0.75f, 0.0f, 0.5f},
    {0.5f, 0.75f, 0.5f, 1.0f},
    {0.75f, 1.0f, 0.5f, 1.0f},
}};

// The atlas rectangle holds one quarter of the ring, with its (uA, vA) corner at the ring's
// centre, and the four quads mirror it around. The caller must have room for 16 vertices at out; s
// is half the width of the whole mark, not of one quad.
uint32_t RMEntityWorldScene::WriteRotatedQuads(QuadVertex* out, const VX5Vector& centre, float s,
                                               const VX5Colour& colour, const AtlasRect& rect, float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const uint32_t packed = colour.ToARGB();
    // The grid point (column, row) of the 3 x 3 grid, -1 to 1 on each axis.
    const auto write = [&](QuadVertex& vertex, int column, int row)
    {
        // The offset is turned before it is added to the centre, so the mark spins in place. For s
        // = 10 and a quarter turn, the grid point (1, 0) starts as (10, 0) and becomes (0, 10).
        const float du = static_cast<float>(column) * s;
        const float dv = static_cast<float>(row) * s;
        const float ru = du * cosine - dv * sine;
        const float rv = du * sine + dv * cosine;
        vertex.x = centre.y + rv;
        vertex.y = 0.0f;
        vertex.z = centre.x + ru;
        vertex.colour = packed;
        // The absolute value does the mirroring: column 0 gives uA, and both -1 and 1 give uB. The
        // same holds for the rows and v.
        vertex.u = rect.uA + (rect.uB - rect.uA) * static_cast<float>(std::abs(column));
        vertex.v = rect.vA + (rect.vB - rect.vA) * static_cast<float>(std::abs(row));
    };
    // The quadrants (-,-), (+,-), (-,+), (+,+), each by its lower corner; within one, rows slowest.
    constexpr int Quadrants[4][2] = {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}};
    // Grid points on the middle lines are written again for each quadrant they touch, because the
    // shared indices expect four vertices of its own for every quad. Quadrant (-1, -1) writes (-1,
    // -1), (0, -1), (-1, 0) and (0, 0), in that order.
    for (const auto& quadrant : Quadrants)
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                write(*out++, quadrant[0] + column, quadrant[1] + row);
    return RingQuads;
}

// Writes one unrotated quad of four vertices, where s is the half size. The texture's u runs along
// the map's y, and v runs against the map's x.
void RMEntityWorldScene::WriteSquare(QuadVertex* out, const VX5Vector& centre, float s, uint32_t colour,
                                     const AtlasRect& rect)
{
    // The corners are in map order, x then y, and are swapped when written. A centre of (10, 20)
    // with s = 0.2 has its first corner at (10.2, 19.8), stored as vertex x = 19.8 and z = 10.2.
    const float corners[4][4] = {{centre.x + s, centre.y - s, rect.uA, rect.vA},
                                 {centre.x + s, centre.y + s, rect.uB, rect.vA},
                                 {centre.x - s, centre.y - s, rect.uA, rect.vB},
                                 {centre.x - s, centre.y + s, rect.uB, rect.vB}};
    for (const auto& corner : corners)
        *out++ = QuadVertex{corner[1], 0.0f, corner[0], colour, corner[2], corner[3]};
}

// The remainder is taken in double before narrowing to float, so the angle stays smooth however
// long the game has run. At 150 seconds the remainder is 30, a quarter of 120, which gives a
// quarter turn.
float RMEntityWorldScene::RingPhase(double runSeconds)
{
    return static_cast<float>(2.0 * std::numbers::pi * std::fmod(runSeconds, static_cast<double>(RingTurnSeconds)) /
                              static_cast<double>(RingTurnSeconds));
}

// Draws the first quads of QuadStagingBuffer, so a caller has to fill the buffer from its start
// before calling. If a lock fails, that batch and the ones after it are dropped, while those
// already drawn stay.
void RMEntityWorldScene::DrawQuadBatch(uint32_t quads, VX5DynamicVBResource* buffer, VX5Shader* shader)
{
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    if (quads == 0 || device == nullptr || manager == nullptr || buffer == nullptr || !spriteIndices ||
        shader == nullptr || !shader->SelectMethod())
        return;
    // Never more than the buffer or the shared indices hold: the rest goes in further batches.
    const uint32_t batchLimit = std::min(buffer->GetSize() / (QuadVertexStride * VerticesPerQuad), IndexedQuadLimit);
    // A buffer too small for a single quad gives a limit of 0, and the loop below, which steps by
    // the limit, would then never end.
    if (batchLimit == 0)
        return;
    // The count is held to what the staging buffer can contain, so the copy below cannot read past
    // its end.
    quads = std::min(quads, static_cast<uint32_t>(QuadStagingBuffer.size() / VerticesPerQuad));
    // With a limit of 500, 1200 quads are drawn as 500, 500 and 200.
    for (uint32_t first = 0; first < quads; first += batchLimit)
    {
        const uint32_t count = std::min(batchLimit, quads - first);
        void* locked = nullptr;
        if (!buffer->Lock(locked) || locked == nullptr)
            return;
        // Each batch goes to the pointer its own lock returned, and the source moves on by first
        // quads. The vertices are numbered from 0 again in each batch, so the same indices serve
        // them all.
        std::memcpy(locked, &QuadStagingBuffer[size_t{first} * VerticesPerQuad],
                    size_t{count} * VerticesPerQuad * QuadVertexStride);
        // The buffer has to be unlocked before it is used as a stream for drawing.
        buffer->Unlock();
        buffer->SetStreamSource(0, QuadVertexStride);
        spriteIndices->SetIndices();
        manager->SetParams(shader->GetParams());
        device->SetFVF(QuadVertexFormat);
        PlatformIndexedDraw draw;
        draw.numVertices = count * VerticesPerQuad;
        draw.startIndex = spriteIndices->GetBaseOffset();
        // Each quad is two triangles: 3 quads make 12 vertices and 6 triangles.
        draw.primCount = 2 * count;
        RMDrawIndexedEachPass(*shader, *device, draw);
    }
}

// The strategy pass and the normal pass are exclusive. The strategy pass returns early and draws
// no roads, rings or boundary; the normal pass draws the roads at any blend and adds the marks
// only while the blend is low.
void RMEntityWorldScene::DrawTerrainOverlay(bool strategy)
{
    const VX5ProfilerScope section("RMEntityWorldScene::DrawTerrainOverlay", __LINE__);
    if (strategy)
    {
        if (VX5ShaderManager* manager = RMShaderManagerOf(GetApplication()))
        {
            float* viewProjection = nullptr;
            if (manager->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
            {
                // The squares' vertices are already in world coordinates, so the plain
                // view-projection matrix is set as the world-view-projection one, with no object
                // transform in it. It is copied to a local first because the pointer leads into
                // the shader manager's own parameter.
                VX5Matrix current;
                std::memcpy(&current.m[0][0], viewProjection, sizeof(current.m));
                RMSceneParams(*manager).SetTransposed(VX5ShaderParamWorldViewProjMat, current);
            }
        }
        if (strategyMapBlend > StrategySquareBlend)
            DrawStrategySelection();
        return;
    }
    // The roads are drawn before the selection marks and the ribbon.
    DrawRoads(false);
    if (strategyMapBlend < SelectionMarkBlend)
    {
        DrawSelectionOverlay();
        DrawBoundaryRibbon();
    }
}

// WriteGroupFrame and WriteBrigadeFrame both hide their frames while this is true. A rotate or
// resize drag makes it false, so the frame stays visible under the mouse.
bool RMEntityWorldScene::IsSelectionPressed() const
{
    // A press on a handle or the frame is the frame's own action: it stays, that part white.
    return mouseAction.dragState != PressIdle &&
           (mouseAction.mode == ActionSelect || mouseAction.mode == ActionMoveBrigade);
}

// Appends the four corner brackets of a selected group from quad n on and returns the new count,
// or returns n unchanged when one of the conditions fails. The frame shows only if the group's
// member count equals the number of selected brigades, so selecting further brigades beside the
// group hides it.
uint32_t RMEntityWorldScene::WriteGroupFrame(RMBrigade& group, uint32_t n, uint32_t capacity)
{
    RMGame* game = GetGame();
    // A besieging group stands on its siege line, not in its frame.
    if (game == nullptr || !group.IsDummy() || !group.IsSelected() || group.frontLine != nullptr ||
        !group.IsPlayerControlled() || n + 6 >= capacity ||
        group.CountGroupMembers(0, true) != game->CountSelected(RMWorldObject::KindBrigade) ||
        !group.TestGroupFlags(0, 1, 0, false, true) || IsSelectionPressed() || !group.CheckLeaderCommand())
        return n;
    // The bounds are two opposite corners, and the absolute differences make their order
    // irrelevant. Corners (-6, -8) and (6, 0) give a half width hw of 6 and a depth of 8.
    float bounds[4] = {};
    group.CalcGroupBounds(bounds, RMFormationManager::GroupTarget, 0, 0);
    const float hw = std::abs(bounds[2] - bounds[0]) / 2.0f;
    const float depth = std::abs(bounds[3] - bounds[1]);
    // The brackets turn white while the player is dragging to rotate, and otherwise have the
    // friendly colour.
    const uint32_t colour = (mouseAction.dragState != PressIdle && mouseAction.mode == ActionRotate
                                 ? VX5Colour(1.0f, 1.0f, 1.0f, 1.0f)
                                 : g_ruleColours[SelectFriendly])
                                .ToARGB();
    // Forward distances count from the group's front, so the back line lies at a negative one.
    // With a depth of 8, the two lines stand at 0.4 and -8.4.
    const MarkFrame front = MarkFrameAt(group, RMFormationManager::LocalTarget, GroupBracketDepth, 0.0f);
    const MarkFrame back = MarkFrameAt(group, RMFormationManager::LocalTarget, -depth - GroupBracketDepth, 0.0f);
    for (const MarkFrame* frame : {&front, &back})
    {
        // The back brackets are the front ones mirrored along the facing.
        const float near = frame == &front ? 0.0f : 0.188f;
        const float far = frame == &front ? 0.188f : 0.0f;
        for (const float i : {-1.0f, 1.0f})
        {
            // With hw = 6, a bracket reaches from 6 to 6.8 on one side and from -6 to -6.8 on the
            // other.
            const float outer = i * (hw + 2.0f * GroupBracketDepth);
            const float inner = i * hw;
            const float corners[4][4] = {{outer, GroupBracketDepth, 0.5f, near},
                                         {inner, GroupBracketDepth, 0.406f, near},
                                         {outer, -GroupBracketDepth, 0.5f, far},
                                         {inner, -GroupBracketDepth, 0.406f, far}};
            WriteMarkQuad(&QuadStagingBuffer[size_t{n} * VerticesPerQuad], *frame, corners, colour);
            ++n;
        }
    }
    return n;
}

// Appends the frame of a lone selected brigade. It needs exactly one selected brigade and refuses
// a dummy, while WriteGroupFrame accepts only a dummy, so at most one of the two writes for a
// given brigade. The room check asks for 8 quads, the most it can write: four brackets and four
// handles.
uint32_t RMEntityWorldScene::WriteBrigadeFrame(RMBrigade& brigade, uint32_t n, uint32_t capacity)
{
    RMGame* game = GetGame();
    const bool idle = mouseAction.dragState == PressIdle;
    if (game == nullptr || IsSelectionPressed() || game->CountSelected(RMWorldObject::KindBrigade) != 1 || !brigade.IsSelected() ||
        brigade.IsDummy() || !brigade.IsPlayerControlled() || !brigade.CheckLeaderCommand() || n + 8 > capacity)
        return n;
    const RMEntityFormation* formation = brigade.GetFormation(
        brigade.HasGroupParent(0) ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget);
    if (formation == nullptr)
        return n;
    // The slot shown: a member held in its group's slot shows the group's.
    const uint32_t k = brigade.IsInGroup(0) ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
    const float w = formation->GetWidth();
    const float d = formation->GetLength();
    const float hw = w / 2.0f;
    const VX5Colour friendly = g_ruleColours[SelectFriendly];
    const VX5Colour white(1.0f, 1.0f, 1.0f, 1.0f);
    // A part turns white only while its own action is being dragged, so dragging the left handle
    // leaves the other handles and the brackets in the friendly colour.
    const auto colourAt = [&](uint32_t mode)
    { return (mouseAction.mode == mode && !idle ? white : friendly).ToARGB(); };
    const auto frameAt = [&](float forward, float lateral) { return MarkFrameAt(brigade, k, forward, lateral); };
    // One quad of four corners (t, w, tu, tv) about the frame.
    const auto quad = [&](const MarkFrame& frame, const float corners[4][4], uint32_t colour)
    {
        // n is captured by reference, so each call writes at the function's current count and then
        // moves it on.
        WriteMarkQuad(&QuadStagingBuffer[size_t{n} * VerticesPerQuad], frame, corners, colour);
        ++n;
    };
    const MarkFrame front = frameAt(0.2f, 0.0f);
    const MarkFrame back = frameAt(-d - 0.2f, 0.0f);
    const uint32_t frameColour = colourAt(ActionRotate);
    // A brigade held in its group gets no rotation brackets, but it can still get the resize
    // handles below.
    if (!brigade.IsInGroup(0))
    {
        for (const float i : {-1.0f, 1.0f})
        {
            // With hw = 3, the bracket runs from 3 to 3.4 on each side.
            const float outer = i * (hw + 0.4f);
            const float inner = i * hw;
            const float frontCorners[4][4] = {{outer, 0.2f, 0.5f, 0.0f},
                                              {inner, 0.2f, 0.406f, 0.0f},
                                              {outer, -0.2f, 0.5f, 0.188f},
                                              {inner, -0.2f, 0.406f, 0.188f}};
            quad(front, frontCorners, frameColour);
        }
        for (const float i : {-1.0f, 1.0f})
        {
            const float outer = i * (hw + 0.4f);
            const float inner = i * hw;
            // The v coordinates are swapped against the front table, so the same bracket image
            // faces the other way.
            const float backCorners[4][4] = {{outer, 0.2f, 0.5f, 0.188f},
                                             {inner, 0.2f, 0.406f, 0.188f},
                                             {outer, -0.2f, 0.5f, 0.0f},
                                             {inner, -0.2f, 0.406f, 0.0f}};
            quad(back, backCorners, frameColour);
        }
    }
    // The resize handles are only for a box formation of more than one unit in the normal captive
    // state. For other brigades the function ends here, with whatever brackets it has already
    // written.
    if (dynamic_cast<const RMEntityFormationBox*>(formation) == nullptr || brigade.units.size() <= 1 ||
        brigade.GetCaptiveState() != RMBrigade::CaptiveNormal)
        return n;
    const float frontHandle[4][4] = {{-0.2f, 0.2f, 0.406f, 0.188f},
                                     {0.2f, 0.2f, 0.406f, 0.375f},
                                     {-0.2f, -0.2f, 0.5f, 0.188f},
                                     {0.2f, -0.2f, 0.5f, 0.375f}};
    quad(front, frontHandle, colourAt(ActionResizeFront));
    for (const float i : {-1.0f, 1.0f})
    {
        // The frame sits on the formation's edge at half its depth, and the handle grows outwards
        // from there: for i = -1 it spans -0.4 to 0, for i = 1 it spans 0 to 0.4. In both cases u
        // is 0.406 at the edge and 0.5 at the outer end, so the image is mirrored between the
        // sides.
        const float side[4][4] = {{0.4f * i, 0.2f, 0.5f, 0.188f},
                                  {0.0f, 0.2f, 0.406f, 0.188f},
                                  {0.4f * i, -0.2f, 0.5f, 0.375f},
                                  {0.0f, -0.2f, 0.406f, 0.375f}};
        quad(frameAt(-d / 2.0f, i * hw), side, colourAt(i < 0.0f ? ActionResizeLeft : ActionResizeRight));
    }
    // This is the front handle with its u values swapped, which turns the image to point
    // backwards.
    const float backHandle[4][4] = {{-0.2f, 0.2f, 0.5f, 0.188f},
                                    {0.2f, 0.2f, 0.5f, 0.375f},
                                    {-0.2f, -0.2f, 0.406f, 0.188f},
                                    {0.2f, -0.2f, 0.406f, 0.375f}};
    quad(back, backHandle, colourAt(ActionResizeBack));
    return n;
}

// Every mark is staged first, with n as the running quad count passed from writer to writer, and a
// single DrawQuadBatch at the end draws them. Marks therefore appear in the order they were
// staged, with the range rings last.
void RMEntityWorldScene::DrawSelectionOverlay()
{
    RMGame* game = GetGame();
    VX5Shader* shader = shaders[HighlightSlot];
    if (game == nullptr || RMDeviceOf(GetApplication()) == nullptr || QuadStagingBuffer.empty() ||
        !unitShadowDots || !unitShadowDots->IsCached() || shader == nullptr || !shader->SelectMethod())
        return;
    const uint32_t capacity =
        std::min(OverlayQuadCapacity, static_cast<uint32_t>(QuadStagingBuffer.size() / VerticesPerQuad));
    // n counts quads, not vertices; at(n) turns it into the address of that quad's first vertex.
    uint32_t n = 0;
    const auto at = [this](uint32_t quad) { return &QuadStagingBuffer[size_t{quad} * VerticesPerQuad]; };
    // The selected objects turn this angle as they animate, so the selection rings turn with them.
    const float markerAngle = RMCmdObject::GetRingAngle();
    const uint32_t player = game->GetPlayerFaction();

    bool roomLeft = true;
    for (const auto& link : game->GetSelection())
    {
        if (!roomLeft)
            break;
        // A link in the selection may no longer lead to an object, so it is tested before use.
        if (!IsLive(link))
            continue;
        RMCmdObject& object = *link.Get();
        if (auto* brigade = dynamic_cast<RMBrigade*>(&object))
        {
            n = WriteGroupFrame(*brigade, n, capacity);
            n = WriteBrigadeFrame(*brigade, n, capacity);
            // A brigade inside a city or building is marked by a ring around that holding instead
            // of dots under its units.
            RMCmdObject* outer = brigade->GetOutermostContainer();
            if (outer != nullptr && outer != brigade &&
                (outer->IsKindOf(RMWorldObject::KindCity) || outer->IsKindOf(RMWorldObject::KindBuilding)))
            {
                // The check is strict and leaves at least one quad free: with a capacity of 100, a
                // ring is still written at n = 95 but not at n = 96. Running out ends the walk
                // over the selection, yet what has been staged so far is still drawn.
                if (n + RingQuads >= capacity)
                {
                    roomLeft = false;
                    break;
                }
                const VX5Colour colour = WithAlpha(
                    g_ruleColours[brigade->IsPlayerControlled() ? SelectFriendly : SelectEnemy], ContainerRingAlpha);
                n += WriteRotatedQuads(at(n), MapPositionOf(*outer), HoldingRadius(*outer) + ContainerRingGrowth,
                                       colour, HighlightAtlas[2], markerAngle);
                continue;
            }
            // Anything other than the brigade itself gets no dots here, whether the outermost
            // container is null or is neither a city nor a building.
            if (outer != brigade)
                continue;
            // Surrender is tested first, so a surrendered brigade has the neutral colour whoever
            // controls it.
            const uint32_t colour =
                g_ruleColours[brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered ? SelectNeutral
                              : brigade->GetControllingFaction() == static_cast<int32_t>(player) ? SelectFriendly
                                                                                                  : SelectEnemy]
                    .ToARGB();
            const bool large = brigade->IsTypeState3() || brigade->IsTypeState6();
            for (const RMBrigade::UnitEntry& entry : brigade->units)
            {
                // This leaves only the loop over the units; the walk over the selection goes on.
                if (n >= capacity)
                    break;
                RMEntityUnit* unit = entry.Live();
                // Units that are gone, that have linked units or that are not visible get no dot.
                if (unit == nullptr || !unit->linkedUnits.empty() || unit->visible == 0)
                    continue;
                const RMBrigade* owner = unit->GetBrigade();
                // Water is decided by the unit's own brigade, which can be null or lack a type,
                // and it wins over the large size taken from the selected brigade.
                const bool water = owner != nullptr && owner->GetType() != nullptr && owner->GetType()->waterunit;
                const float size = water ? WaterDotSize : large ? LargeDotSize : DotSize;
                WriteSquare(at(n), unit->position, size, colour, HighlightAtlas[0]);
                ++n;
            }
        }
        else if (object.IsKindOf(RMWorldObject::KindCity) || object.IsKindOf(RMWorldObject::KindBuilding))
        {
            if (n + RingQuads >= capacity)
            {
                roomLeft = false;
                break;
            }
            // The ring lies half a unit outside the holding: a radius of 6 gives a half size of
            // 6.5.
            n += WriteRotatedQuads(at(n), MapPositionOf(object), HoldingRadius(object) + ContainerRingGrowth,
                                   g_ruleColours[object.IsPlayerControlled() ? SelectFriendly : SelectEnemy],
                                   HighlightAtlas[2], markerAngle);
        }
    }
    if (strategyMapBlend <= RangeRingBlend)
        n = WriteRangeRings(n, capacity);
    DrawQuadBatch(n, unitShadowDots.Get(), shader);
}

// Besides writing rings, this advances the hoverFade stored on each object it reaches, so it
// should run once a frame: a second call in the same frame would make the rings fade at double
// speed.
uint32_t RMEntityWorldScene::WriteRangeRings(uint32_t n, uint32_t capacity)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return n;
    const float phase = RingPhase(game->GetGameTime().GetRealSeconds());
    // The frame time is in milliseconds. A 16 ms frame gives 0.016 seconds, and so a fade step of
    // 0.032.
    const float seconds = game->GetGameTime().GetFrameTime() / 1000.0f;
    const int32_t player = static_cast<int32_t>(game->GetPlayerFaction());
    VX5Vector mouse;
    GetMouseMapPos(mouse);
    // The distances are compared squared, which avoids a square root. A reach of 8 counts the
    // mouse as near within 9 units, that is, below 81. Away from the world the mouse is near
    // nothing, even a hovered object.
    const auto nearMouse = [&](const RMCmdObject& object, float reach)
    {
        return mouseOverWorld &&
               (object.IsHovered() || VX5Vector::DistanceSquared(mouse, MapPositionOf(object)) <
                                          (reach + 1.0f) * (reach + 1.0f));
    };
    // Advances the object's fade by its show test and writes its ring while it shows; false when
    // there is no room for a ring.
    const auto ring = [&](RMCmdObject& object, bool show, float radius, VX5Colour colour, uint32_t rect,
                          float alphaScale)
    {
        // Without room the fade is left untouched, and the false return makes the caller stop with
        // the rings written so far.
        if (n + RingQuads >= capacity)
            return false;
        object.hoverFade = show ? std::min(object.hoverFade + RingFadeSpeed * seconds, 1.0f)
                                : std::max(object.hoverFade - RingFadeSpeed * seconds, 0.0f);
        // The test is on the fade, not on show, so a ring goes on being drawn while it fades out
        // after the mouse has left.
        if (object.hoverFade > 0.0f)
            n += WriteRotatedQuads(&QuadStagingBuffer[size_t{n} * VerticesPerQuad], MapPositionOf(object), radius,
                                   WithAlpha(colour, object.hoverFade * alphaScale), HighlightAtlas[rect], phase);
        return true;
    };
    // The rings of buildings and cities thin out as the view blends over: a blend of 0 gives 1,
    // 0.2 gives 0.6, and 0.5 or more gives 0.
    const float holdingAlpha = 2.0f * std::max(0.0f, RangeRingBlend - strategyMapBlend);
    const auto seen = [](const RMCmdObject& object) { return object.discovered != 0 && object.fogHidden == 0; };
    const auto supplyReach = [](const RMCmdObject& object) { return object.GetSpacing() + object.GetRangeValue(); };
    const float fortRange = g_ruleConstants[RMRuleConstantIndex("constfortcatapultrange")];
    const float cityRange = g_ruleConstants[RMRuleConstantIndex("constcitycatapultrange")];

    for (auto it = game->GetBuildings().GetList().begin(); it != game->GetBuildings().GetList().end(); ++it)
    {
        RMEntityBuilding* building = *it;
        // Skipped buildings do not reach the ring helper, so their fade stays where it was until
        // they pass this test again.
        if (building == nullptr || building->containerLink.IsValid() || !seen(*building))
            continue;
        const bool own = building->faction == player;
        // A villa is excluded explicitly, so an object that is both fort and villa is not treated
        // as a fort here.
        const bool fort = building->IsKindOf(RMWorldObject::KindFort) && !building->IsKindOf(RMWorldObject::KindVilla);
        const bool built = building->GetStage() >= 1.0f;
        bool room = true;
        // A fort that is not the player's shows its missile range only when it is built and has
        // brigades inside. This ring lies half a unit outside the range, while supply and buff
        // rings lie half a unit inside their reach: a range of 10 gives a half size of 10.5, a
        // reach of 10 gives 9.5.
        if (fort && !own && built && building->CountContainedBrigades(false) > 0 && !building->IsValueBelowTenth())
            room = ring(*building, nearMouse(*building, fortRange), fortRange + 0.5f,
                        g_ruleColours[EnemyMissileRange], 9, holdingAlpha);
        else if (building->IsKindOf(RMWorldObject::KindShrine) && own && BuffReach(*building) > 0.0f)
        {
            const float reach = BuffReach(*building);
            room = ring(*building, nearMouse(*building, reach), reach - 0.5f, g_ruleColours[Buff], 8, holdingAlpha);
        }
        else if (building->IsKindOf(RMWorldObject::KindFarm) || (fort && own && built))
            room = ring(*building, nearMouse(*building, supplyReach(*building)), supplyReach(*building) - 0.5f,
                        g_ruleColours[Supply], 7, holdingAlpha);
        if (!room)
            return n;
    }
    for (auto it = game->GetCities().GetList().begin(); it != game->GetCities().GetList().end(); ++it)
    {
        RMCity* city = *it;
        if (city == nullptr || !seen(*city))
            continue;
        bool room = true;
        // Cities follow the forts' pattern: another faction's city needs standing walls and a
        // garrison to show its missile range, while the player's own city shows its supply reach
        // whatever its walls.
        if (city->faction != player && city->GetWalls() >= 1.0f && city->GetGarrison() > 0 &&
            !city->IsValueBelowTenth())
            room = ring(*city, nearMouse(*city, cityRange), cityRange + 0.5f, g_ruleColours[EnemyMissileRange], 9,
                        holdingAlpha);
        else if (city->faction == player)
            room = ring(*city, nearMouse(*city, supplyReach(*city)), supplyReach(*city) - 0.5f,
                        g_ruleColours[Supply], 7, holdingAlpha);
        if (!room)
            return n;
    }
    for (RMBrigade* brigade : visibleBrigades)
    {
        const RMBrigadeType* type = brigade != nullptr ? brigade->GetType() : nullptr;
        if (type == nullptr)
            continue;
        const RMBrigade::BrigadeCaptiveState captive = brigade->GetCaptiveState();
        // The ring helper is called even when this is false, because that call is what fades the
        // ring out. Unlike holdings, a brigade must be selected or hovered; a mouse that is merely
        // near does not count.
        const bool show = type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f &&
                          captive != RMBrigade::CaptiveRouting && captive != RMBrigade::CaptiveSurrendered && captive != RMBrigade::CaptiveSlave &&
                          mouseOverWorld && (brigade->IsSelected() || brigade->IsHovered());
        const VX5Colour colour =
            g_ruleColours[brigade->GetControllingFaction() == player ? FriendlyMissileRange : EnemyMissileRange];
        // The alpha scale of 1 means a brigade's ring does not thin with the strategy-map blend,
        // and its radius is the type's missile range with no margin.
        if (!ring(*brigade, show, type->GetConstant(RMBrigadeType::ConstMissileRange), colour, 9, 1.0f))
            return n;
    }
    return n;
}

// Stages one square for each selected object that qualifies, placed at its outermost container,
// and draws them in one call. It fills QuadStagingBuffer from the start again, so it relies on
// nothing staged by the other overlay.
void RMEntityWorldScene::DrawStrategySelection()
{
    RMGame* game = GetGame();
    VX5Shader* shader = shaders[HighlightSlot];
    if (game == nullptr || RMDeviceOf(GetApplication()) == nullptr || QuadStagingBuffer.empty() ||
        !unitShadowDots || !unitShadowDots->IsCached() || shader == nullptr || !shader->SelectMethod())
        return;
    const uint32_t room =
        std::min(SquareRoom, static_cast<uint32_t>(QuadStagingBuffer.size() / VerticesPerQuad));
    uint32_t n = 0;
    for (const auto& link : game->GetSelection())
    {
        if (n >= room)
            break;
        if (!IsLive(link))
            continue;
        RMCmdObject* selected = link.Get();
        RMCmdObject* outer = selected->GetOutermostContainer();
        if (outer == nullptr || (outer->viewState != 1 && outer->viewState != 2))
            continue;
        float size = 0.0f;
        // The order of the tests matters: a mine is checked before a building, so an object of
        // both kinds gets the mine's size.
        if (outer->IsKindOf(RMWorldObject::KindCity))
            size = CitySquareSize;
        else if (outer->IsKindOf(RMWorldObject::KindMine))
            size = MineSquareSize;
        else if (outer->IsKindOf(RMWorldObject::KindBuilding))
            size = BuildingSquareSize;
        else if (auto* brigade = dynamic_cast<RMBrigade*>(outer))
        {
            // A member standing in its group's place is marked by its group.
            if (brigade->IsInGroup(0) && !brigade->IsDummy())
                continue;
            // A brigade without a type gets size 0: its square still uses up a quad but covers no
            // area.
            size = brigade->GetType() != nullptr ? brigade->GetType()->miniatureradius * BrigadeSquareScale : 0.0f;
        }
        else
            continue;
        // An object selected itself gets an opaque square; one that merely contains the selected
        // object gets about a quarter of that alpha. Several selected objects in one container
        // each add a square at the same spot.
        const uint32_t alpha = outer == selected ? 0xFFu : 0x40u;
        // The colour is packed as ARGB, so a container the player controls becomes 0x4000FF00.
        // These are fixed colours, not the rule colours used in the close view.
        const uint32_t rgb = outer->IsPlayerControlled() ? 0x00FF00u : 0xFF0000u;
        WriteSquare(&QuadStagingBuffer[size_t{n} * VerticesPerQuad], MapPositionOf(*outer), size,
                    (alpha << 24) | rgb, HighlightAtlas[0]);
        ++n;
    }
    DrawQuadBatch(n, unitShadowDots.Get(), shader);
}

// Draws geometry that is already in boundaryVB and boundaryIB; nothing is built here. The loaded
// boundary is only checked for existence, so without one the ribbon is not drawn even if the
// buffers remain.
void RMEntityWorldScene::DrawBoundaryRibbon()
{
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    VX5Shader* shader = shaders[BoundarySlot];
    RMGame* game = GetGame();
    // The ribbon is drawn with the point count it was built with, never the polygon's now.
    const uint32_t m = boundaryPointCount;
    if (device == nullptr || manager == nullptr || shader == nullptr || !shader->SelectMethod() ||
        game == nullptr || game->GetLoadedBoundary() == nullptr || !boundaryVB || !boundaryIB || m == 0)
        return;
    shader->ApplyVertexDeclaration();
    boundaryVB->SetStreamSource(0, QuadVertexStride);
    boundaryIB->SetIndices();
    // The opacity travels in the fourth component, and the product means that either factor at 0
    // hides the ribbon.
    const float alpha[4] = {0.0f, 0.0f, 0.0f, fogBlend * GetAlpha()};
    manager->SetVectorParam(VX5ShaderParamAlpha, alpha);
    PlatformIndexedDraw draw;
    // Each boundary point has two vertices, one for each edge of the ribbon, and there are as many
    // two-triangle spans as points, so the last span leads back to the first point. With 100
    // points that makes 200 vertices and 200 triangles.
    draw.numVertices = 2 * m;
    draw.startIndex = boundaryIB->GetBaseOffset();
    draw.primCount = 2 * m;
    RMDrawIndexedEachPass(*shader, *device, draw);
}
