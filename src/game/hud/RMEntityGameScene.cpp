// RMEntityGameScene: construction, the set-up of the HUD, reset, Escape, the HUD handlers, the quick-select
// groups, the message log and the tags.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "game/hud/RMEntityGameSceneType.h"
#include "game/hud/RMPlainEntityType.h"
#include "game/hud/RMWindowColour.h"
#include "game/quests/RMQuestManager.h"
#include "game/scene/RMGroundCoverListing.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMCityScheduler.h"
#include "game/settlements/RMEntityFort.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"
#include "game/world/RMNewsTag.h"
#include "game/world/RMObjectTag.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <typeinfo>

// Bit mask of HUD parts waiting to be refreshed. The handlers add bits with OR rather than
// assigning, so a request raised earlier in the same frame is not lost.
uint32_t g_GUIUpdateFlags = 0;
uint32_t g_brigadeUpdateCount = 0;
uint32_t g_detailsObjectId = 0;
uint32_t g_brigadePanelMode = 0;
// Ten rectangles of four floats each. Initialize sets them back to zero, so a new scene does not
// start with the previous scene's rectangles.
std::array<std::array<float, 4>, 10> g_statTextRects{};
// Shared by all command slots, as the next pointer is by all context wheels. The constructors set
// both, and the destructor clears each one only while it still names the scene being destroyed.
RMEntityGameScene* RMCommandSlot::s_gameScene = nullptr;
RMEntityGameScene* RMContextWheel::s_gameScene = nullptr;

namespace
{
const VX5EntitySpec PortraitSpec{"guibutton", "brigadeportrait"};
const VX5EntitySpec TitleSceneSpec{"RMTitleSceneWindow", "RMTitleSceneWindow"};
constexpr const wchar_t* StartupScript = L"gamestartup.gsc";
constexpr const wchar_t* TutorialScript = L"tutorial";
constexpr uint32_t AllGUI = 0xff;
constexpr uint32_t KindAny = 0;
// One bit of the mask, also contained in AllGUI (0xff), so a full refresh includes this one.
constexpr uint32_t PortraitsMoved = 2;
constexpr float StatTextDepth = 0.5f;
constexpr float PortraitDepth = 0.5f;
// The dialog numbers are the slots handed to RMDialogManager::GetDialogDef. They are not
// consecutive: 4 has no button row in BindHud.
constexpr uint32_t DialogQuests = 1;
constexpr uint32_t DialogGenerals = 2;
constexpr uint32_t DialogPedia = 3;
constexpr uint32_t DialogSkills = 5;
constexpr uint32_t DialogAssets = 6;
constexpr uint32_t SoundButton = 0;
constexpr uint32_t SoundSmallButton = 1;
constexpr std::array<float, 4> WindowColour{0.0f, 0.0f, 0.0f, 0.7f};

// The command grid's buttons in the order they are bound, and the slot each one answers.
struct CommandKey
{
    const char* button;
    uint32_t slot;
};
// Slots count from the bottom row upwards, three to a row, so slot = 3 * row from the bottom +
// column. CommandMiddleRight is row 1, column 2, which gives 5. The slot number indexes
// m_commandSlots, so each value must stay below CommandSlotCount.
constexpr std::array<CommandKey, RMEntityGameScene::CommandSlotCount> CommandKeys{{{"CommandTopLeft", 6},
                                                                                  {"CommandTopMiddle", 7},
                                                                                  {"CommandTopRight", 8},
                                                                                  {"CommandMiddleLeft", 3},
                                                                                  {"CommandMiddle", 4},
                                                                                  {"CommandMiddleRight", 5},
                                                                                  {"CommandBottomLeft", 0},
                                                                                  {"CommandBottomMiddle", 1},
                                                                                  {"CommandBottomRight", 2}}};

// Depth-first search through the window's descendants that stops at the first match. The window
// passed in is not tested itself, and the test is on a child's type object rather than on the
// child's own class.
bool HoldsTitleScene(const VX5EntityGUIWindow& window)
{
    for (const VX5EntityGUIWindow* child : window.GetChildren())
        if (dynamic_cast<const RMTitleSceneWindowType*>(child->GetType()) != nullptr || HoldsTitleScene(*child))
            return true;
    return false;
}

} // namespace

// The application may be null. The two managers that need input then receive a null input manager,
// and Game() returns null, so the scene is not registered with a game.
RMEntityGameScene::RMEntityGameScene(RMApp* application)
    : RMEntityWorldScene(application), m_application(application),
      m_alertManager(this, application != nullptr ? &application->GetInputManager() : nullptr),
      m_resourceSummary(this),
      m_captionManager(this, application != nullptr ? &application->GetInputManager() : nullptr), m_selectBar(this)
{
    RMCommandSlot::s_gameScene = this;
    RMContextWheel::s_gameScene = this;
    if (RMGame* game = Game())
        game->SetGameScene(this);
}

