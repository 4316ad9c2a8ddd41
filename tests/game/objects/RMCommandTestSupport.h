// RMCommandTestSupport: a game application on the headless device over the sample game, with its strings,
// cursors, shaders and command definitions, for the tests of commands.
#pragma once

#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/app/RMCursorIds.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/*
 The sample game's loose files and its shader archive are the application's files; the four
 language tables are the sample game's; the cursor registry and the game's cursor ids are bound as
 at start-up; every definition file of "Resources/Entities/commands" is loaded. The user's folders
 are the test's own, and a running game belongs to the application. What the definition reader
 writes to the debugger output is kept from the test's output.
*/
class RMCommandFixture : public testing::Test
{
protected:
    RMCommandFixture() : m_application(std::make_unique<RMApp>(nullptr))
    {
        m_environment.Set("XDG_CONFIG_HOME", (m_folder.Path() / "config").string());
        m_environment.Set("XDG_DATA_HOME", (m_folder.Path() / "data").string());
        m_environment.Set("XDG_CACHE_HOME", (m_folder.Path() / "cache").string());
        RMSetUpLoadingApplication(*m_application, SampleGameDir());
        VX5FileManager& files = *m_application->GetFileManager();
        files.Mount(new VX5ArchiveSystem(files.GetFileSystem(VX5FourCC("DFLT")), L"", "resources\\shaders.vxa"),
                    VX5FourCC("SHDR"));
        AttachHeadlessRendering(*m_application, 64, 48);
        VX5XMLTree registry;
        registry.LoadFile((SampleGameDir() / "Resources/data/cursorregistry.xnt").wstring());
        VX5CursorManager& cursors = m_application->GetCursorManager();
        cursors.LoadRegistry(registry);
        for (uint32_t id = 0; id < RMCursorIdCount; ++id)
            cursors.RegisterCursorId(RMCursorNames()[id], id);
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        for (const auto& file : std::filesystem::directory_iterator(SampleGameDir() / "Resources/Entities/commands"))
            Entities().LoadEntityFile(
                VX5FileReference(L"resources/entities/commands/" + file.path().filename().wstring()));
    }

    RMApp* App() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }
    VX5EntityManager& Entities() const { return *m_application->GetEntityManager(); }

    // The loaded command type of that name; fails the test when there is none.
    RMEntityCommandType& Type(const std::string& name) const
    {
        auto* type = dynamic_cast<RMEntityCommandType*>(
            Entities().FindType({.className = "command", .typeName = name}, RMEntityCommandType::ClassId));
        EXPECT_NE(nullptr, type) << name;
        if (type == nullptr)
            throw std::runtime_error("no command type " + name);
        return *type;
    }
    // A type read from definition keys (the children of one definition, as XML text).
    std::unique_ptr<RMEntityCommandType> TypeFrom(const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(m_application.get(), keys);
        return std::make_unique<RMEntityCommandType>(m_application.get(), node.get());
    }
    std::unique_ptr<RMEntityCommand> Command(const std::string& typeName,
                                             const RMEntityCommand::TargetLink* target = nullptr) const
    {
        return RMEntityCommand::CreateCommand(m_application.get(), typeName, target, VX5Vector(), VX5Vector(), false);
    }

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    ScopedSampleGameStrings m_strings;
    ScopedDebugCapture m_debug;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};
