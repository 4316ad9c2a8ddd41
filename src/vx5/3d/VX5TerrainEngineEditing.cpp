// VX5TerrainEngine: the editing operations of the map tools: patch creation and removal, the height
// brushes (circles and ramps) with their undo snapshots, height import, patch merging, splat painting, type flags and the texture rules.
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5HeightImage.h"
#include "vx5/3d/VX5PerlinNoise.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainTextureRule.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

// Sets up the type first, with engine, grid, id and blank samples, then makes the entity from it
// and adds it to the grid. A missing entity manager, a taken position and a class without a patch
// type each throw. The height brushes and ImportHeights call this where they find no patch.
VX5EntityTerrainPatch* VX5TerrainEngine::CreatePatch(uint32_t px, uint32_t py)
{
    VX5EntityManager* entities = m_owner != nullptr ? m_owner->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, L"Error creating terrain patch. No entity manager.");
    if (GetPatch(px, py) != nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error adding terrain patch. Patch (%u, %u) is there already.", px, py));
    VX5EntitySpec spec;
    spec.className = "terrainpatch";
    const VX5EntitySpec* defined = entities->DefineType(spec);
    auto* type = defined != nullptr ? dynamic_cast<VX5EntityTerrainPatchType*>(
                                          entities->FindType(*defined, VX5EntityTerrainPatchType::ClassId))
                                    : nullptr;
    if (type == nullptr)
        VX5_THROW(VX5Exception, L"Error creating terrain patch. The class \"terrainpatch\" has no patch type.");
    type->SetEngine(this);
    type->SetGrid(m_grid);
    type->SetTypeId(NextTypeId());
    const size_t samples = m_grid.SampleCount();
    // Blank 16-bit samples hold 0x8080 in every byte pair.
    type->SetHeights(std::vector<int32_t>(samples, m_grid.bitsPerSample == 8 ? 0 : -32640), m_grid.width,
                     m_grid.height);
    type->SetSplat(std::vector<uint8_t>(samples, 0));
    auto* patch = static_cast<VX5EntityTerrainPatch*>(type->CreateEntity());
    AddPatch(px, py, patch, true);
    return patch;
}

// Takes the patch out of the grid and hands it to the caller without deleting it; null when the
// position is empty. Its neighbour links are cut while it is still in the map.
VX5EntityTerrainPatch* VX5TerrainEngine::RemovePatch(uint32_t px, uint32_t py)
{
    VX5EntityTerrainPatch* patch = GetPatch(px, py);
    if (patch == nullptr)
        return nullptr;
    patch->UnlinkNeighbours();
    m_patches.erase(PatchKey(px, py));
    // The visible list must not keep a patch the grid gave away.
    const auto kept = std::remove(m_visible, m_visible + m_visibleCount, patch);
    m_visibleCount = static_cast<uint32_t>(kept - m_visible);
    patch->SetVisible(false);
    return patch;
}

// Copies the heights of the patch and its up to eight neighbours, keyed by type. A type already in
// m_undo is passed over, so the copy keeps the heights from before the first edit since the last
// clear, however many points or strokes follow.
void VX5TerrainEngine::Snapshot(const VX5EntityTerrainPatch& patch)
{
    const uint32_t px = patch.GetPatchX();
    const uint32_t py = patch.GetPatchY();
    for (int32_t dy = -1; dy <= 1; ++dy)
    {
        for (int32_t dx = -1; dx <= 1; ++dx)
        {
            const VX5EntityTerrainPatch* around = GetPatch(px + static_cast<uint32_t>(dx), py + static_cast<uint32_t>(dy));
            if (around == nullptr || around->GetType() == nullptr || m_undo.count(around->GetType()) != 0)
                continue;
            m_undo.emplace(around->GetType(), around->GetType()->CloneHeights());
        }
    }
}

// Null means no snapshot was taken of the type. The pointer must not be kept past
// ClearUndoSnapshots or SetPatchSize, which both empty m_undo.
const VX5EntityTerrainPatchType* VX5TerrainEngine::GetUndoSnapshot(const VX5EntityTerrainPatchType* type) const
{
    const auto found = m_undo.find(type);
    return found != m_undo.end() ? found->second.get() : nullptr;
}

void VX5TerrainEngine::ClearUndoSnapshots()
{
    m_undo.clear();
}

