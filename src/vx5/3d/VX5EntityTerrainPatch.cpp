// VX5EntityTerrainPatch: the map record, edge heights, device objects, vertex maps and the ray test.
#include "vx5/3d/VX5EntityTerrainPatch.h"

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5RayIntersectsTriangle.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// The slots a layer record holds in the map file.
constexpr size_t RecordSlots = 3;
} // namespace

VX5EntityTerrainPatch::VX5EntityTerrainPatch(VX5EntityTerrainPatchType* type) : VX5EntityBase(type)
{
    // The two roots share the diagonal of the square, so each is the other's base neighbour from
    // the start, before any patch is placed beside this one.
    m_baseLeft.owner = this;
    m_baseRight.owner = this;
    m_baseLeft.baseNeighbour = &m_baseRight;
    m_baseRight.baseNeighbour = &m_baseLeft;
}

VX5EntityTerrainPatch::~VX5EntityTerrainPatch()
{
    // Neighbouring patches and their trees hold plain pointers to this patch and its nodes. They
    // are cleared while those nodes still exist; otherwise they would dangle.
    UnlinkNeighbours();
    FreeLayers();
    ReleaseDeviceObjects();
}

VX5EntityTerrainPatchType* VX5EntityTerrainPatch::GetType() const
{
    // The cast holds because the constructor accepts no other kind of type.
    return static_cast<VX5EntityTerrainPatchType*>(VX5EntityBase::GetType());
}

void VX5EntityTerrainPatch::SetPatchPosition(uint32_t px, uint32_t py)
{
    m_px = px;
    m_py = py;
}

// A key is a byte offset down the rows but a plain sample number within one. With a width of 17
// and 2 bytes per sample the stride is 34, so key 37 is point (3, 1). The remainder can reach 33
// there, past the last column 16, which is why CheckMesh tests i as well as j.
void VX5EntityTerrainPatch::KeyToPoint(uint16_t key, uint32_t& i, uint32_t& j) const
{
    const VX5TerrainPatchGrid& grid = GetType()->GetGrid();
    const uint32_t stride = grid.width * grid.BytesPerSample();
    i = key % stride;
    j = key / stride;
}

void VX5EntityTerrainPatch::CheckMesh(const std::vector<VX5TerrainPatchLayer>& layers,
                                      const std::vector<uint16_t>& indices,
                                      const std::vector<uint16_t>& vertexKeys) const
{
    const VX5TerrainPatchGrid& grid = GetType()->GetGrid();
    const auto fail = [&](const std::string& reason) {
        VX5_THROW(VX5Exception, VX5FormatString("Error reading terrain patch (%u, %u). ", m_px, m_py) + reason);
    };
    // The map record stores the layer count in a signed byte, whose largest value is 127.
    if (layers.size() > 127)
        fail("More than 127 layers.");
    if (indices.size() > grid.IndexCapacity())
        fail(VX5FormatString("%zu indices exceed the patch's %zu.", indices.size(), grid.IndexCapacity()));
    if (vertexKeys.size() > grid.SampleCount())
        fail(VX5FormatString("%zu vertices exceed the patch's %zu points.", vertexKeys.size(), grid.SampleCount()));
    for (const uint16_t key : vertexKeys)
    {
        uint32_t i = 0;
        uint32_t j = 0;
        KeyToPoint(key, i, j);
        if (i >= grid.width || j >= grid.height)
            fail(VX5FormatString("Vertex key %u lies outside the patch.", key));
    }
    for (const uint16_t index : indices)
    {
        if (index >= vertexKeys.size())
            fail(VX5FormatString("Index %u is not below the vertex count %zu.", index, vertexKeys.size()));
    }
    for (const VX5TerrainPatchLayer& layer : layers)
    {
        // The sum is taken in 64 bits so that a huge start or count cannot wrap round and pass. A
        // start of 6 with 2 triangles needs 12 indices.
        if (static_cast<uint64_t>(layer.startIndex) + static_cast<uint64_t>(layer.primitiveCount) * 3 > indices.size())
            fail(VX5FormatString("Layer triangles %u + %u run past the %zu indices.", layer.startIndex,
                                 layer.primitiveCount, indices.size()));
    }
}

