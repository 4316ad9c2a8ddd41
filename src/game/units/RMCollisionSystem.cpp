// RMCollisionSystem: objects, targets, the relaxation pass and the debug overlay.
#include "game/units/RMCollisionSystem.h"

#include "game/app/RMApp.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitLogistic.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr float SoftPush = 1.2f;
constexpr float HardPush = 5.0f;
constexpr float WallPush = 10.0f;
constexpr float MostStep = 0.1f;
constexpr float LeastForce = 0.01f;
// Starting value for the distance to the nearest closed edge. It stays when the region has none,
// and the step test in RelaxObject then does not ask for a region check.
constexpr float NoWall = 9.0e9f;

// An edge lets objects through when it leads into open land that is no city.
bool IsOpenEdge(const RMPathEdge& edge)
{
    const RMPathRegion* next = edge.GetNeighbour();
    if (next == nullptr)
        return false;
    const uint32_t flags = next->GetFlags();
    return (flags & RMPathRegion::MediumBits) != 0 && (flags & RMPathRegion::FlagClosed) == 0 &&
           (flags & RMPathRegion::FlagCity) == 0 && (flags & RMPathRegion::FlagLand) != 0;
}

// Four 32-bit words a vertex: map y first, then height, map x and colour, the floats keeping their
// bit pattern. A line is two calls and moves the cursor on by eight words.
void WriteVertex(uint32_t*& cursor, const VX5Vector& point, float height, uint32_t colour)
{
    *cursor++ = std::bit_cast<uint32_t>(point.y);
    *cursor++ = std::bit_cast<uint32_t>(height);
    *cursor++ = std::bit_cast<uint32_t>(point.x);
    *cursor++ = colour;
}
} // namespace

RMCollisionObject& RMCollisionObject::AddTarget(uint32_t tag, const VX5Vector& point, float nearDistance,
                                                float farDistance)
{
    // A tag already present keeps its old target, as try_emplace does not overwrite;
    // SetTargetPoint is the way to move one, and it ignores unknown tags.
    targets.try_emplace(tag, RMCollisionTarget{tag, point, nearDistance, farDistance});
    return *this;
}

void RMCollisionObject::SetTargetPoint(uint32_t tag, const VX5Vector& point)
{
    if (auto found = targets.find(tag); found != targets.end())
        found->second.point = point;
}

void RMCollisionSystem::Update()
{
    if (m_state == StateActive)
        Relax(1.0f);
}

void RMCollisionSystem::Relax(float weight)
{
    // What the pushes read of every object, gathered once a pass into one array (reused, so a
    // pass in steady state allocates nothing); an object that moves updates its entry, so the
    // objects after it see its new place as they did through the map.
    m_discs.clear();
    for (const auto& [id, object] : m_objects)
        m_discs.push_back({object.id, object.position, object.radius, object.soft});
    bool moved = false;
    size_t index = 0;
    for (auto& [id, object] : m_objects)
    {
        if (object.fixed == 0 && RelaxObject(object, weight))
        {
            moved = true;
            m_discs[index].position = object.position;
        }
        // Advanced for fixed objects too: they do not move but stay in m_discs and push the
        // others. m_discs was filled in the same map order, and the index has to keep in step with
        // it.
        ++index;
    }
    // A single pass without movement settles the system, and Update then skips it. An active
    // system without objects settles at once.
    if (!moved)
        m_state = StateSettled;
}

bool RMCollisionSystem::RelaxObject(RMCollisionObject& object, float weight)
{
    VX5Vector attract;
    for (const auto& [tag, target] : object.targets)
    {
        // The distance both ways is the same float, so the direction's serves for the pull.
        float d = 0.0f;
        const VX5Vector u = VX5Vector::DirectionTo(object.position, target.point, &d);
        // The ratio is 1 at the near distance and 0 at the far one, so the two must differ. With
        // near 2, far 10 and d = 4 it is 0.75.
        attract += u * RMLogisticStep((target.farDistance - d) / (target.farDistance - target.nearDistance));
    }

    VX5Vector walls;
    float wallDistance = NoWall;
    if (object.region != nullptr)
        for (const auto& edge : object.region->GetEdges())
        {
            if (IsOpenEdge(*edge))
                continue;
            const float d = edge->DistanceTo(object.position, nullptr);
            wallDistance = std::min(wallDistance, d);
            // The edge direction turned by a quarter: (1, 0) gives (0, 1). The push goes to that
            // side wherever the object stands, so the edges have to run with the region on that
            // side.
            const VX5Vector normal(-edge->GetDirection().y, edge->GetDirection().x);
            if (d == 0.0f)
                walls += normal * WallPush;
            else if (d < object.radius)
                walls += normal * (WallPush * RMLogisticStep(d / object.radius));
        }

    VX5Vector soft;
    VX5Vector hard;
    for (const Disc& other : m_discs)
    {
        if (other.id == object.id)
            continue;
        float d = 0.0f;
        const VX5Vector u = VX5Vector::DirectionTo(other.position, object.position, &d);
        const float w = RMLogisticStep(d / (object.radius + other.radius));
        // The other object's softness picks the strength, 1.2 or 5; the moving object's own flag
        // is not read. With radii 1 and 3 and d = 2, the step function gets 0.5.
        const float push = w * (other.soft != 0 ? SoftPush : HardPush);
        VX5Vector& sum = other.soft != 0 ? soft : hard;
        sum.x += u.x * push;
        sum.y += u.y * push;
    }

    VX5Vector force = attract + soft + walls;
    force += hard * force.Dot(hard);
    const float length = force.Length();
    // Written as a negation so that NaN stops here as well, and the division by length below never
    // meets 0.
    if (!(length > LeastForce))
        return false;
    const float step = MostStep * RMLogisticStep(1.0f - length) * weight;
    object.position += force * (step / length);
    // wallDistance was measured before the move, over closed edges only. A step of 0.1 leads to
    // the region check when a closed edge was nearer than 0.12.
    if (1.2f * step > wallDistance || object.region == nullptr)
    {
        if (object.region == nullptr || !object.region->ContainsPoint(object.position))
        {
            const RMApp* application = m_manager != nullptr ? m_manager->GetApplication() : nullptr;
            const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
            // When this gives null, the next pass has no edges to push from, and the region is
            // looked up again after the object's next move.
            object.region = game != nullptr ? game->FindPathRegionAt(object.position) : nullptr;
        }
    }
    return true;
}

