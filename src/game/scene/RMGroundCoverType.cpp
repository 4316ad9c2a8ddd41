// RMGroundCoverType: the defaults, the reading through RMGroundCover and the fade by camera distance.
#include "game/scene/RMGroundCoverType.h"

#include "game/scene/RMGroundCover.h"
#include "game/app/RMApp.h"
#include "game/scene/RMGroundCoverObject.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/VX5ResourceManager.h"

// Handles the life of a ground-cover type, from reading its element to caching and releasing its
// resources, and computes clump fades. CacheResources may disable the type instead of loading
// anything. ReleaseResources also runs from the destructor, while the patches and their meshes
// still exist.
RMGroundCoverType::RMGroundCoverType(RMApp* application, VX5ConfigNode* element) : m_application(application)
{
    if (element != nullptr)
        RMGroundCover(*this).LoadType(*element);
}

RMGroundCoverType::~RMGroundCoverType()
{
    ReleaseResources();
}

void RMGroundCoverType::CacheResources(VX5Shader* shader)
{
    const float bias = m_application != nullptr ? m_application->GetSettings().groundCoverLODBias : 0.0f;
    // A fade end of 10 gives 23.52 without bias and passes; a bias of -16 brings it to 7.52 and
    // disables the type.
    if (maxFadeEnd + ReachMargin + bias < MinDrawnReach)
    {
        enabled = false;
        return;
    }
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (!m_colourTexture && resources != nullptr && !colourTextureName.empty())
        m_colourTexture = VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(colourTextureName, 0));
    for (const std::unique_ptr<RMGroundCoverPatch>& patch : patches)
        if (patch->mesh != nullptr && patch->mesh->GetObjectType() != nullptr)
            patch->mesh->GetObjectType()->CacheShaderResources(false, shader);
}

void RMGroundCoverType::ReleaseResources()
{
    m_colourTexture.Reset();
    m_bumpTexture.Reset();
    for (const std::unique_ptr<RMGroundCoverPatch>& patch : patches)
        if (patch->mesh != nullptr && patch->mesh->GetObjectType() != nullptr)
            patch->mesh->GetObjectType()->ReleaseResources();
}

float RMGroundCoverType::GetFade(uint32_t object, float distance) const
{
    if (object >= objects.size())
        return 0.0f;
    const auto& [inStart, inEnd, outStart, outEnd] = objects[object]->fadeRange;
    if (distance < inStart)
        return 0.0f;
    // Here the distance is at least inStart, so the divisor is above zero even if a range has
    // equal bounds; the fade-out below works likewise. With the range 2, 4, 8, 10, distances 3 and
    // 9 both give 0.5.
    if (distance < inEnd)
        return (distance - inStart) / (inEnd - inStart);
    if (distance < outStart)
        return 1.0f;
    if (distance < outEnd)
        return (outEnd - distance) / (outEnd - outStart);
    return 0.0f;
}
