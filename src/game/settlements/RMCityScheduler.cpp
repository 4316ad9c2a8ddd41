// RMCityScheduler: the rotation, the frame updates and the view updates of the cities.
#include "game/settlements/RMCityScheduler.h"

#include <algorithm>

namespace
{
constexpr int32_t RotationLevel = 0;

// The stamp must follow the update: stamped first, Update would find no time gone by and the city
// would stand still.
void Refresh(RMCity& city)
{
    city.Update();
    city.StampUpdateTime();
}
} // namespace

RMCityScheduler::RMCityScheduler(RMApp* owner) : m_scheduler(owner, nullptr)
{
    m_scheduler.SetCountBin(RotationLevel, CitiesPerFrame);
}

uint32_t RMCityScheduler::GetRotationCount() const
{
    return m_scheduler.GetBin(RotationLevel)->GetEntryCount();
}

void RMCityScheduler::Follow(RMSpatialObjectList<RMCity>& cities)
{
    auto& list = cities.GetList();
    bool same = m_followed.size() == list.size();
    if (same)
    {
        auto entry = list.begin();
        // Walks handles and list in step, so order counts as well as membership; the size test
        // above keeps entry from passing the end.
        for (const auto& handle : m_followed)
        {
            if (!handle.IsValid() || handle.Get() != *entry)
            {
                same = false;
                break;
            }
            ++entry;
        }
    }
    if (same)
        return;
    // The bin and m_followed are emptied and refilled together in list order, so the next
    // comparison tells truly what the bin holds.
    m_scheduler.Clear();
    m_followed.clear();
    for (auto entry = list.begin(); entry != list.end(); ++entry)
    {
        const RMObjectScheduler<RMCity>::Handle handle(entry);
        m_scheduler.Add(RotationLevel, handle);
        m_followed.push_back(handle);
    }
}

void RMCityScheduler::Run(RMSpatialObjectList<RMCity>& cities, const std::vector<RMCity*>& firstView,
                          const std::vector<RMCity*>& secondView)
{
    // Follow goes first, so that the rotation runs on a bin that matches the list.
    Follow(cities);
    m_scheduler.Update();
    for (RMCity* city : cities.GetList())
        if (city->NeedsFrameUpdate())
            Refresh(*city);
    for (RMCity* city : firstView)
    {
        city->Animate();
        if (!city->NeedsFrameUpdate())
            Refresh(*city);
    }
    // A city in both sets was already animated and refreshed by the loop above, so it is passed
    // over here.
    for (RMCity* city : secondView)
        if (std::find(firstView.begin(), firstView.end(), city) == firstView.end() && !city->NeedsFrameUpdate())
            Refresh(*city);
}
