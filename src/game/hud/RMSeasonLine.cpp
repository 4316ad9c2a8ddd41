// RMSeasonLine: the calendar arithmetic, the string names and the reports' numbers.
#include "game/hud/RMSeasonLine.h"

#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>

namespace
{
// The codes of the season line's two parts.
constexpr std::array<int32_t, 4> SeasonCodes{1361, 1359, 1360, 1355};
constexpr std::array<int32_t, 3> ThirdCodes{1356, 1358, 1357};

struct Report
{
    int32_t monthOfYear;
    int32_t entry;
    // The season whose rate the report quotes; -1 for none.
    int32_t season;
};
constexpr std::array<Report, 5> Reports{{{11, 1022, -1}, {0, 1024, 0}, {3, 1023, 1}, {6, 1021, 2}, {9, 1020, 3}}};
constexpr int32_t FallSeason = 3;

const Report* FindReport(int32_t monthOfYear)
{
    for (const Report& report : Reports)
        if (report.monthOfYear == monthOfYear)
            return &report;
    return nullptr;
}

int32_t Clamp(int32_t value, int32_t last)
{
    return value < 0 ? 0 : value > last ? last : value;
}

void AppendText(VX5XMLTree& copy, const wchar_t* id, const std::wstring& text)
{
    if (VX5XMLTree* field = copy.FindChildByAttribute(id, true))
        field->AddChild(new VX5XMLCData(text));
}
} // namespace

RMSeasonLine::Place RMSeasonLine::Locate(float day, float daysInYear)
{
    const float d = std::fmod(day, daysInYear);
    const float quarter = daysInYear * 0.25f;
    const float seasons = d / quarter;
    Place place;
    place.season = static_cast<int32_t>(std::floor(seasons));
    place.third = static_cast<int32_t>(std::floor(std::fmod(seasons, 1.0f) / ThirdLength));
    place.month = static_cast<int32_t>(std::floor(day / (daysInYear / 12.0f)));
    return place;
}

std::string RMSeasonLine::LineName(int32_t season, int32_t third)
{
    // Each row of the tables reads "and above" for its last value.
    return "Num" + std::to_string(SeasonCodes[Clamp(season, 3)]) + "::Num" + std::to_string(ThirdCodes[Clamp(third, 2)]);
}

std::string RMSeasonLine::ReportName(int32_t monthOfYear)
{
    const Report* report = FindReport(monthOfYear);
    return report != nullptr ? "Num::" + std::to_string(report->entry) : std::string();
}

std::wstring RMSeasonLine::RoundedText(float value)
{
    if (!std::isfinite(value))
        return L"0";
    // Adding 0 turns a rounded -0 into 0. The whole number is printed without a conversion to an
    // integer type, which a large value would overflow.
    return VX5FormatWString(L"%.0f", static_cast<double>(std::round(value)) + 0.0);
}

std::unique_ptr<VX5XMLTree> RMSeasonLine::BuildReport(int32_t monthOfYear, const VX5UTF8String& entry,
                                                      const FarmRates& rates)
{
    auto copy = std::make_unique<VX5XMLTree>(entry, true);
    const Report* report = FindReport(monthOfYear);
    if (report == nullptr || report->season < 0)
        return copy;
    const float rate = rates[report->season];
    AppendText(*copy, L"rate", RoundedText(rate * RateDisplayScale));
    const float fall = rates[FallSeason];
    // A fall rate of 0 has no share to show: 0, not an infinity or a NaN.
    const std::wstring percent = report->season == FallSeason ? std::wstring(L"100")
                                 : fall == 0.0f               ? std::wstring(L"0")
                                                              : RoundedText(rate / fall * 100.0f);
    AppendText(*copy, L"ratepercent", percent);
    return copy;
}