// Reads the application from the type, which therefore must not be null. An application that is
// not an RMApp casts to null and is treated as none. The managers' initialisers read
// m_application, and members are initialised in declaration order, so it has to stay declared
// ahead of them in the class.
RMEntityGameScene::RMEntityGameScene(RMEntityGameSceneType* type)
    : RMEntityWorldScene(type), m_application(dynamic_cast<RMApp*>(type->GetApplication())),
      m_alertManager(this, m_application != nullptr ? &m_application->GetInputManager() : nullptr),
      m_resourceSummary(this),
      m_captionManager(this, m_application != nullptr ? &m_application->GetInputManager() : nullptr),
      m_selectBar(this)
{
    RMCommandSlot::s_gameScene = this;
    RMContextWheel::s_gameScene = this;
    if (RMGame* game = Game())
        game->SetGameScene(this);
}

RMEntityGameScene::~RMEntityGameScene()
{
    // The grid's buttons leave "Items" while the window tree is whole.
    for (RMCommandSlot& slot : m_commandSlots)
        slot.Clear();
    // Inside a destructor this call reaches this class's own version, so the tags and portrait
    // slots are dropped before the base classes are torn down.
    ReleaseResources();
    // The check matters when a second scene has been constructed before this one goes: the pointer
    // then names the newer scene and must be left alone.
    if (RMCommandSlot::s_gameScene == this)
        RMCommandSlot::s_gameScene = nullptr;
    if (RMContextWheel::s_gameScene == this)
        RMContextWheel::s_gameScene = nullptr;
}

// Null without an application, and possibly also with one, so callers test the result before using
// it.
RMGame* RMEntityGameScene::Game() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

uint32_t RMEntityGameScene::ReleaseResources()
{
    // The tags go while the windows they live in are there.
    m_eventNotices.clear();
    // The count goes to zero together with the array, so a loop bounded by m_portraitSlotCount
    // cannot index freed slots.
    m_portraitSlots.reset();
    m_portraitSlotCount = 0;
    ResetCommandPreview();
    // The registration is withdrawn only if it is still this scene's. If another scene has
    // registered since, the game keeps that one.
    RMGame* game = Game();
    if (game != nullptr && game->GetGameScene() == this)
        game->SetGameScene(nullptr);
    return RMEntityWorldScene::ReleaseResources();
}

// Works out how many portrait slots fit a scene of the given width, at sixteen columns to one unit
// and three slots to a column. The panels take about 0.6266, so a width of 1.6 leaves 0.9734,
// times 16 is 15.57, floored to 15 columns, and the result is 45.
uint32_t RMEntityGameScene::PortraitSlotCountFor(float width)
{
    // The side panels' widths as the layout gives them, in single precision, taken away one by one.
    const double free = static_cast<double>(width) - static_cast<double>(0.196875f) - static_cast<double>(0.00625f) -
                        static_cast<double>(std::nextafter(0.4109375f, 0.0f)) - static_cast<double>(0.0125f);
    // The product is rounded to float before the floor, so a value a tiny fraction below a whole
    // number can round up to it and gain the column. Taking the floor in double, or simplifying
    // the sum above, can change the count at such widths. A negative value never reaches the
    // unsigned cast, because the test below answers 3 first.
    const float columns = std::floor(static_cast<float>(free * 16.0));
    // The portrait strip shows at least one column, so a narrow screen still has its slots.
    return columns > 1.0f ? 3u * static_cast<uint32_t>(columns) : 3u;
}

// Repeats the portrait and stat text steps of Initialize for a given window. It looks for the
// large portrait under that window instead of the whole scene, and leaves its visible and disabled
// states as they are.
void RMEntityGameScene::SetUpPanelWindows(VX5EntityGUIWindow& items)
{
    m_largePortrait = dynamic_cast<VX5EntityGUIButton*>(items.FindChild("Large Portrait", VX5EntityGUIButtonType::ClassId, true));
    MakePortraitSlots(items);
    MakeStatTexts(items);
}

// For windows the HUD cannot do without. A null parent counts as a missing window, so the result
// is never null and callers use it unchecked; the failure arrives as an exception carrying the
// window's name.
VX5EntityGUIWindow* RMEntityGameScene::RequireWindow(VX5EntityGUIWindow* parent, const char* name)
{
    VX5EntityGUIWindow* window = parent != nullptr ? parent->FindChild(name, VX5EntityBaseType::ClassId, false) : nullptr;
    if (window == nullptr)
        VX5_THROW(VX5Exception, std::string("Game scene window not found: ") + name + ".");
    return window;
}

