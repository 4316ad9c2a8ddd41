// RMObjectLayer: a vector map layer of markers for live game objects, or the cities' control areas.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <string>

class VX5TextureResource;

/*
 Reads "quendral:objecttype" (required: "Error loading vector map object layer. No object type
 defined."), "quendral:objectfile" and "quendral:usecolour". The type "control" draws the map's
 control mesh; "traderoute" marks the player's routes in view with their own direction markers,
 each route whole while the layer stays below the map's 10,000 scratch vertices. The other types
 of game objects ("city", "building", "prop", "alerts") and any other text add no markers yet.
*/
class RMObjectLayer : public RMMapLayer
{
public:
    RMObjectLayer(RMVectorMap& owner, VX5ConfigNode& node);

    void Render() override;
    bool ReleaseResources() override;

    const std::string& GetObjectType() const { return m_objectType; }
    bool GetUseColour() const { return m_useColour; }
    VX5TextureResource* GetTexture() const { return m_texture.Get(); }
    uint32_t GetMarkerCount() const { return m_markerCount; }

private:
    static constexpr const char* BufferName = "strategy map object layer";
    static constexpr size_t VerticesPerMarker = 6;

    // The markers of the player's routes that overlap the map in view, into the map's scratch.
    void AddTradeRouteMarkers();
    // The scratch's markers copied into the layer's buffer, made on first use.
    void UploadMarkers();
    // The markers with the colour or the fog marker shader in the layer's alpha.
    void DrawMarkers();

    std::string m_objectType;
    bool m_useColour = false;
    VX5ResourceHolder<VX5TextureResource> m_texture;
    VX5ResourceHolder<VX5DynamicVBResource> m_buffer;
    uint32_t m_markerCount = 0;
};
