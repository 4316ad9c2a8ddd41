// VX5EntityMesh: the shared draw sequence, the primitive draw by format and the refusal to die mid-frame.
#include "vx5/3d/VX5EntityMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Resources/VX5IBResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <iterator>

// Carries a placed mesh through one draw: shader parameters are set, vertex data is bound, and the
// shader's passes run around the geometry call. The base versions of BindStreams and DrawGeometry
// return false, so Draw stops at the binding step until a derived mesh supplies its own. Textures
// and primitive format come from the shared type, while the world matrix and the last set of
// parameters belong to the mesh. DrawPrimitives is the common exit to the device for derived
// classes.
VX5EntityMesh::VX5EntityMesh(VX5EntityMeshType* type) : VX5EntityBase(type)
{
}

VX5EntityMesh::~VX5EntityMesh() = default;

void VX5EntityMesh::Destroy(VX5EntityMesh* mesh)
{
    // Null is tested before the lock, so destroying nothing is accepted even while render objects
    // are locked.
    if (mesh == nullptr)
        return;
    if (VX5RenderObjectsLocked)
        VX5_THROW(VX5Exception, "Render objects locked.");
    delete mesh;
}

VX5EntityMeshType* VX5EntityMesh::GetMeshType() const
{
    return static_cast<VX5EntityMeshType*>(GetType());
}

PlatformGraphicsDevice* VX5EntityMesh::GetDevice() const
{
    const VX5App* application = GetType() != nullptr ? GetType()->GetApplication() : nullptr;
    if (application == nullptr || application->GetDisplay() == nullptr)
        return nullptr;
    return application->GetDisplay()->GetDevice();
}

VX5Matrix VX5EntityMesh::GetChainWorldMatrix() const
{
    VX5Matrix result = m_world;
    // The parent links must end in null, since that is the only thing that stops this walk.
    for (const VX5EntityMesh* parent = m_parent; parent != nullptr; parent = parent->m_parent)
        result = VX5Matrix::Multiply(result, parent->m_world);
    return result;
}

bool VX5EntityMesh::GetBounds(float*, bool)
{
    return false;
}

bool VX5EntityMesh::BindStreams(VX5Shader*)
{
    return false;
}

bool VX5EntityMesh::DrawGeometry(VX5Shader*, int32_t)
{
    return false;
}

bool VX5EntityMesh::HitTest(const float*, uint32_t)
{
    return false;
}

void VX5EntityMesh::SetWorldParams(const VX5Shader& shader) const
{
    VX5ShaderManager* manager = GetMeshType()->GetApplication()->GetShaderManager();
    if (shader.UsesVertexShader())
    {
        float* viewProjection = nullptr;
        if (manager->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
        {
            // The multiplication works on a local copy, so the view-projection floats held by the
            // manager stay unchanged for the next mesh. When there is no such matrix, the combined
            // parameter is not set here.
            VX5Matrix product;
            std::copy(viewProjection, viewProjection + 16, &product.m[0][0]);
            const VX5Matrix transposed = VX5Matrix::Transpose(VX5Matrix::Multiply(m_world, product));
            manager->SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
        }
    }
    else
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &m_world.m[0][0]);
}

bool VX5EntityMesh::Draw(VX5Shader* shader, int32_t pass)
{
    VX5EntityMeshType* type = GetMeshType();
    if (GetDevice() == nullptr || type->GetApplication()->GetShaderManager() == nullptr)
        return false;
    // Passing false makes this cheap on later draws: once the type's textures are cached,
    // CacheShader returns at once.
    if (!type->CacheShader(false) || shader == nullptr || !shader->SelectMethod())
        return false;
    SetWorldParams(*shader);
    VX5ShaderManager* manager = type->GetApplication()->GetShaderManager();
    manager->SetParams(shader->GetParams());
    manager->SetParams(type->GetParams());
    manager->SetParams(m_params);
    // Streams are bound once, ahead of the passes, so every pass draws from the same binding.
    if (!shader->ApplyVertexDeclaration() || !BindStreams(shader))
        return false;
    // The result of DrawGeometry is not collected: true from Draw means that the sequence got as
    // far as the passes.
    RunPasses(*shader, pass, [&](int32_t index) { DrawGeometry(shader, index); });
    return true;
}

bool VX5EntityMesh::DrawPrimitives(uint32_t primitiveCount, uint32_t vertexCount, const VX5IBResource* indices,
                                   uint32_t firstIndex)
{
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr)
        return false;
    // The device's primitive type of each format, and whether it draws through indices.
    static const struct
    {
        PlatformPrimitiveType type;
        bool indexed;
    } formats[] = {
        {PlatformPrimitiveType::TriangleList, true},  {PlatformPrimitiveType::TriangleList, false},
        {PlatformPrimitiveType::TriangleStrip, false}, {PlatformPrimitiveType::TriangleFan, false},
        {PlatformPrimitiveType::LineList, true},       {PlatformPrimitiveType::LineList, false},
    };
    // The format value is the row number in the table, so the rows must keep the order of the
    // PrimitiveFormat enum. Format 4, for example, selects the indexed line list and needs an
    // index buffer.
    const uint32_t format = GetMeshType()->GetPrimitiveFormat();
    if (format >= std::size(formats) || (formats[format].indexed && indices == nullptr))
        return false;
    // The start index counts from the beginning of the underlying buffer: a base offset of 300 and
    // a firstIndex of 6 start the draw at index 306.
    const PlatformResult result =
        formats[format].indexed
            ? device->DrawIndexedPrimitive(formats[format].type, 0, 0, vertexCount,
                                           indices->GetBaseOffset() + firstIndex, primitiveCount)
            : device->DrawPrimitive(formats[format].type, 0, primitiveCount);
    return result == PlatformResultOk;
}
