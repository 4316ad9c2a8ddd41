// RMScriptCommandChangeCityPop: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandChangeCityPop.h"

#include "game/factions/RMEntityFaction.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "vx5/Core/VX5ScriptException.h"

#include <algorithm>

// Changes a city's totnatpop, either by a bounded amount or to a fixed value. Execute resolves the
// faction, then the city through FindCity, and checks that the one controls the other before it
// writes; ChangedPopulation does the arithmetic for the relative form only.
uint32_t RMScriptCommandChangeCityPop::ChangedPopulation(uint32_t population, uint32_t maximum, int32_t amount)
{
    // In 64 bits, so that neither a huge amount nor a population past the 32-bit range wraps.
    const int64_t sum = static_cast<int64_t>(population) + amount;
    // Only growth meets the maximum: 90 plus 20 with a maximum of 100 gives 100. A city already
    // above it drops, as 120 plus 5 also gives 100.
    if (amount > 0)
        return static_cast<uint32_t>(std::min<int64_t>(sum, maximum));
    // The maximum is not applied here, so 120 minus 10 stays 110 even when the maximum is 100; 5
    // minus 20 gives 0.
    if (amount < 0)
        return static_cast<uint32_t>(std::max<int64_t>(sum, 0));
    return population;
}

// Returns null for every kind of miss, leaving the error to Execute. In the selection case
// dynamic_cast turns a null result into null as well.
RMCity* RMScriptCommandChangeCityPop::FindCity(const RMGame& game) const
{
    if (m_city.empty())
        return dynamic_cast<RMCity*>(game.GetFirstSelectedOfKind(RMWorldObject::KindCity));
    if (RMScriptNamesTagByLetter(m_city))
        return game.FindCityByName(m_city);
    RMCmdObject* object = game.FindCmdObjectById(RMScriptParseObjectId(m_city)).Get();
    if (object == nullptr || !object->IsKindOf(RMWorldObject::KindCity))
        return nullptr;
    return dynamic_cast<RMCity*>(object);
}

uint32_t RMScriptCommandChangeCityPop::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    const RMEntityFaction& faction = RMScriptFindKnownFaction(*game, m_factionName);
    RMCity* city = FindCity(*game);
    if (city == nullptr)
        VX5_THROW(VX5ScriptException, L"Could not find city (" + m_city + L")");
    // Compares addresses, so it must be the same faction entity. This comes before the "-abs"
    // check, so a too small amount for another faction's city ends quietly.
    if (city->GetControllingFactionEntity() != &faction)
        return Done;
    if (!m_absolute)
    {
        city->totnatpop = ChangedPopulation(city->totnatpop, city->maxpop, m_amount);
        return Done;
    }
    // Also keeps negative amounts from the unsigned cast below, where -1 would become 4294967295.
    if (m_amount < MinimumAbsolutePopulation)
        VX5_THROW(VX5ScriptException,
                  L"Error changing city (" + city->GetName() + L") pop. Absolute pop can't be less than 2");
    city->totnatpop = static_cast<uint32_t>(m_amount);
    return Done;
}

void RMScriptCommandChangeCityPop::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
    // The empty default is what leads FindCity to the selected object.
    VX5ReadCommandParam(list, m_city, std::wstring());
    VX5ReadCommandParam(list, m_amount);
    VX5ReadCommandOption(list, L"-abs", m_absolute, false);
}

void RMScriptCommandChangeCityPop::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    VX5AppendCommandParam(line, m_city, std::wstring());
    VX5AppendCommandParam(line, m_amount);
    VX5AppendCommandOption(line, L"-abs", m_absolute, false);
}
