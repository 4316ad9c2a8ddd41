// VX5EntityMesh: the base of every drawable mesh entity: its world matrix, its own shader parameters and
// the draw sequence through a shader's passes.
#pragma once

#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Matrix.h"

#include <cstdint>

class VX5EntityMeshType;
class VX5IBResource;
class PlatformGraphicsDevice;

/*
 One placed mesh of a VX5EntityMeshType. Draw runs the sequence every mesh shares: the shader's
 method is selected, the world matrix is set ("WorldViewProjMat", the transpose of world x
 "ViewProjMat", when a pass runs a vertex program, else "WorldMat"), the shader's, the type's and
 the mesh's own parameters are set in that order, the declaration is applied, BindStreams binds
 the vertex data, and each pass (or the one asked for) is applied around DrawGeometry. A plain
 mesh binds nothing, so it never draws; derived meshes override BindStreams and DrawGeometry,
 which end in DrawPrimitives.

 While the application draws the window tree, draw lists may point at meshes: Destroy refuses
 then, before anything is freed. Owned by whoever made it; main thread only.
*/
class VX5EntityMesh : public VX5EntityBase
{
public:
    explicit VX5EntityMesh(VX5EntityMeshType* type);
    // Deletes the own parameters; never raises. Owners delete meshes through Destroy.
    ~VX5EntityMesh() override;

    // Deletes the mesh; raises "Render objects locked." while the draw pass runs, leaving it whole.
    static void Destroy(VX5EntityMesh* mesh);

    VX5EntityMeshType* GetMeshType() const;

    // Bounds as minimum x, maximum x, minimum y, maximum y, minimum z, maximum z; false (none).
    virtual bool GetBounds(float* bounds, bool cache);
    // Copies the 16 floats.
    virtual void SetWorldMatrix(const VX5Matrix& matrix) { m_world = matrix; }
    virtual float GetScale() const { return 1.0f; }
    // The id of the vertex buffer drawn from, for draw lists; 0.
    virtual uint32_t GetBufferId() const { return 0; }
    using VX5EntityBase::Draw;
    // The draw sequence (see the class comment); pass -1 draws every pass. False when the
    // device, the textures, the shader, the declaration or the streams are not to be had.
    virtual bool Draw(VX5Shader* shader, int32_t pass);
    virtual bool BindStreams(VX5Shader* shader);
    virtual bool DrawGeometry(VX5Shader* shader, int32_t pass);
    // Whether the point (x, y) hits the mesh; false.
    virtual bool HitTest(const float* point, uint32_t flags);

    // Draws by the type's primitive format: the indexed formats from the index buffer (its
    // base offset + firstIndex on), the others from vertex 0. False without a device, for an
    // indexed format without an index buffer, and when the device refuses.
    bool DrawPrimitives(uint32_t primitiveCount, uint32_t vertexCount, const VX5IBResource* indices,
                        uint32_t firstIndex);

    // Applies each pass of the shader (or the one asked for, -1 for all), calls draw with the pass
    // index between apply and end.
    template <class DrawPass> static void RunPasses(VX5Shader& shader, int32_t pass, DrawPass draw);

    const VX5Matrix& GetWorldMatrix() const { return m_world; }
    VX5ShaderParamList& GetParams() { return m_params; }
    // The mesh this one is a part of (a compound sets itself), or null; not owned.
    VX5EntityMesh* GetParent() const { return m_parent; }
    void SetParent(VX5EntityMesh* parent) { m_parent = parent; }
    // The world matrix followed by each parent's, outward: own x parent x its parent ... (row
    // vectors: the own transform first).
    VX5Matrix GetChainWorldMatrix() const;

protected:
    // The display's device, or null.
    PlatformGraphicsDevice* GetDevice() const;
    // Sets the world matrix parameter the shader reads (see the class comment).
    void SetWorldParams(const VX5Shader& shader) const;

private:
    VX5EntityMesh* m_parent = nullptr;
    VX5Matrix m_world;
    VX5ShaderParamList m_params;
};

template <class DrawPass> void VX5EntityMesh::RunPasses(VX5Shader& shader, int32_t pass, DrawPass draw)
{
    const auto apply = [&](size_t index) {
        if (VX5ShaderPass* selected = shader.GetPass(index))
        {
            selected->ApplyRenderStates();
            draw(static_cast<int32_t>(index));
            selected->End();
        }
    };
    if (pass == -1)
    {
        for (size_t index = 0; index < shader.GetPassCount(); ++index)
            apply(index);
    }
    else if (pass >= 0)
        apply(static_cast<size_t>(pass));
}
