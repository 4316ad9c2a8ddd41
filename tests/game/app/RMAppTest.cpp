// Tests of the application's start-up: the order of its steps, what each leaves behind, and its settings.
#include "game/app/RMApp.h"

#include "game/RMStartupFixture.h"
#include "game/factions/RMAITargetManager.h"
#include "game/hud/RMEntityGameSceneType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A factory that also looks at the application at each step, through a check given by the test.
class CheckingFactory : public RMRecordingFactory
{
public:
    // Not owned. It stays null until Start() sets it, so in the tests that build their own RMApp
    // the hooks below check nothing.
    RMApp* application = nullptr;
    // Empty unless a test sets it before Start(). It gets the name of the factory method about to
    // run, and the application as the earlier steps left it.
    std::function<void(const std::string& step, RMApp& application)> check;

    // This override and the four after it share one pattern: the check comes first, then the base
    // class makes the manager. With the order turned round, the check would no longer see the
    // state from before the new manager exists.
    VX5ShaderManager* CreateShaderManager(VX5App* app) override
    {
        Check("CreateShaderManager");
        return RMRecordingFactory::CreateShaderManager(app);
    }
    VX5SoundManager* CreateSoundManager(VX5App* app) override
    {
        Check("CreateSoundManager");
        return RMRecordingFactory::CreateSoundManager(app);
    }
    VX5EntityManager* CreateEntityManager() override
    {
        Check("CreateEntityManager");
        return RMRecordingFactory::CreateEntityManager();
    }
    RMGame* CreateGame(RMApp* app) override
    {
        Check("CreateGame");
        return RMRecordingFactory::CreateGame(app);
    }
    RMAITargetManager* CreateAITargetManager(RMApp* app) override
    {
        Check("CreateAITargetManager");
        return RMRecordingFactory::CreateAITargetManager(app);
    }

private:
    void Check(const std::string& step)
    {
        // Both conditions are needed: calling an empty std::function throws
        // std::bad_function_call, and the null pointer could not be passed on as a reference.
        if (check && application != nullptr)
            check(step, *application);
    }
};

// Starts a whole application against the recording factory. Googletest makes a new fixture for
// each test, so the recorded steps, the check and the failing step never carry over from one test
// to the next.
class RMAppStartup : public RMStartupFixture
{
protected:
    // Runs both phases of the start and hands the application to the test, which owns it. Whatever
    // the start is to read (settings, controls, the registry) and the factory's check must be in
    // place before this call. An exception from either phase passes through and destroys the
    // application, so a test that looks at it after a failed start has to build its own.
    std::unique_ptr<RMApp> Start()
    {
        auto application = std::make_unique<RMApp>(nullptr, &m_factory);
        // Set before PreInit, so that the check has its application from the first hooked step on.
        m_factory.application = application.get();
        application->PreInit();
        application->Init();
        return application;
    }

    // A member of the fixture, so it outlives the application, which is local to the test's body.
    // The application holds a pointer to it.
    CheckingFactory m_factory;
};

// Compares the whole list, so an added, missing or swapped step fails as much as a wrong name.
// There is no settings file here, which is why DetectSettings stands between
// CreateGraphicsHardware and VerifySettings.
TEST_F(RMAppStartup, ShouldMakeAndStartTheManagersInTheirOrder)
{
    const std::unique_ptr<RMApp> application = Start();
    const std::vector<std::string> expected = {
        "CreateFileManager",
        "InitFileManager",
        "CreateLooseFileSystem",
        "LoadLanguageTables",
        "CreateArchiveSystem resources\\entities\\entities.arc",
        "CreateArchiveSystem resources\\data.vxa",
        "CreateArchiveSystem resources\\shaders.vxa",
        "CreateExpressionManager",
        "InitExpressionManager",
        "ReadSettings",
        "CreateGraphicsHardware",
        "DetectSettings",
        "VerifySettings",
        "CreateDisplay",
        "InitDisplay",
        "CreateDisplayWindow",
        "CreateResourceManager",
        "InitResourceManager",
        "CreateShaderManager",
        "InitShaderManager",
        "CreateSoundManager",
        "InitSoundManager",
        "CreateEntityManager",
        "InitEntityManager",
        "CreateGame",
        "LoadGame",
        "CreateAITargetManager",
        "InitAITargetManager",
    };
    EXPECT_EQ(expected, m_factory.steps);
}

