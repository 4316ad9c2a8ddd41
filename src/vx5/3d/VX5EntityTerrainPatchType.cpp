// VX5EntityTerrainPatchType: the map record, sample access, normals from heights and the error map.
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// D3DX-style normalisation of a 2-D vector: a zero vector stays zero.
void Normalize2(float& a, float& c)
{
    const float length = std::sqrt(a * a + c * c);
    if (length > 0.0f)
    {
        a /= length;
        c /= length;
    }
}

// The same in 3-D.
void Normalize3(VX5Vector3D& n)
{
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0.0f)
    {
        n.x /= length;
        n.y /= length;
        n.z /= length;
    }
}

// Clamping comes first because converting a float outside 0 to 255 to a byte is undefined. The
// fraction is cut off, not rounded, so 190.5 gives 190.
uint8_t TruncateToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}
} // namespace

// A new type holds no samples: the getters give their fallbacks until Read or the setters fill the
// arrays.
VX5EntityTerrainPatchType::VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityTerrainPatchType::~VX5EntityTerrainPatchType() = default;

VX5EntityBase* VX5EntityTerrainPatchType::CreateEntity()
{
    return new VX5EntityTerrainPatch(this);
}

bool VX5EntityTerrainPatchType::CacheResources(uint32_t reload)
{
    if (reload != 0)
        ReleaseResources();
    return VX5EntityBaseType::CacheResources(reload);
}

// Heights, normals, splat and error map are not touched here, so a reload keeps edited samples.
bool VX5EntityTerrainPatchType::ReleaseResources()
{
    return VX5EntityBaseType::ReleaseResources();
}

bool VX5EntityTerrainPatchType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

// All checks run before anything changes, so a refused grid leaves the old grid and its samples in
// place.
void VX5EntityTerrainPatchType::SetGrid(const VX5TerrainPatchGrid& grid)
{
    if (grid.width < 2 || grid.height < 2)
        VX5_THROW(VX5Exception, "Terrain patches need at least 2 samples a side.");
    if (grid.bitsPerSample != 8 && grid.bitsPerSample != 16)
        VX5_THROW(VX5Exception, "Terrain height samples are 8 or 16 bits.");
    // Vertex keys are 16-bit byte offsets into the height rows.
    if (grid.SampleCount() * grid.BytesPerSample() > 65536)
        VX5_THROW(VX5Exception, "Terrain patch too large for 16-bit vertex keys.");
    if (!grid.FitsLayerRanges())
        VX5_THROW(VX5Exception, "Terrain patch too large for 16-bit layer ranges.");
    // A change of spacing or heightScale alone keeps the samples, since the array sizes depend
    // only on width, height and sample width.
    if (grid.width != m_grid.width || grid.height != m_grid.height || grid.BytesPerSample() != m_grid.BytesPerSample())
        DropSamples();
    m_grid = grid;
}

// The arrays go together because they are all indexed through the same grid. The flag, type id,
// engine and layer images stay.
void VX5EntityTerrainPatchType::DropSamples()
{
    m_heights.clear();
    m_error.clear();
    m_normals.clear();
    m_splat.clear();
    m_layerList.clear();
    m_layerSet.clear();
}

