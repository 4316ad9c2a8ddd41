// RMEntityWorldScene: the unit-force overlay (brigade circles, the watched collision system, each full-detail unit's forces) and the siege-line overlay.
#include "game/scene/RMEntityWorldScene.h"

#include "game/brigades/RMBrigade.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/RMMovementDebugLines.h"
#include "game/scene/RMRenderList.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Sixteen chords make steps of 22.5 degrees. The same number is the room a circle asks for, so the
// two change together.
constexpr uint32_t CircleChords = 16;
constexpr float CircleLift = 0.01f;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t PaleBlue = 0xFF8080FF;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Green = 0xFF00FF00;
constexpr uint32_t Cyan = 0xFF00FFFF;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Yellow = 0xFFFFFF00;
constexpr uint32_t Magenta = 0xFFFF00FF;
constexpr float SteeringScale = 0.3f;
constexpr float TargetLift = 0.01f;
constexpr float SteeringLift = 0.02f;
constexpr float PushLift = 0.01f;
constexpr float MoveLift = 0.05f;
constexpr float SiegeStep = 0.25f;
constexpr float SiegeTick = 0.5f;

// Two vertices of four words each. AppendWritten uses it both to size the scratch buffer and to
// turn the words written back into a number of lines.
constexpr size_t WordsPerLine = 8;

/*
 Lets a producer that writes vertices of four words (x, height, z, colour) at a word cursor add
 its lines: it is given a cursor into the scratch words and the number of lines still free in the
 list, and the whole lines it wrote (never more than were free) join the list.
*/
template <class Produce> void AppendWritten(DebugLineList& lines, std::vector<uint32_t>& words, Produce produce)
{
    // The scratch buffer only grows. Since the room shrinks as the list fills, the first call of a
    // collection sizes it for the later ones: 100 free lines need 800 words.
    const size_t room = lines.GetCapacity() - lines.GetCount();
    if (words.size() < room * WordsPerLine)
        words.resize(room * WordsPerLine);
    // The producer gets the cursor by reference and has to advance it past what it wrote, because
    // the distance moved is the only record of how much there is to read.
    uint32_t* cursor = words.data();
    produce(cursor, static_cast<uint32_t>(room));
    // The division drops an unfinished line: 20 words count as two lines and the last four words
    // are ignored.
    const size_t written = std::min(static_cast<size_t>(cursor - words.data()) / WordsPerLine, room);
    // The words hold the bit patterns of floats, so they are reinterpreted and not converted. They
    // are in world order already, hence Add below and not AddMapLine; the colour comes from the
    // first vertex of each line.
    const auto at = [&words](size_t word)
    { return VX5Vector3D(std::bit_cast<float>(words[word]), std::bit_cast<float>(words[word + 1]), std::bit_cast<float>(words[word + 2])); };
    for (size_t line = 0; line < written; ++line)
    {
        const size_t word = line * WordsPerLine;
        lines.Add(at(word), at(word + 4), words[word + 3]);
    }
}

VX5Vector Normalised(VX5Vector v)
{
    v.Normalize();
    return v;
}

// A map line between two points at one height.
void AddFlat(DebugLineList& lines, const VX5Vector& from, const VX5Vector& to, float height, uint32_t colour)
{
    lines.AddMapLine(from.x, from.y, height, to.x, to.y, height, colour);
}

// A weight of zero adds no line, and a negative one draws against the direction. The direction is
// not normalised here, so its own length scales the line as well.
void AddSteering(DebugLineList& lines, const RMEntityUnit& unit, const VX5Vector& direction, float weight,
                 float height, uint32_t colour)
{
    if (weight != 0.0f)
        AddFlat(lines, unit.position, unit.position + direction * (weight * SteeringScale), height, colour);
}

// The capsule of a contact shape: its axis along the facing D, its sides along the normal N, the
// caps cut by two chords each side of the axis.
void AddShapeOutline(DebugLineList& lines, const RMEntityUnit& unit, const RMUnitBlockShape& shape, uint32_t colour)
{
    // N is the facing turned a quarter turn: (1, 0) gives (0, 1). The second offset moves the
    // centre along the facing, the first one sideways.
    const VX5Vector d = unit.facing;
    const VX5Vector n(-d.y, d.x);
    const VX5Vector centre = unit.position + d * shape.offset[1] + n * shape.offset[0];
    // The length runs between the centres of the two caps, and the radius comes on top at both
    // ends. A length of 2 and a radius of 0.5 put the tips 1.5 from the centre, 3 from end to end.
    const float half = shape.length / 2.0f;
    const float w = shape.radius;
    const VX5Vector u1 = Normalised(d - n);
    const VX5Vector u2 = Normalised(d + n);
    const VX5Vector front = centre + d * half;
    const VX5Vector back = centre - d * half;
    // The order walks once round the outline: front cap from -N to +N, then back cap from +N to
    // -N. The steps from the fifth to the sixth point and from the last to the first are the
    // straight sides; another order would draw lines across the shape.
    const std::array<VX5Vector, 10> points{front - n * w, front + u1 * w, front + d * w, front + u2 * w, front + n * w,
                                           back + n * w,  back - u1 * w,  back - d * w,  back - u2 * w,  back - n * w};
    for (size_t i = 0; i < points.size(); ++i)
        AddFlat(lines, points[i], points[(i + 1) % points.size()], unit.height, colour);
}