// Everything is read into locals and handed to SetMesh at the end, so an exception raised part way
// through the record leaves the patch's present mesh in place. The order of the reads is the file
// format and must stay in step with Write.
void VX5EntityTerrainPatch::Read(VX5File& stream, uint32_t /*version*/)
{
    VX5TerrainRecordReader reader(stream, VX5FormatString("terrain patch (%u, %u)", m_px, m_py));
    const int8_t layerCount = reader.Int8();
    // This test has to come before the cast below, which would turn a negative count into an
    // enormous vector size.
    if (layerCount < 0)
        reader.Fail(VX5FormatString("Layer count %d is negative.", layerCount));
    std::vector<VX5TerrainPatchLayer> layers(static_cast<size_t>(layerCount));
    for (VX5TerrainPatchLayer& layer : layers)
    {
        layer.slots = reader.Bytes(RecordSlots);
        layer.slotMask = reader.UInt32();
        layer.startIndex = reader.UInt16();
        layer.primitiveCount = reader.UInt16();
    }
    const uint32_t indexCount = reader.UInt32();
    std::vector<uint16_t> indices = reader.UInt16s(indexCount);
    const uint32_t vertexCount = reader.UInt32();
    std::vector<uint16_t> vertexKeys = reader.UInt16s(vertexCount);
    SetMesh(std::move(layers), std::move(indices), std::move(vertexKeys));
}

void VX5EntityTerrainPatch::SetMesh(std::vector<VX5TerrainPatchLayer> layers, std::vector<uint16_t> indices,
                                    std::vector<uint16_t> vertexKeys)
{
    // The check comes before the first change, since it may throw. After it the device objects go,
    // because they were filled from the mesh being replaced.
    CheckMesh(layers, indices, vertexKeys);
    ReleaseDeviceObjects();
    m_layers = std::move(layers);
    m_indices = std::move(indices);
    m_vertexKeys = std::move(vertexKeys);
    // The old maps belong to the old vertex numbering. Until BuildVertexStreams runs again there
    // are no positions, and IntersectRay answers false.
    m_vertexMaps.clear();
    MarkDirty();
}

bool VX5EntityTerrainPatch::Write(VX5File& stream) const
{
    // The record holds each layer's range in 16 bits: a range beyond them is refused before a byte
    // is written, never cut.
    for (const VX5TerrainPatchLayer& layer : m_layers)
        if (layer.startIndex > 0xFFFF || layer.primitiveCount > 0xFFFF)
            return false;
    // The count fits the signed byte: SetMesh admits at most 127 layers, and BuildLayers makes at
    // most 56 (three out of eight slots).
    stream.WriteInt8(static_cast<int8_t>(m_layers.size()));
    for (const VX5TerrainPatchLayer& layer : m_layers)
    {
        // A layer with fewer than three slots is padded with 0, because Read takes a fixed three
        // bytes per layer.
        for (size_t k = 0; k < RecordSlots; ++k)
            stream.WriteUInt8(k < layer.slots.size() ? layer.slots[k] : 0);
        stream.WriteUInt32(layer.slotMask);
        stream.WriteUInt16(static_cast<uint16_t>(layer.startIndex));
        stream.WriteUInt16(static_cast<uint16_t>(layer.primitiveCount));
    }
    stream.WriteUInt32(static_cast<uint32_t>(m_indices.size()));
    for (const uint16_t index : m_indices)
        stream.WriteUInt16(index);
    stream.WriteUInt32(static_cast<uint32_t>(m_vertexKeys.size()));
    for (const uint16_t key : m_vertexKeys)
        stream.WriteUInt16(key);
    return true;
}