// Fields are read strictly in file order into locals, and the members are assigned only after the
// last read, so an exception on the way cannot leave a half-loaded patch. The grid must be set
// beforehand, because the record's array lengths are computed from it.
void VX5EntityTerrainPatchType::Read(VX5File& stream, bool skipNormals, uint32_t version)
{
    VX5TerrainRecordReader reader(stream, "terrain patch type");
    const size_t points = m_grid.SampleCount();
    const uint8_t flag = reader.UInt8();
    // These values are read only to move past them. A version 20 record has 10 such bytes here: 6
    // from this block and 4 from the float below.
    if (version > 13 && version < 37)
    {
        reader.UInt32();
        reader.UInt16();
    }
    if (version > 16 && version < 37)
        reader.Float32();
    std::vector<uint8_t> heights = reader.Bytes(points * m_grid.BytesPerSample());
    // Two points share a byte, rounded up for an odd count: 33 x 33 = 1089 points take 545 bytes.
    const std::vector<uint8_t> packed = reader.Bytes((points + 1) / 2);
    // The array gets one zero element beyond the last point, as in SetSplat. Loops over points
    // must therefore run to SampleCount, not to the size of m_splat.
    std::vector<uint8_t> splat(points + 1, 0);
    for (size_t k = 0; k < points; ++k)
        splat[k] = (k % 2 == 0) ? (packed[k / 2] & 0x0F) : (packed[k / 2] >> 4);
    const uint8_t layerCount = reader.UInt8();
    const std::vector<uint8_t> layers = reader.Bytes(layerCount);
    // From version 35 on the record carries no error map, so the present one is kept;
    // BuildErrorMap makes one that fits the new heights.
    std::vector<uint8_t> error = m_error;
    if (version < 35)
        error = reader.Bytes(points);
    std::vector<uint8_t> normals = m_normals;
    // Before version 35 the normals are always in the record, so skipNormals has no effect there
    // and the bytes must still be consumed.
    if (version < 35 || !skipNormals)
        normals = reader.Bytes(points * 3);
    // This block is discarded, but reading it leaves the stream at the end of the record. For a 33
    // x 33 patch it is (132 - 4) x 1 = 128 bytes.
    if (version < 35)
        reader.Bytes((4 * static_cast<size_t>(m_grid.height) - 4) * std::max<size_t>(1, m_grid.width / 32));

    m_flag = flag;
    m_heights = std::move(heights);
    m_splat = std::move(splat);
    m_error = std::move(error);
    m_normals = std::move(normals);
    m_layerList = layers;
    // The list keeps the file's order and any repeated slot, while the set holds each slot once.
    m_layerSet.clear();
    for (const uint8_t slot : layers)
        m_layerSet[slot] = true;
}

// The layout matches what Read expects from version 37 on, provided both sides use the same
// skipNormals, since the record itself does not say whether normals follow.
bool VX5EntityTerrainPatchType::Write(VX5File& stream, bool skipNormals) const
{
    // Tested before the first byte goes out, so a refusal leaves the stream untouched.
    if (m_heights.empty() || m_splat.empty() || (!skipNormals && m_normals.empty()))
        return false;
    const size_t points = m_grid.SampleCount();
    stream.WriteUInt8(m_flag);
    stream.WriteRaw(static_cast<uint32_t>(m_heights.size()), m_heights.data());
    std::vector<uint8_t> packed((points + 1) / 2, 0);
    // The even point fills the low four bits and the odd one the high four: splat values 3 and 5
    // become 0x53.
    for (size_t k = 0; k < points; ++k)
        packed[k / 2] |= static_cast<uint8_t>((m_splat[k] & 0x0F) << ((k % 2) * 4));
    stream.WriteRaw(static_cast<uint32_t>(packed.size()), packed.data());
    stream.WriteUInt8(static_cast<uint8_t>(m_layerList.size()));
    if (!m_layerList.empty())
        stream.WriteRaw(static_cast<uint32_t>(m_layerList.size()), m_layerList.data());
    if (!skipNormals)
        stream.WriteRaw(static_cast<uint32_t>(m_normals.size()), m_normals.data());
    return true;
}

// For 16-bit samples -1 is also a valid height, so use HasHeights to tell a missing array from a
// real -1.
int32_t VX5EntityTerrainPatchType::GetHeightSample(uint32_t i, uint32_t j) const
{
    if (m_heights.empty() || !Inside(i, j))
        return -1;
    const size_t index = IndexOf(i, j);
    if (m_grid.BytesPerSample() == 1)
        return m_heights[index];
    // Samples are stored low byte first and joined by shifts, so the result does not depend on the
    // machine's byte order. The cast to int16_t restores the sign: bytes FF FF give -1.
    const auto bits = static_cast<uint16_t>(m_heights[index * 2] | (m_heights[index * 2 + 1] << 8));
    return static_cast<int16_t>(bits);
}

// Normals and error map are not updated with the height; StoreComputedNormals and BuildErrorMap
// bring them back in line.
void VX5EntityTerrainPatchType::SetHeightSample(uint32_t i, uint32_t j, int32_t value)
{
    if (m_heights.empty() || !Inside(i, j))
        return;
    const size_t index = IndexOf(i, j);
    if (m_grid.BytesPerSample() == 1)
    {
        m_heights[index] = static_cast<uint8_t>(value);
        return;
    }
    m_heights[index * 2] = static_cast<uint8_t>(value);
    m_heights[index * 2 + 1] = static_cast<uint8_t>(value >> 8);
}

