// RMGroundCoverMeshBuilder: the placement of a clump's instances and the vertex data of the patch.
#include "game/scene/RMGroundCoverMeshBuilder.h"

#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverPatch.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Scatters the meshes of each clump over a grid inside its circle and merges them into one set of
// vertex and index arrays for the patch. AddClump walks the grid, draws the random values and
// hands each instance that survives its tests to Place, which transforms the vertices and appends
// to arrays that stay parallel, vertex for vertex. MakeVertexMaps then copies those arrays into
// vertex maps. The order of the random draws decides the layout, so adding, removing or moving one
// shifts the later instances of the clump.
constexpr float TwoPi = 3.1415927f * 2.0f;
// Vertex data ids and declaration usages of the five maps.
constexpr uint32_t PositionId = 1;
constexpr uint32_t TexcoordId = 6;
constexpr uint32_t BlendWeightId = 2;
constexpr uint32_t BlendIndicesId = 3;
constexpr uint32_t ColourId = 11;

// The division is done in floats; a remainder of 999 gives 0.999, so a draw taken modulo 1000 does
// not reach 1.
float Thousandth(int32_t value)
{
    return static_cast<float>(value) / 1000.0f;
}

// The first entry whose threshold is not below r, else the last; null without entries.
const RMGroundCoverObjectEntry* ChooseEntry(const RMGroundCoverObject& clump, float r)
{
    if (clump.entries.empty())
        return nullptr;
    // The thresholds must already be cumulative and ascending: with 0.3, 0.5 and 1, a draw of 0.45
    // passes over the first entry and takes the second.
    for (const RMGroundCoverObjectEntry& entry : clump.entries)
        if (entry.threshold >= r)
            return &entry;
    return &clump.entries.back();
}
} // namespace

// Carries one instance from AddClump to Place. It holds references, so it must not outlive the
// call; x and z are patch-local and already jittered, and the angle is in radians.
struct RMGroundCoverMeshBuilder::Placement
{
    const VX5EntityObjectMeshType& mesh;
    const RMGroundCoverObject& clump;
    const RMGroundCoverObjectEntry& entry;
    float x;
    float z;
    float scale;
    float angle;
};

RMGroundCoverMeshBuilder::RMGroundCoverMeshBuilder(std::string typeName, uint32_t size)
    : m_typeName(std::move(typeName)), m_size(size), m_half(static_cast<float>(size) * 0.5f * RMGroundCoverPatch::CellSize)
{
}

float RMGroundCoverMeshBuilder::GridHalfWidth(float radius, float spacing)
{
    // Radius 2 and spacing 0.5 give n = 7 and a result of 3.5.
    const float n = 2.0f * radius / spacing - 1.0f;
    // A spacing as wide as the circle or wider leaves n at 0 or below; the result 0 makes the
    // loops of AddClump visit the centre point alone instead of nothing.
    return n > 0.0f ? std::floor(n) * 0.5f : 0.0f;
}

std::array<float, 4> RMGroundCoverMeshBuilder::CornerWeights(float fx, float fz)
{
    const std::array<float, 4> distances = {std::sqrt(fx * fx + fz * fz),
                                            std::sqrt((1.0f - fx) * (1.0f - fx) + fz * fz),
                                            std::sqrt(fx * fx + (1.0f - fz) * (1.0f - fz)),
                                            std::sqrt((1.0f - fx) * (1.0f - fx) + (1.0f - fz) * (1.0f - fz))};
    std::array<float, 4> weights{};
    for (size_t k = 0; k < weights.size(); ++k)
    {
        // On the corner itself the inverse distance has no bound: the corner takes it all.
        if (distances[k] <= 0.0f)
        {
            // Corners before this one already hold inverse distances, so they are cleared before
            // the single 1 is set.
            weights = {};
            weights[k] = 1.0f;
            return weights;
        }
        weights[k] = 1.0f / distances[k];
    }
    // At (0.25, 0) the inverse distances are about 4, 1.33, 0.97 and 0.8, which the total of 7.1
    // turns into about 0.56, 0.19, 0.14 and 0.11.
    const float total = weights[0] + weights[1] + weights[2] + weights[3];
    for (float& weight : weights)
        weight /= total;
    return weights;
}

