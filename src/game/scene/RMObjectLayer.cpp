// RMObjectLayer: reading an object layer and drawing what its object type marks.
#include "game/scene/RMObjectLayer.h"

#include "game/app/RMApp.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cstring>

RMObjectLayer::RMObjectLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, ObjectKind)
{
    if (node.GetAttributeValue("quendral:objecttype", &m_objectType, VX5ValueKindString) == 0)
        VX5_THROW(VX5Exception, "Error loading vector map object layer. No object type defined.");
    std::string file;
    if (node.GetAttributeValue("quendral:objectfile", &file, VX5ValueKindString) != 0)
        m_texture = owner.RequestTexture(file);
    const std::string colour = node.GetAttribute("quendral:usecolour");
    m_useColour = colour.size() == 4 && std::equal(colour.begin(), colour.end(), "true", [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == b;
                  });
}

bool RMObjectLayer::ReleaseResources()
{
    m_buffer.Reset();
    m_markerCount = 0;
    return true;
}

void RMObjectLayer::Render()
{
    m_markerCount = 0;
    SetViewParams();
    if (m_objectType == "control")
    {
        GetOwner().DrawControlMesh();
        return;
    }
    if (m_objectType == "traderoute")
        AddTradeRouteMarkers();
    if (m_markerCount == 0)
        return;
    UploadMarkers();
    DrawMarkers();
}

void RMObjectLayer::AddTradeRouteMarkers()
{
    RMGame* game = GetOwner().GetGame();
    if (game == nullptr)
        return;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    std::array<RMVectorMap::MarkerVertex, RMVectorMap::ScratchVertices>& scratch =
        GetOwner().GetMarkerScratch();
    for (const RMTradeRoute* route : game->GetTradeRoutes())
    {
        const RMCmdObject* owner = route != nullptr ? route->GetStartHolding() : nullptr;
        if (owner == nullptr || owner->GetControllingFaction() != player ||
            !RMVectorMap::Overlaps(route->bounds, GetOwner().GetVisibleRect()))
            continue;
        // A route's markers go whole or not at all; a later, smaller route may still fit.
        const std::vector<RMTradeRoute::MarkerVertex>& markers = route->GetMarkers();
        const size_t used = size_t{m_markerCount} * VerticesPerMarker;
        if (used + markers.size() >= RMVectorMap::ScratchVertices)
            continue;
        for (size_t index = 0; index < markers.size(); ++index)
        {
            const RMTradeRoute::MarkerVertex& from = markers[index];
            scratch[used + index] =
                RMVectorMap::MarkerVertex{from.x, from.y, from.z, from.colour, from.u, from.v};
        }
        m_markerCount += static_cast<uint32_t>(markers.size() / VerticesPerMarker);
    }
}

void RMObjectLayer::UploadMarkers()
{
    VX5ResourceManager* resources =
        GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    if (!m_buffer && resources != nullptr)
        m_buffer =
            resources->CreateDynamicVB(RMVectorMap::MarkerFVF, RMVectorMap::ScratchVertices, BufferName);
    void* data = nullptr;
    if (!m_buffer || !m_buffer->Lock(data) || data == nullptr)
        return;
    const size_t bytes = size_t{m_markerCount} * VerticesPerMarker * sizeof(RMVectorMap::MarkerVertex);
    if (bytes < m_buffer->GetSize())
        std::memcpy(data, GetOwner().GetMarkerScratch().data(), bytes);
    m_buffer->Unlock();
}

void RMObjectLayer::DrawMarkers()
{
    VX5Shader* shader =
        GetOwner().GetShader(m_useColour ? RMVectorMap::MarkerColourShader : RMVectorMap::MarkerFogShader);
    if (!m_buffer || !CanDraw(shader))
        return;
    PlatformGraphicsDevice* device = GetApplication()->GetDisplay()->GetDevice();
    VX5ShaderManager& shaders = *GetApplication()->GetShaderManager();
    device->SetFVF(RMVectorMap::MarkerFVF);
    m_buffer->SetStreamSource(0, sizeof(RMVectorMap::MarkerVertex));
    const VX5Matrix identity;
    shaders.SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    shaders.SetTextureParam(VX5ShaderParamTexClr, m_texture.Get());
    const float alpha = GetAlpha();
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    shaders.SetVectorParamByName("Alpha", alphas);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    shaders.SetVectorParamByName("LineColour", black);
    const uint32_t triangles = m_markerCount * 2;
    VX5EntityMesh::RunPasses(*shader, -1,
                             [&](int32_t)
                             { device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, triangles); });
}
