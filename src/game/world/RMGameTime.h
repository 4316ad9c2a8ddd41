// RMGameTime: the running game's clock: real seconds, game days, the saved day counter and the frame times.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class RMApp;
class VX5XMLTree;

/*
 The game's clock, advanced once per frame by the world scene. Real seconds run on whatever the
 game does (also while paused) and are never scaled by the game speed; the scaled frame time, the
 game days and the saved day counter stand still while either pause flag is set and otherwise run
 at the speed of the current entry of the speed table. Game days count in the game's own calendar:
 "msecinday" real milliseconds make one day and "daysinyear" days one year (both rule values of
 the constants file, which sets them here; until it does they keep the file's defaults).

 The game days are not saved; the day counter is, as a 32-bit float. Both are read as floats but
 added up in double precision: in single precision a frame's share of a day is partly lost once
 the counter is large (about 2 % near day 1000), and at day 32768 the clock would stop.
*/
class RMGameTime
{
public:
    static constexpr float DefaultMsecInDay = 9863.014f;
    static constexpr float DefaultDaysInYear = 360.0f;
    // The season weight rises and falls over one week.
    static constexpr float DaysInWeek = 5.0f;

    explicit RMGameTime(RMApp* application) : m_application(application) {}

    // One frame of frameTime real milliseconds.
    void Advance(float frameTime);
    // The season weight of the day counter, 0 to 1: rising over the first week of the year, 1
    // until a week before the end of its first quarter, falling to 0 at the quarter's end and 0
    // for the rest of the year.
    float RMSeasonOfTime() const;

    RMApp* GetApplication() const { return m_application; }
    double GetRealSeconds() const { return m_realSeconds; }
    float GetGameDays() const { return static_cast<float>(m_gameDays); }
    float GetDay() const { return static_cast<float>(m_day); }
    void SetDay(float day) { m_day = day; }
    // The saved record: the child "day" with the day counter; Load replaces it when present.
    void Save(VX5XMLTree& element);
    void Load(const VX5XMLTree& element);
    float GetFrameTime() const { return m_frameTime; }
    float GetScaledFrameTime() const { return m_scaledFrameTime; }
    uint32_t GetSpeedIndex() const { return m_speedIndex; }
    void SetSpeedIndex(uint32_t index) { m_speedIndex = index; }
    uint32_t GetDefaultSpeedIndex() const { return m_defaultSpeedIndex; }
    void SetDefaultSpeedIndex(uint32_t index) { m_defaultSpeedIndex = index; }
    // The first pause flag: the player's pause (RMGame::SetPaused writes it).
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    // The second pause flag: while it is set no autosave is made either.
    bool IsSystemPaused() const { return m_systemPaused; }
    void SetSystemPaused(bool paused) { m_systemPaused = paused; }
    const std::vector<float>& GetSpeedTable() const { return m_speedTable; }
    void SetSpeedTable(std::vector<float> table) { m_speedTable = std::move(table); }
    float GetMsecInDay() const { return m_msecInDay; }
    void SetMsecInDay(float msecInDay) { m_msecInDay = msecInDay; }
    float GetDaysInYear() const { return m_daysInYear; }
    void SetDaysInYear(float days) { m_daysInYear = days; }

private:
    RMApp* m_application;
    double m_gameDays = 0.0;
    double m_day = 0.0;
    double m_realSeconds = 0.0;
    float m_scaledFrameTime = 0.0f;
    float m_frameTime = 0.0f;
    uint32_t m_speedIndex = 0;
    uint32_t m_defaultSpeedIndex = 0;
    bool m_paused = false;
    bool m_systemPaused = false;
    std::vector<float> m_speedTable;
    float m_msecInDay = DefaultMsecInDay;
    float m_daysInYear = DefaultDaysInYear;
};
