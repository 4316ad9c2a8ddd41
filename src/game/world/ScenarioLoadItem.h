// ScenarioLoadItem: the loading step that reads the campaign file or a saved game.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <string>

// Moves through its states 0 (parse) to 4 (done), one a step. The saved-game reader is not built
// yet: at the parse state the step says in the log which file it would read, and whether it is
// there, and nothing of it is read.
class ScenarioLoadItem : public LoadItem
{
public:
    static constexpr uint32_t DoneState = 4;

    ScenarioLoadItem(RMApp* application, const std::wstring& path) : LoadItem(application), m_path(path) {}

    int32_t Step(float* progress) override;
    bool IsDone() override { return m_state == DoneState; }
    // By state: "Strings::ParsingScenario", empty, "Strings::LoadingScenario",
    // "Strings::CleaningScenario"; the path as detail.
    std::wstring GetTitle() const override;
    std::wstring GetDetail() const override { return m_path; }

    const std::wstring& GetPath() const { return m_path; }
    uint32_t GetState() const { return m_state; }

private:
    std::wstring m_path;
    uint32_t m_state = 0;
};
