// RMEntityFormation: the shared state, equality, slots, jitter, footprint test and mirroring of the formations.
#include "game/units/RMEntityFormation.h"

#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationType.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Keeps the slots and measurements of a formation and answers geometric questions about them,
// while the derived shapes decide where the slots go. A shape's layout calls ClearPositions and
// then AddPos for each slot, and both rely on size and the type being set. A saved formation skips
// the layout and gets its measurements and slots directly. The footprint test reads the resulting
// width and length and remembers its last answer.
constexpr float EqualTolerance = 0.01f;
// How far a footprint request may stray from the cached one and still take its answer.
constexpr float FootprintSizeTolerance = 0.2f;
// Compared with a squared distance, so the position may stray by about 0.22 units.
constexpr float FootprintPositionTolerance = 0.05f;
// Compared with the dot product of two unit vectors, so the facing may turn by about 18 degrees.
constexpr float FootprintFacingTolerance = 0.95f;
// The land mover's region mode: water-only regions block it.
constexpr uint32_t LandMoverMode = 2;
} // namespace

RMEntityFormation::RMEntityFormation(RMEntityFormationType* type) : VX5EntityBase(type)
{
    colspace = type->GetMaxColSpacing();
    rowspace = colspace * type->GetRowSpaceRatio();
}

RMEntityFormation::~RMEntityFormation() = default;

RMEntityFormationType* RMEntityFormation::GetFormationType() const
{
    return static_cast<RMEntityFormationType*>(GetType());
}

RMEntityFormation* RMEntityFormation::Clone()
{
    auto* clone = static_cast<RMEntityFormation*>(VX5EntityBase::Clone());
    if (clone != nullptr)
        CopyInto(*clone);
    return clone;
}

void RMEntityFormation::CopyInto(RMEntityFormation& clone) const
{
    clone.size = size;
    clone.width = width;
    clone.length = length;
    clone.targetWidth = targetWidth;
    clone.colspace = colspace;
    clone.rowspace = rowspace;
    // The jitter travels with the slots, so a clone's units get the same targets instead of
    // freshly drawn ones.
    clone.m_positions = m_positions;
}

bool RMEntityFormation::IsEqual(const RMEntityFormation& other) const
{
    return GetType() == other.GetType() && size == other.size && std::fabs(width - other.width) < EqualTolerance &&
           std::fabs(length - other.length) < EqualTolerance;
}

void RMEntityFormation::SetSize(uint32_t count)
{
    // Size must be set first, because the shapes count their rows and columns from it.
    size = count;
    Resize(0.0f, 0);
}

void RMEntityFormation::RaiseIndexError(uint32_t index) const
{
    VX5_THROW(VX5Exception, VX5FormatString("Formation index (%d) exceeds number of positions (%d).",
                                            static_cast<int>(index), static_cast<int>(m_positions.size())));
}

VX5Vector RMEntityFormation::PlaceOf(const VX5Vector& offset, const VX5Vector& origin, const VX5Vector& facing)
{
    // With origin (0, 0) and facing (1, 0), the offset (2, -3) lands on (-3, 2): three units back
    // and two along the perpendicular.
    return origin + facing * offset.y + VX5Vector(-facing.y, facing.x) * offset.x;
}

float RMEntityFormation::GetDistanceSquaredTo(const VX5Vector& origin, const VX5Vector& facing,
                                              const VX5Vector& point) const
{
    float nearest = std::numeric_limits<float>::infinity();
    for (const FormationPos& pos : m_positions)
        nearest = std::min(nearest, VX5Vector::DistanceSquared(PlaceOf(pos.offset, origin, facing), point));
    return nearest;
}

void RMEntityFormation::GetJitter(VX5Vector& jitter) const
{
    GetFormationType()->RandomJitter(jitter);
}

bool RMEntityFormation::FootprintCacheHolds(const VX5Vector& position, const VX5Vector& direction) const
{
    // A hit leaves the stored request as it was, so many small steps add up and in the end force a
    // new test.
    return m_footprint != nullptr && std::fabs(m_footprint->length - length) <= FootprintSizeTolerance &&
           std::fabs(m_footprint->width - width) <= FootprintSizeTolerance &&
           VX5Vector::DistanceSquared(m_footprint->position, position) <= FootprintPositionTolerance &&
           m_footprint->direction.Dot(direction) >= FootprintFacingTolerance;
}

bool RMEntityFormation::IsFootprintBlocked(const RMGame& grid, const VX5Vector& position, const VX5Vector& direction)
{
    if (size == 1)
    {
        // Dropping the cache makes a formation that grows again start with a new test.
        m_footprint.reset();
        return false;
    }
    if (FootprintCacheHolds(position, direction))
        return m_footprint->blocked;
    if (m_footprint == nullptr)
        m_footprint = std::make_unique<Footprint>();
    const VX5Vector side(-direction.y, direction.x);
    // At position (0, 0), facing (0, 1), with width 4 and length 6, the sides run from (2, 0) to
    // (2, -6) and from (-2, 0) to (-2, -6).
    const VX5Vector a = position - side * (width * 0.5f);
    const VX5Vector b = position + side * (width * 0.5f);
    const VX5Vector back = direction * length;
    m_footprint->blocked = grid.IsLineBlocked(a, a - back, nullptr, LandMoverMode, nullptr, nullptr) ||
                           grid.IsLineBlocked(b, b - back, nullptr, LandMoverMode, nullptr, nullptr);
    m_footprint->position = position;
    m_footprint->direction = direction;
    m_footprint->width = width;
    m_footprint->length = length;
    return m_footprint->blocked;
}

void RMEntityFormation::Flip()
{
    for (FormationPos& pos : m_positions)
    {
        pos.offset.x = -pos.offset.x;
        pos.jitter.x = -pos.jitter.x;
        pos.jitter.y = -pos.jitter.y;
    }
    if (m_positions.empty() || !GetType()->IsKindOf(RMEntityFormationBoxType::ClassId))
        return;
    const auto [low, high] = std::minmax_element(m_positions.begin(), m_positions.end(),
                                                 [](const FormationPos& a, const FormationPos& b)
                                                 { return a.offset.y < b.offset.y; });
    const float ymin = low->offset.y;
    const float range = high->offset.y - ymin;
    // With a single row there is nothing to turn, and the division below would be by zero.
    if (range <= 0.0f)
        return;
    // Reflects the depths within their own range: rows at -5, -15 and -25 move to -25, -15 and -5.
    // Slot indices and row numbers stay, so row 0 is now at the back.
    for (FormationPos& pos : m_positions)
        pos.offset.y = (1.0f - (pos.offset.y - ymin) / range) * range + ymin;
}

void RMEntityFormation::SetMeasurements(float newWidth, float newLength, float newColspace, float newRowspace)
{
    width = newWidth;
    length = newLength;
    colspace = newColspace;
    rowspace = newRowspace;
}

void RMEntityFormation::SetStoredPositions(std::vector<FormationPos> positions)
{
    m_positions = std::move(positions);
    size = static_cast<uint32_t>(m_positions.size());
    // Takes the current width, so SetMeasurements has to be called before this.
    targetWidth = width;
}

void RMEntityFormation::AddPos(const VX5Vector& offset, const VX5Vector& dir, uint32_t row)
{
    FormationPos pos;
    pos.offset = offset;
    // The jitter is drawn once per slot and kept until the next layout, so a unit's target does
    // not shake between frames.
    GetJitter(pos.jitter);
    pos.dir = dir;
    pos.row = row;
    m_positions.push_back(pos);
}

void RMEntityFormation::ClearPositions()
{
    m_positions.clear();
    m_positions.reserve(size);
}
