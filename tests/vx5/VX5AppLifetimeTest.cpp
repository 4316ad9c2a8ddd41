// Tests of the application's construction, identity and setters, and of the order in which it lets its game,
// window tree and managers go.
#include "vx5/VX5App.h"

#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// What the instrumented objects saw of the application when they went: their name, then a
// letter for each field of the application still set (Game, Window tree, Entity, Shader,
// Resource, sOund, eXpression and File managers, the Display's device) and "+" when the cursor
// had let its image go, no script was running and none had written anything.
class TeardownProbe
{
public:
    // Keeps a reference, not a copy, so Record reads the fields as they stand at that moment, even
    // halfway through the application's destruction.
    explicit TeardownProbe(VX5App& app) : m_app(app) {}

    // Called from the destructors of the probe objects. The letters are appended in the fixed
    // order G W E S R O X F D, so an event can be compared as plain text: "sounds OXFD+" means
    // that the game, windows, entity, shader and resource managers were already null while the
    // sound manager was being destroyed.
    void Record(const std::string& name)
    {
        std::string fields;
        fields += m_app.GetGame() != nullptr ? "G" : "";
        fields += m_app.GetRootWindow() != nullptr ? "W" : "";
        fields += m_app.GetEntityManager() != nullptr ? "E" : "";
        fields += m_app.GetShaderManager() != nullptr ? "S" : "";
        fields += m_app.GetResourceManager() != nullptr ? "R" : "";
        fields += m_app.GetSoundManager() != nullptr ? "O" : "";
        // The letter stays while either the application's field or the global instance is set, so
        // it goes away just when both have been cleared.
        fields += m_app.GetExpressionManager() != nullptr || VX5ExpressionManager::GetInstance() != nullptr
                      ? "X"
                      : "";
        fields += m_app.GetFileManager() != nullptr ? "F" : "";
        // The display is followed through its back buffer: the letter goes once the last owner of
        // the surface is gone. A probe on which WatchDisplay was not called holds an empty weak
        // pointer, which counts as expired, so its events have no D.
        fields += !m_backBuffer.expired() ? "D" : "";
        VX5ScriptManager& scripts = m_app.GetScriptManager();
        // All three conditions must hold for the "+": no cursor image, an empty range of scripts
        // and an empty console buffer. The cast relies on the script manager's console log being a
        // VX5LogConsole.
        const bool quiet =
            !m_app.GetCursorManager().GetImage() && scripts.ScriptsBegin() == scripts.ScriptsEnd() &&
            static_cast<VX5LogConsole&>(scripts.GetConsoleLog()).GetBuffer().GetLines().empty();
        events.push_back(name + " " + fields + (quiet ? "+" : ""));
    }
    // Takes a weak pointer so that watching the surface does not keep it alive; a shared one would
    // leave the D in the events for good.
    void WatchDisplay(const std::weak_ptr<PlatformGraphicsSurface>& backBuffer) { m_backBuffer = backBuffer; }

    // Filled in order of destruction. It belongs to the probe, so it can still be read after the
    // application has gone if the probe was created outside the application's scope.
    Texts events;

private:
    // Dangles once the application is destroyed; from then on events may be read, but Record must
    // not be called.
    VX5App& m_app;
    std::weak_ptr<PlatformGraphicsSurface> m_backBuffer;
};

// Reports its own destruction. The derived destructor's body runs before that of VX5Game, so the
// record is taken while the base part is still whole. The other probe classes work the same way.
class ProbeGame : public VX5Game
{
public:
    ProbeGame(VX5App* application, TeardownProbe& probe) : VX5Game(application), m_probe(probe) {}
    ~ProbeGame() override { m_probe.Record("game"); }

private:
    TeardownProbe& m_probe;
};

// Stands in the window tree as a child of the root window, so its record marks the moment at which
// the tree is taken down.
class ProbeWindow : public VX5EntityGUIWindow
{
public:
    ProbeWindow(VX5App* application, TeardownProbe& probe) : VX5EntityGUIWindow(application), m_probe(probe)
    {
    }
    ~ProbeWindow() override { m_probe.Record("window"); }

private:
    TeardownProbe& m_probe;
};

class ProbeShaderManager : public VX5ShaderManager
{
public:
    ProbeShaderManager(VX5App* application, TeardownProbe& probe)
        : VX5ShaderManager(application), m_probe(probe)
    {
    }
    ~ProbeShaderManager() override { m_probe.Record("shaders"); }

private:
    TeardownProbe& m_probe;
};

// A resource of the resource manager: it goes when the manager goes.
class ProbeResource : public VX5TextureResource
{
public:
    explicit ProbeResource(TeardownProbe& probe) : m_probe(probe) {}
    ~ProbeResource() override { m_probe.Record("resources"); }
    // Reports success without loading anything, so the probe needs no image file.
    bool Cache() override { return true; }

private:
    TeardownProbe& m_probe;
};

