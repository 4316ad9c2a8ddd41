// RMSeasonLine: where a game day lies in the year, the season line's string and the seasonal reports.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class VX5UTF8String;
class VX5XMLTree;

/*
 The game year has four seasons of a quarter each, in the order winter, spring, summer, fall, and
 each season three parts, split at the fractions 0.334 and 0.668 of the season. The HUD's season
 line is the game string named by the season's and the part's codes; a report goes to the message
 log when a new season begins and a month before winter, quoting the season's farm rate as shown
 to the player (the per-day rate times 5) and its share of the fall rate. Pure computations: the
 game scene keeps what is shown and the game the month last looked at.
*/
class RMSeasonLine
{
public:
    struct Place
    {
        // 0 winter, 1 spring, 2 summer, 3 fall.
        int32_t season = 0;
        // 0, 1 or 2.
        int32_t third = 0;
        // Months since the game's start, not wrapped to the year.
        int32_t month = 0;
    };

    // The farm rates of the four seasons, winter first.
    using FarmRates = std::array<float, 4>;

    // Per-day rates are shown multiplied by this.
    static constexpr float RateDisplayScale = 5.0f;
    static constexpr float ThirdLength = 0.334f;
    // The GUI sound of a report ("newsneutral") and the tutorial tip shown with the winter ones.
    static constexpr uint32_t ReportSound = 4;
    static constexpr uint32_t WinterTip = 15;

    // The day's place in the year of daysInYear days (which must be above 0).
    static Place Locate(float day, float daysInYear);
    // The game string of the season line of that place: "Num<season code>::Num<third code>".
    static std::string LineName(int32_t season, int32_t third);
    // The game string of the report of that month of the year (0 to 11); empty for a month
    // without one.
    static std::string ReportName(int32_t monthOfYear);
    // Whether that month's report also shows the winter tip.
    static bool ShowsWinterTip(int32_t monthOfYear) { return monthOfYear == 11 || monthOfYear == 0; }
    // The month of the year (0 to 11) of a month number, also for a number below 0.
    static int32_t MonthOfYear(int32_t month) { return (month % 12 + 12) % 12; }
    // The report of the month from its entry's mark-up: "rate" and "ratepercent" receive the
    // numbers of that season (an entry without them shows none).
    static std::unique_ptr<VX5XMLTree> BuildReport(int32_t monthOfYear, const VX5UTF8String& entry,
                                                   const FarmRates& rates);
    // The value rounded to the nearest whole number, halves away from zero, in decimal; "0" for
    // a value that is not finite (a share of a fall rate of 0).
    static std::wstring RoundedText(float value);
};
