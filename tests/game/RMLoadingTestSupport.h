// RMLoadingTestSupport: an application with loose files in a fresh folder, expressions and the game's
// entity classes, holding a running game, for the tests of a game start's loading.
#pragma once

#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The files of the folder are the loose files ("DFLT"); it is the working folder and holds the
// user's folders; the entity manager knows the engine's and
// the game's classes. The game is made for the application and handed to it. The application has
// no root window until a test asks for one.
class RMLoadingFixture : public testing::Test
{
protected:
    RMLoadingFixture() : m_application(std::make_unique<RMApp>(nullptr))
    {
        // The user's folders (the sound cache among them) are folders of the test's own.
        m_environment.Set("XDG_CONFIG_HOME", (m_folder.Path() / "config").string());
        m_environment.Set("XDG_DATA_HOME", (m_folder.Path() / "data").string());
        m_environment.Set("XDG_CACHE_HOME", (m_folder.Path() / "cache").string());
        RMSetUpLoadingApplication(*m_application, m_folder.Path());
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
    }
    // The loading scene shows on a screen: a headless display, the root window, and a loading-scene
    // layout in the folder whose controls are plain windows and page layouts.
    void PrepareLoadingScene() const
    {
        AttachHeadlessDisplay(*m_application, 64, 48);
        m_application->VX5App::Init();
        m_folder.Write("resources/entities/gui/scenes/loading scene.xnt", LoadingSceneLayout());
    }
    // The layout: RMLoadingScene with its seven controls; the progress bar is 0.2 narrower than
    // the scene.
    static std::string LoadingSceneLayout()
    {
        std::string layout = "<?xml version=\"1.0\"?>\n<entity><class>RMLoadingScene</class><type>RMLoadingScene</type>";
        for (const char* name : {"AmbervaleLogo", "Background", "Title", "LoadingShield", "ProgressBar"})
            layout += std::string("<guielement><ent type=\"stringlist\">guiwindow, loadingpart</ent><name>") + name +
                      "</name><pos type=\"stringlist\">0.1, 0.1, parent.width 0.2 -, 0.05</pos></guielement>";
        for (const char* name : {"Status", "ImportantStatus"})
            layout += std::string("<guielement><ent type=\"stringlist\">guipage, loadingtext</ent><name>") + name +
                      "</name><pos type=\"stringlist\">0.1, 0.5, 0.5, 0.1</pos></guielement>";
        layout += "</entity>\n<entity><class>guiwindow</class><type>loadingpart</type></entity>\n"
                  "<entity><class>guipage</class><type>loadingtext</type></entity>\n";
        return layout;
    }

    // The rules file with these elements inside its root "globals".
    void WriteGlobals(const std::string& elements) const
    {
        m_folder.Write("resources/data/globals.xnt",
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<globals>\n" + elements + "\n</globals>\n");
    }
    // Defines a type of the class keyword with an empty definition.
    void DefineType(const std::string& className, const std::string& typeName) const
    {
        m_application->GetEntityManager()->DefineType({.className = className, .typeName = typeName});
    }
    // Defines a type of the class keyword from definition keys, as an entity file's "entity" with
    // the keys after its class and type.
    void DefineType(const std::string& className, const std::string& typeName, const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> root =
            VX5ConfigNode::FromXMLText(App(), "<entity><class>" + className + "</class><type>" + typeName +
                                                  "</type>" + keys + "</entity>");
        root->FirstChild("entity");
        m_application->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    }

    // A composer file without music and atmosphere and object sound files without sounds, which a
    // sound designer's Init reads besides its groups and GUI sounds.
    void WriteQuietMusicAndAtmosphere() const
    {
        m_folder.Write("resources/sounds/composer.xnt", "<?xml version=\"1.0\"?>\n<composer></composer>\n");
        m_folder.Write("resources/sounds/atmos sounds.xnt", "<?xml version=\"1.0\"?>\n<atmossounds></atmossounds>\n");
        m_folder.Write("resources/sounds/object sounds.xnt", "<?xml version=\"1.0\"?>\n<objectsounds></objectsounds>\n");
    }

    RMApp* App() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    // The working folder, where the sound index and the log are.
    ScopedCurrentFolder m_currentFolder{m_folder.Path()};
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};
