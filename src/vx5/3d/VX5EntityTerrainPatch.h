// VX5EntityTerrainPatch: one placed terrain patch: its grid position and neighbours, its mesh in texture
// layers, its device objects and its two triangle trees.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainPatchLayer.h"
#include "vx5/3d/VX5TriTreeNode.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/types/VX5Vector3D.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class VX5File;
class VX5Shader;

/*
 A square of the ground at patch coordinates (px, py); its samples are its type's. Its mesh is a
 list of vertices given as grid points (vertex keys: point (key mod (W x b), key div (W x b)), b
 the bytes per height sample) and 16-bit indices, three a triangle, grouped into texture layers.
 In the game the mesh comes from the map file (Read); the editing tools build it from the two
 triangle trees that halve the square (baseLeft: corners left (0, H - 1), right (W - 1, 0), apex
 (0, 0); baseRight: left (W - 1, 0), right (0, H - 1), apex (W - 1, H - 1)).

 For drawing, BuildVertexStreams turns the vertices into the vertex maps "position", "normal" and
 "splat", and CacheDeviceObjects uploads them into vertex buffers laid out for a shader ("Patch
 (px, py)") and the indices into a chunk of the shared index buffer. ReleaseDeviceObjects gives
 them back (the patch leaves the visible list, the device is reset).

 Neighbours are kept, not owned. The patch leaves its neighbours when it goes: their links to it
 and their trees' links into its trees are cleared. Main thread only.
*/
class VX5EntityTerrainPatch : public VX5EntityBase
{
public:
    // The neighbours at (px - 1, py), (px, py - 1), (px + 1, py) and (px, py + 1).
    enum Side : uint32_t
    {
        Left = 0,
        Down = 1,
        Right = 2,
        Up = 3,
    };

    explicit VX5EntityTerrainPatch(VX5EntityTerrainPatchType* type);
    // Frees layers, device objects, mesh and trees, leaving the neighbours first.
    ~VX5EntityTerrainPatch() override;

    VX5EntityTerrainPatchType* GetType() const override;

    // The patch record of a map file: layers, indices and vertex keys. Every count, index, key
    // and layer range is checked against the patch before anything is kept; a bad record raises
    // VX5Exception and leaves the patch as it was.
    void Read(VX5File& stream, uint32_t version);
    // The same record; a missing array is written as a count of 0. False, with nothing written,
    // for a layer range beyond the record's 16 bits.
    bool Write(VX5File& stream) const;

    uint32_t GetPatchX() const { return m_px; }
    uint32_t GetPatchY() const { return m_py; }
    void SetPatchPosition(uint32_t px, uint32_t py);
    VX5EntityTerrainPatch* GetNeighbour(Side side) const { return m_neighbours[side]; }
    void SetNeighbour(Side side, VX5EntityTerrainPatch* patch) { m_neighbours[side] = patch; }
    // When the game last listed the patch as visible (its clock's running seconds); 0 until then.
    double GetTimeStamp() const { return m_timeStamp; }
    void SetTimeStamp(double seconds) { m_timeStamp = seconds; }

