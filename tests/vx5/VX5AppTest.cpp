// Tests of VX5App: the built-in prototypes, the root window, the device-reset pass and the order
// in which the application lets its game and managers go.
#include "vx5/VX5App.h"

#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The class keywords of the built-in prototypes.
const std::vector<std::string> BuiltInKeywords = {
    "spritemesh",    "objectmesh", "compoundmesh",  "primitivemesh", "morphmesh", "loftmesh",
    "terrainpatch",  "skeleton",   "guiwindow",     "guiscene",      "guisprite", "guispritegroup",
    "guibutton",     "guipage",    "guimessagebox", "guiinputbox",   "guiframe",  "guivscrollbar",
    "guihscrollbar", "guiinput",   "console"};

// A game that holds an entity until it is destroyed, as the game's scenes do.
class EntityHoldingGame : public VX5Game
{
public:
    // Takes ownership of the entity, so the caller must not delete it.
    EntityHoldingGame(VX5App* application, VX5EntityBase* entity) : VX5Game(application), m_entity(entity) {}

private:
    // Destroyed together with the game, which gives the entity's use of its type back at that
    // point.
    std::unique_ptr<VX5EntityBase> m_entity;
};
} // namespace

// With no entity manager there is nowhere to register, and the call answers 0 instead of crashing.
TEST(VX5App, ShouldRegisterNoPrototypeWithoutAnEntityManager)
{
    VX5App application;
    EXPECT_EQ(0u, application.RegisterPrototypes());
}

TEST(VX5App, ShouldRegisterEveryBuiltInPrototype)
{
    TestApplication application;
    EXPECT_EQ(1u, application.RegisterPrototypes());
    for (const std::string& keyword : BuiltInKeywords)
        EXPECT_TRUE(application.Entities().HasPrototype(keyword)) << keyword;
    // The message box is known by "guimessagebox" alone; the name without its prefix must not be
    // accepted.
    EXPECT_FALSE(application.Entities().HasPrototype("messagebox"));
}

TEST(VX5App, ShouldKeepPrototypesRegisteredBeforeAndRegisterNothingNewTheSecondTime)
{
    TestApplication application;
    TestEntityPrototype own("guiwindow", VX5FourCC("TEST"), nullptr);
    // Takes the keyword before the built-in prototypes arrive, so RegisterPrototypes meets an
    // occupied name.
    application.Entities().RegisterPrototype(&own, "guiwindow");
    EXPECT_EQ(1u, application.RegisterPrototypes());
    // The result is 1 here too: it reports success, not that something new was added.
    EXPECT_EQ(1u, application.RegisterPrototypes());
    application.Entities().DefineType(VX5EntitySpec{.className = "guiwindow", .typeName = "x"});
    // Defining a "guiwindow" type reached this prototype exactly once, which proves that the
    // built-in one did not displace it.
    EXPECT_EQ(1u, own.GetCalls());
}

TEST(VX5App, ShouldCreateARootWindowWhenInitialisedAndReplaceItTheSecondTime)
{
    VX5App application;
    EXPECT_EQ(nullptr, application.GetRootWindow());
    EXPECT_EQ(1u, application.Init());
    // Must not be dereferenced after the second Init, which replaces the window it points to.
    const VX5RootWindow* first = application.GetRootWindow();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(&application, first->GetApplication());
    EXPECT_EQ(1u, application.Init());
    EXPECT_NE(nullptr, application.GetRootWindow());
}

TEST(VX5App, ShouldReleaseTheResourcesOfEveryTypeOnADeviceReset)
{
    EntityTestLog log;
    // Declared before the application, so it is destroyed after it and outlives the entity manager
    // that refers to it.
    TestEntityPrototype prototype("test", VX5FourCC("TEST"), &log);
    TestApplication application;
    application.Entities().RegisterPrototype(&prototype, "test");
    application.Entities().DefineType(VX5EntitySpec{.className = "test", .typeName = "cached"});
    // Caches first, so that the reset has something to release; without this step the final check
    // would hold even if the reset did nothing.
    application.Entities().CacheTypeResources(0, 0);
    application.OnDeviceReset();
    EXPECT_FALSE(
        application.Entities()
            .FindType(VX5EntitySpec{.className = "test", .typeName = "cached"}, VX5EntityManager::AnyClass)
            ->AreResourcesCached());
}

// Neither the reset nor the registration of shader parameters may rely on managers, since a bare
// application has none. Reaching the last line without a crash is the main point.
TEST(VX5App, ShouldDoNothingOnADeviceResetWithoutAnEntityManager)
{
    VX5App application;
    application.OnDeviceReset();
    application.RegisterShaderParams();
    EXPECT_EQ(nullptr, application.GetEntityManager());
}

TEST(VX5App, ShouldDestroyTheGameBeforeTheEntityManager)
{
    EntityTestLog log;
    TestEntityPrototype prototype("test", VX5FourCC("TEST"), &log);
    {
        TestApplication application;
        application.Entities().RegisterPrototype(&prototype, "test");
        application.Entities().DefineType(VX5EntitySpec{.className = "test", .typeName = "held"});
        // The entity comes back as a raw pointer and is handed to the game, which becomes its
        // owner.
        VX5EntityBase* entity = application.Entities().AddEntity(
            VX5EntitySpec{.className = "test", .typeName = "held"}, VX5EntityManager::AnyClass);
        application.SetGame(new EntityHoldingGame(&application, entity));
        // Drops the events of the setup, so that the log holds just what the destruction of the
        // application adds.
        log.events.clear();
    }
    // The entity gave its use back before its type went; otherwise the sanitizer reports the use
    // of a destroyed type.
    EXPECT_EQ((std::vector<std::string>{"release test|held", "destroy test|held"}), log.events);
}
