// RMScriptCommandAddOffenseGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddOffenseGoal.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"

// Builds an offense goal for a faction's AI from the names and tags kept from the script line.
// Execute turns each of them into an object, link or command number first and creates the goal
// only after those look-ups have passed, so most bad lines fail before the faction is touched. The
// force base is set last, and a refusal there is undone by hand. Reading and writing share
// EachParam, so the two keep the same order.
uint32_t RMScriptCommandAddOffenseGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction& faction = RMScriptFindKnownFaction(*game, m_factionName);
    const RMEntityFaction::TaskForceLink taskForce = faction.FindTaskForceByTag(m_taskForceTag);
    if (taskForce.Get() == nullptr)
        VX5_THROW(VX5ScriptException, L"Task force for offense AI goal not found: " + m_taskForceTag);
    // Zero is the answer for a name that gives no usable command, so it must be refused before the
    // number is cast to the goal's command type.
    const int32_t command = RMCommandFromName(m_targetCommand);
    if (command == 0)
        VX5_THROW(VX5ScriptException,
                  "Error adding offense goal. Target command not found: " + m_targetCommand);
    // Stays an empty link without "-targetobj"; the goal's constructor is then the one to refuse
    // it.
    RMCmdObject::Link target;
    if (!m_targetObject.empty())
    {
        RMCmdObject* object = RMScriptFindObjectByDigitRule(*game, m_targetObject);
        if (object == nullptr)
            VX5_THROW(VX5ScriptException,
                      L"Error adding offense goal. Target object not found: " + m_targetObject);
        // The look-up gives a bare pointer, while the goal takes a link, so the object is fetched
        // again by its id.
        target = game->FindCmdObjectById(object->GetID());
    }
    RMCmdObject::Link forceBase;
    if (!m_forceBase.empty())
    {
        forceBase = game->FindTaggedObject(m_forceBase);
        RMCmdObject* base = forceBase.Get();
        if (base == nullptr)
            VX5_THROW(VX5ScriptException, L"Error adding offense goal. Force base not found: " + m_forceBase);
        // Checked while no goal exists yet, so this failure needs no clean-up.
        if (!base->IsKindOf(RMWorldObject::KindCity) && !base->IsKindOf(RMWorldObject::KindFort))
            VX5_THROW(VX5ScriptException, L"Error adding offense goal. Force base must be a city or fort. (" +
                                              m_forceBase + L")");
    }
    // The goal files itself with the faction once its own checks pass; a force base it refuses
    // afterwards takes the new goal out again, so a failed line leaves no goal behind.
    auto* goal =
        new RMAIGoalOffense(&faction, {}, taskForce, static_cast<RMAIGoalOffense::Command>(command), target);
    // The pointer is not freed here: the faction has held the goal since its construction.
    goal->SetScriptTag(m_goalTag);
    goal->SetDontReinforce(m_dontReinforce);
    goal->SetDontInterrupt(m_dontInterrupt);
    goal->SetAlwaysSprint(m_alwaysSprint);
    if (forceBase.Get() != nullptr)
    {
        try
        {
            goal->SetForceBase(forceBase);
        }
        catch (...)
        {
            // The goal must not be used after this call. The bare throw passes on the original
            // error, so the script sees why the base was refused.
            faction.RemoveGoal(goal->GetSelf());
            throw;
        }
    }
    return Done;
}

template <class Option, class Param> void RMScriptCommandAddOffenseGoal::EachParam(Option option, Param param)
{
    // The positionals are read before the options, so they take the first two words whatever these
    // are: "addoffensegoal -tag x" would make "-tag" the faction name and "x" the second word.
    param(m_factionName);
    param(m_secondWord);
    option(L"-taskforce", m_taskForceTag, std::wstring());
    option(L"-tag", m_goalTag, std::wstring());
    option(L"-targetcmd", m_targetCommand, std::string());
    option(L"-targetobj", m_targetObject, std::wstring());
    option(L"-forcebase", m_forceBase, std::wstring());
    option(L"-dontreinforce", m_dontReinforce, false);
    option(L"-dontinterrupt", m_dontInterrupt, false);
    option(L"-alwayssprint", m_alwaysSprint, false);
}

void RMScriptCommandAddOffenseGoal::ReadParams(SerializerKeyList& list)
{
    // Both positionals are required, so the lambda takes a field without a default. Read errors
    // pass through as they were raised, with no usage text put in their place.
    EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
              { VX5ReadCommandOption(list, name, value, defaultValue); },
              [&](auto& value) { VX5ReadCommandParam(list, value); });
}

void RMScriptCommandAddOffenseGoal::AppendParams(std::wstring& line)
{
    EachParam([&](const wchar_t* name, auto& value, const auto& defaultValue)
              { VX5AppendCommandOption(line, name, value, defaultValue); },
              [&](auto& value) { VX5AppendCommandParam(line, value); });
}