// Sets the scene up in a fixed order: the world scene first, then the windows, their bindings, the
// managers, the start-up script, and last the title menu and a first think. It returns 1 on
// success, passes on any other result of the base class, and lets the exceptions for missing
// windows through.
uint32_t RMEntityGameScene::Initialize()
{
    const uint32_t world = RMEntityWorldScene::Initialize();
    if (world != 1)
        return world;
    RMGame* game = Game();
    VX5EntityGUIWindow* items = RequireWindow(this, "Items");
    m_dialogManager.Init(this);
    if (m_application != nullptr && m_application->GetFileManager() != nullptr)
        m_application->GetSettings().SaveMerged(*m_application->GetFileManager());
    // The large portrait is optional, so m_largePortrait may stay null after the set-up.
    m_largePortrait = dynamic_cast<VX5EntityGUIButton*>(FindChild("Large Portrait", VX5EntityGUIButtonType::ClassId, true));
    if (m_largePortrait != nullptr)
    {
        m_largePortrait->SetDisabled(true);
        m_largePortrait->SetVisible(false);
    }
    MakePortraitSlots(*items);
    MakeStatTexts(*items);
    SetUpHudWindows(*items);
    // These lookups store null for a window that is not there. BindHud then throws with a message
    // for that window, so this loop has to run before it.
    for (uint32_t slot = 0; slot < HudSlotCount; ++slot)
        m_hudWindows[slot] = items->FindChild(HudWindowNames[slot], VX5EntityBaseType::ClassId, false);
    BindHud();
    m_alertManager.Init();
    m_resourceSummary.Init();
    m_captionManager.Init();
    m_selectBar.Init();
    UpdateSeason();
    UpdateResourceCounter(true);
    g_GUIUpdateFlags |= AllGUI;
    if (game != nullptr)
        game->GetStrategyCamera().UpdateCamera(0.0f, this);
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->SetMusicMode(2);
    // Runs once the HUD windows are bound and the managers initialised, so the script meets a
    // scene whose controls already exist.
    RunStartupScript();
    for (std::array<float, 4>& rect : g_statTextRects)
        rect.fill(0.0f);
    if (game != nullptr)
        game->GetQuestManager().UpdateTracker();
    m_contextWheel.Init();
    // The table supplies the slot, so the order of the rows here does not decide which button
    // answers which slot: the first row binds CommandTopLeft to slot 6.
    for (const CommandKey& key : CommandKeys)
        m_commandSlots[key.slot].BindKey(key.button);
    if (m_application != nullptr)
    {
        RMApp* app = m_application;
        const uintptr_t owner = VX5InputOwnerId(this);
        BindKey(m_quickSaveInput, "QuickSave", [this] { QuickSave(); }, owner, false);
        BindKey(m_timeInput[0], "SlowTime", [app] { app->ToggleSlowTime(); }, owner, false);
        BindKey(m_timeInput[1], "StepTime", [app] { app->StepTime(); }, owner, false);
        BindKey(m_timeInput[2], "PauseTime", [app] { app->TogglePauseTime(); }, owner, false);
    }
    RestoreMessageLog();
    DecideTitleMenu();
    // A first pass with no elapsed time, made after the title menu has been decided, so it already
    // runs with the pause that DecideTitleMenu may have set.
    Think(0.0f);
    return 1;
}

// Allocates the slots for the present width and tries to give each one a hidden button under
// "Items". A slot whose button cannot be made still knows its scene but has no button, so users of
// a slot have to allow for that.
void RMEntityGameScene::MakePortraitSlots(VX5EntityGUIWindow& items)
{
    m_portraitSlotCount = PortraitSlotCountFor(GetSize().x);
    m_portraitSlots = std::make_unique<RMPortraitSlot[]>(m_portraitSlotCount);
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    for (uint32_t index = 0; index < m_portraitSlotCount; ++index)
    {
        RMPortraitSlot& slot = m_portraitSlots[index];
        slot.SetScene(this);
        if (entities == nullptr || entities->FindType(PortraitSpec, VX5EntityGUIButtonType::ClassId) == nullptr)
            continue;
        // The unique_ptr holds the new entity until the cast has shown it to be a button. An
        // entity of another type is destroyed at the continue, and only a real button is released
        // to the slot and the window tree.
        std::unique_ptr<VX5EntityBase> made(entities->AddEntity(PortraitSpec, VX5EntityGUIButtonType::ClassId));
        auto* button = dynamic_cast<VX5EntityGUIButton*>(made.get());
        if (button == nullptr)
            continue;
        made.release();
        slot.SetButton(button);
        items.AddChild(button, "Portrait", PortraitDepth);
        button->SetVisible(false);
    }
}

void RMEntityGameScene::MakeStatTexts(VX5EntityGUIWindow& items)
{
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    // The loop variable is a reference to the pointer, so a created text is stored straight into
    // m_statTexts. Without the "guipage" type an entry keeps the value it had, and a failed cast
    // leaves it null.
    for (VX5EntityGUIPageLayout*& text : m_statTexts)
    {
        auto* type = RMPlainEntityType<VX5EntityGUIPageLayoutType>(*entities, "guipage");
        if (type == nullptr)
            continue;
        text = dynamic_cast<VX5EntityGUIPageLayout*>(entities->CreateFromType(type));
        if (text == nullptr)
            continue;
        items.AddChild(text, "Stat Text", StatTextDepth);
        text->SetVisible(false);
    }
}

