// VX5TerrainEngine: the ground of the map: the grid of terrain patches, their texture slots and seasonal
// light, the choice of the patches near the camera, their layered draw, and picks against the ground.
#pragma once

#include "vx5/3d/VX5TerrainLightEntry.h"
#include "vx5/3d/VX5TerrainPatchGrid.h"
#include "vx5/Resources/VX5DynamicIBResource.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VX5App;
class VX5Camera;
class VX5EntityTerrainPatch;
class VX5EntityTerrainPatchType;
class VX5File;
class VX5Shader;
class VX5ShaderPass;
struct VX5HeightImage;
struct VX5TerrainPassConstants;
class VX5TerrainTextureRule;
class VX5TerrainTextureSlot;

/*
 One engine per loaded map. The ground plane uses (u, v) = (world z, world x), heights along
 world y. A patch covers (W - 1) x (H - 1) cells of s world units (neighbours share their border
 samples) and sits in the grid under the key (py << 16) | px. The map loader sets the grid
 (SetGrid and the other header values, each checked), reads the texture slots, the texture rules
 and the lighting table, adds every patch (AddPatch, owned from then on) and calls Init.

 Each frame Think chooses the patches to draw (UpdateVisibility: those whose 0.3-patch margin
 meets the camera's ground footprint, at most 50, nearest to the camera first) and Draw draws
 them with the blend shader, one draw call per texture layer, the colour map on sampler 0 and the
 layer's slot textures on samplers 1 to 3. GetLightVector blends the lighting table by the season
 time. IntersectRay and IntersectRayCoarse pick the ground under a world ray.

 Map values are checked before they index anything: the grid's sizes (every vertex key of a patch
 must fit 16 bits), patch coordinates (16 bits each), lighting entries (4 seasons), the season
 time, and at Init every patch's layer slot numbers against the texture slots; a bad value raises
 VX5Exception and changes nothing. Main thread only.
*/
class VX5TerrainEngine
{
public:
    // The kinds of GetLightVector.
    enum LightKind : uint32_t
    {
        LightDiffuse = 1,
        LightAmbient = 2,
        LightSpecular = 3,
        LightDirection = 4,
    };

    static constexpr uint32_t MaxVisiblePatches = 50;
    static constexpr uint32_t SeasonCount = 4;
    // Free triangle-tree nodes Init puts into the process-wide pool.
    static constexpr size_t NodePoolSize = 200000;
    // The flag of Draw and DrawWithShader that draws only patches whose type uses slot 0.
    static constexpr uint32_t DrawSlotZeroOnly = 1;
    static constexpr const char* ColourMapFile = "resources\\images\\terrain\\terrainclr.dds";
    static constexpr const char* DefaultShaderFile = "Terrain Blend Bump.shd";

    VX5TerrainEngine();
    VX5TerrainEngine(const VX5TerrainEngine&) = delete;
    VX5TerrainEngine& operator=(const VX5TerrainEngine&) = delete;
    // Runs Release.
    virtual ~VX5TerrainEngine();

    // Draws the visible patches with full per-layer texturing through shader (the default shader
    // when null); false without a device, or when the shader has no usable method or declaration.
    // Raises "Terrain engine does not currently support more than 4 texture slots." when the
    // layers blend more than 4 slots.
    virtual bool Draw(VX5Shader* shader, uint32_t flags);
    // Draws the visible patches' whole index lists through a shader the caller has prepared: no
    // parameters, textures or terrain constants are set.
    virtual bool DrawWithShader(VX5Shader* shader, uint32_t flags);
    // UpdateVisibility(false), caches the colour map and the slot textures, advances the
    // animation phase (one cycle every 1000 s of dt milliseconds); true.
    virtual bool Think(float dt);

