// RMObjectLayer: a vector map layer of markers for live game objects, or the cities' control areas.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <array>
#include <cstdint>
#include <string>

struct VX5Vector;

class VX5TextureResource;

/*
 Reads "quendral:objecttype" (required: "Error loading vector map object layer. No object type
 defined."), "quendral:objectfile" and "quendral:usecolour". Render rebuilds the markers from the
 game's state each time, by the type compared exactly:
 - "city": a 5 x 5 icon per city the city register lists as visible, the large icon from a size
   value of 9, in the owner's colour (white and clear without an owner);
 - "building" and "prop": their types' map icons (none for an icon width of 0) over the visible
   buildings and props, buildings tinted red by their tint value, props black;
 - "traderoute": the player's routes in view with their own direction markers, each route whole
   while the layer stays below the map's 10,000 scratch vertices;
 - "alerts": the game scene's enemy, supply and combat alerts on live objects, in that order,
   2 x max(1, zoom / 400) x 2.5 map units square;
 - "control": the map's control mesh, no markers.
 Any other text adds no markers. At most 1666 markers a frame; the rest are dropped.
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

public:
    static constexpr uint32_t MaxMarkers = 1666;

private:
    // One quad centred on the map point (x, y), w by h, over the texture rectangle (s1, t1, s2,
    // t2), in the ARGB colour; false when the layer is full.
    bool AddMarker(const VX5Vector& centre, float width, float height, const std::array<float, 4>& uvs,
                   uint32_t colour);
    void AddCityMarkers();
    void AddBuildingMarkers();
    void AddPropMarkers();
    void AddAlertMarkers();
    // The markers of the player's routes that overlap the map in view, into the map's scratch.
    void AddTradeRouteMarkers();
    // The scratch's markers copied into the layer's buffer, made on first use; false when they
    // could not be.
    bool UploadMarkers();
    // The markers with the colour or the fog marker shader in the layer's alpha.
    void DrawMarkers();

    std::string m_objectType;
    bool m_useColour = false;
    VX5ResourceHolder<VX5TextureResource> m_texture;
    VX5ResourceHolder<VX5DynamicVBResource> m_buffer;
    uint32_t m_markerCount = 0;
};
