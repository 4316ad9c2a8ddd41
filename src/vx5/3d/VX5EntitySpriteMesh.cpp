// VX5EntitySpriteMesh: drawing the quad, the hit test and the texture size.
#include "vx5/3d/VX5EntitySpriteMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"

// Draws and hit-tests the type's shared quad through this sprite's own world matrix. Aspect ratio,
// texture size and offset live in the type, so SetOffset on one sprite changes the offset for all
// sprites of that type.
VX5EntitySpriteMesh::VX5EntitySpriteMesh(VX5EntitySpriteMeshType* type) : VX5EntityMesh(type)
{
}

VX5EntitySpriteMeshType* VX5EntitySpriteMesh::GetSpriteType() const
{
    return static_cast<VX5EntitySpriteMeshType*>(GetType());
}

float VX5EntitySpriteMesh::GetScale() const
{
    return GetSpriteType()->GetAspectRatio();
}

bool VX5EntitySpriteMesh::Draw(VX5Shader* shader, int32_t pass)
{
    VX5EntitySpriteMeshType* type = GetSpriteType();
    PlatformGraphicsDevice* device = GetDevice();
    VX5ShaderManager* manager = type->GetApplication()->GetShaderManager();
    // All of this is tested before the first parameter, format or stream is set, so a refused draw
    // never reaches those steps.
    if (device == nullptr || manager == nullptr || !type->IsCached() || !type->CacheShader(false) ||
        shader == nullptr || !shader->SelectMethod())
        return false;
    SetWorldParams(*shader);
    manager->SetParams(shader->GetParams());
    // Set after the shader's parameters, so the type's value is the later one where both name the
    // same parameter.
    manager->SetParams(type->GetParams());
    device->SetFVF(VX5EntitySpriteMeshType::VertexFormat);
    type->GetVertexBuffer()->SetStreamSource(0, VX5EntitySpriteMeshType::VertexSize);
    RunPasses(*shader, pass,
              [&](int32_t) { device->DrawPrimitive(PlatformPrimitiveType::TriangleStrip, 0, 2); });
    return true;
}

bool VX5EntitySpriteMesh::HitTest(const float* point, uint32_t)
{
    const VX5Matrix& world = GetWorldMatrix();
    const float halfWidth = world.m[0][0] / 2.0f;
    const float halfHeight = world.m[1][1] / 2.0f;
    const float x = world.m[3][0];
    const float y = world.m[3][1];
    // The y bounds look swapped because halfHeight is negative: y scale -40 at y 100 gives -20, so
    // the test runs from 80 to 120.
    return x - halfWidth <= point[0] && point[0] <= x + halfWidth && y + halfHeight <= point[1] &&
           point[1] <= y - halfHeight;
}

bool VX5EntitySpriteMesh::GetTextureSize(float* record) const
{
    // record needs room for at least four floats.
    record[1] = GetSpriteType()->GetTextureWidth();
    record[3] = GetSpriteType()->GetTextureHeight();
    return true;
}

float* VX5EntitySpriteMesh::SetOffset(float x, float y)
{
    // Points into the type, so the answer is valid only while the type lives.
    float* offset = GetSpriteType()->AccessOffset();
    offset[0] = x;
    offset[1] = y;
    return offset;
}