// The upright normal (0, 1, 0) becomes 127, 255, 127 and decodes back exactly. A y below 0.5 is
// stored as 0.5, so steeper slopes lose their true tilt.
void VX5EntityTerrainPatchType::EncodeNormal(const VX5Vector3D& n, uint8_t* packed)
{
    packed[0] = TruncateToByte((n.x + 1.0f) * 127.0f);
    packed[1] = TruncateToByte((std::max(n.y, 0.5f) - 0.5f) * 510.0f);
    packed[2] = TruncateToByte((n.z + 1.0f) * 127.0f);
}

VX5Vector3D VX5EntityTerrainPatchType::DecodeNormal(const uint8_t* packed)
{
    return VX5Vector3D(static_cast<float>(packed[0]) / 127.0f - 1.0f, static_cast<float>(packed[1]) / 510.0f + 0.5f,
                       static_cast<float>(packed[2]) / 127.0f - 1.0f);
}

void VX5EntityTerrainPatchType::GetNormal(uint32_t i, uint32_t j, VX5Vector3D& n) const
{
    if (m_normals.empty() || !Inside(i, j))
        return;
    n = DecodeNormal(&m_normals[IndexOf(i, j) * 3]);
}

VX5Vector3D VX5EntityTerrainPatchType::GetNormalVector(uint32_t i, uint32_t j) const
{
    // GetNormal leaves n alone when there is nothing to read, so this start value is the fallback.
    VX5Vector3D n(0.0f, 1.0f, 0.0f);
    GetNormal(i, j, n);
    return n;
}

uint8_t VX5EntityTerrainPatchType::GetSplatSample(uint32_t i, uint32_t j) const
{
    return m_splat.empty() || !Inside(i, j) ? 0 : m_splat[IndexOf(i, j)];
}

void VX5EntityTerrainPatchType::SetSplatSample(uint32_t i, uint32_t j, uint8_t value)
{
    if (!m_splat.empty() && Inside(i, j))
        m_splat[IndexOf(i, j)] = value;
}

uint8_t VX5EntityTerrainPatchType::GetError(uint32_t i, uint32_t j) const
{
    return m_error.empty() || !Inside(i, j) ? 0 : m_error[IndexOf(i, j)];
}

// Going through the map removes repeats and sorts: splat values 2, 0, 2 give the list 0, 2.
// Without a splat map the list and set stay as they are.
void VX5EntityTerrainPatchType::CollectSplatLayers()
{
    if (m_splat.empty())
        return;
    m_layerSet.clear();
    const size_t points = m_grid.SampleCount();
    for (size_t k = 0; k < points; ++k)
        m_layerSet[m_splat[k]] = true;
    m_layerList.clear();
    for (const auto& [slot, present] : m_layerSet)
        m_layerList.push_back(slot);
}

void VX5EntityTerrainPatchType::ClassifySplatByHeight()
{
    for (uint32_t j = 0; j < m_grid.height; ++j)
    {
        for (uint32_t i = 0; i < m_grid.width; ++i)
        {
            const int32_t h = GetHeightSample(i, j);
            // Heights 3, 4, 1000 and 1001 give slots 1, 0, 0 and 2. An 8-bit sample ends at 255
            // and so never reaches slot 2.
            SetSplatSample(i, j, h < 4 ? 1 : (h < 1001 ? 0 : 2));
        }
    }
    CollectSplatLayers();
}