// Between the managers, each step has done its work before the next manager is made.
TEST_F(RMAppStartup, ShouldFinishEachStepBeforeTheNextManager)
{
    // Collects the steps at which the check really ran. Without it the test would pass even if no
    // hook were ever called, since the expectations stand inside the callback.
    std::vector<std::string> checked;
    // An ASSERT in here returns from the lambda only, not from the test: the start goes on and the
    // later steps are still checked. The lambda must return void for ASSERT to compile.
    m_factory.check = [&checked](const std::string& step, RMApp& app)
    {
        checked.push_back(step);
        if (step == "CreateShaderManager")
        {
            // The resource manager already has its texture hints and its shared buffers (two for
            // vertices, one for indices) before the shader manager is made.
            ASSERT_NE(nullptr, app.GetResourceManager());
            EXPECT_TRUE(app.GetResourceManager()->GetTextureHint("terrainbump"));
            EXPECT_EQ(2u, app.GetResourceManager()->GetSharedVBs().size());
            EXPECT_EQ(1u, app.GetResourceManager()->GetSharedIBs().size());
        }
        else if (step == "CreateSoundManager")
        {
            // By now the shader parameters are registered. The second check compares pointers: the
            // application's entry for AmbientLightMod is the very object the shader manager holds
            // under id 39.
            EXPECT_NE(nullptr, app.GetShaderParam(RMShaderParamObjAmbient));
            EXPECT_EQ(app.GetShaderParam(RMShaderParamAmbientLightMod), app.GetShaderManager()->GetParam(39));
        }
        else if (step == "CreateEntityManager")
        {
            // The expression resolver "sound" is there before the sound manager's successor is
            // made, as are the fonts and the text for command error 9, for which any index but 0
            // passes.
            EXPECT_NE(nullptr, app.GetExpressionManager()->FindGlobalResolver("sound"));
            EXPECT_NE(nullptr, app.GetFontManager().FindFamily("body"));
            EXPECT_NE(0u, RMEntityCommand::GetErrorTextIndex(9));
        }
        else if (step == "CreateGame")
        {
            // Loading the game comes after this step, so the entity prototypes, cursors, input
            // bindings and root window must all be there already.
            EXPECT_TRUE(app.GetEntityManager()->HasPrototype("unit"));
            EXPECT_TRUE(app.GetEntityManager()->HasPrototype("guiscene"));
            EXPECT_EQ(34, app.GetCursorManager().GetCursorId("None"));
            // One name can have several bindings: PauseTime has two in the program folder's
            // controls. The tests of the user's controls below use the same count to tell which
            // file was read.
            EXPECT_EQ(2u, app.GetInputManager().GetBindings().count("PauseTime"));
            // Only the device is set; the rest of the button stays as its constructor leaves it.
            VX5InputButton left;
            left.device = VX5InputMouseId();
            EXPECT_NE(nullptr, app.GetInputManager().FindButtonText(left));
            EXPECT_NE(nullptr, app.GetRootWindow());
        }
        else if (step == "CreateAITargetManager")
        {
            EXPECT_NE(nullptr, app.GetGame());
        }
    };
    const std::unique_ptr<RMApp> application = Start();
    // Proves that each of the five hooks ran once and in this order, and so that none of the
    // branches above was skipped.
    EXPECT_EQ((std::vector<std::string>{"CreateShaderManager", "CreateSoundManager", "CreateEntityManager",
                                        "CreateGame", "CreateAITargetManager"}),
              checked);
    // Once the start is over, the target manager and the game both point back to the application
    // that made them.
    EXPECT_NE(nullptr, application->GetAITargetManager());
    EXPECT_EQ(application.get(), application->GetAITargetManager()->GetApplication());
    EXPECT_EQ(application.get(), application->GetGame()->GetApp());
}

