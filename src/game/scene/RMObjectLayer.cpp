// RMObjectLayer: reading an object layer and drawing what its object type marks.
#include "game/scene/RMObjectLayer.h"

#include "game/scene/RMVectorMap.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>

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
        GetOwner().DrawControlMesh();
}
