// TextureLoadItem: the walk over the resources, loading the textures to keep.
#include "game/world/TextureLoadItem.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "platform/PlatformClock.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"

// Walks the resource manager by index, one resource a step, and loads the textures that may not be
// cleaned up. LoadKeptTexture judges the resource at m_workCounter; its answer decides whether
// Step moves on or holds its place for another frame. The manager is looked up afresh each time
// and may be missing, in which case the count is 0 and the walk ends on its first step.
VX5ResourceManager* TextureLoadItem::Resources() const
{
    return m_application != nullptr ? m_application->GetResourceManager() : nullptr;
}

size_t TextureLoadItem::ResourceCount() const
{
    const VX5ResourceManager* resources = Resources();
    return resources != nullptr ? resources->GetResourceCount() : 0;
}

bool TextureLoadItem::LoadKeptTexture(VX5ResourceManager& resources) const
{
    const VX5Resource* entry = resources.GetResource(m_workCounter);
    // True here means that there is nothing to wait for, not that something was loaded.
    if (entry == nullptr || entry->GetType() != VX5Resource::TypeTexture)
        return true;
    const VX5TextureHint* hint = static_cast<const VX5TextureResource*>(entry)->GetHint();
    if (hint == nullptr || hint->allowCleanup)
        return true;
    // Fetched without caching and cached here, so that the answer of the one load attempt is seen
    // (the fetch alone hands back the texture even when its image could not be made).
    VX5TextureResource* texture = resources.GetTexture(entry->GetName(), VX5ResourceManager::TextureNoCache);
    if (texture == nullptr)
        return false;
    // Cache's answer is stored before Release, because the texture must not be used through this
    // pointer once the use is given back.
    const bool had = texture->Cache();
    // The texture stays registered; the step holds no use of it.
    texture->Release();
    return had;
}

int32_t TextureLoadItem::Step(float* progress)
{
    if (m_notStarted)
    {
        m_notStarted = false;
        m_workCounter = 0;
        m_startTime = PlatformSystemClock().GetMilliseconds();
    }
    VX5ResourceManager* resources = Resources();
    if (resources != nullptr && m_workCounter < resources->GetResourceCount())
    {
        if (!LoadKeptTexture(*resources))
        {
            // The first 49 failures answer 0 and leave the progress untouched; the 50th falls
            // through to the log and skips the texture. LoadKeptTexture fails only for an entry it
            // found, so the name below can be read.
            if (++m_failedFrames < MaxFailedFrames)
                return 0;
            VX5WriteLog("Texture not loaded in " + std::to_string(MaxFailedFrames) +
                        " frames, skipped: " + resources->GetResource(m_workCounter)->GetName());
            ++m_skipped;
        }
        // Cleared whenever the place moves, so each texture gets its own full number of frames.
        m_failedFrames = 0;
        ++m_workCounter;
        if (progress != nullptr)
            *progress = static_cast<float>(m_workCounter) / static_cast<float>(resources->GetResourceCount());
    }
    else if (progress != nullptr)
        *progress = 1.0f;
    // The count is asked for again after the move, so the step that passes the last resource also
    // writes the statistics; the flag keeps later calls from writing them twice.
    if (!m_statsWritten && m_workCounter >= ResourceCount())
    {
        m_statsWritten = true;
        RMEntityLoadingScene::WriteLoadStats("Textures", m_startTime, PlatformSystemClock().GetMilliseconds());
    }
    return 1;
}

bool TextureLoadItem::IsDone()
{
    return m_notStarted || m_workCounter >= ResourceCount();
}

std::wstring TextureLoadItem::GetDetail() const
{
    const VX5ResourceManager* resources = Resources();
    const VX5Resource* entry = m_notStarted || resources == nullptr ? nullptr : resources->GetResource(m_workCounter);
    return entry != nullptr ? VX5ToWide(entry->GetName()) : std::wstring();
}