TEST_F(RMAppStartup, ShouldNameItselfAndMountTheArchivesThatExistInTheirSearchOrder)
{
    const std::unique_ptr<RMApp> application = Start();
    const VX5AppIdentity& identity = application->GetIdentity();
    // The window title has a colon, which Windows does not allow in a folder name; the product
    // folder's name is the same text without it.
    EXPECT_EQ(L"Quendral: Tarvic of Korthen", identity.windowTitle);
    EXPECT_EQ(L"Ambervale Digital Arts", identity.makerFolderName);
    EXPECT_EQ(L"English", identity.languageName);
    EXPECT_EQ(L"Quendral Tarvic of Korthen", identity.productFolderName);

    VX5FileManager& files = *application->GetFileManager();
    for (const uint32_t id : {VX5FourCC("DFLT"), VX5FourCC("DATA"), VX5FourCC("ENTS"), VX5FourCC("SHDR")})
        EXPECT_NE(nullptr, files.GetFileSystem(id)) << id;
    // An archive that is missing is not mounted, and start-up goes on.
    EXPECT_EQ(nullptr, files.GetFileSystem(VX5FourCC("SNDS")));
    EXPECT_EQ(nullptr, files.GetFileSystem(VX5FourCC("IMAG")));
    // A file both in the data archive and loose is read from the archive.
    const VX5ConfigFilePtr motd(files.LoadFile(VX5FileReference("resources\\data\\motd.txt"), 5));
    ASSERT_NE(nullptr, motd);
    std::string text;
    VX5ReadWholeConfigFile(*motd, text);
    // The words "data archive" tell the archive's copy of the file from the loose one; the text is
    // printed when they are missing.
    EXPECT_NE(std::string::npos, text.find("data archive")) << text;
}