// Puts the HUD windows into their starting state. PauseIcon, RolloverIcons and Tooltip are
// required and throw when absent. The title, alert and background windows are skipped if they are
// not found. Tooltip is looked up under the scene itself, not under "Items".
void RMEntityGameScene::SetUpHudWindows(VX5EntityGUIWindow& items)
{
    if (VX5EntityGUIWindow* title = items.FindChild("DetailsTitle", VX5EntityBaseType::ClassId, false))
    {
        title->SetVisible(false);
        title->SetDisabled(true);
    }
    RequireWindow(&items, "PauseIcon")->SetVisible(false);
    RequireWindow(&items, "RolloverIcons")->SetDisabled(true);
    RequireWindow(this, "Tooltip")->SetRect(0.0f, 0.0f, 0.475f, 0.225f);
    RMSetWindowColour(FindChild("TooltipBackground", VX5EntityGUIElementType::ClassId, false), WindowColour);
    // The alert panel opens beside a light while the cursor is over it; the scene starts with it closed.
    for (const char* name : {"AlertBackground", "AlertText"})
        if (VX5EntityGUIWindow* alert = items.FindChild(name, VX5EntityBaseType::ClassId, false))
            alert->SetVisible(false);
    for (const char* name : {"QuestTrackerBackground", "MessageLogBackground"})
        if (VX5EntityGUIWindow* background = items.FindChild(name, VX5EntityGUIElementType::ClassId, false))
        {
            RMSetWindowColour(background, WindowColour);
            // Set after the colour, so both backgrounds begin fully transparent although they
            // share the tooltip's colour.
            background->SetAlpha(0.0f);
        }
}