void RMGroundCoverMeshBuilder::AddClump(const RMGroundCoverObject& clump, uint32_t variant)
{
    // Taken before anything is placed, so that the range at the end covers just the indices this
    // clump adds.
    const auto firstIndex = static_cast<int32_t>(m_indices.size());
    // Reseeding here makes a clump's layout independent of the clumps added before it; another
    // variant only changes the seed.
    VX5SRand(clump.seed + variant);
    const float half = GridHalfWidth(clump.radius, clump.spacing);
    const auto [centreX, centreZ] = clump.position;
    for (float x = centreX - half; x <= centreX + half; x += clump.spacing)
    {
        for (float z = centreZ - half; z <= centreZ + half; z += clump.spacing)
        {
            // Drawn before the circle test on purpose to the sequence: a grid point outside the
            // circle still uses up one value.
            const float r = Thousandth(VX5Rand() % 1000);
            if ((x - centreX) * (x - centreX) + (z - centreZ) * (z - centreZ) > clump.radius * clump.radius)
                continue;
            const RMGroundCoverObjectEntry* entry = ChooseEntry(clump, r);
            const auto* mesh = entry != nullptr ? dynamic_cast<const VX5EntityObjectMeshType*>(entry->meshType) : nullptr;
            if (mesh == nullptr)
                continue;
            // A draw of 1500 becomes 500 and then 0.5, so a jitter of 0.2 moves the point by 0.1.
            // The circle test has already run on the unmoved point, so jitter may carry an
            // instance slightly outside the circle.
            const float jx = x + Thousandth(VX5Rand() % 2000 - 1000) * clump.jitter;
            const float jz = z + Thousandth(VX5Rand() % 2000 - 1000) * clump.jitter;
            const float scale = entry->minScale + Thousandth(VX5Rand() % 1000) * (entry->maxScale - entry->minScale);
            // Only the instance's own point has to lie inside the patch; its vertices may reach
            // over the border. An instance dropped here has used the jitter and scale draws but
            // not the one for the angle.
            if (!(-m_half < jx && jx < m_half && -m_half < jz && jz < m_half))
                continue;
            const float angle = Thousandth(VX5Rand() % 1000) * TwoPi;
            Place({*mesh, clump, *entry, jx, jz, scale, angle});
        }
    }
    VX5ObjectMeshLayer range;
    range.firstIndex = firstIndex;
    range.faceCount = static_cast<int32_t>((m_indices.size() - static_cast<size_t>(firstIndex)) / 3);
    // Pushed even when the clump placed nothing, so range i keeps belonging to the clump added
    // i-th.
    m_ranges.push_back(std::move(range));
}