    // Sets the type's sample and, on an edge, the neighbour's matching border sample.
    void SetHeight(uint32_t i, uint32_t j, int32_t value);
    void FreeLayers();
    void MarkDirty() { m_meshDirty = true; }
    bool IsMeshDirty() const { return m_meshDirty; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    int32_t GetTessellationThreshold() const { return m_tessellationThreshold; }
    void SetTessellationThreshold(int32_t threshold) { m_tessellationThreshold = threshold; }

    // Device objects.
    // Gives the index chunk and the vertex buffers back and forgets the shaders; true.
    bool ReleaseDeviceObjects();
    // Makes the vertex buffers for the shader's streams and the index chunk (see the class
    // comment); with release, ReleaseDeviceObjects first. True when both are ready for the
    // shader; false, without error, when the shader is null or has no usable method, or a
    // buffer cannot be had.
    bool CacheDeviceObjects(bool release, VX5Shader* shader);
    // Sets the patch's vertex buffers as the shader's streams and its index chunk as the
    // indices; false when either is not to be had.
    bool BindDeviceObjects(VX5Shader& shader);
    bool IsCachedForShader(VX5Shader* shader) const { return m_cachedShaders.count(shader) != 0; }
    // The index chunk; null until cached.
    VX5SharedIBChunk* GetIndexBuffer() const { return m_indexBuffer.Get(); }
    const VX5CachedVertexStreamList& GetStreamBuffers() const { return m_streamBuffers; }

    // Fills the vertex maps from the vertex keys (nothing without keys) and clears the dirty
    // mark: world positions, the stored normals (computed ones without), the splat values.
    void BuildVertexStreams();
    // The first of the mesh's triangles, in order, that the world ray crosses: hit = (u, v,
    // height) of the crossing. False without positions or a triangle.
    bool IntersectRay(const VX5Vector3D& origin, const VX5Vector3D& direction, VX5Vector3D& hit) const;

    // Mesh building (editing).
    // Hides the patch, frees both trees and links the roots to each other and to the facing
    // roots of the neighbours, first (with unlinkNeighbours) clearing those roots' links into
    // this patch; marks the mesh dirty.
    void ResetTrees(bool unlinkNeighbours);
    // Links the roots both ways with the neighbours' facing roots and makes the splits agree
    // across each shared edge (a patch added to the grid with linking).
    void JoinTrees();
    // Splits the trees where the error map (built first when missing) reaches the threshold or
    // the splat value changes.
    void Tessellate();
    // One layer for each combination of three of the type's slots (nothing when the patch has
    // layers).
    void BuildLayers();
    // Emits the leaves of both trees as the mesh's vertices and indices.
    void RenderTrees();
    // Puts each triangle into the first layer that holds the slots of its three corners.
    void SortIndicesByLayer();
    // BuildLayers, RenderTrees, vertex maps of the emitted points, SortIndicesByLayer; clears
    // the dirty mark.
    void BuildMesh();
    // Clears the links between this patch and its neighbours, both ways, and frees the trees.
    void UnlinkNeighbours();

    VX5TriTreeNode& GetBaseLeft() { return m_baseLeft; }
    VX5TriTreeNode& GetBaseRight() { return m_baseRight; }
    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_vertexKeys.size()); }
    uint32_t GetIndexCount() const { return static_cast<uint32_t>(m_indices.size()); }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const std::vector<uint16_t>& GetVertexKeys() const { return m_vertexKeys; }
    const std::vector<VX5TerrainPatchLayer>& GetLayers() const { return m_layers; }
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    // Mesh data set in code (editing and tests), checked as Read checks it.
    void SetMesh(std::vector<VX5TerrainPatchLayer> layers, std::vector<uint16_t> indices,
                 std::vector<uint16_t> vertexKeys);

    // The grid point of a vertex key.
    void KeyToPoint(uint16_t key, uint32_t& i, uint32_t& j) const;

private:
    // Raises VX5Exception unless every index, key and layer range fits the patch.
    void CheckMesh(const std::vector<VX5TerrainPatchLayer>& layers, const std::vector<uint16_t>& indices,
                   const std::vector<uint16_t>& vertexKeys) const;
    // Links the roots to each other and to the neighbours' facing roots (this side only).
    void LinkRoots();
    void FreeTrees();
    // The tessellation of one triangle (left, right, apex) and its children.
    void TessellateTriangle(VX5TriTreeNode& node, int32_t lx, int32_t ly, int32_t rx, int32_t ry, int32_t ax,
                            int32_t ay);
    void RenderTriangle(const VX5TriTreeNode& node, int32_t lx, int32_t ly, int32_t rx, int32_t ry, int32_t ax,
                        int32_t ay, std::vector<int32_t>& remap);
    // The vertex number of point (i, j), numbering it on its first use.
    uint16_t EmitPoint(int32_t i, int32_t j, std::vector<int32_t>& remap);

    uint32_t m_px = 0;
    uint32_t m_py = 0;
    double m_timeStamp = 0.0;
    VX5TriTreeNode m_baseLeft;
    VX5TriTreeNode m_baseRight;
    bool m_visible = false;
    int32_t m_tessellationThreshold = 1;
    bool m_meshDirty = true;
    std::vector<uint16_t> m_indices;
    std::vector<uint16_t> m_vertexKeys;
    VX5ResourceHolder<VX5SharedIBChunk> m_indexBuffer;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_streamBuffers;
    std::set<VX5Shader*> m_cachedShaders;
    std::vector<VX5TerrainPatchLayer> m_layers;
    std::array<VX5EntityTerrainPatch*, 4> m_neighbours{};
};