// Needed after splat values change: the type's layers are collected again first, then what the
// patch built from the old ones is dropped and the patch is marked dirty.
void VX5TerrainEngine::RecollectLayers(VX5EntityTerrainPatch& patch)
{
    patch.GetType()->CollectSplatLayers();
    patch.FreeLayers();
    patch.ReleaseDeviceObjects();
    patch.MarkDirty();
}

// The common walk of the height brushes: it turns a box in world units into grid points, skips
// those whose falloff isn't positive, and makes missing patches before calling change with the
// patch, the local sample, the falloff and the grid point.
template <class Falloff, class Change>
void VX5TerrainEngine::BrushOver(float minU, float minV, float maxU, float maxV, bool undo, Falloff falloff,
                                 Change change)
{
    if (!std::isfinite(minU) || !std::isfinite(minV) || !std::isfinite(maxU) || !std::isfinite(maxV))
        return;
    const float s = m_grid.spacing;
    // The grid ends where patch keys do; a box beyond it is cut there before any step is taken.
    const int64_t limitI = static_cast<int64_t>(m_grid.width - 1) * 0x10000;
    const int64_t limitJ = static_cast<int64_t>(m_grid.height - 1) * 0x10000;
    const auto index = [](float position, float spacing, int64_t limit, bool up) {
        // Rounding outward keeps the edge points in the box, and falloff decides on them later.
        // With spacing 2, a box from 3 to 9 covers points 1 to 5.
        const double at = up ? std::ceil(static_cast<double>(position) / spacing)
                             : std::floor(static_cast<double>(position) / spacing);
        // Clamped while still a double, as converting a value outside the int64_t range is
        // undefined. The finite test above keeps NaN out.
        return static_cast<int64_t>(std::clamp(at, 0.0, static_cast<double>(limit)));
    };
    const int64_t firstI = index(minU, s, limitI, false);
    const int64_t lastI = index(maxU, s, limitI, true);
    const int64_t firstJ = index(minV, s, limitJ, false);
    const int64_t lastJ = index(maxV, s, limitJ, true);
    for (int64_t gj = firstJ; gj <= lastJ && gj < limitJ; ++gj)
    {
        for (int64_t gi = firstI; gi <= lastI && gi < limitI; ++gi)
        {
            const float f = falloff(gi, gj);
            // Written as a negation so that NaN is skipped too. It stands before the patch lookup,
            // so box corners outside the brush create no patches.
            if (!(f > 0.0f))
                continue;
            // Neighbouring patches share a border, so each spans width - 1 steps. With a width of
            // 33, grid point 70 is sample 6 of patch 2, and point 32 is sample 0 of patch 1, not
            // sample 32 of patch 0.
            const auto px = static_cast<uint32_t>(gi / (m_grid.width - 1));
            const auto py = static_cast<uint32_t>(gj / (m_grid.height - 1));
            VX5EntityTerrainPatch* patch = GetPatch(px, py);
            if (patch == nullptr)
                patch = CreatePatch(px, py);
            // The copy has to be made before change writes the height.
            if (undo)
                Snapshot(*patch);
            change(*patch, static_cast<uint32_t>(gi % (m_grid.width - 1)), static_cast<uint32_t>(gj % (m_grid.height - 1)),
                   f, gi, gj);
        }
    }
}

// Falloff drops with the square of the distance: 1 at the centre, 0 at the radius, negative
// outside. With radius 4, a point 2 away gets 1 - 4/16 = 0.75.
template <class Change> void VX5TerrainEngine::Brush(float u, float v, float radius, bool undo, Change change)
{
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(u) || !std::isfinite(v))
        return;
    const float s = m_grid.spacing;
    const auto falloff = [&](int64_t gi, int64_t gj) {
        const float du = static_cast<float>(gi) * s - u;
        const float dv = static_cast<float>(gj) * s - v;
        return 1.0f - (du * du + dv * dv) / (radius * radius);
    };
    BrushOver(u - radius, v - radius, u + radius, v + radius, undo, falloff, change);
}

namespace
{
// Weighs the old height against the target, f = 1 being the full target, and rounds up. From 100
// towards 103 at f = 0.5 gives 101.5 and so 102; towards 97 it gives 98.5 and so 99.
int32_t Blend(float f, int32_t h, float target)
{
    return static_cast<int32_t>(std::ceil((1.0f - f) * static_cast<float>(h) + f * target));
}
} // namespace

