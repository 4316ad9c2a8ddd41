// RMCommandSlot: one cell of the game scene's 3x3 command grid.
#pragma once

#include <string>

class RMEntityGameScene;

// Holds the command of one grid cell and the button that shows it; what a cell shows and how its
// key issues the command comes with the command grid. Until then a slot keeps the name of the
// HUD button whose key it answers, and the scene the grid belongs to is reachable through
// s_gameScene.
class RMCommandSlot
{
public:
    // Binds the slot's key to the button name ("CommandTopLeft" and the others).
    void BindKey(const char* buttonName) { m_buttonName = buttonName; }
    const std::string& GetButtonName() const { return m_buttonName; }
    // What Reset leaves of a slot: no command, no button, its key released.
    void Clear() {}

    static RMEntityGameScene* s_gameScene;

private:
    std::string m_buttonName;
};
