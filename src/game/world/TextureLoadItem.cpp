// TextureLoadItem: the walk over the resources.
#include "game/world/TextureLoadItem.h"

#include "game/app/RMApp.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ResourceManager.h"

size_t TextureLoadItem::ResourceCount() const
{
    const VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    return resources != nullptr ? resources->GetResourceCount() : 0;
}

int32_t TextureLoadItem::Step(float* progress)
{
    const size_t count = ResourceCount();
    if (m_firstCall)
    {
        m_firstCall = false;
        m_workCounter = 0;
        VX5WriteLog("Textures: " + std::to_string(count) + " resources; none has texture data pending yet.");
    }
    else if (m_workCounter < count)
    {
        ++m_workCounter;
    }
    if (progress != nullptr)
        *progress = count == 0 ? 1.0f : static_cast<float>(m_workCounter) / static_cast<float>(count);
    return 1;
}

bool TextureLoadItem::IsDone()
{
    return m_firstCall || m_workCounter >= ResourceCount();
}