void VX5TerrainEngine::RaiseBrush(float u, float v, float radius, float amount, bool undo)
{
    // Blending towards h + amount adds f * amount: at height 100 with amount 10, a point with f =
    // 0.5 becomes 105. A negative amount lowers.
    Brush(u, v, radius, undo, [&](VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j, float f, int64_t, int64_t) {
        const int32_t h = patch.GetType()->GetHeightSample(i, j);
        patch.SetHeight(i, j, std::clamp(Blend(f, h, static_cast<float>(h) + amount), 0, 255));
        patch.MarkDirty();
    });
}

// The falloff value is ignored, so points inside the circle get exactly this height, with a hard
// edge at the radius.
void VX5TerrainEngine::FlattenBrush(float u, float v, float radius, int32_t height, bool undo)
{
    Brush(u, v, radius, undo, [&](VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j, float, int64_t, int64_t) {
        patch.SetHeight(i, j, height);
        patch.MarkDirty();
    });
}

// Moves heights towards a weighted mean of the k by k points around them, in two stages: the brush
// collects the new values, and a second loop writes them.
void VX5TerrainEngine::SmoothBrush(float u, float v, float radius, uint32_t kernel, bool undo)
{
    const uint32_t k = std::clamp<uint32_t>(kernel, 1, 11);
    // Row k - 1 of Pascal's triangle.
    std::vector<float> binomial(k, 1.0f);
    // Each coefficient comes from the one before it. For k = 4 they are 1, then 1 * 3 / 1 = 3, 3 *
    // 2 / 2 = 3 and 3 * 1 / 3 = 1.
    for (uint32_t n = 1; n < k; ++n)
        binomial[n] = binomial[n - 1] * static_cast<float>(k - n) / static_cast<float>(n);
    // An odd k is centred on the point; an even one reaches one further to the low side, so k = 4
    // covers offsets -2 to 1.
    const int64_t half = static_cast<int64_t>(k / 2);
    const auto sampleAt = [this](int64_t gi, int64_t gj, int32_t& value) {
        // Negative points are refused before the division, which truncates towards zero and would
        // put -1 in patch 0.
        if (gi < 0 || gj < 0)
            return false;
        const VX5EntityTerrainPatch* patch = GetPatch(static_cast<uint32_t>(gi / (m_grid.width - 1)),
                                                      static_cast<uint32_t>(gj / (m_grid.height - 1)));
        if (patch == nullptr || !patch->GetType()->HasHeights())
            return false;
        value = patch->GetType()->GetHeightSample(static_cast<uint32_t>(gi % (m_grid.width - 1)),
                                                  static_cast<uint32_t>(gj % (m_grid.height - 1)));
        return true;
    };
    struct Pending
    {
        VX5EntityTerrainPatch* patch;
        uint32_t i;
        uint32_t j;
        int32_t value;
    };
    std::vector<Pending> pending;
    Brush(u, v, radius, undo, [&](VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j, float f, int64_t gi, int64_t gj) {
        float sum = 0.0f;
        float weights = 0.0f;
        for (int64_t b = 0; b < static_cast<int64_t>(k); ++b)
        {
            for (int64_t a = 0; a < static_cast<int64_t>(k); ++a)
            {
                int32_t value = 0;
                // A missing sample adds neither value nor weight, so heights beside a gap are
                // averaged over what is there rather than pulled towards zero.
                if (!sampleAt(gi + a - half, gj + b - half, value))
                    continue;
                const float weight = binomial[static_cast<size_t>(a)] + binomial[static_cast<size_t>(b)];
                sum += weight * static_cast<float>(value);
                weights += weight;
            }
        }
        const int32_t h = patch.GetType()->GetHeightSample(i, j);
        pending.push_back({&patch, i, j, Blend(f, h, weights > 0.0f ? sum / weights : static_cast<float>(h))});
    });
    // Every target is taken from the heights before the brush.
    for (const Pending& change : pending)
    {
        change.patch->SetHeight(change.i, change.j, change.value);
        change.patch->MarkDirty();
    }
}

