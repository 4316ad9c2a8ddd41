// RMSavedLinkFilter: takes out of a saved game's marked-up texts the link actions a saved game may not carry.
#pragma once

#include <string>

class RMGame;
class VX5XMLTree;

/*
 A saved game comes from outside, and the links of its message log run when the player clicks
 them. Below the element, every element loses its "script" attribute when the script has a
 command that may not run from a saved game, its "scriptfile" attribute when the path is not a
 path inside the game folder, and its "gotopos" attribute when the position does not read or lies
 in no world patch; each loss is one line in the script manager's log. Everything else stays.
*/
class RMSavedLinkFilter
{
public:
    explicit RMSavedLinkFilter(RMGame& game) : m_game(game) {}

    void Filter(VX5XMLTree& element);

private:
    // The reason the attribute must go, empty when it may stay.
    std::wstring Refusal(const std::wstring& name, const std::wstring& text) const;
    void Report(const std::wstring& line) const;

    RMGame& m_game;
};