// Adjoining patches each store their common border, so one ground point can live in up to four
// types, and all copies must agree or a crack opens. On a 17 x 17 grid, setting (0, 0) also sets
// (16, 0) on the left patch, (0, 16) on the one below and (16, 16) on the diagonal one.
void VX5EntityTerrainPatch::SetHeight(uint32_t i, uint32_t j, int32_t value)
{
    VX5EntityTerrainPatchType* type = GetType();
    type->SetHeightSample(i, j, value);
    const uint32_t w = type->GetGrid().width;
    const uint32_t h = type->GetGrid().height;
    const auto setOn = [value](VX5EntityTerrainPatch* neighbour, uint32_t ni, uint32_t nj) {
        if (neighbour != nullptr && neighbour->GetType() != nullptr)
            neighbour->GetType()->SetHeightSample(ni, nj, value);
    };
    if (i == 0)
        setOn(m_neighbours[Left], w - 1, j);
    if (i == w - 1)
        setOn(m_neighbours[Right], 0, j);
    if (j == 0)
        setOn(m_neighbours[Down], i, h - 1);
    if (j == h - 1)
        setOn(m_neighbours[Up], i, 0);
    // A corner is shared with the patch across the diagonal too, reached through either side.
    const auto across = [this](Side first, Side second) {
        // When the first route is broken by a missing patch, the second is tried: with no left
        // neighbour, the diagonal patch is reached through the lower one. If neither route leads
        // there the result is null, and setOn skips it.
        if (m_neighbours[first] != nullptr && m_neighbours[first]->m_neighbours[second] != nullptr)
            return m_neighbours[first]->m_neighbours[second];
        return m_neighbours[second] != nullptr ? m_neighbours[second]->m_neighbours[first] : nullptr;
    };
    if ((i == 0 || i == w - 1) && (j == 0 || j == h - 1))
        setOn(across(i == 0 ? Left : Right, j == 0 ? Down : Up), i == 0 ? w - 1 : 0, j == 0 ? h - 1 : 0);
}

void VX5EntityTerrainPatch::FreeLayers()
{
    // BuildLayers leaves a patch that has layers alone, so emptying the list is what makes it
    // build new ones.
    m_layers.clear();
}

bool VX5EntityTerrainPatch::ReleaseDeviceObjects()
{
    if (m_indexBuffer)
        m_indexBuffer->Flush();
    m_indexBuffer.Reset();
    m_streamBuffers.clear();
    // The shaders must be forgotten along with the buffers; otherwise CacheDeviceObjects would
    // take the patch as ready and return without making anything.
    m_cachedShaders.clear();
    return true;
}

bool VX5EntityTerrainPatch::CacheDeviceObjects(bool release, VX5Shader* shader)
{
    if (release)
        ReleaseDeviceObjects();
    // Three cases leave here: a null shader and one without a usable method give false, an already
    // cached one gives true. The order of the tests keeps SelectMethod from being called on a null
    // or cached shader.
    if (shader == nullptr || IsCachedForShader(shader) || !shader->SelectMethod())
        return shader != nullptr && IsCachedForShader(shader);
    VX5App* application = GetType()->GetApplication();
    // The signed casts let a coordinate that has wrapped below zero read as such in the name:
    // 4294967295 is printed as -1.
    const std::string name = VX5FormatString("Patch (%d, %d)", static_cast<int32_t>(m_px), static_cast<int32_t>(m_py));
    if (!VX5EntityMeshType::CacheVertexStreams(application, shader->GetStreams(), m_streamBuffers, m_vertexMaps, 0,
                                               name))
        return false;
    // The chunk is shared by all shaders of the patch and normally kept. It is replaced only when
    // too small, as when 450 indices meet a chunk made for 300.
    if (m_indexBuffer && m_indexBuffer->GetCount() < m_indices.size())
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    // A mesh without indices gets no chunk and still counts as cached; BindDeviceObjects then
    // answers false for it.
    if (!m_indices.empty() && (!m_indexBuffer || !m_indexBuffer->IsCached()))
    {
        if (!m_indexBuffer)
        {
            if (application == nullptr || application->GetResourceManager() == nullptr)
                return false;
            m_indexBuffer = application->GetResourceManager()->CreateSharedIBChunk(
                static_cast<uint32_t>(m_indices.size()), name);
        }
        void* data = nullptr;
        if (!m_indexBuffer || !m_indexBuffer->Lock(data))
            return false;
        std::memcpy(data, m_indices.data(), m_indices.size() * sizeof(uint16_t));
        m_indexBuffer->Unlock();
    }
    // The shader is noted only after every buffer is filled, so a failure above leaves it uncached
    // and the next call tries again.
    m_cachedShaders.insert(shader);
    return true;
}

