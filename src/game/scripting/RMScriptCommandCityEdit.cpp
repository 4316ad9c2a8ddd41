// RMScriptCommandCityEdit: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCityEdit.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace
{
// The command words by their index.
const std::array<const wchar_t*, 3> CommandWords{L"walls", L"pop", L"defense"};
} // namespace

int32_t RMScriptCommandCityEdit::TruncatedPopulation(float value)
{
    // A float past the 32-bit range cannot be converted as it stands.
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(truncated > 0.0))
        return 0;
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(truncated);
}

RMCity& RMScriptCommandCityEdit::FindCity(const RMGame& game) const
{
    RMCity* city = nullptr;
    if (RMScriptNamesIdByDigit(m_city))
    {
        RMCmdObject* object = game.FindCmdObjectById(RMScriptParseObjectId(m_city)).Get();
        if (object != nullptr && object->IsKindOf(RMWorldObject::KindCity))
            city = dynamic_cast<RMCity*>(object);
    }
    else
        city = game.FindCityByName(m_city);
    if (city == nullptr)
        VX5_THROW(VX5ScriptException, L"City not found: " + m_city + L".");
    return *city;
}

uint32_t RMScriptCommandCityEdit::Execute(float, float, VX5Script& script)
{
    const RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCity& city = FindCity(*game);
    switch (m_command)
    {
    case Walls:
        // NaN falls to no walls.
        city.SetWalls(m_value > 0.0f ? std::min(m_value, MaxWallLevel) : 0.0f);
        city.SetWallLevel(m_updateNow);
        // The render parts were made for the old walls: they are let go, and the view makes them
        // again at once while the city is shown in 3-D.
        city.ResetRender();
        city.ReleaseResources();
        break;
    case Pop:
        city.SetPopulation(TruncatedPopulation(m_value));
        city.UpdateResidentialStages(m_updateNow);
        break;
    default:
        // NaN leaves the defence as it is.
        if (!std::isnan(m_value))
            city.SetHitPoints(std::min(m_value, city.GetMaxHitpoints()));
        break;
    }
    return Done;
}

void RMScriptCommandCityEdit::ReadParams(SerializerKeyList& list)
{
    try
    {
        VX5ReadCommandParam(list, m_city);
        std::wstring word;
        VX5ReadCommandParam(list, word);
        const auto found = std::find_if(CommandWords.begin(), CommandWords.end(),
                                        [&word](const wchar_t* name) { return word == name; });
        if (found == CommandWords.end())
            VX5_THROW(VX5ScriptException, L"Unrecognized city command: " + word + L".");
        m_command = static_cast<int32_t>(found - CommandWords.begin());
        VX5ReadCommandParam(list, m_value);
        VX5ReadCommandParam(list, m_updateNow, true);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, error.GetMessage() + L"\n" + VX5ToWide(Usage));
    }
    catch (const std::bad_cast& error)
    {
        VX5_THROW(VX5Exception, VX5ToWide(error.what()) + L"\n" + VX5ToWide(Usage));
    }
}

void RMScriptCommandCityEdit::AppendParams(std::wstring& line)
{
    std::wstring word = CommandWords[static_cast<size_t>(m_command)];
    VX5AppendCommandParam(line, m_city);
    VX5AppendCommandParam(line, word);
    VX5AppendCommandParam(line, m_value);
    VX5AppendCommandParam(line, m_updateNow, true);
}
