// RMCommandStateSetup: an application with a running game and two command types, without the sample game,
// for the fuzz target and the benchmark of the commands' saved form. Header only.
#pragma once

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommand.h"
#include "RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdlib>
#include <memory>
#include <string>

// A game holding the raid node 65537, and the command types "move" and "siege", whose article the
// game's string table knows. Debugger output is dropped; a failure to set up ends the program.
class RMCommandStateWorld
{
public:
    RMCommandStateWorld() : m_application(std::make_unique<RMApp>(nullptr))
    {
        PlatformSetDebugSink([](const std::string&) {});
        static const char* const names[] = {"Command_Move"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_prototype);
        for (const std::string& definition :
             {RMCommandDefinition("move", "move", "Command_Move"),
              RMCommandDefinition("siege", "siege", "Command_Move", "<usesiegeformation>always</usesiegeformation>")})
            if (!RMDefineCommandType(*m_application, definition))
                std::abort();
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        m_node = std::make_unique<RMRaidNode>(m_application.get());
        m_node->CheckIDConflict(TargetId);
        m_target = RMEntityCommand::TargetLink(m_game->GetRaidNodes().push_back(m_node.get()));
    }
    ~RMCommandStateWorld() { m_game->GetRaidNodes().clear(); }

    static constexpr uint32_t TargetId = 0x10001;

    RMApp* App() const { return m_application.get(); }
    // The link to the raid node.
    const RMEntityCommand::TargetLink& Target() const { return m_target; }
    // The command's saved form under an element "command".
    static std::unique_ptr<VX5XMLTree> Saved(const RMEntityCommand& command)
    {
        auto element = std::make_unique<VX5XMLTree>(L"command");
        command.SaveTo(*element);
        return element;
    }

private:
    RMEntityCommandPrototype m_prototype;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
    std::unique_ptr<RMRaidNode> m_node;
    RMEntityCommand::TargetLink m_target;
};