// Binds a named input to a plain handler and keeps the binding in the given handle. The handler
// runs from onEnd and sees neither the binding nor the spec. Owner 0 means no owner, and the last
// argument becomes followsCursor. Without an application nothing is bound and the handle is
// untouched.
void RMEntityGameScene::BindKey(VX5InputCallbackHandle& handle, const char* name, std::function<void()> handler,
                                uintptr_t owner, bool window)
{
    if (m_application == nullptr)
        return;
    VX5InputCallbackSpec spec(owner);
    spec.followsCursor = window;
    spec.onEnd = [handler = std::move(handler)](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { handler(); };
    handle.Bind(m_application->GetInputManager(), name, spec);
}

// Connects the HUD windows to their clicks and keys through three local helpers: toggle makes a
// dialog handler, row wires an ordinary button, and shortcut wires the capital and king buttons
// with their jumps. m_hudWindows must be filled beforehand. A missing window throws at its own
// row, with the earlier rows already bound.
void RMEntityGameScene::BindHud()
{
    const uintptr_t scene = VX5InputOwnerId(this);
    RMDialogManager& dialogs = m_dialogManager;
    // The slot's own toggle handler, which logs a dialog that cannot open.
    const auto toggle = [&dialogs](int32_t slot)
    {
        // The closure refers to m_dialogManager itself, not to the local reference variable, so it
        // remains valid after BindHud returns, for as long as the scene lives.
        return [&dialogs, slot]
        {
            VX5InputCallbackSpec spec;
            dialogs.GetDialogDef(slot).OnInputCallback(VX5InputCallbackBinding{}, spec);
        };
    };
    // One row: the click handler, then the keys, then the window's visibility; a missing window
    // stops here with the row's message.
    const auto row = [this, scene](HudSlot slot, const char* missing, std::function<void()> click, const char* key,
                                   std::function<void()> handler, bool shown)
    {
        if (m_hudWindows[slot] == nullptr)
            VX5_THROW(VX5Exception, missing);
        // A window that is not a button gets no click handler but still receives its key and
        // visibility. The click function is copied into the closure because it must outlive this
        // call.
        if (auto* button = dynamic_cast<VX5EntityGUIButton*>(m_hudWindows[slot]); button != nullptr && click)
            button->SetOnClick([click](const VX5EntityGUIButton&) { click(); });
        // A null key leaves the slot's input handle unbound. The portrait scrolling and stockpile
        // rows use this, so those four work by mouse only.
        if (key != nullptr)
            BindKey(m_hudInput[slot], key, std::move(handler), scene, false);
        m_hudWindows[slot]->SetVisible(shown);
    };
    row(HudCamNorth, "CamNorth button not found.", [this] { OnCamNorth(); }, "CamNorth", [this] { OnCamNorth(); },
        true);
    row(HudZoomAll, "ZoomAll button not found.", [this] { OnZoomAll(); }, "CamZoomAll", [this] { OnZoomAll(); }, true);
    // The two quick jumps belong to their buttons, so the walk over the window tree offers each
    // one only on its own button.
    const auto shortcut = [this, scene](HudSlot slot, const char* missing, std::function<void()> select,
                                        std::function<void()> jump, VX5InputCallbackHandle& quickJump,
                                        const char* selectKey, VX5InputCallbackHandle& jumpHandle, const char* jumpKey)
    {
        VX5EntityGUIWindow* window = m_hudWindows[slot];
        if (window == nullptr)
            VX5_THROW(VX5Exception, missing);
        if (auto* button = dynamic_cast<VX5EntityGUIButton*>(window))
        {
            button->SetOnClick([select](const VX5EntityGUIButton&) { select(); });
            // Both buttons bind the same input name, QuickSelectJump. The owner id of each button
            // and the followsCursor flag tell them apart, and each needs its own handle so that
            // the capital's binding and the king's can exist together.
            BindKey(quickJump, "QuickSelectJump", jump, VX5InputOwnerId(button), true);
        }
        BindKey(m_hudInput[slot], selectKey, select, scene, false);
        BindKey(jumpHandle, jumpKey, jump, scene, false);
        window->SetVisible(true);
    };
    shortcut(HudSelectCapital, "SelectCapital button not found.", [this] { SelectCapital(); },
             [this] { JumpCapital(); }, m_quickJumpCapitalInput, "SelectCapital", m_jumpCapitalInput, "JumpCapital");
    shortcut(HudSelectKing, "SelectKing button not found.", [this] { SelectKing(); }, [this] { JumpKing(); },
             m_quickJumpKingInput, "SelectKing", m_jumpKingInput, "JumpKing");
    row(HudHistoryBack, "CamHistoryBack button not found.", [this] { OnHistoryBack(); }, "HistoryBack",
        [this] { OnHistoryBack(); }, true);
    row(HudHistoryForward, "CamHistoryForward button not found.", [this] { OnHistoryForward(); }, "HistoryForward",
        [this] { OnHistoryForward(); }, true);
    if (m_hudWindows[HudEscMenu] == nullptr)
        VX5_THROW(VX5Exception, "Menu button not found.");
    // A click goes straight to the title scene, without the earlier stages CancelAndMenu works
    // through, such as closing dialogs or clearing the selection.
    if (auto* button = dynamic_cast<VX5EntityGUIButton*>(m_hudWindows[HudEscMenu]))
        button->SetOnClick([this](const VX5EntityGUIButton&) { OpenTitleScene(); });
    // Escape has no owner: it is offered wherever the walk is.
    if (RMGame* game = Game())
        BindKey(m_hudInput[HudEscMenu], "CancelAndMenu", [game] { game->OnCancelAndMenu(); }, 0, false);
    m_hudWindows[HudEscMenu]->SetVisible(true);
    row(HudPause, "Pause button not found.", [this] { OnPause(); }, "Pause", [this] { OnPause(); }, true);
    // Button and key differ here: the button toggles the dialog, while the key opens the pedia
    // with the current tooltip's value.
    row(HudPedia, "Pedia button not found.", toggle(DialogPedia), "Pedia", [this] { OnPediaKey(); }, true);
    row(HudQuestLog, "QuestLog button not found.", toggle(DialogQuests), "QuestLog", toggle(DialogQuests), true);
    row(HudGeneralPool, "Generals button not found.", toggle(DialogGenerals), "Generals", toggle(DialogGenerals), true);
    row(HudSkills, "Skills button not found.", toggle(DialogSkills), "Skills", toggle(DialogSkills), true);
    row(HudAssets, "Assets button not found.", toggle(DialogAssets), "Assets", toggle(DialogAssets), true);
    // This row and the next three start hidden, unlike the rows above.
    row(HudScrollPortraitsDown, "ScrollPortraitsDown button not found.", [this] { OnScrollPortraitsDown(); }, nullptr,
        nullptr, false);
    row(HudScrollPortraitsUp, "ScrollPortraitsUp button not found.", [this] { OnScrollPortraitsUp(); }, nullptr,
        nullptr, false);
    row(HudIncreaseStockpile, "IncreaseStockpile button not found.", [this] { OnIncreaseStockpile(); }, nullptr,
        nullptr, false);
    row(HudDecreaseStockpile, "DecreaseStockpile button not found.", [this] { OnDecreaseStockpile(); }, nullptr,
        nullptr, false);
}

// The script is optional. Without a file manager or without the file the method returns quietly,
// and the log line is written only when a script is about to be loaded.
void RMEntityGameScene::RunStartupScript()
{
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    const std::wstring path = files->GetAppDataFolder() + L"/" + StartupScript;
    std::error_code error;
    // The overload with an error code does not throw on a file system error. Such an error reads
    // as "not there", so an unreadable folder does not stop the set-up.
    if (!std::filesystem::exists(std::filesystem::path(VX5ToNarrow(path)), error))
        return;
    VX5WriteLog("Game scene: running the start-up script " + VX5ToNarrow(path) + ".");
    m_application->GetScriptManager().LoadScriptFile(path);
}

// Chooses between the start-up menu and going directly into the game. A command line with one
// entry holds just the program's name and leads to the menu. With one argument added the size is
// 2, so the game is paused, a quest refresh is requested and no menu is made.
void RMEntityGameScene::DecideTitleMenu()
{
    RMGame* game = Game();
    if (m_application == nullptr || game == nullptr)
        return;
    // A program started with arguments (a campaign or a saved game) goes straight into the game.
    if (m_application->GetCommandLine().size() != 1)
    {
        game->SetPaused(true);
        game->SetQuestRefresh(true);
        return;
    }
    VX5EntityManager* entities = m_application->GetEntityManager();
    if (entities == nullptr)
        return;
    std::unique_ptr<VX5EntityBase> made(entities->AddEntity(TitleSceneSpec, VX5EntityGUISceneType::ClassId));
    auto* title = dynamic_cast<VX5EntityGUIWindow*>(made.get());
    if (title == nullptr)
        return;
    const VX5Vector& size = GetSize();
    // The title is one unit high and as wide as the scene's aspect ratio: a scene of 1920 by 1080
    // gives about 1.78 by 1. A height of zero gives width 0 instead of a division by zero.
    title->SetSize(size.y != 0.0f ? size.x / size.y : 0.0f, 1.0f);
    // Set before the scene is added, which runs its set-up: the start-up menu shows at once, lets
    // no game be saved before one is started and leaves the clock alone.
    if (auto* menu = dynamic_cast<RMTitleSceneWindow*>(title))
        menu->SetStartMenu(true);
    title->SetModal(true);
    made.release();
    // Added under the root rather than under this scene. CancelAndMenu likewise searches from the
    // root window down when it checks for an open title scene.
    GetRoot()->AddChild(title, std::string(), 0.0f);
}

// The bars are laid out again after the base reset, and the command slots are emptied before
// UpdateGUI, so the refresh starts from a bare grid.
void RMEntityGameScene::Reset()
{
    VX5EntityGUIScene::Reset();
    m_selectBar.Layout();
    m_resourceSummary.Layout();
    for (RMCommandSlot& slot : m_commandSlots)
        slot.Clear();
    UpdateGUI();
}

// Each press undoes one thing, and the first stage that applies ends the call. With a dialog open
// and units selected, and neither a tutorial nor the wheel in the way, the first press closes the
// dialogs, the second clears the selection and the third opens the title scene.
void RMEntityGameScene::CancelAndMenu()
{
    VX5EntityGUIWindow* root = m_application != nullptr ? m_application->GetRootWindow() : nullptr;
    // With a title scene already open anywhere below the root, this method does nothing, so a
    // second one is not stacked on top and the selection beneath it is kept.
    if (root != nullptr && HoldsTitleScene(*root))
        return;
    if (m_dialogManager.AnyDialogOpen())
    {
        m_dialogManager.CloseAll();
        return;
    }
    if (m_application != nullptr)
    {
        VX5ScriptManager& scripts = m_application->GetScriptManager();
        const VX5ScriptManager::ScriptPosition tutorial = scripts.FindScript(TutorialScript);
        // Erasing the tutorial script uses up the press. FindScript reports a missing script with
        // the end position, which must not be passed to EraseScript.
        if (tutorial != scripts.ScriptsEnd())
        {
            scripts.EraseScript(tutorial);
            return;
        }
    }
    const uint32_t wheel = m_contextWheel.GetState();
    // The wheel takes the press only if it has a current command and is either locked or open with
    // that command armed. A wheel that is open but unarmed does not count, and the press moves on
    // to the selection.
    if (m_contextWheel.HasCurrentCommand() &&
        (wheel == RMContextWheel::StateLocked ||
         (wheel != RMContextWheel::StateClosed && m_contextWheel.IsCurrentArmed())))
    {
        m_contextWheel.Close();
        g_GUIUpdateFlags |= AllGUI;
        return;
    }
    RMGame* game = Game();
    if (game != nullptr && game->CountSelected(0) > 0)
    {
        game->ClearSelection();
        g_GUIUpdateFlags |= AllGUI;
        return;
    }
    OpenTitleScene();
}

// Copies the player faction's figures into the three summary rows, then updates the summary once.
// The immediate flag is passed through to each row; Initialize sets it for the first fill.
void RMEntityGameScene::UpdateResourceCounter(bool immediate)
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    // The faction index is checked against the list before use. An index outside it, or an empty
    // entry, leaves the rows showing their earlier values.
    RMEntityFaction* faction = game->GetPlayerFaction() < game->GetFactions().size()
                                   ? game->GetFactions()[game->GetPlayerFaction()].get()
                                   : nullptr;
    if (faction == nullptr)
        return;
    // Each pair goes in the other way round from the faction's record: the daily expenses before
    // the income, the recruits used before the pool's capacity.
    m_resourceSummary.SetRow(0, static_cast<float>(faction->GetDailyExpenses()),
                             static_cast<float>(faction->GetDailyIncome()), immediate);
    m_resourceSummary.SetRow(1, static_cast<float>(faction->GetHomeRecruitsUsed()),
                             static_cast<float>(faction->GetHomeRecruitCapacity()), immediate);
    m_resourceSummary.SetRow(2, static_cast<float>(faction->GetForeignRecruitsUsed()),
                             static_cast<float>(faction->GetForeignRecruitCapacity()), immediate);
    m_resourceSummary.Update();
}

