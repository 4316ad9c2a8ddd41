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
 control mesh; the types of game objects ("city", "building", "prop", "traderoute", "alerts") and
 any other text add no markers.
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
    std::string m_objectType;
    bool m_useColour = false;
    VX5ResourceHolder<VX5TextureResource> m_texture;
    VX5ResourceHolder<VX5DynamicVBResource> m_buffer;
    uint32_t m_markerCount = 0;
};