// Blends heights towards a straight slope from h0 at the first end to h1 at the second. The
// falloff is 1 on the centre line and 0 at halfWidth to either side; points beyond the ends are
// left alone, so the ramp is cut square there.
void VX5TerrainEngine::RampBrush(float u0, float v0, int32_t h0, float u1, float v1, int32_t h1, float halfWidth,
                                 bool undo)
{
    const double du = static_cast<double>(u1) - u0;
    const double dv = static_cast<double>(v1) - v0;
    const double length = std::sqrt(du * du + dv * dv);
    // Equal end points give length 0, which place divides by, so they are refused here along with
    // NaN and infinite input.
    if (!(length > 0.0) || !std::isfinite(length) || !(halfWidth > 0.0f) || !std::isfinite(halfWidth))
        return;
    const float s = m_grid.spacing;
    // t: the distance along the segment of a point's projection; d: its distance from the line.
    const auto place = [&](int64_t gi, int64_t gj, double& t, double& d) {
        // For a ramp from (0, 0) to (10, 0), the point (5, 1) has t = 5 and d = 1, and a halfWidth
        // of 2 gives it a falloff of 0.5.
        const double pu = static_cast<double>(gi) * s - u0;
        const double pv = static_cast<double>(gj) * s - v0;
        t = (pu * du + pv * dv) / length;
        d = std::fabs(pu * dv - pv * du) / length;
    };
    const auto falloff = [&](int64_t gi, int64_t gj) {
        double t = 0.0;
        double d = 0.0;
        place(gi, gj, t, d);
        if (t < 0.0 || t > length)
            return 0.0f;
        return static_cast<float>(1.0 - d / halfWidth);
    };
    BrushOver(std::min(u0, u1) - halfWidth, std::min(v0, v1) - halfWidth, std::max(u0, u1) + halfWidth,
              std::max(v0, v1) + halfWidth, undo, falloff,
              [&](VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j, float f, int64_t gi, int64_t gj) {
                  double t = 0.0;
                  double d = 0.0;
                  // BrushOver passes on just the falloff, so t is worked out again. With h0 = 0
                  // and h1 = 100, t = 5 of length 10 aims at 50; an old height of 10 at falloff
                  // 0.5 becomes 30.
                  place(gi, gj, t, d);
                  const auto target = static_cast<float>(h0 + (static_cast<double>(h1) - h0) * t / length);
                  patch.SetHeight(i, j, Blend(f, patch.GetType()->GetHeightSample(i, j), target));
                  patch.MarkDirty();
              });
}

// Copies the image rectangle at (x, y) to the grid points from (startI, startJ), making patches
// where there are none. Parts beyond the image or the grid are left out. Values are clamped to the
// grid's sample range, not rescaled, so 300 becomes 255 in an 8-bit grid.
void VX5TerrainEngine::ImportHeights(const VX5HeightImage& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                                     uint32_t startI, uint32_t startJ, bool undo)
{
    if (image.bitsPerSample != 8 && image.bitsPerSample != 16)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot import heights of %d bits a sample.", image.bitsPerSample));
    // Dividing the byte count instead of multiplying the sides avoids overflow, and the max keeps
    // a width of 0 from being the divisor.
    if (image.data.size() / image.BytesPerSample() / std::max<uint32_t>(image.width, 1) < image.height)
        VX5_THROW(VX5Exception, L"Cannot import heights: the image holds fewer samples than its size.");
    if (x >= image.width || y >= image.height)
        return;
    // x is below image.width here, so the subtraction can't wrap. For an image 64 wide, x = 10 and
    // w = 100 give 54 columns.
    const uint64_t columns = std::min<uint64_t>(w, image.width - x);
    const uint64_t rows = std::min<uint64_t>(h, image.height - y);
    const uint64_t limitI = static_cast<uint64_t>(m_grid.width - 1) * 0x10000;
    const uint64_t limitJ = static_cast<uint64_t>(m_grid.height - 1) * 0x10000;
    const int32_t lowest = m_grid.bitsPerSample == 8 ? 0 : -32768;
    const int32_t highest = m_grid.bitsPerSample == 8 ? 255 : 32767;
    for (uint64_t b = 0; b < rows && startJ + b < limitJ; ++b)
    {
        const uint64_t gj = startJ + b;
        for (uint64_t a = 0; a < columns && startI + a < limitI; ++a)
        {
            const uint64_t gi = startI + a;
            const auto px = static_cast<uint32_t>(gi / (m_grid.width - 1));
            const auto py = static_cast<uint32_t>(gj / (m_grid.height - 1));
            VX5EntityTerrainPatch* patch = GetPatch(px, py);
            if (patch == nullptr)
                patch = CreatePatch(px, py);
            if (undo)
                Snapshot(*patch);
            const int32_t sample = image.GetSample(static_cast<uint32_t>(x + a), static_cast<uint32_t>(y + b));
            patch->SetHeight(static_cast<uint32_t>(gi % (m_grid.width - 1)), static_cast<uint32_t>(gj % (m_grid.height - 1)),
                             std::clamp(sample, lowest, highest));
            patch->MarkDirty();
        }
    }
}