    // The map header's grid: W samples along u, H along v, s world units between samples. Raises
    // VX5Exception for fewer than 2 samples, a grid whose vertex keys (j·W·bytes + i) or vertex
    // capacity pass 16 bits, or a spacing that is not a positive finite number.
    void SetGrid(uint32_t samplesU, uint32_t samplesV, float spacing);
    // 8 or 16 bits a height sample (anything else raises, as does a grid too large for 16 bits).
    void SetBitsPerSample(int32_t bits);
    // World height = sample × scale; raises for a scale that is not finite.
    void SetHeightScale(float scale);
    uint32_t GetSamplesU() const { return m_grid.width; }
    uint32_t GetSamplesV() const { return m_grid.height; }
    float GetSpacing() const { return m_grid.spacing; }
    float GetHeightScale() const { return m_grid.heightScale; }
    int32_t GetBitsPerSample() const { return m_grid.bitsPerSample; }
    // The values the patch types of this map share.
    const VX5TerrainPatchGrid& GetGrid() const { return m_grid; }
    // World size of a patch along u ((W - 1)·s) and v ((H - 1)·s).
    float GetPatchSizeU() const;
    float GetPatchSizeV() const;

    // Stores owner, makes the scratch buffers ("Terrain Engine"), the colour map and the default
    // shader, and checks every patch's layers against the texture slots and the indices (raising VX5Exception
    // for a slot number beyond them); true.
    bool Init(VX5App* owner);
    // Forgets the default shader, frees the slots, rules and patches, and gives back the
    // buffers and the colour map; true.
    bool Release();

    // Takes the patch into the grid under (px, py) (raising VX5Exception for coordinates beyond
    // 16 bits or a key already taken), widens the extents and links the four neighbours. With link
    // the root triangles are joined across the shared edges too.
    void AddPatch(uint32_t px, uint32_t py, VX5EntityTerrainPatch* patch, bool link);
    // The map loader's extents reset (minima 0xFFFFFFFF, maxima 0) before it adds patches.
    void ResetExtents();
    // Reads one texture slot record of the map's version and appends it; the slot's texture is
    // had through the owner's resource manager (none without an owner). The map loader reads the
    // slots before Init gives the engine its owner, so it names the owner here.
    void ReadTextureSlot(VX5File& stream, uint32_t version, VX5App* owner);
    // Reads one texture rule record and appends it.
    void ReadTextureRule(VX5File& stream, uint32_t version);
    // Reads count lighting entries (ambient, diffuse, specular, direction; 16 bytes each); more
    // than 4 raise VX5Exception before anything is read.
    void ReadLighting(VX5File& stream, uint32_t count);
    // Sets the light of one season (index below 4, else VX5Exception).
    void SetLighting(uint32_t season, const VX5TerrainLightEntry& entry);
    const VX5TerrainLightEntry& GetLighting(uint32_t season) const { return m_lighting[season % SeasonCount]; }
    void AddTextureSlot(std::unique_ptr<VX5TerrainTextureSlot> slot);
    void AddTextureRule(std::unique_ptr<VX5TerrainTextureRule> rule);
    size_t GetTextureSlotCount() const { return m_textureSlots.size(); }
    VX5TerrainTextureSlot* GetTextureSlot(size_t index) const;
    size_t GetTextureRuleCount() const { return m_textureRules.size(); }
    VX5TerrainTextureRule* GetTextureRule(size_t index) const;
    // Increments the type id counter and answers it.
    uint32_t NextTypeId() { return ++m_nextTypeId; }

    // Queries.
    VX5EntityTerrainPatch* GetPatch(uint32_t px, uint32_t py) const;
    size_t GetPatchCount() const { return m_patches.size(); }
    // i = u / s and j = v / s truncated, then patch and cell in unsigned arithmetic (a negative
    // position gives a patch number that no patch has).
    void GetGridPosition(float u, float v, uint32_t& px, uint32_t& py, uint32_t& cx, uint32_t& cy) const;
    void GetGridCell(float u, float v, uint32_t& px, uint32_t& py) const;
    void GridToWorld(uint32_t px, uint32_t py, uint32_t cx, uint32_t cy, float& u, float& v) const;
    // The raw sample at the grid point of (u, v); 0 without a patch there.
    int32_t GetHeightAt(float u, float v) const;
    // The stored normal at the grid point of (u, v); normal unchanged without a patch there.
    void GetNormalAt(float u, float v, VX5Vector3D& normal) const;
    // The ground under the world ray: hit = (u, v, height); where the ray meets height 0.2 when
    // it touches no patch (and for a hit below that height). False, hit unchanged, for a ray
    // that never comes down to that height (horizontal, or pointing away from it).
    bool IntersectRay(const VX5Vector3D& origin, const VX5Vector3D& direction, VX5Vector3D& hit) const;
    // A cheaper cell walk answering only (u, v); (0, 0) for a horizontal ray.
    void IntersectRayCoarse(const VX5Vector3D& origin, const VX5Vector3D& direction, float& u, float& v) const;
    // The light of the season time: kinds 1 to 3 the colour times its intensity, kind 4 the
    // direction; (0, 0, 0) for any other kind.
    VX5Vector3D GetLightVector(uint32_t kind) const;
    // The bounds of the visible patches' corners transformed by the row-major matrix; 1e10 and
    // -1e10 when none is visible.
    void GetVisibleBounds(float& minX, float& maxX, float& minY, float& maxY, float& minZ, float& maxZ,
                          const float* matrix) const;

