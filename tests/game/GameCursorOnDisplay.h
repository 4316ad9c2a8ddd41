// GameCursor: puts the game program's own cursor on a point of its window by real pointer movements.
#pragma once

#include "game/GameProgramOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

/*
 The game's own cursor follows the mouse by its movements: each frame the program reads how far
 the pointer has left the middle of the window, moves its cursor by that much and puts the pointer
 back in the middle. The test moves the pointer away from the middle and waits until the program
 has put it back, so it knows where the game's cursor is: first far to the top left, where the
 cursor stops at the screen's corner, then by steps to the point.
*/
class GameCursor
{
public:
    explicit GameCursor(const ProgramOnVirtualDisplay& display) : m_display(display) {}

    void Reset()
    {
        for (int i = 0; i < 3; ++i)
            Step(-ScreenWidth / 2, -ScreenHeight / 2);
        m_x = 0;
        m_y = 0;
    }

    void MoveTo(int32_t x, int32_t y)
    {
        while (m_x != x || m_y != y)
        {
            const int32_t dx = std::clamp(x - m_x, -400, 400);
            const int32_t dy = std::clamp(y - m_y, -300, 300);
            Step(dx, dy);
            m_x += dx;
            m_y += dy;
        }
    }

    // The pointer moved by that much, for the game to take as it will (the open context wheel turns
    // its pointer and leaves the cursor where it is); where the cursor is believed to be stays.
    void Nudge(int32_t dx, int32_t dy) const { Step(dx, dy); }

    // Where the cursor is taken to be from now on: where the game reports it after a step it missed.
    void Assume(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }

    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }

private:
    void Step(int32_t dx, int32_t dy) const
    {
        const int32_t centreX = m_display.WindowWidth() / 2;
        const int32_t centreY = m_display.WindowHeight() / 2;
        m_display.MovePointer(centreX + dx, centreY + dy);
        const std::array<int32_t, 2> centre{m_display.WindowX() + centreX, m_display.WindowY() + centreY};
        WaitUntil([&] { return m_display.PointerPosition() == centre; }, std::chrono::seconds(10));
    }

    const ProgramOnVirtualDisplay& m_display;
    int32_t m_x = 0;
    int32_t m_y = 0;
};