// The engine table's entry 46 is looked up both by name and by its pair of codes, and the two ways
// must agree. For the other three tables any index but 0 passes.
TEST_F(RMAppStartup, ShouldLoadTheFourLanguageTables)
{
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_NE(0u, VX5Language::FindTable(VX5LanguageCoreTable).FindIndex("StringNotFound"));
    EXPECT_EQ(46u, VX5Language::FindTable(VX5LanguageEngineTable).FindIndex("HACK::HACK"));
    EXPECT_EQ(46u, VX5Language::FindTable(VX5LanguageEngineTable).FindIndexByCode(8, 8));
    EXPECT_NE(0u, VX5Language::FindTable(VX5LanguageXMLTable).FindIndex("XMLTagMismatch"));
    EXPECT_NE(0u, VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Strings::GenericError"));
}

// The ids 39 to 60 are 22 parameters in a row. Id 0 shows that the engine's own parameters keep
// their place before them, and the null at 61 that nothing is registered after them.
TEST_F(RMAppStartup, ShouldRegisterTheGamesShaderParametersAsTheIds39To60)
{
    const std::unique_ptr<RMApp> application = Start();
    VX5ShaderManager& shaders = *application->GetShaderManager();
    EXPECT_EQ("WorldMat", shaders.GetParam(0)->GetName());
    EXPECT_EQ("AmbientLightMod", shaders.GetParam(39)->GetName());
    EXPECT_EQ("OverlayMat", shaders.GetParam(58)->GetName());
    EXPECT_EQ(VX5ShaderParamType::Matrix, shaders.GetParam(58)->GetType());
    EXPECT_EQ("ObjAmbient", shaders.GetParam(60)->GetName());
    EXPECT_EQ(nullptr, shaders.GetParam(61));
    // The enum's values are used as the manager's ids without translation, so a parameter added to
    // one side only, or in another place, shifts the pairs and fails here.
    for (uint32_t id = RMShaderParamAmbientLightMod; id < RMShaderParamEnd; ++id)
        EXPECT_EQ(shaders.GetParam(id), application->GetShaderParam(static_cast<RMShaderParam>(id))) << id;
}

// Defines a type by its class name alone and looks at which C++ class comes back. A type that is
// not found fails too, as dynamic_cast of a null pointer gives null.
TEST_F(RMAppStartup, ShouldBuildTheGamesTypesFromTheirClassNames)
{
    const std::unique_ptr<RMApp> application = Start();
    VX5EntityManager& entities = *application->GetEntityManager();
    const VX5EntitySpec* unit =
        entities.DefineType(VX5EntitySpec{.className = "unit", .typeName = "spearman"});
    ASSERT_NE(nullptr, unit);
    EXPECT_NE(nullptr, dynamic_cast<RMEntityUnitType*>(entities.FindType(*unit, VX5EntityManager::AnyClass)));
    const VX5EntitySpec* scene =
        entities.DefineType(VX5EntitySpec{.className = "RMGameScene", .typeName = "game"});
    ASSERT_NE(nullptr, scene);
    VX5EntityBaseType* sceneType = entities.FindType(*scene, VX5EntityManager::AnyClass);
    EXPECT_NE(nullptr, dynamic_cast<RMEntityGameSceneType*>(sceneType));
    // Both casts succeed on the same object: a game scene's type can also be used as a world
    // scene's type.
    EXPECT_NE(nullptr, dynamic_cast<RMEntityWorldSceneType*>(sceneType));
}

TEST_F(RMAppStartup, ShouldBindEveryCursorIdToTheRegistrysCursorOfItsName)
{
    const std::unique_ptr<RMApp> application = Start();
    const VX5CursorManager& cursors = application->GetCursorManager();
    EXPECT_EQ(0, cursors.GetCursorId("Normal"));
    EXPECT_EQ(12, cursors.GetCursorId("MoveBrigade"));
    EXPECT_EQ(33, cursors.GetCursorId("PanUpLeft"));
    // Compares addresses, so GetCursor must return the registry's own entry and not a copy of it.
    EXPECT_EQ(&cursors.GetCursors().at("None"), cursors.GetCursor(34));
}

// Renames one cursor and leaves the rest of the registry as it was, so the missing name is the
// only fault and the start must stop with an error that names it.
TEST_F(RMAppStartup, ShouldFailWhenTheCursorRegistryLacksACursor)
{
    std::string registry = ReadWholeFile(GameFolder() / "Resources/data/cursorregistry.xnt");
    const size_t attack = registry.find("name=\"Attack\"");
    // If the text were not found, replace would throw std::out_of_range at the position npos.
    ASSERT_NE(std::string::npos, attack);
    // The 13 characters are name= (5), two quotes and the six letters of Attack. A change of the
    // searched name must change this count as well.
    registry.replace(attack, 13, "name=\"Strike\"");
    WriteGameFile("Resources/data/cursorregistry.xnt", registry);
    RMApp application(nullptr, &m_factory);
    application.PreInit();
    // Caught by hand and not with EXPECT_THROW, which would check the type of the exception but
    // not its message.
    try
    {
        application.Init();
        FAIL() << "a registry without Attack was accepted";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Could not find cursor named 'Attack'", error.what());
    }
}

// The user's file takes the place of the program folder's and is not merged with it: the user's
// binding is there and PauseTime, which only the other file has, is gone.
TEST_F(RMAppStartup, ShouldPreferTheUsersControlsToTheProgramFoldersOwn)
{
    // An ofstream does not create missing folders; it would fail without a word and the test would
    // run with no user's file at all.
    std::filesystem::create_directories(SettingsFolder());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start() reads it.
    std::ofstream(SettingsFolder() / "controls.xml")
        << "<?xml version=\"1.0\"?>\n<controls><binding "
           "name=\"OnlyTheUsers\"><button><device>keyboard</device>"
           "<vkey>VK_F9</vkey></button></binding></controls>\n";
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_EQ(1u, application->GetInputManager().GetBindings().count("OnlyTheUsers"));
    EXPECT_EQ(0u, application->GetInputManager().GetBindings().count("PauseTime"));
}

// The parameter is the whole text of the user's controls.xml.
class RMAppDamagedControls : public RMAppStartup, public testing::WithParamInterface<const char*>
{
};

// Nothing of a damaged file may stay behind. In the third fault a valid deadzone of 0.5 stands
// before the unknown key; the deadzone must still come out as 0.05, so a value read before the
// fault must not last.
TEST_P(RMAppDamagedControls, ShouldFallBackToTheProgramFoldersControlsWhenTheUsersCopyIsDamaged)
{
    std::filesystem::create_directories(SettingsFolder());
    std::ofstream(SettingsFolder() / "controls.xml") << GetParam();
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_EQ(0u, application->GetInputManager().GetBindings().count("Damaged"));
    EXPECT_EQ(2u, application->GetInputManager().GetBindings().count("PauseTime"));
    EXPECT_FLOAT_EQ(0.05f, application->GetInputManager().GetControllerDeadzone());
}

// The faults in order: elements left open, text that is not XML, an unknown key after a valid
// deadzone, two bindings alike in name and key, a deadzone that is not a number, and a sustain
// time with a letter behind its digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, RMAppDamagedControls,
    testing::Values("<controls><binding name=\"Damaged\">", "not XML at all",
                    "<controls><controllerDeadzone>0.5</controllerDeadzone><binding name=\"Damaged\"><button>"
                    "<vkey>VK_NOSUCHKEY</vkey></button></binding></controls>",
                    "<controls><binding name=\"Damaged\"><button><vkey>VK_F9</vkey></button></binding>"
                    "<binding name=\"Damaged\"><button><vkey>VK_F9</vkey></button></binding></controls>",
                    "<controls><controllerDeadzone>wide</controllerDeadzone></controls>",
                    "<controls><binding name=\"Damaged\"><sustain>-3x</sustain></binding></controls>"));

