// VX5TerrainEngine: construction, the map's grid and records, Init and Release, the grid queries and the
// seasonal light.
#include "vx5/3d/VX5TerrainEngine.h"

#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/3d/VX5TerrainTextureRule.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"
#include "vx5/3d/VX5TriTreeNodePool.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// Position, normal and a 3-component texture coordinate: the scratch buffer's vertex format.
constexpr uint32_t ScratchVertexFormat = 0x10112;
constexpr const char* ScratchBufferName = "Terrain Engine";
} // namespace

// Defined here because the unique_ptr members hold types the header only forward-declares; their
// full definitions are included above.
VX5TerrainEngine::VX5TerrainEngine() = default;

VX5TerrainEngine::~VX5TerrainEngine()
{
    // The grid holds raw pointers, so destroying the map alone would not delete the patches.
    Release();
}

void VX5TerrainEngine::CheckGrid(uint32_t samplesU, uint32_t samplesV, int32_t bits)
{
    // GetGridPosition divides by width - 1 and height - 1, so a single sample along either axis
    // would mean division by zero.
    if (samplesU < 2 || samplesV < 2)
        VX5_THROW(VX5Exception, VX5FormatString("Error reading terrain grid. A patch of %u x %u samples has no cells.",
                                                samplesU, samplesV));
    // Vertex keys (j·W·bytes + i) and vertex numbers are 16-bit.
    const uint64_t bytes = static_cast<uint64_t>(samplesU) * samplesV * static_cast<uint64_t>(bits / 8);
    // Only the two sizes are filled in; the other fields keep their defaults while FitsLayerRanges
    // is asked.
    VX5TerrainPatchGrid grid;
    grid.width = samplesU;
    grid.height = samplesV;
    // The two limits bite separately: 256 x 256 samples of 8 bits take exactly 65536 bytes and
    // pass the first, but 257 x 257 = 66049 vertices fail the second. The sums are 64-bit so that
    // large sizes from a map header do not wrap into range.
    if (bytes > 0x10000 || static_cast<uint64_t>(samplesU + 1) * (samplesV + 1) > 0x10000 ||
        !grid.FitsLayerRanges())
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error reading terrain grid. A patch of %u x %u samples of %d bits is too large.",
                                  samplesU, samplesV, bits));
}

void VX5TerrainEngine::SetGrid(uint32_t samplesU, uint32_t samplesV, float spacing)
{
    // The size is checked with the current sample width, and nothing is stored until the spacing
    // has passed too, so a raise leaves the old grid whole.
    CheckGrid(samplesU, samplesV, m_grid.bitsPerSample);
    if (!std::isfinite(spacing) || !(spacing > 0.0f))
        VX5_THROW(VX5Exception, L"Error reading terrain grid. The sample spacing must be a positive number.");
    m_grid.width = samplesU;
    m_grid.height = samplesV;
    m_grid.spacing = spacing;
}

void VX5TerrainEngine::SetBitsPerSample(int32_t bits)
{
    // Must come before CheckGrid: a width of 4 would give bits / 8 = 0 and slip under the byte
    // limit.
    if (bits != 8 && bits != 16)
        VX5_THROW(VX5Exception, VX5FormatString("Error reading terrain grid. Samples of %d bits are not known.", bits));
    // A size accepted at 8 bits can fail at 16: 200 x 200 samples grow from 40000 to 80000 bytes.
    // As SetGrid and this method each check against the other's current value, they may be called
    // in either order.
    CheckGrid(m_grid.width, m_grid.height, bits);
    m_grid.bitsPerSample = bits;
}

void VX5TerrainEngine::SetHeightScale(float scale)
{
    // Zero and negative scales are accepted; just infinities and NaN are refused.
    if (!std::isfinite(scale))
        VX5_THROW(VX5Exception, L"Error reading terrain grid. The height scale must be a number.");
    m_grid.heightScale = scale;
}

float VX5TerrainEngine::GetPatchSizeU() const
{
    // Samples sit on cell corners, so 33 samples at spacing 2 span 32 cells, or 64 units.
    return static_cast<float>(m_grid.width - 1) * m_grid.spacing;
}

float VX5TerrainEngine::GetPatchSizeV() const
{
    return static_cast<float>(m_grid.height - 1) * m_grid.spacing;
}