namespace
{
// The position in the old samples of sample k of count new ones, both spanning the same side.
double Resampled(uint32_t k, uint32_t count, uint32_t oldCount)
{
    // Ends map onto ends: going from 33 samples to 65, sample 1 falls at 0.5 and sample 64 at 32.
    // count must be above 1.
    return static_cast<double>(k) * (oldCount - 1) / (count - 1);
}
} // namespace

// Works in two phases: the new samples are worked out while the types still hold the old ones,
// then grid, types, patches and buffers are switched over. CheckGrid comes first so that a refused
// size changes nothing.
void VX5TerrainEngine::SetPatchSize(uint32_t samplesU, uint32_t samplesV)
{
    CheckGrid(samplesU, samplesV, m_grid.bitsPerSample);
    const uint32_t oldU = m_grid.width;
    const uint32_t oldV = m_grid.height;
    struct Resized
    {
        std::vector<int32_t> heights;
        std::vector<uint8_t> splat;
        bool errorMap = false;
    };
    std::map<VX5EntityTerrainPatchType*, Resized> types;
    for (const auto& [key, patch] : m_patches)
    {
        VX5EntityTerrainPatchType* type = patch->GetType();
        // Patches may share a type, which must be resampled just once.
        if (type == nullptr || types.count(type) != 0)
            continue;
        Resized& resized = types[type];
        resized.errorMap = type->HasErrorMap();
        for (uint32_t j = 0; j < samplesV; ++j)
        {
            const double y = Resampled(j, samplesV, oldV);
            const auto y0 = static_cast<uint32_t>(y);
            // On the last row y0 is already oldV - 1, so the clamp reads that row twice, with fy =
            // 0, instead of going past the end.
            const uint32_t y1 = std::min(y0 + 1, oldV - 1);
            const double fy = y - y0;
            for (uint32_t i = 0; i < samplesU; ++i)
            {
                const double x = Resampled(i, samplesU, oldU);
                const auto x0 = static_cast<uint32_t>(x);
                const uint32_t x1 = std::min(x0 + 1, oldU - 1);
                const double fx = x - x0;
                if (type->HasHeights())
                {
                    const double top = (1.0 - fx) * type->GetHeightSample(x0, y0) + fx * type->GetHeightSample(x1, y0);
                    const double bottom = (1.0 - fx) * type->GetHeightSample(x0, y1) + fx * type->GetHeightSample(x1, y1);
                    resized.heights.push_back(static_cast<int32_t>(std::lround((1.0 - fy) * top + fy * bottom)));
                }
                // Splat samples are slot numbers, and a mix of two would name an unrelated slot,
                // so the nearest old sample is taken instead of a blend.
                if (type->HasSplat())
                    resized.splat.push_back(type->GetSplatSample(static_cast<uint32_t>(std::lround(x)),
                                                                 static_cast<uint32_t>(std::lround(y))));
            }
        }
    }
    m_grid.width = samplesU;
    m_grid.height = samplesV;
    for (auto& [type, resized] : types)
    {
        type->SetGrid(m_grid);
        type->SetHeights(resized.heights, samplesU, samplesV);
        type->SetSplat(resized.splat);
        if (resized.errorMap)
            type->BuildErrorMap();
    }
    // Snapshots hold heights of the old size and no longer fit the types.
    m_undo.clear();
    for (const auto& [key, patch] : m_patches)
    {
        patch->ResetTrees(false);
        if (patch->GetType() != nullptr)
            RecollectLayers(*patch);
    }
    MakeScratchBuffers();
}