    // Visibility and drawing.
    // Rebuilds the visible list; false without a camera. With build, listed patches are
    // tessellated and dirty meshes rebuilt.
    bool UpdateVisibility(bool build);
    // Releases every visible patch's device objects and marks its mesh dirty.
    void ReleaseVisiblePatches();
    // Empties the visible list and deletes all patches.
    void ResetVisibleList();
    // Deletes every patch, empties the grid, extents 0.
    void DeleteAllPatches();
    uint32_t GetVisibleCount() const { return m_visibleCount; }
    VX5EntityTerrainPatch* GetVisiblePatch(uint32_t slot) const;

    void SetCamera(VX5Camera* camera) { m_camera = camera; }
    VX5Camera* GetCamera() const { return m_camera; }
    // The season time, in [0, 4): a value outside it, or not a number, raises VX5Exception
    // (saved games hand it in).
    void SetSeasonTime(float time);
    float GetSeasonTime() const { return m_seasonTime; }
    float GetAnimationPhase() const { return m_animationPhase; }
    // How far the camera sees the terrain, written by the camera controller each time it places
    // the camera.
    float GetVisibilityDistance() const { return m_visibilityDistance; }
    void SetVisibilityDistance(float distance) { m_visibilityDistance = distance; }
    float GetViewValue() const { return m_viewValue; }
    void SetViewValue(float value) { m_viewValue = value; }
    uint32_t GetTriangleCount() const { return m_triangleCount; }
    uint32_t GetSlotsPerLayer() const { return m_grid.slotsPerLayer; }
    void SetSlotsPerLayer(uint32_t slots) { m_grid.slotsPerLayer = slots; }
    uint32_t GetMinPatchX() const { return m_minPatchX; }
    uint32_t GetMinPatchY() const { return m_minPatchY; }
    uint32_t GetMaxPatchX() const { return m_maxPatchX; }
    uint32_t GetMaxPatchY() const { return m_maxPatchY; }
    uint32_t GetVertexCapacity() const { return m_vertexCapacity; }
    uint32_t GetIndexCapacity() const { return m_indexCapacity; }
    std::vector<int32_t>& GetVertexRemap() { return m_vertexRemap; }
    VX5App* GetOwner() const { return m_owner; }
    VX5Shader* GetDefaultShader() const { return m_defaultShader; }
    VX5TextureResource* GetColourMap() const { return m_colourMap.Get(); }
    // The patches in key order, for the editing operations and the game's walks.
    const std::map<uint32_t, VX5EntityTerrainPatch*>& GetPatches() const { return m_patches; }

    static uint32_t PatchKey(uint32_t px, uint32_t py) { return (py << 16) | (px & 0xFFFF); }