void RMEntityGameScene::HideExtraCursorSprites()
{
    if (m_application == nullptr)
        return;
    VX5CursorManager& cursors = m_application->GetCursorManager();
    if (cursors.GetCurrentCursor() == nullptr)
        return;
    // Starts at 1, so the cursor's first sprite window stays as it is. With one sprite window or
    // none the loop does nothing.
    for (size_t index = 1; index < cursors.GetSpriteWindows().size(); ++index)
        cursors.SetSpritesVisible(false, static_cast<int32_t>(index));
}

void RMEntityGameScene::OnCamNorth()
{
    if (RMGame* game = Game())
    {
        CameraLogic& camera = game->GetStrategyCamera();
        // Focus and zoom are read back from the camera and passed in unchanged, so the heading is
        // the only one of the three that this jump alters.
        camera.JumpTo(this, camera.GetFocus(), false, camera.GetZoom(), NorthHeading);
    }
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}

// Returns the camera distance that shows the whole map and writes the map's middle to centre. Only
// the extent in x sets the distance, with a tenth added: bounds from (0, 0) to (1000, 600) give
// centre (500, 300) and distance 1100, unless MinimumZoomAllDistance is larger. The minimum also
// covers a map with no extent.
float RMEntityGameScene::ZoomAllView(const VX5Vector& minimum, const VX5Vector& maximum, VX5Vector& centre)
{
    centre = VX5Vector(0.5f * (minimum.x + maximum.x), 0.5f * (minimum.y + maximum.y));
    return std::max(1.1f * (maximum.x - minimum.x), MinimumZoomAllDistance);
}