// Sums the unit perpendiculars of the slopes towards up to four adjacent points, then normalises.
// Steps along i tilt n.z and steps along j tilt n.x.
void VX5EntityTerrainPatchType::ComputeNormal(const VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j,
                                              VX5Vector3D& n) const
{
    const uint32_t w = m_grid.width;
    const uint32_t h = m_grid.height;
    const float s = m_grid.spacing;
    const float scale = m_grid.heightScale;
    const int32_t centre = GetHeightSample(i, j);
    // The sample of a point next to (i, j), from a neighbour across the edge; false when there is
    // no such point.
    const auto sampleAt = [&](VX5EntityTerrainPatch::Side side, uint32_t ni, uint32_t nj, bool inside, int32_t& out) {
        if (inside)
        {
            out = GetHeightSample(ni, nj);
            return true;
        }
        const VX5EntityTerrainPatch* neighbour = patch.GetNeighbour(side);
        if (neighbour == nullptr || neighbour->GetType() == nullptr)
            return false;
        out = neighbour->GetType()->GetHeightSample(ni, nj);
        return true;
    };
    // Adds the slope towards one point: before (sign -1) or after (sign +1) along one axis.
    const auto add = [&](float sign, int32_t other, float& across) {
        // With spacing 4, scale 1 and a right-hand point 3 higher, (4, 3) becomes (0.8, 0.6): n.y
        // gains 0.8 and the tilt loses 0.6, so the normal leans away from the rise.
        float a = sign * s;
        float c = static_cast<float>(other - centre) * scale;
        Normalize2(a, c);
        across -= sign * c;
        n.y += sign * a;
    };
    n = VX5Vector3D(0.0f, 0.0f, 0.0f);
    int32_t other = 0;
    // Across an edge the index is w - 2 or 1, not w - 1 or 0, because adjoining patches repeat the
    // border column. Their grids must be of the same size for this to hold.
    if (sampleAt(VX5EntityTerrainPatch::Left, i > 0 ? i - 1 : w - 2, j, i > 0, other))
        add(-1.0f, other, n.z);
    if (sampleAt(VX5EntityTerrainPatch::Right, i + 1 < w ? i + 1 : 1, j, i + 1 < w, other))
        add(1.0f, other, n.z);
    if (sampleAt(VX5EntityTerrainPatch::Down, i, j > 0 ? j - 1 : h - 2, j > 0, other))
        add(-1.0f, other, n.x);
    if (sampleAt(VX5EntityTerrainPatch::Up, i, j + 1 < h ? j + 1 : 1, j + 1 < h, other))
        add(1.0f, other, n.x);
    // A side without a neighbour adds nothing, so the sum's length varies with the number of
    // slopes.
    Normalize3(n);
}

void VX5EntityTerrainPatchType::StoreComputedNormals(const VX5EntityTerrainPatch& patch)
{
    std::vector<uint8_t> normals(m_grid.SampleCount() * 3);
    for (uint32_t j = 0; j < m_grid.height; ++j)
    {
        for (uint32_t i = 0; i < m_grid.width; ++i)
        {
            VX5Vector3D n;
            ComputeNormal(patch, i, j, n);
            EncodeNormal(n, &normals[IndexOf(i, j) * 3]);
        }
    }
    m_normals = std::move(normals);
}

// The patch is split along one diagonal into two right triangles. Both meet at the diagonal's
// midpoint, where the second pass keeps the larger of the two errors.
bool VX5EntityTerrainPatchType::BuildErrorMap()
{
    if (m_heights.empty())
        return false;
    m_error.assign(m_grid.SampleCount(), 0);
    const auto w = static_cast<int32_t>(m_grid.width) - 1;
    const auto h = static_cast<int32_t>(m_grid.height) - 1;
    TriangleError(0, h, w, 0, 0, 0);
    TriangleError(w, 0, 0, h, w, h);
    return true;
}