void VX5TerrainEngine::CheckPatchLayers(const VX5EntityTerrainPatch& patch) const
{
    for (int32_t layer = 0; layer < patch.GetLayerCount(); ++layer)
    {
        const VX5TerrainPatchLayer& record = patch.GetLayers()[layer];
        // The 3ull factor makes the sum 64-bit, so a huge primitiveCount cannot wrap and pass. A
        // start of 90 with 10 triangles needs at least 120 indices.
        if (static_cast<uint64_t>(record.startIndex) + 3ull * record.primitiveCount > patch.GetIndexCount())
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error initialize map. Layer %d of patch (%u, %u) runs past its %u indices.",
                                      layer, patch.GetPatchX(), patch.GetPatchY(), patch.GetIndexCount()));
        // A 0 in a later position means unused and is skipped, but a 0 in the first is a real slot
        // number and raises when the slot table is empty.
        for (size_t k = 0; k < record.slots.size(); ++k)
        {
            // Slot 0 of a layer is always drawn; a later one only when it is not 0.
            if ((k == 0 || record.slots[k] != 0) && record.slots[k] >= m_textureSlots.size())
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error initialize map. Patch (%u, %u) uses texture slot %u of %u.",
                                          patch.GetPatchX(), patch.GetPatchY(), record.slots[k],
                                          static_cast<uint32_t>(m_textureSlots.size())));
        }
    }
}

bool VX5TerrainEngine::Init(VX5App* owner)
{
    // Runs before any member is touched, so a bad layer leaves the engine as it was. Patches and
    // texture slots must therefore be loaded before Init.
    for (const auto& [key, patch] : m_patches)
        CheckPatchLayers(*patch);
    // Has to be set before MakeScratchBuffers, which reaches the resource manager through it.
    m_owner = owner;
    MakeScratchBuffers();
    VX5ResourceManager* resources = owner != nullptr ? owner->GetResourceManager() : nullptr;
    if (resources != nullptr)
        m_colourMap = VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(ColourMapFile, 0));
    // Kept as a plain pointer: Release just nulls it, unlike the colour map, whose holder is
    // reset.
    if (owner != nullptr && owner->GetShaderManager() != nullptr)
        m_defaultShader = owner->GetShaderManager()->LoadShader(DefaultShaderFile);
    VX5TriTreeNodePool::Fill(NodePoolSize);
    return true;
}

void VX5TerrainEngine::MakeScratchBuffers()
{
    // CheckGrid keeps this product within 65536. A 33 x 33 patch gives 34 x 34 = 1156 vertices.
    m_vertexCapacity = (m_grid.width + 1) * (m_grid.height + 1);
    // Counted in bytes: 33 x 33 x 12 = 13068, which is 6534 indices of 16 bits, hence the halving
    // when the buffer is created.
    m_indexCapacity = m_grid.width * m_grid.height * 12;
    m_vertexRemap.assign(m_vertexCapacity, -1);
    VX5ResourceManager* resources = m_owner != nullptr ? m_owner->GetResourceManager() : nullptr;
    // Without an owner or resource manager the capacities and the remap table are still valid; the
    // scratch buffers are just not made.
    if (resources == nullptr)
        return;
    m_scratchVB = resources->CreateDynamicVB(ScratchVertexFormat, m_vertexCapacity, ScratchBufferName);
    // The scratch index buffer holds indexCapacity bytes.
    m_scratchIB = resources->CreateDynamicIB(m_indexCapacity / 2, ScratchBufferName);
}

// The grid values, lighting, season time, camera and owner survive this call; what goes is the
// content loaded for the map and the device resources.
bool VX5TerrainEngine::Release()
{
    m_defaultShader = nullptr;
    m_vertexRemap.clear();
    m_textureSlots.clear();
    m_textureRules.clear();
    // The snapshots are keyed by patch type pointers, so they are dropped before the patches are
    // deleted and no key outlives its type here.
    m_undo.clear();
    DeleteAllPatches();
    m_visibleCount = 0;
    m_scratchVB.Reset();
    m_scratchIB.Reset();
    m_colourMap.Reset();
    VX5TriTreeNodePool::Release();
    return true;
}

void VX5TerrainEngine::ResetExtents()
{
    // An inverted, empty range: the first AddPatch then sets both ends to its own coordinates.
    // Starting from 0 instead, a lone patch at (3, 5) would leave the minima at (0, 0).
    m_minPatchX = 0xFFFFFFFF;
    m_minPatchY = 0xFFFFFFFF;
    m_maxPatchX = 0;
    m_maxPatchY = 0;
}