VX5Vector Turned(const VX5Vector& v, float angle)
{
    // A plain rotation: a positive angle turns the first axis towards the second, so (1, 0) turned
    // by 90 degrees becomes (0, 1).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return VX5Vector(v.x * c - v.y * s, v.y * c + v.x * s);
}

void AddReachArc(DebugLineList& lines, const RMEntityUnit& unit, const RMUnitMode& mode)
{
    const RMUnitBlockShape& shape = mode.blockshape[1];
    // From the middle of the shape to its tip, then the melee range beyond it: a length of 2, a
    // radius of 0.5 and a range of 1 give 2.5.
    const float reach = shape.length / 2.0f + shape.radius + mode.meleerange;
    // The mode stores the angle as a cosine: 0.5 opens the arc 60 degrees to either side of the
    // facing. Outside -1 to 1 acos gives not-a-number, which would spoil both lines, hence the
    // clamp.
    const float angle = std::acos(std::clamp(mode.meleeangle, -1.0f, 1.0f));
    const VX5Vector ahead = unit.facing * reach;
    const VX5Vector tip = unit.position + ahead;
    AddFlat(lines, unit.position + Turned(ahead, angle), tip, unit.height, Magenta);
    AddFlat(lines, tip, unit.position + Turned(ahead, -angle), unit.height, Magenta);
}
} // namespace

bool RMShowsUnitForces(const RMEntityUnit& unit)
{
    return unit.carrierLink.Get() == nullptr && unit.GetBrigade() != nullptr && !unit.IsDyingOrDead();
}

void RMAddBrigadeCircle(const RMGame& game, float u, float v, float radius, DebugLineList& lines)
{
    // A circle is drawn whole or not at all, which is why the results of the single Add calls
    // below can be ignored.
    if (!lines.HasRoom(CircleChords))
        return;
    const auto pointAt = [&](uint32_t step)
    {
        // Each point takes the terrain height under itself, so the circle follows the ground. Step
        // 4 is 90 degrees and lies at (u, v + radius); step 16 comes round to the start and closes
        // the ring.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / CircleChords;
        const float pu = u + radius * std::cos(angle);
        const float pv = v + radius * std::sin(angle);
        return VX5Vector3D(pv, game.GetTerrainHeight(pu, pv, true) + CircleLift, pu);
    };
    VX5Vector3D from = pointAt(0);
    for (uint32_t step = 1; step <= CircleChords; ++step)
    {
        const VX5Vector3D to = pointAt(step);
        lines.Add(from, to, Blue);
        from = to;
    }
}

bool RMAddUnitForceLines(const RMEntityUnit& unit, DebugLineList& lines)
{
    // A unit adds at most 28 lines: two to its targets, four for steering, ten for each of the two
    // outlines and two for the reach. The room is tested once for the lot, and false tells the
    // caller that nothing was added.
    if (!lines.HasRoom(UnitForceLines))
        return false;
    const float h = unit.height;
    AddFlat(lines, unit.position, unit.goal, h + TargetLift, Blue);
    AddFlat(lines, unit.position, unit.leadPoint, h + TargetLift, PaleBlue);
    AddSteering(lines, unit, unit.targetDirection[0], unit.targetDistance[0], h + SteeringLift, Red);
    AddSteering(lines, unit, unit.targetDirection[1], unit.targetDistance[1], h + SteeringLift, Green);
    AddSteering(lines, unit, unit.pushVector, unit.pushWeight, h + PushLift, Cyan);
    AddSteering(lines, unit, unit.moveDirection, unit.moveMagnitude, h + MoveLift, White);
    const RMUnitMode* mode = unit.GetCurrentMode();
    // Without a mode there are no shapes to outline, but the target and steering lines are in the
    // list already, so the answer is still true.
    if (mode == nullptr)
        return true;
    AddShapeOutline(lines, unit, mode->blockshape[0], Red);
    AddShapeOutline(lines, unit, mode->blockshape[1], Yellow);
    AddReachArc(lines, unit, *mode);
    return true;
}

