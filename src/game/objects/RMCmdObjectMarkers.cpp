// RMCmdObject: the column of content markers over a holding or a brigade that holds others, and the draw of one marker.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/types/VX5Matrix.h"

#include <cmath>
#include <cstring>

namespace
{
// The miniature passes of the strategy map: the markers stand with the miniatures, and the second
// pass draws the copy their shadows come from.
constexpr uint32_t MarkerPass = 23;
constexpr uint32_t MarkerCopyPass = 24;
// Markers of one column stand this far apart; the column starts up to this high, by the id, so that
// the columns of neighbouring objects do not line up.
constexpr float MarkerSpacing = 0.6f;
constexpr float IdStagger = 0.2f;
constexpr uint32_t IdPeriod = 10000;
// The world matrix's vertical translation.
constexpr size_t HeightElement = 13;

constexpr float Grey[3] = {0.4f, 0.4f, 0.4f};
constexpr float Black[3] = {0.0f, 0.0f, 0.0f};
// (255, 234, 119) of 255.
constexpr float Gold[3] = {1.0f, 0.91764706f, 0.46666667f};

// The alpha as the device stores it: rounded up to a byte, so that a faint column still shows.
float QuantiseAlpha(float alpha)
{
    const float clamped = std::fmin(std::fmax(alpha, 0.0f), 1.0f);
    return static_cast<float>(static_cast<uint8_t>(std::ceil(clamped * 255.0f))) / 255.0f;
}
} // namespace

void RMCmdObject::AddContentMarkers(RMEntityWorldScene& scene, const VX5Matrix& world, const VX5Matrix& objectSpace,
                                    float alpha)
{
    const RMGame* game = GetGame();
    VX5EntityMesh* mesh = game != nullptr ? game->GetContentMarkerMesh() : nullptr;
    if (mesh == nullptr)
        return;
    // The markers group by the mesh's type, the draw state they share.
    const auto key = reinterpret_cast<uintptr_t>(mesh->GetMeshType());
    const float quantised = QuantiseAlpha(alpha);

    RMMarkerRecord record;
    std::memcpy(record.world, &world.m[0][0], sizeof(record.world));
    std::memcpy(record.objectSpace, &objectSpace.m[0][0], sizeof(record.objectSpace));
    record.colour[3] = quantised;
    float height = IdStagger * (static_cast<float>(GetID() % IdPeriod) / static_cast<float>(IdPeriod));
    // Bottom to top: other brigades, combat brigades, generals.
    const struct
    {
        uint32_t count;
        const float* colour;
    } groups[] = {{contentCounts[2], Grey}, {contentCounts[1], Black}, {contentCounts[0], Gold}};
    RMMarkerRecordStore& records = scene.GetMarkerRecords();
    // The markers' own shaders draw the mesh too: its streams are made ready for them.
    if (VX5EntityMeshType* type = mesh->GetMeshType(); type != nullptr)
        for (VX5Shader* own : {records.GetMarkerShader(), records.GetShadowShader()})
            if (own != nullptr)
                type->RequestVertexStream(false, own);
    for (const auto& group : groups)
        for (uint32_t i = 0; i < group.count; ++i)
        {
            record.world[HeightElement] = height;
            std::memcpy(record.colour, group.colour, 3 * sizeof(float));
            // Each pass draws its own record: the render objects never share one.
            record.shader = records.GetMarkerShader();
            scene.AddRenderObject(MarkerPass, key, key, &DrawMarkerRenderObject, this, mesh, records.Add(record), 0);
            record.shader = records.GetShadowShader();
            scene.AddRenderObject(MarkerCopyPass, key, key, &DrawMarkerRenderObject, this, mesh, records.Add(record),
                                  0);
            height += MarkerSpacing;
        }
}

void RMCmdObject::DrawMarker(VX5EntityMesh* mesh, VX5Shader* passShader, const RMMarkerRecord& record)
{
    VX5Shader* shader = record.shader != nullptr ? record.shader : passShader;
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (mesh == nullptr || shader == nullptr || manager == nullptr)
        return;
    VX5Matrix world;
    std::memcpy(&world.m[0][0], record.world, sizeof(record.world));
    float* light = nullptr;
    // The passes are known once the shader's method is chosen.
    if (shader->SelectMethod() && shader->UsesName("ObjLightDir") && manager->AccessVectorParam(VX5ShaderParamLightDir, light) &&
        light != nullptr)
    {
        // The light as a row vector through the object-space matrix.
        float objectLight[4] = {};
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                objectLight[column] += light[row] * record.objectSpace[row * 4 + column];
        manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
    }
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
    const float tint[4] = {hoverFade, fogHidden != 0 ? 1.0f : 0.0f, 0.0f, 0.0f};
    manager->SetVectorParam(VX5ShaderParamTint, tint);
    manager->SetVectorParam(VX5ShaderParamDiffuse, record.colour);
    mesh->SetWorldMatrix(world);
    mesh->Draw(shader, -1);
}

void RMCmdObject::DrawMarkerRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                         const RenderRecord& reference)
{
    const RMMarkerRecord* record = RMMarkerRecordStore::Find(reference);
    if (object == nullptr || record == nullptr)
        return;
    static_cast<RMCmdObject*>(object)->DrawMarker(mesh, shader, *record);
}