// Joins the 2 by 2 patches from (px, py) into one type and leaves those four as they are. A
// missing patch or one without heights throws before into is changed. Splat values are joined when
// all four have them; otherwise into gets an empty list.
void VX5TerrainEngine::MergePatches(uint32_t px, uint32_t py, VX5EntityTerrainPatchType& into) const
{
    const VX5EntityTerrainPatchType* quarters[2][2] = {};
    bool splat = true;
    for (uint32_t b = 0; b < 2; ++b)
        for (uint32_t a = 0; a < 2; ++a)
        {
            const VX5EntityTerrainPatch* patch = GetPatch(px + a, py + b);
            const VX5EntityTerrainPatchType* type = patch != nullptr ? patch->GetType() : nullptr;
            if (type == nullptr)
                VX5_THROW(VX5Exception, VX5FormatString("Error merging terrain patches. Patch (%u, %u) is missing.",
                                                        px + a, py + b));
            if (!type->HasHeights())
                VX5_THROW(VX5Exception, VX5FormatString("Error merging terrain patches. Patch (%u, %u) has no heights.",
                                                        px + a, py + b));
            quarters[b][a] = type;
            splat = splat && type->HasSplat();
        }
    // The shared middle line is counted once: two sides of 33 samples give 65.
    const uint32_t sideU = 2 * m_grid.width - 1;
    const uint32_t sideV = 2 * m_grid.height - 1;
    CheckGrid(sideU, sideV, m_grid.bitsPerSample);
    std::vector<int32_t> heights;
    std::vector<uint8_t> values;
    heights.reserve(static_cast<size_t>(sideU) * sideV);
    for (uint32_t j = 0; j < sideV; ++j)
    {
        // The middle line comes from the first quarter. With a height of 33, row 32 is row 32 of
        // quarter 0, and row 33 is row 1 of quarter 1.
        const uint32_t b = j < m_grid.height ? 0 : 1;
        const uint32_t localJ = j - b * (m_grid.height - 1);
        for (uint32_t i = 0; i < sideU; ++i)
        {
            const uint32_t a = i < m_grid.width ? 0 : 1;
            const uint32_t localI = i - a * (m_grid.width - 1);
            heights.push_back(quarters[b][a]->GetHeightSample(localI, localJ));
            if (splat)
                values.push_back(quarters[b][a]->GetSplatSample(localI, localJ));
        }
    }
    into.SetEngine(const_cast<VX5TerrainEngine*>(this));
    into.SetGrid(m_grid);
    into.SetHeights(heights, sideU, sideV);
    into.SetSplat(values);
    into.CollectSplatLayers();
}