void VX5TerrainEngine::AddPatch(uint32_t px, uint32_t py, VX5EntityTerrainPatch* patch, bool link)
{
    if (patch == nullptr)
        VX5_THROW(VX5Exception, L"Error adding terrain patch. No patch given.");
    // PatchKey masks px to 16 bits, so column 65536 would otherwise land on column 0's key.
    if (px > 0xFFFF || py > 0xFFFF)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error adding terrain patch. Patch (%u, %u) lies beyond the grid.", px, py));
    // Patch (3, 5) gets key 0x00050003; the row is in the high half, so the map iterates row by
    // row.
    const uint32_t key = PatchKey(px, py);
    if (m_patches.count(key) != 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error adding terrain patch. Patch (%u, %u) is there already.", px, py));
    // Ownership passes here. The checks above raise before this point, leaving the patch with the
    // caller.
    m_patches.emplace(key, patch);
    m_minPatchX = std::min(m_minPatchX, px);
    m_minPatchY = std::min(m_minPatchY, py);
    m_maxPatchX = std::max(m_maxPatchX, px);
    m_maxPatchY = std::max(m_maxPatchY, py);
    patch->SetPatchPosition(px, py);
    VX5EntityTerrainPatch* left = px > 0 ? GetPatch(px - 1, py) : nullptr;
    VX5EntityTerrainPatch* down = py > 0 ? GetPatch(px, py - 1) : nullptr;
    VX5EntityTerrainPatch* right = px < 0xFFFF ? GetPatch(px + 1, py) : nullptr;
    VX5EntityTerrainPatch* up = py < 0xFFFF ? GetPatch(px, py + 1) : nullptr;
    patch->SetNeighbour(VX5EntityTerrainPatch::Left, left);
    patch->SetNeighbour(VX5EntityTerrainPatch::Down, down);
    patch->SetNeighbour(VX5EntityTerrainPatch::Right, right);
    patch->SetNeighbour(VX5EntityTerrainPatch::Up, up);
    // Links are kept two-way: each neighbour found is pointed back at the new patch on its
    // opposite side.
    if (left != nullptr)
        left->SetNeighbour(VX5EntityTerrainPatch::Right, patch);
    if (down != nullptr)
        down->SetNeighbour(VX5EntityTerrainPatch::Up, patch);
    if (right != nullptr)
        right->SetNeighbour(VX5EntityTerrainPatch::Left, patch);
    if (up != nullptr)
        up->SetNeighbour(VX5EntityTerrainPatch::Down, patch);
    patch->SetTessellationThreshold(1);
    // Comes last because joining across shared edges relies on the neighbour links set above.
    if (link)
        patch->JoinTrees();
}

void VX5TerrainEngine::ReadTextureSlot(VX5File& stream, uint32_t version, VX5App* owner)
{
    auto slot = std::make_unique<VX5TerrainTextureSlot>();
    slot->Load(stream, version, owner);
    // Appended only once loaded, so a raise while reading adds no half-read slot. Its position in
    // the table is the number patch layers refer to, so reading order matters.
    AddTextureSlot(std::move(slot));
}

void VX5TerrainEngine::ReadTextureRule(VX5File& stream, uint32_t version)
{
    auto rule = std::make_unique<VX5TerrainTextureRule>();
    rule->Read(stream, version);
    // Reading order is kept, and rules are applied in that order.
    AddTextureRule(std::move(rule));
}

void VX5TerrainEngine::ReadLighting(VX5File& stream, uint32_t count)
{
    if (count > SeasonCount)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error reading terrain lighting. %u entries for %u seasons.", count, SeasonCount));
    VX5TerrainRecordReader read(stream, "terrain lighting");
    // Filled locally first, so a read that raises midway leaves the current lighting untouched.
    VX5TerrainLightEntry entries[SeasonCount];
    for (uint32_t season = 0; season < count; ++season)
    {
        // Stored order puts ambient before diffuse, the reverse of their LightKind numbers, so the
        // enum cannot be used to index the record.
        for (VX5Vector4* vector : {&entries[season].ambient, &entries[season].diffuse, &entries[season].specular,
                                   &entries[season].direction})
        {
            // One field after the other: the order of a call's arguments is not fixed.
            vector->x = read.Float32();
            vector->y = read.Float32();
            vector->z = read.Float32();
            vector->w = read.Float32();
        }
    }
    // Seasons from count on keep their earlier light.
    std::copy(entries, entries + count, m_lighting);
}

void VX5TerrainEngine::SetLighting(uint32_t season, const VX5TerrainLightEntry& entry)
{
    if (season >= SeasonCount)
        VX5_THROW(VX5Exception, VX5FormatString("Terrain lighting has no season %u.", season));
    m_lighting[season] = entry;
}

void VX5TerrainEngine::AddTextureSlot(std::unique_ptr<VX5TerrainTextureSlot> slot)
{
    m_textureSlots.push_back(std::move(slot));
}

void VX5TerrainEngine::AddTextureRule(std::unique_ptr<VX5TerrainTextureRule> rule)
{
    m_textureRules.push_back(std::move(rule));
}

VX5TerrainTextureSlot* VX5TerrainEngine::GetTextureSlot(size_t index) const
{
    return index < m_textureSlots.size() ? m_textureSlots[index].get() : nullptr;
}

VX5TerrainTextureRule* VX5TerrainEngine::GetTextureRule(size_t index) const
{
    return index < m_textureRules.size() ? m_textureRules[index].get() : nullptr;
}

VX5EntityTerrainPatch* VX5TerrainEngine::GetPatch(uint32_t px, uint32_t py) const
{
    // Without this test an out-of-range column would be masked by PatchKey and answer some other
    // patch.
    if (px > 0xFFFF || py > 0xFFFF)
        return nullptr;
    const auto found = m_patches.find(PatchKey(px, py));
    return found != m_patches.end() ? found->second : nullptr;
}

void VX5TerrainEngine::GetGridPosition(float u, float v, uint32_t& px, uint32_t& py, uint32_t& cx, uint32_t& cy) const
{
    // A position before the map gives a patch number far beyond any key.
    const uint32_t i = GridIndex(u);
    const uint32_t j = GridIndex(v);
    // With 33 samples at spacing 2, u = 70 gives i = 35, so patch 1, cell 3. A shared border
    // belongs to the higher patch: u = 64 gives patch 1, cell 0, so the far edge of the last patch
    // finds no patch.
    px = i / (m_grid.width - 1);
    py = j / (m_grid.height - 1);
    cx = i % (m_grid.width - 1);
    cy = j % (m_grid.height - 1);
}

uint32_t VX5TerrainEngine::GridIndex(float position) const
{
    const float index = position / m_grid.spacing;
    // Written as a negated range so that NaN fails it too; converting such values to an integer
    // would be undefined.
    if (!(index > -2147483648.0f && index < 2147483648.0f))
        return 0xFFFFFFFFu;
    // Goes through a signed type because converting a negative float straight to unsigned is
    // undefined. Truncation is toward zero, so positions less than one spacing below 0 still give
    // index 0.
    return static_cast<uint32_t>(static_cast<int32_t>(index));
}

void VX5TerrainEngine::GetGridCell(float u, float v, uint32_t& px, uint32_t& py) const
{
    uint32_t cx = 0;
    uint32_t cy = 0;
    GetGridPosition(u, v, px, py, cx, cy);
}

void VX5TerrainEngine::GridToWorld(uint32_t px, uint32_t py, uint32_t cx, uint32_t cy, float& u, float& v) const
{
    // The inverse of GetGridPosition for grid points: patch 1, cell 3 with 33 samples at spacing 2
    // gives (32 + 3) x 2 = 70.
    u = static_cast<float>((m_grid.width - 1) * px + cx) * m_grid.spacing;
    v = static_cast<float>((m_grid.height - 1) * py + cy) * m_grid.spacing;
}

VX5EntityTerrainPatch* VX5TerrainEngine::PatchAtGridPoint(float u, float v, uint32_t& cx, uint32_t& cy) const
{
    uint32_t px = 0;
    uint32_t py = 0;
    // The cell outputs are written even when no patch is found, so the returned pointer has to be
    // tested before they are used.
    GetGridPosition(u, v, px, py, cx, cy);
    return GetPatch(px, py);
}

int32_t VX5TerrainEngine::GetHeightAt(float u, float v) const
{
    uint32_t cx = 0;
    uint32_t cy = 0;
    const VX5EntityTerrainPatch* patch = PatchAtGridPoint(u, v, cx, cy);
    // The sample is neither scaled by the height scale nor interpolated, and a missing patch looks
    // the same as a real sample of 0.
    return patch != nullptr ? patch->GetType()->GetHeightSample(cx, cy) : 0;
}

void VX5TerrainEngine::GetNormalAt(float u, float v, VX5Vector3D& normal) const
{
    uint32_t cx = 0;
    uint32_t cy = 0;
    // Callers should set normal beforehand, since a miss gives no other sign.
    if (const VX5EntityTerrainPatch* patch = PatchAtGridPoint(u, v, cx, cy))
        patch->GetType()->GetNormal(cx, cy, normal);
}

void VX5TerrainEngine::SetSeasonTime(float time)
{
    // The negated form also refuses NaN. Exactly 4 is refused as well, so callers wrap the year's
    // end to 0 themselves.
    if (!(time >= 0.0f && time < static_cast<float>(SeasonCount)))
        VX5_THROW(VX5Exception, VX5FormatString("Season time %g lies outside 0 to 4.", static_cast<double>(time)));
    m_seasonTime = time;
}

VX5Vector3D VX5TerrainEngine::GetLightVector(uint32_t kind) const
{
    if (kind < LightDiffuse || kind > LightDirection)
        return VX5Vector3D();
    const float t = m_seasonTime;
    // SetSeasonTime keeps t inside [0, 4); the modulo keeps the table index safe regardless.
    const VX5TerrainLightEntry& a = m_lighting[static_cast<uint32_t>(std::floor(t)) % SeasonCount];
    // The modulo closes the year: at t = 3.25 the ceiling 4 becomes season 0, so the last season
    // fades into the first.
    const VX5TerrainLightEntry& b = m_lighting[static_cast<uint32_t>(std::ceil(t)) % SeasonCount];
    // The weight of the later season: t = 3.25 blends 0.25 of season 0 with 0.75 of season 3. At a
    // whole number both entries are the same and f is 0.
    const float f = std::fmod(t, 1.0f);
    const float g = 1.0f - f;
    const auto pick = [kind](const VX5TerrainLightEntry& entry) -> const VX5Vector4& {
        switch (kind)
        {
        case LightDiffuse: return entry.diffuse;
        case LightAmbient: return entry.ambient;
        case LightSpecular: return entry.specular;
        // Can only be LightDirection, as other kinds were turned away at the top.
        default: return entry.direction;
        }
    };
    const VX5Vector4& va = pick(a);
    const VX5Vector4& vb = pick(b);
    const VX5Vector4 value{f * vb.x + g * va.x, f * vb.y + g * va.y, f * vb.z + g * va.z, f * vb.w + g * va.w};
    // The blended direction is not normalised again, so it can be shorter than its two ends.
    if (kind == LightDirection)
        return VX5Vector3D(value.x, value.y, value.z);
    // Colour and intensity are blended separately and then multiplied: halfway between 1 at
    // intensity 1 and 3 at intensity 3 this gives 2 x 2 = 4, not the mean 5 of the products.
    return VX5Vector3D(value.x * value.w, value.y * value.w, value.z * value.w);
}

VX5EntityTerrainPatch* VX5TerrainEngine::GetVisiblePatch(uint32_t slot) const
{
    // Entries from m_visibleCount on are not cleared and may point to deleted patches, so the
    // count is the only valid bound.
    return slot < m_visibleCount ? m_visible[slot] : nullptr;
}

void VX5TerrainEngine::ReleaseVisiblePatches()
{
    for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
    {
        m_visible[slot]->ReleaseDeviceObjects();
        // The dirty mark lets a later building visibility update make the mesh again; patches
        // outside the visible list are not touched.
        m_visible[slot]->MarkDirty();
    }
}

void VX5TerrainEngine::ResetVisibleList()
{
    m_visibleCount = 0;
    DeleteAllPatches();
}

void VX5TerrainEngine::DeleteAllPatches()
{
    // The visible list points into the grid: it goes with the patches.
    m_visibleCount = 0;
    std::map<uint32_t, VX5EntityTerrainPatch*> patches;
    // The grid is emptied before the first delete, so a lookup made while patches are being
    // destroyed finds nothing rather than a dangling pointer.
    patches.swap(m_patches);
    for (const auto& [key, patch] : patches)
        delete patch;
    // Zeros, not the inverted range of ResetExtents, which must be called before new patches are
    // added if the minima are to be right.
    m_minPatchX = 0;
    m_minPatchY = 0;
    m_maxPatchX = 0;
    m_maxPatchY = 0;
}

bool VX5TerrainEngine::Think(float dt)
{
    // With false the list is rebuilt but no patch is tessellated and no mesh remade.
    UpdateVisibility(false);
    if (m_colourMap)
        m_colourMap->Cache();
    for (const auto& slot : m_textureSlots)
    {
        if (slot->texture)
            slot->texture->Cache();
    }
    // dt is in milliseconds: 500 adds 0.0005. The fmod wraps the sum, so 0.9998 goes on to 0.0003
    // and the phase stays below 1.
    m_animationPhase = std::fmod(m_animationPhase + (dt / 1000.0f) * 0.001f, 1.0f);
    return true;
}
