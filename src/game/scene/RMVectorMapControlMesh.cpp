// RMVectorMap: the cities' control areas, built from the control mesh in their owners' colours.
#include "game/scene/RMVectorMap.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMMapLayer.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cstring>

namespace
{
// Where the mesh's positions lie in the background and fog textures.
constexpr float TextureOriginX = 242.145f;
// Subtracted from the negated mesh y, because that is the axis v runs along.
constexpr float TextureOriginY = 226.238f;
// One span serves both axes, so the texture is not stretched. For example, u is 0 at mesh x
// 242.145 and 1 at 1538.8879.
constexpr float TextureSpan = 1296.7429f;
// Below this zoom the control areas fade out, over this distance.
constexpr float FadeZoom = 200.0f;
// With FadeZoom at 200, the fade is 1 at zoom 200, 0.5 at 175 and 0 at 150.
constexpr float FadeDistance = 50.0f;

// The vertex map hands out its floats as raw 32-bit words. Copying the bytes reinterprets them
// without breaking the aliasing rules, so 0x3F800000 becomes 1.0.
float FloatBits(uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace

// Builds all vertices in the marker scratch array, then uploads them in one copy. Every exception
// is raised before the buffer or m_controlTriangles is touched, so a failed rebuild leaves the
// previously uploaded areas to be drawn.
void RMVectorMap::UpdateControlMesh()
{
    RMGame* game = GetGame();
    const VX5EntityObjectMeshType* mesh = m_controlMeshType;
    if (mesh == nullptr || game == nullptr)
        return;
    const uint32_t triangles = mesh->GetFaceCount();
    // 3333 triangles need 9999 of the 10000 scratch vertices; one more would not fit.
    if (triangles > MaxControlTriangles)
        VX5_THROW(VX5Exception, VX5FormatString("The control mesh has %u triangles; at most %u can be drawn.",
                                                triangles, MaxControlTriangles));
    const std::map<uint32_t, uint32_t>& assignments = game->GetControlLayers();
    // Without assignments there is nothing defined to upload.
    if (assignments.empty())
        return;
    // Only the first vertex map is read, and it is taken to hold the positions. If there is none,
    // the error comes with the first index a layer tries to use.
    const VX5VertexMap* positions = mesh->GetVertexMaps().empty() ? nullptr : mesh->GetVertexMaps().front().get();
    const uint32_t dimension = positions != nullptr ? positions->GetDimension() : 0;
    const std::vector<uint16_t>& indices = mesh->GetIndices();
    std::array<MarkerVertex, ScratchVertices>& out = *m_markerScratch;
    uint32_t written = 0;
    const std::vector<VX5ObjectMeshLayer>& layers = mesh->GetLayers();
    for (uint32_t i = 0; i < layers.size(); ++i)
    {
        // The map is keyed by the layer's position in the mesh and gives the city's ID, so several
        // layers may belong to one city.
        const auto entry = assignments.find(i);
        if (entry == assignments.end())
            VX5_THROW(VX5Exception, VX5FormatWString(L"Control mesh layer %d is not assigned to a city.", i));
        const auto found = game->GetIDRegistry().find(entry->second);
        // An unknown ID and an object of another class both end as null and raise the same error.
        const auto* city = found != game->GetIDRegistry().end() ? dynamic_cast<const RMCmdObject*>(found->second)
                                                                : nullptr;
        if (city == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"City not found when updating control mesh. (ID : %d)", entry->second));
        const uint32_t colour = city->GetControllingFactionColour().ToARGB();
        const VX5ObjectMeshLayer& layer = layers[i];
        // Negative values from the mesh are clamped before the cast, which would otherwise turn
        // them into huge sizes. A negative face count gives an empty range.
        const auto first = static_cast<size_t>(std::max(layer.firstIndex, 0));
        const auto count = static_cast<size_t>(std::max(layer.faceCount, 0)) * 3;
        for (size_t k = first; k < first + count; ++k)
        {
            // A position past the index list becomes UINT32_MAX, which the bounds check below then
            // rejects.
            const uint32_t index = k < indices.size() ? indices[k] : UINT32_MAX;
            // Values lie packed by vertex: with dimension 3, index 4 starts at 12, and the code
            // reads 12 and 13.
            const size_t at = static_cast<size_t>(index) * dimension;
            if (positions == nullptr || dimension < 2 || at + 1 >= positions->GetData().size())
                VX5_THROW(VX5Exception, VX5FormatString("Control mesh index %u is past its %u vertices.", index,
                                                        mesh->GetVertexCount()));
            // Needed besides the triangle check above, because the layers' own face counts may add
            // up to more than the mesh's total.
            if (written >= ScratchVertices)
                VX5_THROW(VX5Exception, VX5FormatString("The control mesh's layers hold more than %u vertices.",
                                                        ScratchVertices));
            const float x = FloatBits(positions->GetData()[at]);
            const float y = FloatBits(positions->GetData()[at + 1]);
            // The mesh is laid flat at height 0 with its axes swapped: mesh (x, y) becomes world
            // (-y, 0, x). The texture coordinates use the same two values, each with its own
            // origin.
            out[written++] = {-y, 0.0f, x, colour, (x - TextureOriginX) / TextureSpan,
                              (-y - TextureOriginY) / TextureSpan};
        }
    }
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    // The buffer is created once and reused by later updates, so its size stays that of the first
    // mesh uploaded.
    if (!m_controlBuffer && resources != nullptr && triangles > 0)
        m_controlBuffer = resources->CreateDynamicVB(MarkerFVF, 3 * triangles, ControlBufferName);
    m_controlTriangles = triangles;
    void* data = nullptr;
    if (!m_controlBuffer || !m_controlBuffer->Lock(data) || data == nullptr)
        return;
    const uint32_t bytes = triangles * 3 * static_cast<uint32_t>(sizeof(MarkerVertex));
    if (bytes <= m_controlBuffer->GetSize())
        std::memcpy(data, out.data(), bytes);
    m_controlBuffer->Unlock();
}

void RMVectorMap::DrawControlMesh()
{
    VX5Shader* shader = m_shaders[ControlShader];
    VX5Display* display = m_application != nullptr ? m_application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    // The order of the tests matters: the shader is checked for null before SelectMethod is called
    // on it. A non-null device also proves that m_application is set, which the code below relies
    // on.
    if (!m_controlBuffer || m_controlTriangles == 0 || device == nullptr || shader == nullptr ||
        !shader->SelectMethod())
        return;
    const float zoom = GetCameraZoom();
    const float fade = zoom < FadeZoom ? 1.0f - (FadeZoom - zoom) / FadeDistance : 1.0f;
    // The areas appear with the strategy map and fade again as the camera comes close, so both
    // factors have to be high for them to show.
    const float alpha = RMMapLayer::GetMapFactor(GetStrategyMapBlend()) * fade;
    VX5ShaderManager& shaders = *m_application->GetShaderManager();
    device->SetFVF(MarkerFVF);
    m_controlBuffer->SetStreamSource(0, sizeof(MarkerVertex));
    // The vertices were already written in world positions, so no further transform is applied.
    const VX5Matrix identity;
    shaders.SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    shaders.SetVectorParamByName("Alpha", alphas);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    shaders.SetVectorParamByName("LineColour", black);
    const uint32_t triangles = m_controlTriangles;
    // The draw call sits in a callback so that RunPasses can issue it within the shader's passes.
    // It starts at vertex 0 and uses the count stored by the last UpdateControlMesh.
    VX5EntityMesh::RunPasses(*shader, -1, [&](int32_t) {
        device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, triangles);
    });
}
