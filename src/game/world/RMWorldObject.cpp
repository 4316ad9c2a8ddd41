// RMWorldObject: the base operations, ids from id spaces and stored ids, the update stamps, the culling test, and the terrain light with its blend.
#include "game/world/RMWorldObject.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
// The seasonal mask divides a patch into 16 x 16 cells.
constexpr uint32_t SeasonalDivisions = 16;
constexpr float SeasonalAlpha = 0.75f;
// The diffuse part of the terrain light: the float 0.8, widened.
constexpr double DiffuseFactor = static_cast<double>(0.8f);
constexpr float BlendPerDay = 2.0f;
// How far the base's bounding rectangle reaches on each side of its position.
constexpr float BoundingMargin = 0.1f;

// The vertex cell of an offset into the patch, kept within the patch's vertices.
uint32_t VertexCell(float offset, float spacing, uint32_t samples)
{
    const float cell = std::floor(offset / spacing);
    if (!(cell > 0.0f) || samples == 0)
        return 0;
    const float last = static_cast<float>(samples - 1);
    return cell >= last ? samples - 1 : static_cast<uint32_t>(cell);
}
} // namespace

RMWorldObject::RMWorldObject(RMApp* application) : m_application(application)
{
    RMWorldObject::ResetUpdateState();
}

RMWorldObject::~RMWorldObject()
{
    if (m_id == 0)
        return;
    if (RMGame* game = GetGame())
        UnregisterID(*game);
}

RMGame* RMWorldObject::GetGame() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

RMGame& RMWorldObject::RequireGame() const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"World object ids need a running game.");
    return *game;
}

void RMWorldObject::UnregisterID(RMGame& game) const
{
    RMGame::IDRegistry& registry = game.GetIDRegistry();
    const auto found = registry.find(m_id);
    if (found != registry.end() && found->second == this)
        registry.erase(found);
}

void RMWorldObject::ResetUpdateState()
{
    ClearRenderState();
    m_flags = 0;
    m_secondsStamp = 0.0;
    m_dayStamp = 0.0f;
    if (GetGame() != nullptr)
        StampUpdateTime();
}

VX5Vector& RMWorldObject::GetPosition(VX5Vector& out) const
{
    out = VX5Vector();
    return out;
}

VX5LooseQuadTree::Rect RMWorldObject::GetBoundingRect() const
{
    // A subclass's position may be computed; each bound asks for it afresh, as the base always has.
    VX5Vector position;
    VX5LooseQuadTree::Rect rect;
    rect.minX = GetPosition(position).x - BoundingMargin;
    rect.minY = GetPosition(position).y - BoundingMargin;
    rect.maxX = GetPosition(position).x + BoundingMargin;
    rect.maxY = GetPosition(position).y + BoundingMargin;
    return rect;
}

bool RMWorldObject::IsOutsidePlanes(const Plane2D* planes, uint32_t count) const
{
    VX5Vector position;
    GetPosition(position);
    const VX5LooseQuadTree::Rect rect = GetBoundingRect();
    const float width = rect.maxX - rect.minX;
    const float height = rect.maxY - rect.minY;
    const float half = (height > width ? height : width) * 0.5f;
    // The half diagonal of a square of the larger side: a circle that holds the whole rectangle.
    const float radius = std::sqrt(2.0f * half * half);
    for (uint32_t index = 0; index < count; ++index)
    {
        const Plane2D& plane = planes[index];
        if (plane.a * position.x + plane.b * position.y + plane.c < -radius)
            return true;
    }
    return false;
}

VX5Vector3D& RMWorldObject::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    out = VX5Vector3D(0.0f, 0.0f, 0.0f);
    return out;
}

VX5PtrListIterTypes::tracked_iterator<RMWorldObject> RMWorldObject::GetWorldListLink()
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->FindWorldObjectLink(this) : VX5PtrListIterTypes::tracked_iterator<RMWorldObject>();
}

uint32_t RMWorldObject::NextIDCandidate(uint32_t candidate, uint32_t andMask)
{
    // Digits from the lowest: bits 1 to 31 of the mask, then bit 0.
    for (uint32_t step = 1; step <= 32; ++step)
    {
        const uint32_t bit = 1u << (step % 32);
        if ((andMask & bit) == 0)
            continue;
        if ((candidate & bit) == 0)
            return candidate | bit;
        candidate &= ~bit;
    }
    // Every digit was set: all are clear now, the first value of the space.
    return candidate;
}

void RMWorldObject::AssignID(uint32_t andMask, uint32_t orMask)
{
    if ((andMask & orMask) != 0)
        VX5_THROW(VX5Exception, L"AND mask and OR mask overlap.");
    RMGame& game = RequireGame();
    RMGame::IDRegistry& registry = game.GetIDRegistry();
    if (m_id != 0)
        UnregisterID(game);
    // The object's address scatters the first candidate; only uniqueness matters.
    const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    const uint32_t start = (andMask & address) | orMask;
    uint32_t candidate = start;
    do
    {
        if (candidate != 0 && candidate != m_id && registry.find(candidate) == registry.end())
        {
            m_id = candidate;
            m_idAndMask = andMask;
            m_idOrMask = orMask;
            registry.emplace(candidate, this);
            return;
        }
        candidate = NextIDCandidate(candidate, andMask);
    } while (candidate != start);
    VX5_THROW(VX5Exception, L"Ran out of ID space!");
}