// Left and right are the ends of the hypotenuse. The triangle is halved at its midpoint, which
// becomes the apex of both children, until the ends are less than 2 apart on both axes.
uint8_t VX5EntityTerrainPatchType::TriangleError(int32_t lx, int32_t ly, int32_t rx, int32_t ry, int32_t ax,
                                                 int32_t ay)
{
    if (std::abs(lx - rx) < 2 && std::abs(ly - ry) < 2)
        return 0;
    const int32_t mx = (lx + rx) / 2;
    const int32_t my = (ly + ry) / 2;
    const uint8_t first = TriangleError(ax, ay, lx, ly, mx, my);
    const uint8_t second = TriangleError(rx, ry, ax, ay, mx, my);
    // Taken after the recursion, so it already holds what the children wrote; the reference stays
    // valid because m_error is not resized during the build.
    uint8_t& stored = m_error[IndexOf(static_cast<uint32_t>(mx), static_cast<uint32_t>(my))];
    if (first == 255 || second == 255 || stored == 255)
    {
        stored = 255;
        return 255;
    }
    const int32_t hm = GetHeightSample(static_cast<uint32_t>(mx), static_cast<uint32_t>(my));
    const int32_t hl = GetHeightSample(static_cast<uint32_t>(lx), static_cast<uint32_t>(ly));
    const int32_t hr = GetHeightSample(static_cast<uint32_t>(rx), static_cast<uint32_t>(ry));
    // The error is in raw sample units, without heightScale. Ends of 10 and 21 average to 15 after
    // the shift, so a midpoint of 20 deviates by 5.
    const int32_t deviation = std::abs(hm - ((hl + hr) >> 1));
    // Including the children means a triangle never reports less error than its descendants
    // returned: a deviation of 5 above a child's 8 stores 8.
    const int32_t worst = std::max({deviation, static_cast<int32_t>(first), static_cast<int32_t>(second),
                                    static_cast<int32_t>(stored)});
    stored = static_cast<uint8_t>(std::min(255, worst));
    return stored;
}

// Normals, splat, error map, flag and type id are not copied, so the clone starts with those at
// their defaults.
std::unique_ptr<VX5EntityTerrainPatchType> VX5EntityTerrainPatchType::CloneHeights() const
{
    auto copy = std::make_unique<VX5EntityTerrainPatchType>(GetApplication(), nullptr);
    copy->m_engine = m_engine;
    copy->m_grid = m_grid;
    copy->m_heights = m_heights;
    return copy;
}

void VX5EntityTerrainPatchType::CopyHeights(const VX5EntityTerrainPatchType& other)
{
    if (other.m_grid.width != m_grid.width || other.m_grid.height != m_grid.height ||
        other.m_grid.BytesPerSample() != m_grid.BytesPerSample())
        VX5_THROW(VX5Exception, "Cannot copy terrain heights between patches of different sizes.");
    m_heights = other.m_heights;
}

void VX5EntityTerrainPatchType::ResizeForSamples(uint32_t samplesU, uint32_t samplesV)
{
    if (samplesU == m_grid.width && samplesV == m_grid.height)
        return;
    VX5TerrainPatchGrid grid = m_grid;
    grid.width = samplesU;
    grid.height = samplesV;
    SetGrid(grid);
}

void VX5EntityTerrainPatchType::SetHeights(const std::vector<int32_t>& samples, uint32_t samplesU, uint32_t samplesV)
{
    if (samples.empty())
    {
        m_heights.clear();
        return;
    }
    if (samples.size() != static_cast<size_t>(samplesU) * samplesV)
        VX5_THROW(VX5Exception, "Height sample count does not match the sample counts.");
    // Must come before the array is filled, since a change of size drops every sample. It also
    // makes the grid's width equal samplesU, which lets IndexOf address the caller's list below.
    ResizeForSamples(samplesU, samplesV);
    m_heights.assign(m_grid.SampleCount() * m_grid.BytesPerSample(), 0);
    for (uint32_t j = 0; j < samplesV; ++j)
        for (uint32_t i = 0; i < samplesU; ++i)
            SetHeightSample(i, j, samples[IndexOf(i, j)]);
}

void VX5EntityTerrainPatchType::SetNormalMap(std::vector<uint8_t> normals, uint32_t samplesU, uint32_t samplesV)
{
    if (normals.empty())
    {
        m_normals.clear();
        return;
    }
    if (normals.size() != static_cast<size_t>(samplesU) * samplesV * 3)
        VX5_THROW(VX5Exception, "Normal map size does not match its vertex counts.");
    ResizeForSamples(samplesU, samplesV);
    m_normals = std::move(normals);
}

// Unlike the two setters above, this never resizes the grid. The slot list and set are not
// refreshed either; CollectSplatLayers does that.
void VX5EntityTerrainPatchType::SetSplat(const std::vector<uint8_t>& values)
{
    if (values.empty())
    {
        m_splat.clear();
        return;
    }
    if (values.size() != m_grid.SampleCount())
        VX5_THROW(VX5Exception, "Splat sample count does not match the patch size.");
    m_splat.assign(values.begin(), values.end());
    m_splat.push_back(0);
}