// i and j count samples over the whole grid, not within a patch. Unlike the height brushes, this
// makes no patches: points where none exists are skipped. Radius 0 paints the centre point;
// negative and NaN radii do nothing.
void VX5TerrainEngine::PaintSplatCircle(uint32_t i, uint32_t j, float radius, uint8_t value)
{
    if (!(radius >= 0.0f) || !std::isfinite(radius))
        return;
    const auto reach = static_cast<int64_t>(std::ceil(radius));
    std::vector<VX5EntityTerrainPatch*> touched;
    for (int64_t gj = static_cast<int64_t>(j) - reach; gj <= static_cast<int64_t>(j) + reach; ++gj)
    {
        for (int64_t gi = static_cast<int64_t>(i) - reach; gi <= static_cast<int64_t>(i) + reach; ++gi)
        {
            const auto di = static_cast<float>(gi - static_cast<int64_t>(i));
            const auto dj = static_cast<float>(gj - static_cast<int64_t>(j));
            if (gi < 0 || gj < 0 || di * di + dj * dj > radius * radius)
                continue;
            // A border point belongs to every patch that shares it.
            for (int64_t sideJ = 0; sideJ <= 1; ++sideJ)
            {
                for (int64_t sideI = 0; sideI <= 1; ++sideI)
                {
                    // With a width of 33, point 32 is sample 0 of patch 1 and, with sideI = 1,
                    // sample 32 of patch 0. Point 33 would be sample 33 of patch 0, which the
                    // range test drops. A corner point can reach four patches.
                    const int64_t px = gi / (m_grid.width - 1) - sideI;
                    const int64_t py = gj / (m_grid.height - 1) - sideJ;
                    const int64_t ci = gi - px * (m_grid.width - 1);
                    const int64_t cj = gj - py * (m_grid.height - 1);
                    if (px < 0 || py < 0 || ci >= m_grid.width || cj >= m_grid.height)
                        continue;
                    VX5EntityTerrainPatch* patch = GetPatch(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
                    if (patch == nullptr)
                        continue;
                    patch->GetType()->SetSplatSample(static_cast<uint32_t>(ci), static_cast<uint32_t>(cj), value);
                    // Listing a patch once means its layers are collected once after the painting,
                    // not again for each point.
                    if (std::find(touched.begin(), touched.end(), patch) == touched.end())
                        touched.push_back(patch);
                }
            }
        }
    }
    for (VX5EntityTerrainPatch* patch : touched)
        RecollectLayers(*patch);
}

// rect holds minimum x, minimum y, maximum x and maximum y in patch positions, both ends included,
// so {0, 0, 1, 1} covers four positions. Null means the whole grid.
void VX5TerrainEngine::SetSplatAll(uint8_t value, const uint32_t* rect)
{
    for (const auto& [key, patch] : m_patches)
    {
        const uint32_t px = patch->GetPatchX();
        const uint32_t py = patch->GetPatchY();
        if (rect != nullptr && (px < rect[0] || py < rect[1] || px > rect[2] || py > rect[3]))
            continue;
        VX5EntityTerrainPatchType* type = patch->GetType();
        for (uint32_t j = 0; j < m_grid.height; ++j)
            for (uint32_t i = 0; i < m_grid.width; ++i)
                type->SetSplatSample(i, j, value);
        RecollectLayers(*patch);
    }
}

// The bounds are patch positions with both ends included. The flag is set on the type, so it also
// reaches patches outside the range that share the type.
void VX5TerrainEngine::SetTypeFlag(uint8_t value, uint32_t minPX, uint32_t minPY, uint32_t maxPX, uint32_t maxPY)
{
    for (const auto& [key, patch] : m_patches)
    {
        if (patch->GetPatchX() >= minPX && patch->GetPatchX() <= maxPX && patch->GetPatchY() >= minPY &&
            patch->GetPatchY() <= maxPY)
            patch->GetType()->SetFlag(value);
    }
}

void VX5TerrainEngine::ResetAllTrees()
{
    for (const auto& [key, patch] : m_patches)
        patch->ResetTrees(false);
}

// Rules run in list order and write straight to the splat samples, so where two accept the same
// sample the later one wins. With a null patch, each rule covers the whole grid before the next
// starts.
void VX5TerrainEngine::ApplyTextureRules(VX5EntityTerrainPatch* patch)
{
    for (const auto& rule : m_textureRules)
    {
        if (!rule->enabled)
            continue;
        if (patch != nullptr)
            ApplyTextureRule(*patch, *rule);
        else
            for (const auto& [key, each] : m_patches)
                ApplyTextureRule(*each, *rule);
    }
}

void VX5TerrainEngine::ApplyTextureRule(VX5EntityTerrainPatch& patch, const VX5TerrainTextureRule& rule) const
{
    VX5EntityTerrainPatchType* type = patch.GetType();
    // The noise offset: the first number of the runtime generator seeded with the rule's seed.
    double offset = 0.0;
    if (rule.useNoise)
    {
        // Seeding again for each patch gives them the same offset, so the result doesn't depend on
        // the order of patches. It also restarts the generator's sequence.
        VX5SRand(rule.seed);
        offset = static_cast<double>(VX5Rand());
    }
    for (uint32_t j = 0; j < m_grid.height; ++j)
    {
        for (uint32_t i = 0; i < m_grid.width; ++i)
        {
            float u = 0.0f;
            float v = 0.0f;
            GridToWorld(patch.GetPatchX(), patch.GetPatchY(), i, j, u, v);
            const int32_t sample = type->GetHeightSample(i, j);
            // Without useSlope the rule is handed this straight-up normal, and none is computed.
            VX5Vector3D normal(0.0f, 1.0f, 0.0f);
            if (rule.useSlope)
                type->ComputeNormal(patch, i, j, normal);
            if (rule.Accepts(u, v, sample, normal, offset))
                type->SetSplatSample(i, j, static_cast<uint8_t>(rule.slot));
        }
    }
    // Runs even if the rule accepted no sample; samples it did not accept keep their old slot.
    RecollectLayers(patch);
}
