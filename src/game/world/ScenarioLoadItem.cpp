// ScenarioLoadItem: the scenario step's states, which have no reader behind them yet.
#include "game/world/ScenarioLoadItem.h"

#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

#include <filesystem>
#include <system_error>

int32_t ScenarioLoadItem::Step(float* progress)
{
    if (m_state == 0)
    {
        std::error_code error;
        const bool present = std::filesystem::exists(std::filesystem::path(VX5ToNarrow(m_path)), error);
        VX5WriteLog("Scenario: the scenario reader is not built yet; " + VX5ToNarrow(m_path) +
                    (present ? " is there but not read." : " is not there and not read."));
    }
    if (m_state < DoneState)
        ++m_state;
    if (progress != nullptr)
        *progress = static_cast<float>(m_state) / static_cast<float>(DoneState);
    return 1;
}

std::wstring ScenarioLoadItem::GetTitle() const
{
    switch (m_state)
    {
    case 0:
        return GameString("Strings::ParsingScenario");
    case 2:
        return GameString("Strings::LoadingScenario");
    case 3:
        return GameString("Strings::CleaningScenario");
    default:
        return std::wstring();
    }
}