// The hardware detection runs in this case, and the time still comes out as 200 milliseconds. The
// next test gives a different value, 400, so that it cannot pass on this one.
TEST_F(RMAppStartup, ShouldKeepTheInputManagersDoubleClickTimeWithoutASettingsFile)
{
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_EQ(200u, application->GetInputManager().GetDoubleClickTime().GetMilliseconds());
}

TEST_F(RMAppStartup, ShouldTakeTheDoubleClickTimeFromTheSettingsFile)
{
    WriteSettings("<msecDoubleClick>400</msecDoubleClick>");
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_EQ(400u, application->GetInputManager().GetDoubleClickTime().GetMilliseconds());
}

// The resolution of the settings file must arrive as the size of the back buffer, and the window
// carries the title from the application's identity.
TEST_F(RMAppStartup, ShouldOpenTheDisplayInTheModeOfTheSettings)
{
    WriteSettings("<Resolution><x>800</x><y>600</y></Resolution><WindowPos><x>30</x><y>40</y></WindowPos>"
                  "<Windowed>true</Windowed>");
    const std::unique_ptr<RMApp> application = Start();
    const VX5Display& display = *application->GetDisplay();
    EXPECT_EQ(800u, display.GetPresentParams().backBufferWidth);
    EXPECT_EQ(600u, display.GetPresentParams().backBufferHeight);
    EXPECT_TRUE(display.GetPresentParams().windowed);
    EXPECT_EQ("Quendral: Tarvic of Korthen", display.GetWindow()->GetTitle());
}

// One row: the settings given and what the resource manager must hold after the start. The vertex
// pool is compared with the buffer's size, the index pool with its count of indices.
struct SettingsCase
{
    const char* settings; // the elements of the settings file
    uint32_t vertexPool;
    uint32_t indexPool;
    bool terrainBump;
    bool buildingsBump;
    bool unitBump;
    // Has a default, so only the row that changes the texture detail needs to name it.
    float quality = 1.0f;
};

// The small pools only when all three biases ask for them; the bump textures from the shader
// settings.
const SettingsCase SettingsCases[] = {
    {"", 40000000, 3000000, true, true, true},
    {"<BuildingLODBias>-100</BuildingLODBias><UnitLODBias>10.5</UnitLODBias><GroundCoverLODBias>-20.5"
     "</GroundCoverLODBias>",
     20000000, 1500000, true, true, true},
    {"<BuildingLODBias>-99.5</BuildingLODBias><UnitLODBias>10.5</UnitLODBias><GroundCoverLODBias>-20.5"
     "</GroundCoverLODBias>",
     40000000, 3000000, true, true, true},
    {"<BuildingLODBias>-100</BuildingLODBias><UnitLODBias>10</UnitLODBias><GroundCoverLODBias>-20.5"
     "</GroundCoverLODBias>",
     40000000, 3000000, true, true, true},
    {"<BuildingLODBias>-100</BuildingLODBias><UnitLODBias>10.5</UnitLODBias><GroundCoverLODBias>-20"
     "</GroundCoverLODBias>",
     40000000, 3000000, true, true, true},
    {"<TerrainShader>low</TerrainShader><UnitShaderLODDist>0</UnitShaderLODDist>", 40000000, 3000000, false,
     true, false},
    {"<CityShader>low</CityShader>", 40000000, 3000000, true, false, true},
    {"<TextureDetail>0.5</TextureDetail>", 40000000, 3000000, true, true, true, 0.5f},
};