void RMGroundCoverMeshBuilder::Place(const Placement& placement)
{
    const VX5EntityObjectMeshType& mesh = placement.mesh;
    const uint32_t vertices = mesh.GetVertexCount();
    // Tested before any array grows, so a throw leaves the arrays matching each other. Exactly
    // reaching a limit is allowed, and the vertex limit also keeps every index within 16 bits.
    if (m_vertexCount + vertices > MaxVertices || m_indices.size() + mesh.GetIndices().size() > MaxIndices)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Exceeded maximum vertex/index count when building groundcover patch (%s, size: %d).",
                                  m_typeName.c_str(), static_cast<int32_t>(m_size)));
    // Rotation about the vertical axis, then the uniform scale, then the move onto the point.
    const float c = std::cos(placement.angle) * placement.scale;
    // The scale is folded into c and s, which leaves only the height to be scaled separately. A
    // quarter turn at scale 2 gives c near 0 and s = 2, so mesh point (1, 3, 0) lands at (0, 6,
    // -2) from the instance's point.
    const float s = std::sin(placement.angle) * placement.scale;
    const VX5VertexMap* positions = VX5FindVertexMapById(mesh.GetVertexMaps(), PositionId);
    const VX5VertexMap* texcoords = VX5FindVertexMapById(mesh.GetVertexMaps(), TexcoordId);
    const RMGroundCoverObject& clump = placement.clump;
    // A mesh without one of the maps gives zeros there, so the patch's maps stay vertex for vertex.
    for (uint32_t v = 0; v < vertices; ++v)
    {
        const bool hasPosition = positions != nullptr && positions->HasVertexCount(vertices);
        const float px = hasPosition ? positions->GetFloat(v, 0) : 0.0f;
        const float py = hasPosition ? positions->GetFloat(v, 1) : 0.0f;
        const float pz = hasPosition ? positions->GetFloat(v, 2) : 0.0f;
        m_positions.insert(m_positions.end(), {px * c + pz * s + placement.x, py * placement.scale,
                                               -px * s + pz * c + placement.z});
        const bool hasTexcoord = texcoords != nullptr && texcoords->HasVertexCount(vertices);
        const float u = hasTexcoord ? texcoords->GetFloat(v, 0) : 0.0f;
        const float w = hasTexcoord ? texcoords->GetFloat(v, 1) : 0.0f;
        m_texcoords.insert(m_texcoords.end(), {u * clump.uvScale[0] + clump.uvOffset[0],
                                               w * clump.uvScale[1] + clump.uvOffset[1]});
    }
    // Moves the origin from the patch's centre to its low corner, so that cells count up from 0.
    // In a patch of size 4, x = 0.18 gives 0.18 + 0.72 = 0.9, which is 2.5 cells: column 2,
    // fraction 0.5.
    const float dx = placement.x + m_half;
    const float dz = placement.z + m_half;
    const std::array<float, 4> weights = CornerWeights(std::fmod(dx, RMGroundCoverPatch::CellSize) / RMGroundCoverPatch::CellSize,
                                                       std::fmod(dz, RMGroundCoverPatch::CellSize) / RMGroundCoverPatch::CellSize);
    // Rounding at the far border must not name a cell past the patch's bones.
    const auto cellOf = [this](float d) {
        return std::min<float>(std::floor(d / RMGroundCoverPatch::CellSize), static_cast<float>(m_size - 1));
    };
    // Row by row numbering, the same as the bone order in UpdateBones; the two must change
    // together. Row 1, column 2 of a size 4 patch is cell 6.
    const float cell = cellOf(dz) * static_cast<float>(m_size) + cellOf(dx);
    // One colour serves the whole instance. A random green of 0x40 with both flags set gives
    // 0x00ff40ff. The green is drawn only when the first flag is set, so that flag also affects
    // the placement of later instances.
    uint32_t colour = 0;
    if (placement.entry.colourFlag1)
        colour |= (static_cast<uint32_t>(VX5Rand() & 255) << 8) | 0xffu;
    if (placement.entry.colourFlag2)
        colour |= 255u << 16;
    for (uint32_t v = 0; v < vertices; ++v)
    {
        m_weights.insert(m_weights.end(), weights.begin(), weights.end());
        m_cells.push_back(cell);
        m_colours.push_back(colour);
    }
    // Mesh indices count from 0, so they are shifted by the vertices placed before this instance;
    // the count may only be raised after this loop.
    for (const uint16_t index : mesh.GetIndices())
        m_indices.push_back(static_cast<uint16_t>(index + m_vertexCount));
    m_vertexCount += vertices;
}

VX5VertexMapList RMGroundCoverMeshBuilder::MakeVertexMaps() const
{
    struct MapLayout
    {
        const char* name;
        uint32_t id;
        uint32_t usage;
        uint32_t dimension;
    };
    // The declaration usage of the positions is the one the patch definitions have always carried;
    // maps are matched to a shader's elements by their ids.
    constexpr MapLayout Layouts[] = {{"position", PositionId, 3, 3},
                                     {"texcoord", TexcoordId, 5, 2},
                                     {"blendweight", BlendWeightId, 1, 4},
                                     {"blendindices", BlendIndicesId, 2, 1},
                                     {"color", ColourId, 10, 1}};
    // The maps are made in the order of Layouts, and the calls below address them by that
    // position, so reordering one means reordering the other.
    VX5VertexMapList maps;
    for (const MapLayout& layout : Layouts)
        maps.push_back(std::make_unique<VX5VertexMap>(layout.name, layout.id, layout.usage, layout.dimension, m_vertexCount));
    const auto fill = [&](size_t map, const std::vector<float>& values) {
        std::vector<uint32_t>& data = maps[map]->AccessData();
        // The map data is 32-bit words, so the floats go in as raw bits, without conversion to
        // integers; the smaller of the two sizes bounds the copy.
        std::memcpy(data.data(), values.data(), std::min(data.size(), values.size()) * sizeof(float));
    };
    fill(0, m_positions);
    fill(1, m_texcoords);
    fill(2, m_weights);
    fill(3, m_cells);
    // Colours are already 32-bit words and need no reinterpretation, so the vector is assigned
    // whole.
    if (m_vertexCount > 0)
        maps[4]->AccessData() = m_colours;
    return maps;
}