class ProbeSoundManager : public VX5SoundManager
{
public:
    ProbeSoundManager(VX5App* application, TeardownProbe& probe)
        : VX5SoundManager(application), m_probe(probe)
    {
    }
    ~ProbeSoundManager() override { m_probe.Record("sounds"); }

private:
    TeardownProbe& m_probe;
};

class ProbeFileManager : public VX5FileManager
{
public:
    // The base takes the identity instead of the application; the application's fields are reached
    // through the probe alone.
    ProbeFileManager(const VX5AppIdentity* identity, TeardownProbe& probe)
        : VX5FileManager(identity), m_probe(probe)
    {
    }
    ~ProbeFileManager() override { m_probe.Record("files"); }

private:
    TeardownProbe& m_probe;
};
} // namespace

TEST(VX5AppLifetime, ShouldStartWithNothingButItsMembers)
{
    // Any address will do as the instance handle: the test compares the pointer and does not look
    // at what it points to.
    int handle = 0;
    VX5App app(&handle);
    EXPECT_EQ(&handle, app.GetInstanceHandle());
    EXPECT_FALSE(app.IsQuitSet());
    EXPECT_FALSE(app.IsGUIHidden());
    EXPECT_FALSE(app.IsDebugMode());
    EXPECT_EQ(0u, app.GetFrameCounter());
    EXPECT_EQ(nullptr, app.GetDisplay());
    EXPECT_EQ(nullptr, app.GetGame());
    EXPECT_EQ(nullptr, app.GetFileManager());
    EXPECT_EQ(nullptr, app.GetEntityManager());
    EXPECT_EQ(nullptr, app.GetResourceManager());
    EXPECT_EQ(nullptr, app.GetSoundManager());
    EXPECT_EQ(nullptr, app.GetShaderManager());
    EXPECT_EQ(nullptr, app.GetExpressionManager());
    EXPECT_EQ(nullptr, app.GetRootWindow());
    EXPECT_TRUE(app.GetIdentity().windowTitle.empty());
    EXPECT_TRUE(app.GetIdentity().productFolderName.empty());
    // The members that exist from construction must point back to this very application, not to
    // null or to a copy.
    EXPECT_EQ(&app, app.GetFontManager().GetOwner());
    EXPECT_EQ(&app, app.GetInputManager().GetApplication());
    EXPECT_EQ(&app, app.GetCursorManager().GetApplication());
    EXPECT_EQ(&app, &app.GetScriptManager().GetHost());
    // Only a lower bound can be checked, because some time may have passed since the clock was
    // started.
    EXPECT_GE(app.GetClock().GetSeconds(), 0.0);
}

// The first argument lands in windowTitle and the second in makerFolderName; the language and the
// product folder, set beforehand, must come through unchanged.
TEST(VX5AppLifetime, ShouldReplaceOnlyTheTitleAndTheMakerWithSetIdentity)
{
    VX5App app;
    app.GetIdentity().languageName = L"English";
    app.GetIdentity().productFolderName = L"Quendral";
    app.SetIdentity(L"Quendral", L"Quendral Makers");
    EXPECT_EQ(L"Quendral", app.GetIdentity().windowTitle);
    EXPECT_EQ(L"Quendral Makers", app.GetIdentity().makerFolderName);
    EXPECT_EQ(L"English", app.GetIdentity().languageName);
    EXPECT_EQ(L"Quendral", app.GetIdentity().productFolderName);
}

TEST(VX5AppLifetime, ShouldSetItsFlagsForItsScripts)
{
    VX5App app;
    // The calls below go through the VX5ScriptHost interface, so they test the overrides a script
    // reaches and not just the application's own methods.
    VX5ScriptHost& host = app;
    EXPECT_EQ(&app, host.GetApplication());
    EXPECT_FALSE(host.HasGame());
    EXPECT_NE(nullptr, host.GetScriptWindows());
    host.SetDebugMode(true);
    host.SetQuitFlag();
    // Called once without a shader manager and again after one is set; neither call may crash.
    host.ReloadShaders();
    app.SetShaderManager(new VX5ShaderManager(&app));
    host.ReloadShaders();
    EXPECT_TRUE(app.IsDebugMode());
    EXPECT_TRUE(app.IsQuitSet());
    app.SetGame(new VX5Game(&app));
    EXPECT_TRUE(host.HasGame());
}

