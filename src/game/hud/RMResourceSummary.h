// RMResourceSummary: the player faction's three budget rows at the top right of the HUD.
#pragma once

#include "vx5/types/VX5MacroString.h"

#include <array>
#include <cstdint>

class RMEntityGameScene;
class VX5EntityGUIPageLayout;
class VX5EntityGUISpriteGroup;
struct RMTooltipRecord;

/*
 Row 0 shows (daily expenses, daily income), row 1 the native and row 2 the foreign combat
 population (points in use, points available). Each row is a "Resource Text" page in the scene's
 "Items" window and an icon in the "Resource Icons" sprite group; the icon pulses red while the
 second number is below the first and grey for ten seconds of the game clock after a number
 changed. A row's text is sent to its window only when it changed. A row whose window could not
 be made is skipped. Main thread only; the scene owns the summary as a plain member.
*/
class RMResourceSummary
{
public:
    static constexpr uint32_t RowCount = 3;
    static constexpr double ChangePulseSeconds = 10.0;

    struct Row
    {
        uint32_t index = 0;
        uint32_t icon = 0;
        uint32_t firstPrecision = 0;
        uint32_t secondPrecision = 0;
        VX5EntityGUIPageLayout* textWindow = nullptr;
        VX5MacroString text;
        VX5MacroString lastText;
        float currentFirst = 0.0f;
        float currentSecond = 0.0f;
        float targetFirst = 0.0f;
        float targetSecond = 0.0f;
        double lastChange = 0.0;
        double lastUpdate = 0.0;
    };

    explicit RMResourceSummary(RMEntityGameScene* owner) : m_owner(owner) {}
    RMResourceSummary(const RMResourceSummary&) = delete;
    RMResourceSummary& operator=(const RMResourceSummary&) = delete;

    // Makes the three text pages and the icon group in "Items", then lays the rows out.
    void Init();
    // Places the three text windows along the right edge.
    void Layout();
    // The row's new numbers; with snap they show at once. An index outside the rows is ignored.
    void SetRow(uint32_t index, float first, float second, bool snap);
    // Brings the texts up to date and redraws the icons at the game clock.
    void Update();
    // Fills the record when the pointer is over a row; false, leaving it, otherwise.
    bool BuildTooltip(RMTooltipRecord& record) const;

    const Row& GetRow(uint32_t index) const { return m_rows[index]; }
    VX5EntityGUISpriteGroup* GetIconGroup() const { return m_icons; }
    // The icon colour of a row at the game clock (seconds).
    static std::array<float, 4> IconColour(const Row& row, double seconds);
    // The row under the point (scene coordinates) for a scene that wide, or -1.
    static int32_t RowAt(float sceneWidth, float x, float y);

private:
    double Now() const;

    RMEntityGameScene* m_owner;
    std::array<Row, RowCount> m_rows{};
    VX5EntityGUISpriteGroup* m_icons = nullptr;
};
