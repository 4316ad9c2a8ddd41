// RMScriptCommandCreateTaskForce: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCreateTaskForce.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5SznContainer.h"
#include "vx5/types/VX5VectorSerializer.h"

#include <list>

namespace
{
// Reads a faction, an optional tag, brigade names and a position from the line, and on running
// resolves the names to live objects before asking the faction for the task force. Names are kept
// as text until then, so they are looked up anew at each run. The option words here are shared by
// reading and writing, which keeps both forms of the line alike.
constexpr const wchar_t* TagOption = L"-tag";
constexpr const wchar_t* BrigadeOption = L"-brigade";
constexpr const wchar_t* PositionOption = L"-pos";
} // namespace

uint32_t RMScriptCommandCreateTaskForce::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction& faction = RMScriptFindKnownFaction(*game, m_factionName);
    // An empty tag skips this check, so untagged task forces do not clash with each other.
    if (!m_tag.empty() && faction.FindTaskForceByTag(m_tag).Get() != nullptr)
        VX5_THROW(VX5Exception, L"Error making task force. Tag already used: " + m_tag);
    std::list<RMBrigade*> brigades;
    // A throw for one name leaves before MakeTaskForce, dropping the brigades gathered so far.
    // Repeats are not filtered: a name given twice puts the same brigade in the list twice.
    for (const std::wstring& text : m_brigades)
    {
        RMCmdObject* object = RMScriptFindObjectByDigitRule(*game, text);
        if (object == nullptr)
            VX5_THROW(VX5ScriptException, L"Error creating task force. Tag not found: " + text);
        auto* brigade = dynamic_cast<RMBrigade*>(object);
        if (brigade == nullptr || !object->IsKindOf(RMWorldObject::KindBrigade))
            VX5_THROW(VX5ScriptException, L"Error creating task force. Tag object is not brigade: " + text);
        // The controlling faction is a signed number, so the index is cast to match.
        if (object->GetControllingFaction() != static_cast<int32_t>(faction.GetIndex()))
            VX5_THROW(VX5ScriptException,
                      L"Error creating task force. Tag object does not belong to faction: " + text);
        brigades.push_back(brigade);
    }
    faction.MakeTaskForce(m_tag, brigades, m_position);
    return Done;
}

void RMScriptCommandCreateTaskForce::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
    VX5ReadCommandOption(list, TagOption, m_tag, std::wstring());
    VX5SznContainer brigades(m_brigades);
    VX5Serializer<decltype(brigades)>().Bind(brigades)->ReadNamedParam(BrigadeOption, list);
    VX5ReadCommandOption(list, PositionOption, m_position, VX5Vector());
}

void RMScriptCommandCreateTaskForce::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    // The defaults here must stay equal to those in ReadParams, or a written line could read back
    // differently.
    VX5AppendCommandOption(line, TagOption, m_tag, std::wstring());
    VX5SznContainer brigades(m_brigades);
    VX5Serializer<decltype(brigades)>().Bind(brigades)->AppendNamedParam(BrigadeOption, line);
    VX5AppendCommandOption(line, PositionOption, m_position, VX5Vector());
}