class RMAppSettings : public RMAppStartup, public testing::WithParamInterface<SettingsCase>
{
};

// The biases -100, 10.5 and -20.5 together halve both pools, 40000000 to 20000000 and 3000000 to
// 1500000. Each of the three rows after that moves one bias back, to -99.5, 10 or -20, and gets
// the large pools again. So -100 itself still asks for the small pools, while 10 and -20 do not.
TEST_P(RMAppSettings, ShouldSizeThePoolsAndChooseTheBumpTexturesFromTheSettings)
{
    const SettingsCase& c = GetParam();
    WriteSettings(c.settings);
    const std::unique_ptr<RMApp> application = Start();
    const VX5ResourceManager& resources = *application->GetResourceManager();
    // Asserted and not expected, as the lines below index into these vectors and reading past
    // their end is undefined.
    ASSERT_EQ(2u, resources.GetSharedVBs().size());
    ASSERT_EQ(1u, resources.GetSharedIBs().size());
    EXPECT_EQ(c.vertexPool, resources.GetSharedVBs()[0]->GetSize());
    EXPECT_EQ(0u, resources.GetSharedVBs()[0]->GetFVF());
    EXPECT_EQ(c.indexPool, resources.GetSharedIBs()[0]->GetCount());
    // The second vertex buffer is the same in every row, 2500000 in size: the biases change the
    // first one only.
    EXPECT_EQ(0x102u, resources.GetSharedVBs()[1]->GetFVF());
    EXPECT_EQ(125000u * 20u, resources.GetSharedVBs()[1]->GetSize());
    EXPECT_EQ(c.terrainBump, resources.GetTextureHint("terrainbump"));
    EXPECT_EQ(c.buildingsBump, resources.GetTextureHint("buildingsbump"));
    EXPECT_EQ(c.unitBump, resources.GetTextureHint("unitbump"));
    // Exact comparison of floats works here because 1.0 and 0.5 have exact binary forms. A row
    // with a value such as 0.3 would need a tolerance if the quality were computed.
    EXPECT_EQ(c.quality, resources.GetTextureQuality());
}

INSTANTIATE_TEST_SUITE_P(Settings, RMAppSettings, testing::ValuesIn(SettingsCases));

// The hardware detection proposes the settings only when there is no settings file to read.
TEST_F(RMAppStartup, ShouldDetectTheSettingsOnlyWithoutASettingsFile)
{
    WriteSettings("<Windowed>true</Windowed>");
    const std::unique_ptr<RMApp> application = Start();
    // Counts in the recorded steps, so it shows that the detection was not called at all, not
    // merely that its result was dropped.
    EXPECT_EQ(0, std::count(m_factory.steps.begin(), m_factory.steps.end(), "DetectSettings"));
    EXPECT_TRUE(application->GetSettings().windowed);
}

// The closing tag of Settings is missing. The value true read before the fault must not last, so
// windowed comes out false, and a file with the ending .bad is left in the settings folder.
TEST_F(RMAppStartup, ShouldDetectTheSettingsInPlaceOfADamagedFile)
{
    std::filesystem::create_directories(SettingsFolder());
    std::ofstream(SettingsFile()) << "<Settings><Windowed>true</Windowed>";
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_EQ(1, std::count(m_factory.steps.begin(), m_factory.steps.end(), "DetectSettings"));
    EXPECT_FALSE(application->GetSettings().windowed) << "the detection starts full screen";
    EXPECT_TRUE(std::filesystem::exists(SettingsFolder() / "Settings.xml.bad"));
}

// The inner block ends the application's life before the file is read, as the writing happens in
// its destruction.
TEST_F(RMAppStartup, ShouldWriteTheSettingsFileWhenDestroyed)
{
    {
        const std::unique_ptr<RMApp> application = Start();
        application->SetSoundDesigner(new RMSoundDesigner(application.get()));
        // The start found no settings file and ran the detection, but has not written the result:
        // a file that is there after the block comes from the destruction.
        EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    }
    EXPECT_NE(std::string::npos, ReadWholeFile(SettingsFile()).find("<Settings>"));
}

