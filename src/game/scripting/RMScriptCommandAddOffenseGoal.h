// RMScriptCommandAddOffenseGoal: the script command "addoffensegoal", which gives a faction's AI an offense
// goal for one of its task forces.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addoffensegoal <faction> <word> [-taskforce <tag>] [-tag <goal tag>] [-targetcmd <command>]
 * [-targetobj <id|tag>] [-forcebase <tag>] [-dontreinforce] [-dontinterrupt] [-alwayssprint]":
 * both positional words come first (an option written before them is taken as one of them); the
 * second word is kept and written back but does nothing.
 *
 * The look-ups run in this order and each names what it missed: the faction (letter case
 * ignored), its task force of exactly that tag (no "-taskforce": its first untagged one), the
 * command by name (letter case ignored; "Unknown" and names not in the table are refused), the
 * target under the digit rule and the force base by tag only, which must be a city or a fort.
 * The goal then refuses a missing target itself, so an offense always needs "-targetobj"; a
 * refused goal leaves nothing in the faction. No game: CannotAct.
 */
class RMScriptCommandAddOffenseGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    template <class Option, class Param> void EachParam(Option option, Param param);

    std::string m_factionName;
    std::string m_secondWord;
    std::wstring m_taskForceTag;
    std::wstring m_forceBase;
    std::wstring m_targetObject;
    std::string m_targetCommand;
    std::wstring m_goalTag;
    bool m_dontReinforce = false;
    bool m_dontInterrupt = false;
    bool m_alwaysSprint = false;
};
