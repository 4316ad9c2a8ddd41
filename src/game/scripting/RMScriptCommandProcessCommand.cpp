// RMScriptCommandProcessCommand: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandProcessCommand.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <memory>

namespace
{
// Begins with a line break, so that the syntax stands on a line of its own below the engine's
// message when ReadParams joins the two.
const std::string Syntax = "\nSyntax: processcommand [objid] [command]";
constexpr uint32_t AnyClassId = VX5FourCC("UNKN");
} // namespace

// Finds the entity manager and the object before it creates anything, so an unknown ID leaves no
// stray command behind. The command is made from its type name alone and run by the object within
// this call.
uint32_t RMScriptCommandProcessCommand::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    // An app or an entity manager that is absent ends in CannotAct, the same as an absent game.
    VX5EntityManager* entities =
        game != nullptr && game->GetApp() != nullptr ? game->GetApp()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return CannotAct;
    RMCmdObject* object = game->FindCmdObjectById(m_object).Get();
    // The ID is shown signed, so 4294967295 reads as -1 in the message.
    if (object == nullptr)
        VX5_THROW(VX5Exception, L"Unknown Object ID: " + std::to_wstring(static_cast<int32_t>(m_object)));
    // The unique_ptr destroys the command on return and on a throw alike. Whatever kept the
    // pointer passed to ExecuteCommand would be left with a dangling one.
    std::unique_ptr<VX5EntityBase> entity(
        entities->AddEntityFromSpec({.className = "command", .typeName = m_command}, AnyClassId));
    // The manager hands back the base type; the cast gives null both for no entity and for one
    // that is not a command.
    auto* command = dynamic_cast<RMEntityCommand*>(entity.get());
    if (command == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown command: %s", m_command.c_str()));
    command->SetTargetChosen(true);
    object->ExecuteCommand(command);
    return Done;
}

// Reading is left to ReadTokens, so that one catch covers both parameters and adds the syntax to
// whichever error comes.
void RMScriptCommandProcessCommand::ReadParams(SerializerKeyList& list)
{
    try
    {
        ReadTokens(list);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, VX5ToNarrow(error.GetMessage()) + Syntax);
    }
}

void RMScriptCommandProcessCommand::ReadTokens(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_object);
    VX5ReadCommandParam(list, m_command);
}

// Neither parameter has an option name, so they are written in the order in which ReadTokens reads
// them.
void RMScriptCommandProcessCommand::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
    VX5AppendCommandParam(line, m_command);
}