RMCollisionObject& RMCollisionSystem::AddObject(uint32_t id, const VX5Vector& position, RMPathRegion* region,
                                                float radius, uint8_t soft, uint8_t fixed)
{
    // An existing object is left untouched by try_emplace. The returned reference stays valid
    // while other objects are added or removed, as map nodes do not move, but not across
    // RebuildObjects.
    auto [entry, added] = m_objects.try_emplace(id);
    if (!added)
        VX5_THROW(VX5Exception, L"Object ID already found in collision system.");
    RMCollisionObject& object = entry->second;
    object.id = id;
    object.position = position;
    object.region = region;
    object.radius = radius;
    object.soft = soft;
    object.fixed = fixed;
    return object;
}

void RMCollisionSystem::RemoveObject(uint32_t id)
{
    m_objects.erase(id);
}

void RMCollisionSystem::RebuildObjects(const std::vector<RMCollisionMember>& members, const RMCollisionObject& pattern)
{
    std::map<uint32_t, RMCollisionObject> rebuilt;
    for (const RMCollisionMember& member : members)
    {
        // A known member keeps its whole object, targets included, and the position and region
        // given for it are ignored. A new one starts as a copy of the pattern. Objects without a
        // member are dropped by the swap.
        auto kept = m_objects.find(member.id);
        RMCollisionObject object = kept != m_objects.end() ? kept->second : pattern;
        if (kept == m_objects.end())
        {
            object.id = member.id;
            object.position = member.position;
            object.region = member.region;
        }
        // Raising before the swap leaves m_objects unchanged when an id comes twice.
        if (!rebuilt.try_emplace(member.id, std::move(object)).second)
            VX5_THROW(VX5Exception, L"Object ID already found in collision system.");
    }
    m_objects.swap(rebuilt);
}

RMCollisionObject* RMCollisionSystem::FindObject(uint32_t id)
{
    const auto found = m_objects.find(id);
    return found != m_objects.end() ? &found->second : nullptr;
}

const RMCollisionObject* RMCollisionSystem::GetUnitObject(uint32_t unitId) const
{
    const auto found = m_objects.find(unitId);
    return found != m_objects.end() ? &found->second : nullptr;
}

float RMCollisionSystem::GroundHeight(const VX5Vector& point) const
{
    const RMApp* application = m_manager != nullptr ? m_manager->GetApplication() : nullptr;
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? game->GetTerrainHeight(point.x, point.y, false) : 0.0f;
}

void RMCollisionSystem::AddDebugLines(uint32_t*& cursor, uint32_t& count, uint32_t limit) const
{
    constexpr float Step = std::numbers::pi_v<float> / 8.0f;
    for (const auto& entry : m_objects)
    {
        const auto& object = entry.second;
        // A circle is drawn whole or not at all, and the first that does not fit ends the overlay.
        // limit counts lines, so the buffer needs eight words for each.
        if (count + CircleLines > limit)
            return;
        // One height, taken at the object's centre, serves its whole circle and its target lines.
        const float height = GroundHeight(object.position) + 0.01f;
        const uint32_t colour = object.fixed != 0 ? FixedCircleColour : CircleColour;
        const auto at = [&](float angle) {
            return object.position + VX5Vector(std::cos(angle), std::sin(angle)) * object.radius;
        };
        // The points at 0, pi/8 ... 15 pi/8, the angle advanced in single precision; the closing
        // line back to angle 0 is left out.
        float angle = 0.0f;
        for (uint32_t line = 0; line < CircleLines; ++line)
        {
            const float next = angle + Step;
            WriteVertex(cursor, at(angle), height, colour);
            WriteVertex(cursor, at(next), height, colour);
            ++count;
            angle = next;
        }
        for (const auto& [tag, target] : object.targets)
        {
            if (count >= limit)
                return;
            WriteVertex(cursor, object.position, height, TargetLineColour);
            WriteVertex(cursor, VX5Vector(target.point.x + object.radius, target.point.y), height, TargetLineColour);
            ++count;
        }
    }
}