void RMEntityGameScene::OnZoomAll()
{
    if (RMGame* game = Game())
    {
        VX5Vector centre;
        const float distance = ZoomAllView(game->GetMapBoundsMinimum(), game->GetMapBoundsMaximum(), centre);
        game->GetStrategyCamera().JumpTo(this, centre, true, distance, NorthHeading);
    }
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}

void RMEntityGameScene::OnHistoryBack()
{
    if (RMGame* game = Game())
        game->GetStrategyCamera().HistoryBack();
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}

void RMEntityGameScene::OnHistoryForward()
{
    if (RMGame* game = Game())
        game->GetStrategyCamera().HistoryForward();
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}

void RMEntityGameScene::OnPause()
{
    if (RMGame* game = Game())
        game->SetPaused(!game->GetGameTime().IsPaused());
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundButton);
}

void RMEntityGameScene::QuickSave()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    // VX5Exception is the only type caught here; an exception of another type still leaves the key
    // handler.
    try
    {
        game->QuickSave();
    }
    catch (const VX5Exception& error)
    {
        // A key press must not end the game: the player is told that nothing was saved.
        VX5WriteLog("The quick save failed: " + VX5ToNarrow(error.GetMessage()));
        RMShowErrorBox(*this, error.GetMessage());
    }
}

void RMEntityGameScene::OnPediaKey()
{
    m_dialogManager.OpenPedia(tooltip.value);
}

void RMEntityGameScene::OnScrollPortraitsDown()
{
    m_portraitScroll += 1.0f;
    g_GUIUpdateFlags |= PortraitsMoved;
}

void RMEntityGameScene::OnScrollPortraitsUp()
{
    // Stops at zero: an offset of 2 becomes 1, while 0 stays 0. The refresh is requested in both
    // cases.
    m_portraitScroll = std::max(m_portraitScroll - 1.0f, 0.0f);
    g_GUIUpdateFlags |= PortraitsMoved;
}

// Moves the stockpile level one step for the holding of the first selected object. Other selected
// objects are not considered, and with nothing selected, or with a holding that is neither fort
// nor city, no level changes.
void RMEntityGameScene::ChangeStockpile(bool increase)
{
    RMGame* game = Game();
    RMCmdObject* front = game != nullptr ? game->GetFirstSelectedOfKind(KindAny) : nullptr;
    // A brigade in a city or fort stocks the holding it is in.
    RMCmdObject* holding = front != nullptr ? front->GetOutermostContainer() : nullptr;
    const auto movedLevel = [increase](uint32_t level, uint32_t& moved)
    {
        // Refuses the step at either end. The level is unsigned, so lowering 0 would wrap round to
        // the largest value. On refusal moved is not written, and the callers use it only after a
        // true result.
        if (increase ? level >= HighestStockpileLevel : level == 0)
            return false;
        moved = increase ? level + 1 : level - 1;
        return true;
    };
    uint32_t level = 0;
    auto* fort = holding != nullptr && holding->IsKindOf(KindFort) ? dynamic_cast<RMEntityFort*>(holding) : nullptr;
    auto* city = holding != nullptr && holding->IsKindOf(KindCity) ? dynamic_cast<RMCity*>(holding) : nullptr;
    if (fort != nullptr && movedLevel(fort->supplylevel, level))
        fort->supplylevel = level;
    else if (city != nullptr && movedLevel(city->GetStockpileLevel(), level))
        city->SetStockpileLevel(level);
    // The display is refreshed and the button heard also when nothing could move.
    g_GUIUpdateFlags |= AllGUI;
    if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundButton);
}

std::wstring RMEntityGameScene::GetBrigadeUpdateText() const
{
    return VX5FormatWString(L"\nBrigades Updates: %d\n", g_brigadeUpdateCount);
}

// Hands the notice to the game's list and puts a tag for it on this scene. The end iterator means
// failure and must not be dereferenced. On success the iterator stays valid until that tag is
// erased, since adding or removing other list entries does not disturb it. The tag is not placed
// here: UpdateTags does that when its turn comes.
std::list<std::unique_ptr<RMTagBase>>::iterator
RMEntityGameScene::AddEventNotice(std::unique_ptr<RMEventNotice> notice, float lifetime, bool closeOnUse,
                                  bool userMayHide)
{
    RMGame* game = Game();
    if (game == nullptr || notice == nullptr)
        return m_eventNotices.end();
    RMGame::NoticeList& notices = game->GetNotices();
    notices.push_back(std::move(notice));
    // The tag refers to its notice by an iterator into the game's list, so the notice has to be in
    // the list before the tag is made.
    auto tag = std::make_unique<RMNewsTag>(std::prev(notices.end()), lifetime, closeOnUse, userMayHide, GetWindow());
    if (tag->Create() != 1)
        return m_eventNotices.end();
    tag->SetCreationDay(game->GetGameTime().GetDay());
    tag->Update(0.0f);
    m_eventNotices.push_back(std::move(tag));
    return std::prev(m_eventNotices.end());
}