    // ---- Editing (the map tools; the game never calls these)
    // A new patch of a new anonymous "terrainpatch" type (heights all 0, or -32640 for 16-bit
    // samples; splat all 0), added with linking. Raises VX5Exception without an entity manager
    // or when the key is taken.
    VX5EntityTerrainPatch* CreatePatch(uint32_t px, uint32_t py);
    // Unlinks the patch from its neighbours, frees its trees and takes it out of the grid and the
    // visible list; the caller owns it. Null when there is none.
    VX5EntityTerrainPatch* RemovePatch(uint32_t px, uint32_t py);
    // The height brushes over the circle of radius around (u, v), stepping by s, with falloff
    // f = 1 - d²/radius²: raise by amount (clamped to 0 to 255), flatten to height, smooth
    // toward the binomially weighted mean of the kernel x kernel samples around (kernel 1 to 11).
    // Missing patches are created; with undo, each touched patch's type and its eight
    // neighbours' types are snapshotted first, once per type.
    void RaiseBrush(float u, float v, float radius, float amount, bool undo);
    void FlattenBrush(float u, float v, float radius, int32_t height, bool undo);
    void SmoothBrush(float u, float v, float radius, uint32_t kernel, bool undo);
    // A straight ramp from height h0 at (u0, v0) to h1 at (u1, v1), halfWidth to either side:
    // each grid point whose projection falls on the segment, nearer than halfWidth to its line,
    // moves toward the ramp's height there with falloff f = 1 - distance / halfWidth. Missing
    // patches are created and undo snapshots taken as for the other brushes; a segment without
    // length or a half-width not above 0 changes nothing.
    void RampBrush(float u0, float v0, int32_t h0, float u1, float v1, int32_t h1, float halfWidth, bool undo);
    // Copies the rectangle (x, y, w, h) of the image, cut to the image, into the heights of the
    // grid points from grid point (startI, startJ) on: sample (x + a, y + b) to grid point
    // (startI + a, startJ + b). Patches the rectangle reaches that are missing are created;
    // with undo, each touched patch is snapshotted first as by the brushes. A sample keeps its
    // value when the image's sample width differs from the grid's, cut to 0 to 255 for an 8-bit
    // grid. Raises VX5Exception for an image of another width than 8 or 16 bits or whose data
    // is shorter than its size, before anything changes; grid points beyond the last patch key
    // are left out.
    void ImportHeights(const VX5HeightImage& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                       uint32_t startI, uint32_t startJ, bool undo);
    // Gives every patch samplesU x samplesV samples: the heights of each patch's type resampled
    // bilinearly (the corners and so the shared borders kept), its splat map by the nearest
    // sample (splat values name slots and do not blend), its error map built again when it had
    // one; the trees reset, the layers collected again and every mesh marked dirty, the undo
    // snapshots (of the old size) dropped and the scratch buffers made for the new size. Raises VX5Exception, before anything changes, for a
    // size the grid cannot take.
    void SetPatchSize(uint32_t samplesU, uint32_t samplesV);
    // Fills into with the samples of the 2 x 2 patches whose lowest corner is (px, py): heights
    // of (2W - 1) x (2H - 1) points over this grid's spacing and sample width (the shared edges
    // once, from the lower patch), and the splat map too when all four have one, its layers
    // collected. The patches stay as they are. Raises VX5Exception, with into unchanged, when one
    // of the four is missing or has no heights, or when the merged size is more than a patch can
    // take.
    void MergePatches(uint32_t px, uint32_t py, VX5EntityTerrainPatchType& into) const;
    // The snapshot of a type's heights taken before a brush first touched it; null when none.
    const VX5EntityTerrainPatchType* GetUndoSnapshot(const VX5EntityTerrainPatchType* type) const;
    void ClearUndoSnapshots();
    // Writes value into the splat maps of every grid point within radius cells of grid point
    // (i, j); the touched patches' layers are collected again and freed.
    void PaintSplatCircle(uint32_t i, uint32_t j, float radius, uint8_t value);
    // Fills every patch's splat map (or, with rect = {minPX, minPY, maxPX, maxPY}, those of the
    // patches inside it, edges included) with value.
    void SetSplatAll(uint8_t value, const uint32_t* rect);
    // Sets the flag byte of the types of the patches inside the rectangle (edges included).
    void SetTypeFlag(uint8_t value, uint32_t minPX, uint32_t minPY, uint32_t maxPX, uint32_t maxPY);
    // Resets every patch's triangle trees, keeping the neighbours' links.
    void ResetAllTrees();
    // Applies every enabled rule, in order, to the patch, or to every patch when it is null.
    void ApplyTextureRules(VX5EntityTerrainPatch* patch);
    // Applies one rule to every point of the patch, then collects its layers again and frees them.
    void ApplyTextureRule(VX5EntityTerrainPatch& patch, const VX5TerrainTextureRule& rule) const;

private:
    // Draws one layer of a patch in the pass: slots, offsets, scales and textures, then the call.
    void DrawLayer(VX5EntityTerrainPatch& patch, uint32_t layer, VX5ShaderPass& pass,
                   const VX5TerrainPassConstants& constants);
    // Whether the draw flags skip the patch.
    static bool SkipPatch(const VX5EntityTerrainPatch& patch, uint32_t flags);
    // Raises for a layer slot number beyond the texture slots.
    void CheckPatchLayers(const VX5EntityTerrainPatch& patch) const;
    // The grid point of a grid position inside its patch, or null without one.
    VX5EntityTerrainPatch* PatchAtGridPoint(float u, float v, uint32_t& cx, uint32_t& cy) const;
    // Runs change(patch, i, j, f) for every grid point of every patch within radius of (u, v),
    // creating missing patches and taking the undo snapshots first.
    template <class Change> void Brush(float u, float v, float radius, bool undo, Change change);
    // Runs change(patch, i, j, f, gi, gj) for every grid point in the box of positions whose
    // falloff(gi, gj) is above 0, creating missing patches and taking the undo snapshots first.
    template <class Falloff, class Change>
    void BrushOver(float minU, float minV, float maxU, float maxV, bool undo, Falloff falloff, Change change);
    // The vertex and index capacities of a patch of the grid, and the scratch buffers of that size.
    void MakeScratchBuffers();
    // Takes the snapshots of the patch's type and its neighbours' types that are not taken yet.
    void Snapshot(const VX5EntityTerrainPatch& patch);
    // The touched patches' layers are collected again and freed, their meshes marked dirty.
    static void RecollectLayers(VX5EntityTerrainPatch& patch);
    // The part [first, last] of a ray walk from start along the unit direction (u, height, v)
    // that lies over the patches' extent; false when none does.
    bool WalkOverExtent(const VX5Vector3D& start, const VX5Vector3D& unit, float& first, float& last) const;
    // The grid index of a position along either axis: truncated toward zero as a signed number,
    // then taken as unsigned; a position beyond 32 bits, or no number, gives 0xFFFFFFFF.
    uint32_t GridIndex(float position) const;
    // Checks W, H and the sample width together against 16-bit vertex keys.
    static void CheckGrid(uint32_t samplesU, uint32_t samplesV, int32_t bits);