bool VX5EntityTerrainPatch::BindDeviceObjects(VX5Shader& shader)
{
    if (!m_indexBuffer || !m_indexBuffer->IsCached() || !shader.BindVertexStreams(m_streamBuffers, 0))
        return false;
    return m_indexBuffer->SetIndices();
}

void VX5EntityTerrainPatch::BuildVertexStreams()
{
    // Without keys the old maps and the dirty mark both stay as they are.
    if (m_vertexKeys.empty())
        return;
    const VX5EntityTerrainPatchType& type = *GetType();
    const VX5TerrainPatchGrid& grid = type.GetGrid();
    const auto count = static_cast<uint32_t>(m_vertexKeys.size());
    // IntersectRay finds the positions by the id 1 given here, so the two must change together.
    auto position = std::make_unique<VX5VertexMap>("position", 1, 0, 3, count);
    auto normal = std::make_unique<VX5VertexMap>("normal", 4, 3, 3, count);
    auto splat = std::make_unique<VX5VertexMap>("splat", 6, 5, 1, count);
    const float s = grid.spacing;
    // World x runs along j and world z along i, hence height pairs with m_py and width with m_px.
    // Patches share a border row, so the step is one less than the sample count: with height 17,
    // spacing 2 and m_py 3 the origin is 16 x 3 x 2 = 96, and row 5 lies at 106.
    const float originX = static_cast<float>(grid.height - 1) * static_cast<float>(m_py) * s;
    const float originZ = static_cast<float>(grid.width - 1) * static_cast<float>(m_px) * s;
    for (uint32_t k = 0; k < count; ++k)
    {
        uint32_t i = 0;
        uint32_t j = 0;
        KeyToPoint(m_vertexKeys[k], i, j);
        VX5Vector3D n(0.0f, 1.0f, 0.0f);
        if (type.HasNormals())
            type.GetNormal(i, j, n);
        else
            type.ComputeNormal(*this, i, j, n);
        position->SetFloat(k, 0, static_cast<float>(j) * s + originX);
        position->SetFloat(k, 1, static_cast<float>(type.GetHeightSample(i, j)) * grid.heightScale);
        position->SetFloat(k, 2, static_cast<float>(i) * s + originZ);
        normal->SetFloat(k, 0, n.x);
        normal->SetFloat(k, 1, n.y);
        normal->SetFloat(k, 2, n.z);
        splat->SetFloat(k, 0, static_cast<float>(type.GetSplatSample(i, j)));
    }
    // The old maps are dropped only once the three new ones are complete.
    m_vertexMaps.clear();
    m_vertexMaps.push_back(std::move(position));
    m_vertexMaps.push_back(std::move(normal));
    m_vertexMaps.push_back(std::move(splat));
    m_meshDirty = false;
}

bool VX5EntityTerrainPatch::IntersectRay(const VX5Vector3D& origin, const VX5Vector3D& direction,
                                         VX5Vector3D& hit) const
{
    const VX5VertexMap* position = VX5FindVertexMapById(m_vertexMaps, 1);
    if (position == nullptr || !position->HasData() || m_indices.size() < 3)
        return false;
    const auto corner = [&](uint16_t index) {
        return VX5Vector3D(position->GetFloat(index, 0), position->GetFloat(index, 1), position->GetFloat(index, 2));
    };
    const uint32_t vertices = position->GetVertexCount();
    // The search stops at the first triangle hit in index order, which need not be the one nearest
    // to the origin.
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3)
    {
        if (m_indices[t] >= vertices || m_indices[t + 1] >= vertices || m_indices[t + 2] >= vertices)
            continue;
        VX5Vector3D point;
        if (VX5RayIntersectsTriangle(origin, direction, corner(m_indices[t]), corner(m_indices[t + 1]),
                                     corner(m_indices[t + 2]), &point))
        {
            // The axes are reordered from world to ground: a crossing at x 106, y 4, z 12 is
            // returned as (12, 106, 4).
            hit = VX5Vector3D(point.z, point.x, point.y);
            return true;
        }
    }
    return false;
}
