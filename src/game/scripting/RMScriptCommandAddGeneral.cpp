// RMScriptCommandAddGeneral: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddGeneral.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"

#include <array>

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
    const uint32_t name = StringIndex(m_nameKey);
    const uint32_t tooltip = StringIndex(m_tooltipKey);
    const uint32_t pedia = StringIndex(m_pediaKey);
    game->AddGeneralToPool(m_generalType, name, tooltip, pedia,
                           std::array<int32_t, 4>{m_initiative, m_logistics, m_heroics, m_engineering});
    return Done;
}

void RMScriptCommandAddGeneral::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(
        {
            VX5ReadCommandParam(list, m_generalType, std::string());
            // The skills have no default: a line without one of them is refused.
            VX5Serializer<int32_t>().Bind(m_initiative)->ReadNamedParam(L"-initiative", list);
            VX5Serializer<int32_t>().Bind(m_logistics)->ReadNamedParam(L"-logistics", list);
            VX5Serializer<int32_t>().Bind(m_heroics)->ReadNamedParam(L"-heroics", list);
            VX5Serializer<int32_t>().Bind(m_engineering)->ReadNamedParam(L"-engineering", list);
            VX5ReadCommandOption(list, L"-name", m_nameKey, std::string());
            VX5ReadCommandOption(list, L"-tooltip", m_tooltipKey, std::string());
            VX5ReadCommandOption(list, L"-pedia", m_pediaKey, std::string());
        },
        Usage);
}

void RMScriptCommandAddGeneral::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_generalType, std::string());
    VX5Serializer<int32_t>().Bind(m_initiative)->AppendNamedParam(L"-initiative", line);
    VX5Serializer<int32_t>().Bind(m_logistics)->AppendNamedParam(L"-logistics", line);
    VX5Serializer<int32_t>().Bind(m_heroics)->AppendNamedParam(L"-heroics", line);
    VX5Serializer<int32_t>().Bind(m_engineering)->AppendNamedParam(L"-engineering", line);
    VX5AppendCommandOption(line, L"-name", m_nameKey, std::string());
    VX5AppendCommandOption(line, L"-tooltip", m_tooltipKey, std::string());
    VX5AppendCommandOption(line, L"-pedia", m_pediaKey, std::string());
}
