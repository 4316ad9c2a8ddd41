// RMScriptCommandAddGeneral: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddGeneral.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"

#include <array>

// Adds a general to the game's pool from a type, four skill numbers and three optional
// string-table names. The names stay as text in the command and become indices only when it runs,
// with an empty name giving 0. EachOption lists the options once for both reading and writing.
uint32_t RMScriptCommandAddGeneral::StringIndex(const std::string& name)
{
    if (name.empty())
        return 0;
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

uint32_t RMScriptCommandAddGeneral::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // All three names are resolved before the pool is touched, so a lookup that throws adds no
    // general.
    const uint32_t name = StringIndex(m_nameKey);
    const uint32_t tooltip = StringIndex(m_tooltipKey);
    const uint32_t pedia = StringIndex(m_pediaKey);
    // The array has no labels, so the skills must stay in this order, which is also the order of
    // EachOption.
    game->AddGeneralToPool(m_generalType, name, tooltip, pedia,
                           std::array<int32_t, 4>{m_initiative, m_logistics, m_heroics, m_engineering});
    return Done;
}

// Takes two callbacks because the skills are required and the texts are optional, so each group is
// read and written differently.
template <class Skill, class Text> void RMScriptCommandAddGeneral::EachOption(Skill skill, Text text)
{
    skill(L"-initiative", m_initiative);
    skill(L"-logistics", m_logistics);
    skill(L"-heroics", m_heroics);
    skill(L"-engineering", m_engineering);
    text(L"-name", m_nameKey);
    text(L"-tooltip", m_tooltipKey);
    text(L"-pedia", m_pediaKey);
}

void RMScriptCommandAddGeneral::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(
        {
            VX5ReadCommandParam(list, m_generalType, std::string());
            // The skills have no default: a line without one of them is refused.
            EachOption([&](const wchar_t* name, int32_t& skill)
                       { VX5Serializer<int32_t>().Bind(skill)->ReadNamedParam(name, list); },
                       [&](const wchar_t* name, std::string& text)
                       { VX5ReadCommandOption(list, name, text, std::string()); });
        },
        Usage);
}

// Skills are written by name without a default to compare with, matching ReadParams, which needs
// all four to be present.
void RMScriptCommandAddGeneral::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_generalType, std::string());
    EachOption([&](const wchar_t* name, int32_t& skill)
               { VX5Serializer<int32_t>().Bind(skill)->AppendNamedParam(name, line); },
               [&](const wchar_t* name, std::string& text)
               { VX5AppendCommandOption(line, name, text, std::string()); });
}