// Returns a pointer the scene still owns, or null if the tag could not be created. It dangles once
// UpdateTags erases the finished tag or the list is cleared, so it should not be kept beyond that.
RMObjectTag* RMEntityGameScene::AddObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object)
{
    auto tag = std::make_unique<RMObjectTag>(object, GetWindow());
    if (tag->Create() != 1)
        return nullptr;
    tag->Update(0.0f);
    // Taken before the move, after which the local unique_ptr is empty.
    RMObjectTag* added = tag.get();
    m_eventNotices.push_back(std::move(tag));
    return added;
}

// Only marks the tag; the next UpdateTags erases it. A tag can therefore be removed while the list
// is being walked without invalidating the walker's iterator.
void RMEntityGameScene::RemoveTag(RMTagBase& tag)
{
    tag.SetDone(true);
}

// Two passes over the tags. The first erases finished ones, renumbers the placed news and updates
// the rest; the second lets at most one waiting notice appear.
void RMEntityGameScene::UpdateTags(float frameTime)
{
    // The frame time arrives in milliseconds and the timer counts seconds, so a frame of 16 adds
    // 0.016. NoticeTimerLimit must not fall below 1, or the test for placing a notice could never
    // succeed.
    m_noticeTimer = std::min(m_noticeTimer + frameTime / 1000.0f, NoticeTimerLimit);
    uint32_t order = 0;
    for (auto it = m_eventNotices.begin(); it != m_eventNotices.end();)
    {
        RMTagBase& tag = **it;
        if (tag.IsDone())
        {
            it = m_eventNotices.erase(it);
            continue;
        }
        // Only placed news tags use up an index, so object tags and waiting notices leave no gaps.
        // When the first of three placed tags is erased, the other two move from 1 and 2 to 0 and
        // 1 in the same pass.
        if (auto* news = dynamic_cast<RMNewsTag*>(&tag); news != nullptr && news->IsPlaced())
            news->SetStackIndex(order++);
        tag.Update(frameTime);
        ++it;
    }
    for (const std::unique_ptr<RMTagBase>& tag : m_eventNotices)
    {
        auto* news = dynamic_cast<RMNewsTag*>(tag.get());
        if (news == nullptr || news->IsPlaced())
            continue;
        // Spaces the notices at least a second apart. If three arrive together with the timer at 1
        // or more, the first appears at once and the others after about one and two seconds. The
        // sound plays on placing, not when the notice is added, and the stack index follows in the
        // next call's first pass.
        if (m_noticeTimer >= 1.0f)
        {
            news->SetPlaced(true);
            m_noticeTimer = 0.0f;
            if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
                sounds->PlayGUISound(news->GetNotice().GetSound());
        }
        // Leaves after the first waiting notice whether or not it was placed, so later ones cannot
        // overtake it.
        break;
    }
}

// Fills the HUD tooltip from the first placed news tag under the cursor, in list order, so the
// older of two overlapping tags wins. On false m_hudTooltip is left untouched and the caller has
// to deal with its old content.
bool RMEntityGameScene::UpdateTagTooltip(const VX5Vector& cursor)
{
    for (const std::unique_ptr<RMTagBase>& tag : m_eventNotices)
    {
        auto* news = dynamic_cast<RMNewsTag*>(tag.get());
        if (news == nullptr || !news->IsPlaced() || !news->HitTest(cursor))
            continue;
        const RMTooltipRecord& record = news->BuildTooltip();
        m_hudTooltip.text = record.text;
        m_hudTooltip.value = record.value;
        m_hudTooltip.flag = record.flag;
        news->ExtendLifetime(0.3f);
        return true;
    }
    return false;
}

// Drops what the scene holds about the current game before another takes its place. Tags, tooltip,
// map region and highlighted quest entries refer to that game's data and must not outlive it.
void RMEntityGameScene::ClearGameLists()
{
    m_messageLog.Clear();
    m_eventNotices.clear();
    m_hudTooltip = RMTooltipRecord();
    m_shownMapRegion = nullptr;
    m_selectionChanged = false;
    // From zero the first notice of the next game waits a full second before it is placed.
    m_noticeTimer = 0.0f;
    // What the last think collected to draw points into the cleared game's objects: a load inside
    // a frame would otherwise draw freed walls, buildings and brigades before the next think
    // collects anew.
    ClearRenderLists();
    visibleBrigades.clear();
    visibleBrigadeLinks.clear();
    RMGroundCoverListing::Clear(groundCoverLists);
    // The objective and task under the cursor go with the quests; the next highlight finds them anew.
    hoveredQuestTask = nullptr;
    highlightedObjective = nullptr;
}