// The two calls differ only in their second argument. That "intro" leaves the answer at false
// shows that a running script is not enough; it has to be named "cutscene".
TEST_F(RMAppStartup, ShouldTellWhetherAScriptNamedCutsceneRuns)
{
    const std::unique_ptr<RMApp> application = Start();
    EXPECT_FALSE(application->IsCutscenePlaying());
    application->GetScriptManager().RunScriptText(L"", L"intro");
    EXPECT_FALSE(application->IsCutscenePlaying());
    application->GetScriptManager().RunScriptText(L"", L"cutscene");
    EXPECT_TRUE(application->IsCutscenePlaying());
}

// Neither PreInit nor Init is called. The getters must give null at this stage, the shader
// parameter's too, and the empty list of steps shows that the constructor makes nothing through
// the factory.
TEST_F(RMAppStartup, ShouldStartInTheNormalFrameModeWithNothingPending)
{
    RMApp application(nullptr, &m_factory);
    EXPECT_EQ(RMFramePacer::ModeNormal, application.GetFrameMode());
    EXPECT_FALSE(application.IsStepPending());
    EXPECT_EQ(nullptr, application.GetGame());
    EXPECT_EQ(nullptr, application.GetSoundDesigner());
    EXPECT_EQ(nullptr, application.GetAITargetManager());
    EXPECT_EQ(nullptr, application.GetShaderParam(RMShaderParamAmbientLightMod));
    EXPECT_TRUE(m_factory.steps.empty());
}

struct CleanupCase
{
    // Used three ways: as the step told to fail, as the last step expected in the record, and as
    // the test's name.
    const char* step;
    std::function<bool(RMApp&)> holds; // whether the manager of the step is still held
    // The answer expected of holds after the failed start.
    bool held;
};

// A manager whose start fails is let go before the error, except the display.
const CleanupCase Cleanups[] = {
    {"InitFileManager", [](RMApp& a) { return a.GetFileManager() != nullptr; }, false},
    {"InitExpressionManager", [](RMApp& a) { return a.GetExpressionManager() != nullptr; }, false},
    {"InitDisplay", [](RMApp& a) { return a.GetDisplay() != nullptr; }, true},
    {"InitResourceManager", [](RMApp& a) { return a.GetResourceManager() != nullptr; }, false},
    {"InitShaderManager", [](RMApp& a) { return a.GetShaderManager() != nullptr; }, false},
    {"InitEntityManager", [](RMApp& a) { return a.GetEntityManager() != nullptr; }, false},
    {"LoadGame", [](RMApp& a) { return a.GetGame() != nullptr; }, false},
    {"InitAITargetManager", [](RMApp& a) { return a.GetAITargetManager() != nullptr; }, false},
};

class RMAppCleanup : public RMAppStartup, public testing::WithParamInterface<CleanupCase>
{
};

// The failing step must be the last one recorded: after LoadGame fails, for instance,
// CreateAITargetManager must not appear. Then the application is asked whether it still holds the
// manager in question.
TEST_P(RMAppCleanup, ShouldLetGoOfAManagerWhoseStartFailed)
{
    m_factory.failing = GetParam().step;
    // Built here and not by Start(), whose unique_ptr would destroy the application as the
    // exception passes, leaving nothing to ask.
    RMApp application(nullptr, &m_factory);
    // Both calls stand inside, so the test does not depend on which of the two runs the failing
    // step.
    EXPECT_THROW(
        {
            application.PreInit();
            application.Init();
        },
        VX5Exception);
    EXPECT_EQ(GetParam().step, m_factory.steps.back());
    EXPECT_EQ(GetParam().held, GetParam().holds(application));
}

// Names each test after its step, as in
// Steps/RMAppCleanup.ShouldLetGoOfAManagerWhoseStartFailed/InitDisplay. Googletest needs these
// names to be unique and made of letters, digits and underscores, so a second row for the same
// step would need another name.
INSTANTIATE_TEST_SUITE_P(Steps, RMAppCleanup, testing::ValuesIn(Cleanups),
                         [](const testing::TestParamInfo<CleanupCase>& info)
                         { return std::string(info.param.step); });
} // namespace