    VX5App* m_owner = nullptr;
    std::map<uint32_t, VX5EntityTerrainPatch*> m_patches;
    uint32_t m_minPatchX = 0;
    uint32_t m_minPatchY = 0;
    uint32_t m_maxPatchX = 0;
    uint32_t m_maxPatchY = 0;
    VX5Camera* m_camera = nullptr;
    uint32_t m_vertexCapacity = 0;
    uint32_t m_indexCapacity = 0;
    VX5ResourceHolder<VX5DynamicVBResource> m_scratchVB;
    VX5ResourceHolder<VX5DynamicIBResource> m_scratchIB;
    VX5ResourceHolder<VX5TextureResource> m_colourMap;
    VX5TerrainLightEntry m_lighting[SeasonCount];
    std::vector<std::unique_ptr<VX5TerrainTextureSlot>> m_textureSlots;
    std::vector<std::unique_ptr<VX5TerrainTextureRule>> m_textureRules;
    VX5EntityTerrainPatch* m_visible[MaxVisiblePatches] = {};
    uint32_t m_visibleCount = 0;
    VX5Shader* m_defaultShader = nullptr;
    uint32_t m_nextTypeId = 0;
    float m_animationPhase = 0.0f;
    float m_seasonTime = 0.0f;
    std::vector<int32_t> m_vertexRemap;
    // W, H, the sample width, s, the height scale and the slots a layer blends.
    VX5TerrainPatchGrid m_grid;
    float m_viewValue = 6000.0f;
    float m_visibilityDistance = 0.0f;
    uint32_t m_triangleCount = 0;
    std::map<const VX5EntityTerrainPatchType*, std::unique_ptr<VX5EntityTerrainPatchType>> m_undo;
};