TEST(VX5AppLifetime, ShouldDestroyWhatASetterReplaces)
{
    VX5App app;
    TeardownProbe probe(app);
    // The setters take ownership of the raw pointer, which is why nothing here is deleted by hand.
    app.SetSoundManager(new ProbeSoundManager(&app, probe));
    // The replacement is a plain manager. The probe is declared after the application and so dies
    // before it, which means that no probe object may still be held when the test ends.
    app.SetSoundManager(new VX5SoundManager(&app));
    EXPECT_EQ((Texts{"sounds O+"}), probe.events);
    app.SetGame(new ProbeGame(&app, probe));
    app.SetGame(nullptr);
    // Setting null destroys the game as well. The G in "game GO+" shows that the field was still
    // set while the destructor ran, and the O comes from the plain sound manager put in above.
    EXPECT_EQ((Texts{"sounds O+", "game GO+"}), probe.events);
}

TEST(VX5AppLifetime, ShouldLetGoInItsOrderWithEveryFieldNulledAfterItsObjectIsGone)
{
    // Lives outside the inner block, so that it outlasts the application and its events can be
    // compared after the teardown.
    std::unique_ptr<TeardownProbe> probe;
    {
        HeadlessApplication app;
        probe = std::make_unique<TeardownProbe>(app);
        app.GetIdentity().productFolderName = L"Quendral";
        app.SetFileManager(new ProbeFileManager(&app.GetIdentity(), *probe));
        auto* expressions = new VX5ExpressionManager();
        app.SetExpressionManager(expressions);
        expressions->Initialize(&app);
        ASSERT_EQ(1u, app.Init());
        app.SetShaderManager(new ProbeShaderManager(&app, *probe));
        app.SetSoundManager(new ProbeSoundManager(&app, *probe));
        auto* entities = new VX5EntityManager();
        app.SetEntityManager(entities);
        entities->Init(&app);
        app.SetGame(new ProbeGame(&app, *probe));
        app.GetRootWindow()->AddChild(std::make_unique<ProbeWindow>(&app, *probe), "probe", 0.0f);
        // The resource manager owns the resource from AddResource on, so the resource's destructor
        // tells when the manager is taken down.
        auto* resource = new ProbeResource(*probe);
        app.GetResourceManager()->AddResource(resource);
        // The cursor holds a use of an image, and a script with a command that must run is
        // still running.
        resource->AddRef();
        // The holder takes over the use added just above. If the cursor kept it during the
        // teardown, the "+" would be missing from the events.
        app.GetCursorManager().SetImage(VX5ResourceHolder<VX5TextureResource>(resource));
        app.GetScriptManager().RunScriptText(L"!echo shutdown", L"still running");
        probe->WatchDisplay(app.Device().GetBackBuffer());
        // Nothing may have been destroyed during the setup; otherwise a probe replaced too early
        // would be mistaken for part of the teardown.
        ASSERT_EQ(Texts{}, probe->events);
    }
    // Every object still finds its own letter set, because a field is nulled after its object is
    // gone. Managers without a probe show by a missing letter: E disappears between the window and
    // the shaders, X between the sounds and the files. D is still there in the last event, so the
    // display outlives the file manager.
    EXPECT_EQ((Texts{"game GWESROXFD+", "window ESROXFD+", "shaders SROXFD+", "resources ROXFD+",
                     "sounds OXFD+", "files FD+"}),
              probe->events);
}

TEST(VX5AppLifetime, ShouldGiveTheCursorsImageBackFirst)
{
    std::unique_ptr<TeardownProbe> probe;
    VX5ResourceManager* resources = nullptr;
    ProbeResource* image = nullptr;
    {
        HeadlessApplication app;
        probe = std::make_unique<TeardownProbe>(app);
        ASSERT_EQ(1u, app.Init());
        resources = app.GetResourceManager();
        image = new ProbeResource(*probe);
        resources->AddResource(image);
        image->AddRef();
        app.GetCursorManager().SetImage(VX5ResourceHolder<VX5TextureResource>(image));
        // AddResource counts no use and the holder adds none of its own, so the one AddRef is the
        // whole count.
        EXPECT_EQ(1, image->GetReferenceCount());
        class CountingGame : public VX5Game
        {
        public:
            CountingGame(VX5App* application, ProbeResource* watched)
                : VX5Game(application), m_watched(watched)
            {
            }
            // The check runs inside the teardown: by the time the game is destroyed the cursor
            // must have given its use back, bringing the count from 1 to 0.
            ~CountingGame() override { EXPECT_EQ(0, m_watched->GetReferenceCount()); }

        private:
            // Not owned. It is still valid in the destructor because the resource manager, which
            // owns the image, goes after the game.
            ProbeResource* m_watched;
        };
        app.SetGame(new CountingGame(&app, image));
    }
    // The W is missing because the window tree went before the resources, and the D because this
    // probe was not told to watch the display.
    EXPECT_EQ((Texts{"resources RO+"}), probe->events);
}
