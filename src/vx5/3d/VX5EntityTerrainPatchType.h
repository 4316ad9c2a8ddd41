// VX5EntityTerrainPatchType: the samples of one terrain patch: heights, normals, the splat map, the slots in
// use and the refinement error.
#pragma once

#include "vx5/3d/VX5TerrainPatchGrid.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class VX5EntityTerrainPatch;
class VX5File;
class VX5TerrainEngine;

/*
 Each patch of a map has its own type, holding the patch's samples over the grid of its engine
 (W x H points, row-major with j as the row: point (i, j) is element j x W + i):
 - heights: 16-bit signed or 8-bit unsigned samples (world height = sample x heightScale);
 - normals: three bytes a point, x = trunc((n.x + 1) x 127), y = trunc((max(n.y, 0.5) - 0.5) x
   510), z = trunc((n.z + 1) x 127), so a stored normal's y runs from 0.5 to 1;
 - splat: the texture-slot number used at each point (4 bits in the map file), and the distinct
   numbers as a list and a set;
 - error: the refinement error at each hypotenuse midpoint (255: always split), built on demand.
 Any of them may be absent: readers then answer -1 (height), 0 (splat), an unchanged or upright
 normal, and writers do nothing. Points outside the patch read as absent and are not written.

 The grid comes from the engine when the map loader makes the type (SetGrid); a new grid of
 another size drops the samples, which no longer fit. Records read from a map file are checked
 in full before anything is kept: a record that ends early raises VX5Exception and leaves the
 type as it was. The class id is "TPCH". Main thread only.
*/
class VX5EntityTerrainPatchType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("TPCH");

    VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityTerrainPatchType() override;

    // A VX5EntityTerrainPatch of this type.
    VX5EntityBase* CreateEntity() override;
    // With reload, ReleaseResources first; then marks the resources cached.
    bool CacheResources(uint32_t reload) override;
    bool ReleaseResources() override;
    bool IsKindOf(uint32_t classId) const override;

    // The engine the patch belongs to (kept, not owned; may be null).
    VX5TerrainEngine* GetEngine() const { return m_engine; }
    void SetEngine(VX5TerrainEngine* engine) { m_engine = engine; }
    const VX5TerrainPatchGrid& GetGrid() const { return m_grid; }
    // Takes the grid; the samples go when W, H or the sample width change. Raises VX5Exception
    // for fewer than 2 samples a side, a sample width other than 8 or 16 bits, or a patch too
    // large for 16-bit vertex keys.
    void SetGrid(const VX5TerrainPatchGrid& grid);

    // The patch type record of a map file of that format version (see the class comment).
    void Read(VX5File& stream, bool skipNormals, uint32_t version);
    // Flag, heights, splat (two samples a byte, the even one low), layer count and slots, and the
    // normals unless skipNormals; false, with nothing more written, when heights, splat or the
    // normals to be written are missing.
    bool Write(VX5File& stream, bool skipNormals) const;

    int32_t GetHeightSample(uint32_t i, uint32_t j) const;
    // The same as GetHeightSample.
    int32_t GetHeight(uint32_t i, uint32_t j) const { return GetHeightSample(i, j); }
    // Stores the low 16 or 8 bits.
    void SetHeightSample(uint32_t i, uint32_t j, int32_t value);
    // The stored normal decoded into n; n is left alone without normals.
    void GetNormal(uint32_t i, uint32_t j, VX5Vector3D& n) const;
    // The stored normal, or (0, 1, 0) without normals.
    VX5Vector3D GetNormalVector(uint32_t i, uint32_t j) const;
    uint8_t GetSplatSample(uint32_t i, uint32_t j) const;
    void SetSplatSample(uint32_t i, uint32_t j, uint8_t value);
    // Rebuilds the slot list (ascending) and set from every splat sample.
    void CollectSplatLayers();
    // Every splat value becomes 1 below height 4, 0 below 1001 and 2 elsewhere; then the layers
    // are collected again.
    void ClassifySplatByHeight();

    // The normal at (i, j) from the heights, reaching into the patch's neighbours at its edges.
    void ComputeNormal(const VX5EntityTerrainPatch& patch, uint32_t i, uint32_t j, VX5Vector3D& n) const;
    // Replaces the normals by the encoded computed normals of every point.
    void StoreComputedNormals(const VX5EntityTerrainPatch& patch);
    // Rebuilds the error map from the heights; false without heights.
    bool BuildErrorMap();
    // A new type of the same engine and grid with a copy of the heights.
    std::unique_ptr<VX5EntityTerrainPatchType> CloneHeights() const;
    // Copies the other type's heights (none when it has none); its grid must be this one's.
    void CopyHeights(const VX5EntityTerrainPatchType& other);

    // Samples set in code: samples of samplesU x samplesV points (stored as 16-bit samples),
    // packed normals of as many points, or W x H splat values. Each sets W and H when the type has
    // no other samples of another size; an empty list removes them. Raises VX5Exception when the
    // count does not match.
    void SetHeights(const std::vector<int32_t>& samples, uint32_t samplesU, uint32_t samplesV);
    void SetNormalMap(std::vector<uint8_t> normals, uint32_t samplesU, uint32_t samplesV);
    void SetSplat(const std::vector<uint8_t>& values);

    static void EncodeNormal(const VX5Vector3D& n, uint8_t* packed);
    static VX5Vector3D DecodeNormal(const uint8_t* packed);

    uint32_t GetTypeId() const { return m_typeId; }
    void SetTypeId(uint32_t id) { m_typeId = id; }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }
    bool HasHeights() const { return !m_heights.empty(); }
    bool HasNormals() const { return !m_normals.empty(); }
    bool HasSplat() const { return !m_splat.empty(); }
    // The error at (i, j); 0 without an error map.
    uint8_t GetError(uint32_t i, uint32_t j) const;
    bool HasErrorMap() const { return !m_error.empty(); }
    // The slot numbers in use: in file order after Read, ascending after CollectSplatLayers.
    const std::vector<uint8_t>& GetLayerList() const { return m_layerList; }
    const std::map<uint8_t, bool>& GetLayerSet() const { return m_layerSet; }
    bool HasLayer(uint8_t slot) const { return m_layerSet.count(slot) != 0; }
    // Images of the editing tools, one per slot.
    std::map<uint8_t, std::vector<uint8_t>>& AccessLayerImages() { return m_layerImages; }

private:
    // Whether (i, j) lies in the patch.
    bool Inside(uint32_t i, uint32_t j) const { return i < m_grid.width && j < m_grid.height; }
    size_t IndexOf(uint32_t i, uint32_t j) const { return static_cast<size_t>(j) * m_grid.width + i; }
    // Drops every sample array.
    void DropSamples();
    // Resizes the grid for samples set in code, dropping the arrays of another size.
    void ResizeForSamples(uint32_t samplesU, uint32_t samplesV);
    // The error of the triangle (left, right, apex) and its descendants (see BuildErrorMap).
    uint8_t TriangleError(int32_t lx, int32_t ly, int32_t rx, int32_t ry, int32_t ax, int32_t ay);

    uint32_t m_typeId = 0;
    std::vector<uint8_t> m_heights;
    std::vector<uint8_t> m_error;
    std::vector<uint8_t> m_normals;
    std::vector<uint8_t> m_splat;
    uint8_t m_flag = 0;
    std::vector<uint8_t> m_layerList;
    std::map<uint8_t, bool> m_layerSet;
    std::map<uint8_t, std::vector<uint8_t>> m_layerImages;
    VX5TerrainEngine* m_engine = nullptr;
    VX5TerrainPatchGrid m_grid;
};
