// RMScriptCommandAddNewsTag: the script command "addnewstag", which posts a news tag in the game scene.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addnewstag [-page p] [-title t] [-headline h] [-command c] [-lifespan days] [-clickclose]
 * [-userhide] <tooltip> <portrait slot> [<click script>] [<double-click script>]": posts an
 * explicit news notice with the portrait slot as both icon cells. Its title, command and headline
 * are strings of the game's table: named by their options, else the page's "::TITLE" and
 * "::COMMAND" entries, the headline else the title; the first look-up that fails ends the command
 * before anything is posted. The tooltip and scripts may be "string:<name>" of the game's table.
 * Any failure while the line is read becomes the usage text. No game or no scene: CannotAct.
 *
 * From a saved game's script only when both click scripts pass the saved-game check.
 */
class RMScriptCommandAddNewsTag : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The GUI sound the tag plays when it takes its place, the one the tips' news play.
    static constexpr uint32_t NoticeSound = 4;

private:
    // Calls option(name, field, default) for each option, then param(field[, default]) for each
    // positional, in the line's order, so that reading and writing list them once.
    template <class Option, class Param> void EachParam(Option option, Param param);

    std::wstring m_tooltip;
    std::string m_pageName;
    std::string m_titleName;
    std::string m_headlineName;
    std::string m_commandName;
    uint32_t m_portraitSlot = 0;
    std::wstring m_clickScript;
    std::wstring m_doubleClickScript;
    float m_lifespanDays = 0.0f;
    bool m_clickClose = false;
    bool m_userHide = false;
};
