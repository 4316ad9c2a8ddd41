// RMScriptCommandAddGeneral: the script command "addgeneral", which adds a general to the game's general pool.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addgeneral <general type> -initiative <n> -logistics <n> -heroics <n> -engineering <n>
 * [-name <string>] [-tooltip <string>] [-pedia <string>]": the general type is read before the
 * options, so the options belong after it. The four skills have no default and must be given.
 * "-name", "-tooltip" and "-pedia" name strings of the game's string table (none: index 0); a
 * name the table lacks raises the table's "Could not find the specified string.". The pool
 * raises "General type not found: <type>" and "Cannot add non-general brigade to general pool.
 * (<type>)". Any reading failure becomes the usage text. No game: CannotAct.
 */
class RMScriptCommandAddGeneral : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    static constexpr const char* Usage =
        "Syntax: AddGeneral <General Type> <-name> <-tooltip> <-pedia> <-initiative> <-heroics> <-logisitics> "
        "<-engineering>";

private:
    // Calls skill with each skill option and text with each string option, in line order.
    template <class Skill, class Text> void EachOption(Skill skill, Text text);
    // The index of the string of that name in the game's string table; 0 for the empty name.
    static uint32_t StringIndex(const std::string& name);

    std::string m_generalType;
    int32_t m_initiative = 0;
    int32_t m_logistics = 0;
    int32_t m_heroics = 0;
    int32_t m_engineering = 0;
    std::string m_nameKey;
    std::string m_tooltipKey;
    std::string m_pediaKey;
};
