// EntityLoadItem: the loading step that reads the entity definition files below "Resources/".
#pragma once

#include "game/world/LoadItem.h"
#include "vx5/files/VX5FileReference.h"

#include <cstdint>
#include <list>
#include <string>

class PlatformClock;

// At construction it lists every file below "Resources/" of every mounted file system that
// matches its pattern ("*.xnt", "*.ent"), sub-folders included. Each step reads files one after
// another through the entity manager until more than 0.03 s have passed. Done when no file is
// left; the load-time statistics "Entities/" + pattern cover the time from the first step.
class EntityLoadItem : public LoadItem
{
public:
    // A step reads files for at most this long (seconds), but always at least one.
    static constexpr double StepSeconds = 0.03;

    EntityLoadItem(RMApp* application, const std::wstring& pattern);

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_files.empty(); }
    // "Strings::LoadingEntity", with the next file's path as detail.
    std::wstring GetTitle() const override { return GameString("Strings::LoadingEntity"); }
    std::wstring GetDetail() const override;

    uint32_t GetTotal() const { return m_total; }
    // The clock of the steps' stopwatch and of the statistics (the machine's unless set); it must
    // outlive the step.
    void SetClock(PlatformClock& clock) { m_clock = &clock; }

private:
    std::wstring m_pattern;
    std::list<VX5FileReference> m_files;
    uint32_t m_total = 0;
    PlatformClock* m_clock;
    bool m_stepped = false;
    bool m_statsWritten = false;
    uint32_t m_startTime = 0;
};