void RMWorldObject::CheckIDConflict(const uint32_t& storedId)
{
    if (storedId == m_id)
        return;
    RMGame& game = RequireGame();
    RMGame::IDRegistry& registry = game.GetIDRegistry();
    // The entry of the object's previous id, taken out whole so that the stored id reuses it: a
    // map load gives every holding its stored id in place of a drawn one, and would otherwise free
    // one entry and make another each time.
    RMGame::IDRegistry::node_type entry;
    if (m_id != 0)
        if (const auto own = registry.find(m_id); own != registry.end() && own->second == this)
            entry = registry.extract(own);
    // Entered at once; only an id that is held already takes a second look.
    const auto enter = [&]
    {
        if (entry.empty())
            return registry.emplace(storedId, this).second;
        entry.key() = storedId;
        auto inserted = registry.insert(std::move(entry));
        if (!inserted.inserted)
            entry = std::move(inserted.node);
        return inserted.inserted;
    };
    if (!enter())
    {
        RMWorldObject* holder = registry.find(storedId)->second;
        if (holder->m_idAndMask == 0)
            VX5_THROW(VX5Exception, L"Conflicting IDs: " + std::to_wstring(storedId));
        // A drawn id met by chance: its holder moves to another value of its space, which
        // leaves the stored id free.
        holder->AssignID(holder->m_idAndMask, holder->m_idOrMask);
        enter();
    }
    m_id = storedId;
    m_idAndMask = 0;
    m_idOrMask = 0;
}

void RMWorldObject::ClearRenderState()
{
    viewLevel = 0;
    viewState = 0;
    mapViewState = 0;
}

void RMWorldObject::StampUpdateTime()
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    m_secondsStamp = game->GetGameTime().GetRealSeconds();
    m_dayStamp = game->GetGameTime().GetGameDays();
}

float RMWorldObject::GetSecondsSinceUpdate() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? static_cast<float>(game->GetGameTime().GetRealSeconds() - m_secondsStamp) : 0.0f;
}

float RMWorldObject::GetDaysSinceUpdate() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameTime().GetGameDays() - m_dayStamp : 0.0f;
}

VX5Colour& RMWorldObject::GetTerrainLight(VX5Colour& out, const VX5Vector& position, const RMWorldPatch* patch) const
{
    const RMGame* game = GetGame();
    const VX5TerrainEngine* engine = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (patch == nullptr || engine == nullptr)
    {
        out = VX5Colour(1.0f, 1.0f, 1.0f, 1.0f);
        return out;
    }
    const VX5Vector3D direction = engine->GetLightVector(VX5TerrainEngine::LightDirection);
    const VX5Vector3D diffuse = engine->GetLightVector(VX5TerrainEngine::LightDiffuse);
    const VX5Vector3D ambient = engine->GetLightVector(VX5TerrainEngine::LightAmbient);

    // The vertex cell, kept on the patch so that the normal map is read inside it.
    const float spacing = engine->GetSpacing();
    // Map x runs along the engine's u (the first sample index), map y along v.
    const uint32_t samplesX = engine->GetSamplesU();
    const uint32_t samplesZ = engine->GetSamplesV();
    float light = 0.0f;
    if (spacing > 0.0f && samplesX >= 2 && samplesZ >= 2)
    {
        const float originX = static_cast<float>(patch->GetColumn()) * static_cast<float>(samplesX - 1) * spacing;
        const float originZ = static_cast<float>(patch->GetRow()) * static_cast<float>(samplesZ - 1) * spacing;
        const uint32_t cx = VertexCell(position.x - originX, spacing, samplesX);
        const uint32_t cz = VertexCell(position.y - originZ, spacing, samplesZ);
        VX5Vector3D normal(0.0f, 1.0f, 0.0f);
        if (patch->GetType() != nullptr)
            patch->GetType()->GetNormal(cx, cz, normal);
        light = std::clamp(direction.Dot(normal), 0.0f, 1.0f);
    }

    const RMGameTime& time = game->GetGameTime();
    const float year = time.GetDaysInYear();
    const float season = std::fmod(time.GetDay(), year) / year * 8.0f;
    const uint32_t bit = std::clamp(static_cast<int32_t>(std::floor(season)), 0, 7);
    float alpha = 1.0f;
    if (const RMWorldPatch::SeasonalMask* mask = patch->GetSeasonalMask())
    {
        uint32_t column = 0;
        uint32_t row = 0;
        uint32_t cell = 0;
        game->GetTerrainCell(position.x, position.y, column, row, cell, SeasonalDivisions);
        if (((*mask)[cell] >> bit) & 1u)
            alpha = SeasonalAlpha;
    }
    out.r = static_cast<float>(ambient.x + diffuse.x * light * DiffuseFactor);
    out.g = static_cast<float>(ambient.y + diffuse.y * light * DiffuseFactor);
    out.b = static_cast<float>(ambient.z + diffuse.z * light * DiffuseFactor);
    out.a = alpha;
    return out;
}

bool RMWorldObject::BlendTerrainLight(VX5Colour& current, const VX5Colour& target, bool snap) const
{
    if (snap)
    {
        current = target;
        return false;
    }
    const float step = GetDaysSinceUpdate() * BlendPerDay;
    bool written = false;
    for (auto component : {&VX5Colour::r, &VX5Colour::g, &VX5Colour::b, &VX5Colour::a})
    {
        float& value = current.*component;
        const float goal = target.*component;
        if (value < goal)
            value = std::min(value + step, goal);
        else if (value > goal)
            value = std::max(value - step, goal);
        else
            continue;
        written = true;
    }
    return written;
}
