// EntityLoadItem: the file list and the timed steps.
#include "game/world/EntityLoadItem.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/Core/VX5Clock.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"

// Lists the matching files once at construction, then drains that list from the front over as many
// steps as the time limit demands. m_total keeps the starting count, so m_workCounter over it
// gives the progress, while the shrinking list decides IsDone and supplies the detail text. The
// first Step notes the start time, and the step that finds or leaves the list empty writes the
// statistics once.
EntityLoadItem::EntityLoadItem(RMApp* application, const std::wstring& pattern)
    : LoadItem(application), m_pattern(pattern), m_clock(&PlatformSystemClock())
{
    VX5FileManager* files = application != nullptr ? application->GetFileManager() : nullptr;
    if (files != nullptr)
        files->List(L"Resources\\" + pattern, L"", true, m_files);
    m_total = static_cast<uint32_t>(m_files.size());
}

int32_t EntityLoadItem::Step(float* progress)
{
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (!m_stepped)
    {
        m_stepped = true;
        m_startTime = m_clock->GetMilliseconds();
    }
    const VX5Clock clock(*m_clock);
    uint32_t loaded = 0;
    // Time is tested between files only, so one slow file can overrun the limit.
    while (!m_files.empty() && (loaded == 0 || clock.GetSeconds() <= StepSeconds))
    {
        // Copied because pop_front destroys the list's element. The file leaves the list before it
        // is read, so one whose reading throws is not tried again.
        const VX5FileReference file = m_files.front();
        m_files.pop_front();
        if (entities != nullptr)
            entities->LoadEntityFile(file);
        ++loaded;
        ++m_workCounter;
    }
    PlatformDebugOutput("Num Steps Loaded: " + std::to_string(loaded) + "\n");
    if (m_files.empty() && !m_statsWritten)
    {
        m_statsWritten = true;
        RMEntityLoadingScene::WriteLoadStats("Entities/" + VX5ToNarrow(m_pattern), m_startTime, m_clock->GetMilliseconds());
    }
    if (progress != nullptr)
        *progress = m_total == 0 ? 1.0f : static_cast<float>(m_workCounter) / static_cast<float>(m_total);
    return 1;
}

std::wstring EntityLoadItem::GetDetail() const
{
    return m_files.empty() ? std::wstring() : m_files.front().path;
}
