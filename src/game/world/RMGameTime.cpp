// RMGameTime: advancing the clock by one frame, the season weight and the saved day.
#include "game/world/RMGameTime.h"

#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>

// Adds one frame to three running counters: real seconds take the unscaled time, while game days
// and the day counter take the scaled time divided by the length of a day. A speed index outside
// the table, or an empty table, runs at speed 1. The season weight and the saved value are read
// from the day counter alone.
void RMGameTime::Advance(float frameTime)
{
    m_frameTime = frameTime;
    if (m_paused || m_systemPaused)
        m_scaledFrameTime = 0.0f;
    else
    {
        const float speed = m_speedIndex < m_speedTable.size() ? m_speedTable[m_speedIndex] : 1.0f;
        m_scaledFrameTime = frameTime * speed;
    }
    m_realSeconds += frameTime / 1000.0;
    const double days = static_cast<double>(m_scaledFrameTime) / m_msecInDay;
    m_gameDays += days;
    m_day += days;
}

float RMGameTime::RMSeasonOfTime() const
{
    const float year = m_daysInYear;
    const float quarter = year * 0.25f;
    const float t = std::fmod(GetDay(), year);
    // With a year of 360 days the quarter is 90: day 2 gives 0.4, day 50 gives 1, day 87 gives 0.6
    // and day 90 gives 0.
    if (t < DaysInWeek)
        return t / DaysInWeek;
    if (t >= quarter)
        return 0.0f;
    if (t < quarter - DaysInWeek)
        return 1.0f;
    return (quarter - t) / DaysInWeek;
}

void RMGameTime::Save(VX5XMLTree& element)
{
    float day = GetDay();
    VX5Serializer<float>().Bind(day)->SaveChild(L"day", element);
}

void RMGameTime::Load(const VX5XMLTree& element)
{
    // Starting from the current value keeps the counter when the element has no "day" child.
    float day = GetDay();
    VX5Serializer<float>().Bind(day)->LoadChildren(L"day", element);
    m_day = day;
}