void RMAddSiegePathLines(const RMGame& game, const VX5PathSegment& chain, DebugLineList& lines)
{
    const auto at = [&](float distance)
    {
        VX5Vector point;
        chain.PointAtDistance(distance, point);
        return VX5Vector3D(point.y, game.GetTerrainHeight(point.x, point.y, true), point.x);
    };
    const float length = chain.GetChainLength();
    const VX5Vector3D start = at(0.0f);
    VX5Vector along;
    VX5Vector normal;
    chain.DirectionAtDistance(0.0f, along);
    chain.NormalAtDistance(0.0f, normal);
    // The tick marks which end the path starts from and the side its normal points to. It is
    // worked out in map coordinates, so its y goes to the world x and its x to the world z below.
    const VX5Vector tick = (normal + along) * SiegeTick;
    lines.Add(start, VX5Vector3D(start.x + tick.y, start.y, start.z + tick.x), Blue);
    VX5Vector3D previous = start;
    // Counted in whole steps, so that a long path's points do not drift.
    for (uint32_t step = 1; static_cast<float>(step) * SiegeStep < length; ++step)
    {
        const VX5Vector3D point = at(static_cast<float>(step) * SiegeStep);
        lines.Add(previous, point, Blue);
        previous = point;
    }
    // The loop stops short of the end, and this line closes the rest to the exact length. A path
    // of 1.0 has points at 0.25, 0.5 and 0.75, then this line from 0.75 to 1.0; one shorter than a
    // step has this line alone.
    lines.Add(previous, at(length), Blue);
}

void RMCollectUnitForces(RMGame& game, const RenderList& fullDetailUnits, DebugLineList& lines)
{
    for (const RMBrigade* brigade : game.GetBrigades())
        if (brigade != nullptr && RMIsListedForThreeDView(*brigade))
        {
            VX5Vector centre;
            brigade->GetPosition(centre);
            RMAddBrigadeCircle(game, centre.x, centre.y, brigade->radius, lines);
        }
    std::vector<uint32_t> words;
    const RMCollisionManager& collisions = game.GetCollisionManager();
    AppendWritten(lines, words,
                  [&collisions](uint32_t*& cursor, uint32_t room)
                  {
                      // Needed by the call but not read afterwards; AppendWritten takes the number
                      // of lines from the cursor.
                      uint32_t count = 0;
                      collisions.AddDebugLines(cursor, count, room);
                  });
    for (const RenderObject& object : fullDetailUnits.GetObjects())
    {
        // The cast is unchecked, so the list handed in must hold units only. DrawUnitForcesOverlay
        // passes the one from the full-detail unit slot.
        const auto* unit = static_cast<const RMEntityUnit*>(object.a);
        if (unit == nullptr || !RMShowsUnitForces(*unit))
            continue;
        // Path lines take whatever room is left, while the force lines go in all together or not
        // at all. Close to a full list a unit can therefore show its path without its forces.
        AppendWritten(lines, words, [unit](uint32_t*& cursor, uint32_t room) { unit->AddPathLines(cursor, room); });
        RMAddUnitForceLines(*unit, lines);
    }
}

void RMCollectSiegeLines(RMGame& game, DebugLineList& lines)
{
    const auto besiegers = [&](const RMCmdObject& holding)
    {
        // Besieging brigades are found among the contents of the besieged place; links to anything
        // else, and brigades without a front line, are passed over.
        for (const RMCmdObject::Link& link : holding.contents)
            if (const RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(link);
                brigade != nullptr && brigade->frontLine != nullptr)
                RMAddSiegePathLines(game, *brigade->frontLine, lines);
    };
    for (const RMCity* city : game.GetCities().GetVisible())
        if (city != nullptr)
            besiegers(*city);
    for (const RMEntityBuilding* building : game.GetBuildings().GetVisible())
        if (building != nullptr)
            besiegers(*building);
}

void RMEntityWorldScene::DrawUnitForcesOverlay()
{
    RMGame* game = GetGame();
    if (RMDeviceOf(GetApplication()) == nullptr || game == nullptr)
        return;
    DebugLineList lines(OverlayLineCapacity);
    RMCollectUnitForces(*game, GetRenderList(UnitFullDetailSlot), lines);
    // The shared drawing step wants a label list. An empty one is enough, as DrawDebugLabels
    // returns at once when there are no labels.
    DebugLabelList none(0);
    RMDrawDebugLinesAndLabels(*this, lines, none);
}

void RMEntityWorldScene::DrawSiegeLineOverlay()
{
    RMGame* game = GetGame();
    if (RMDeviceOf(GetApplication()) == nullptr || game == nullptr)
        return;
    DebugLineList lines(OverlayLineCapacity);
    RMCollectSiegeLines(*game, lines);
    DebugLabelList none(0);
    RMDrawDebugLinesAndLabels(*this, lines, none);
}
