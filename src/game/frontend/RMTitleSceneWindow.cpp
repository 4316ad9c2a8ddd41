// RMTitleSceneWindow: the menu's set-up, its fades, its entries and what each of them does.
#include "game/frontend/RMTitleSceneWindow.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityDifficultyMessageBox.h"
#include "game/frontend/RMFrontEndSubScene.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <memory>
#include <set>

namespace
{
// The class of the entity base, given to a lookup when the name alone should decide and the
// control's class doesn't matter.
constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;
constexpr const char* ItemsControl = "Items";
constexpr const char* VersionControl = "Version";
constexpr const char* ButtonsControl = "Buttons";
constexpr const char* TitleOnlyControl = "TitleOnly";
constexpr const char* CreditsControl = "Credits";
constexpr const char* BlackoutControl = "Blackout";

// An entry's state is the tag name of its element in the menu document: one for usable, one for
// disabled and one for the entry whose sub-scene is open. Changing state means renaming the
// element.
constexpr const wchar_t* Active = L"a";
constexpr const wchar_t* Inactive = L"placeholder-a";
constexpr const wchar_t* Highlighted = L"colour";
// These words must match the ids in the menu markup and the comparisons in OnMenuLink.
// DisableMenuLinks walks this list, so an entry left out of it would stay usable during a
// sub-scene or while the menu closes.
constexpr const wchar_t* Entries[] = {L"continue", L"new", L"load", L"save", L"options", L"quit"};

// GUI sound "buttondefault".
constexpr int32_t ClickSound = 0;
constexpr MsgBox QuestionFlags = MsgBox::CloseOnAnswer | MsgBox::Modal;

// The cover is a sprite in the sample's layout; only its opacity matters, so any window serves.
VX5EntityGUIWindow& Blackout(const VX5EntityGUIWindow& scene)
{
    return RMFrontEndControl(scene, BlackoutControl, AnyClass, false);
}
VX5EntityGUIWindow& TitleOnly(const VX5EntityGUIWindow& scene)
{
    return RMFrontEndControl(RMFrontEndControl(scene, ItemsControl, AnyClass, false), TitleOnlyControl, AnyClass, false);
}
} // namespace

RMTitleSceneWindow::RMTitleSceneWindow(RMTitleSceneWindowType* type) : VX5GUIDialog(type) {}

RMTitleSceneWindow::~RMTitleSceneWindow() = default;

RMApp* RMTitleSceneWindow::App() const
{
    // Null when there is no application or it is of another type; the callers below check for
    // that.
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMTitleSceneWindow::Game() const
{
    RMApp* application = App();
    return application != nullptr ? application->GetGame() : nullptr;
}

VX5EntityGUIPageLayout& RMTitleSceneWindow::Buttons() const
{
    return RMFrontEndPage(*this, ButtonsControl, true);
}

uint32_t RMTitleSceneWindow::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    VX5EntityGUIWindow& items = RMFrontEndControl(*this, ItemsControl, AnyClass, false);
    // Every control the menu relies on, before anything is changed.
    VX5EntityGUIPageLayout& version = RMFrontEndPage(items, VersionControl, false);
    VX5EntityGUIPageLayout& buttons = RMFrontEndPage(items, ButtonsControl, false);
    // The result isn't needed here. The lookup is made so that a layout without the credits fails
    // now and not when Think reads their animation time at closing.
    RMFrontEndControl(TitleOnly(*this), CreditsControl, AnyClass, false);
    VX5EntityGUIWindow& blackout = Blackout(*this);

    m_closing = false;
    RMGame* game = Game();
    // Takes up the time that Think stored from the credits when an earlier menu closed, so the
    // animation goes on from there.
    SetAnimationTime(game != nullptr ? game->GetTitleAnimationTime() : 0.0f);

    std::wstring versionLine = RMFrontEndText("Version");
    VX5StringReplaceAll(versionLine, L"%VERSION%", GetApplication() != nullptr ? GetApplication()->GetFileVersion() : L"");
    version.SetText(versionLine, true);

    // The markup must be in place before UpdateMenuLinks runs, since that renames elements of this
    // document.
    buttons.SetString(*RMFrontEndMarkup("MenuButtons"), true);
    buttons.SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnMenuLink(anchor); });

    // Has to come before UpdateMenuLinks, which decides from its result whether "continue" and
    // "load" can be used.
    DetermineNewestSavedGame();

    // The start menu begins opaque under an opaque cover, which Think then fades away. A menu
    // opened during a game begins transparent, without a cover, and fades in over the game scene.
    const float opacity = m_startMenu ? 1.0f : 0.0f;
    blackout.SetAlpha(opacity);
    SetAlpha(opacity);
    UpdateMenuLinks();
    // Activation is left to the first Think.
    m_activatePending = true;
    // The game stands still behind the menu. Think lifts this pause once the closing fade is done.
    if (!m_startMenu && game != nullptr)
        game->GetGameTime().SetSystemPaused(true);
    return 1;
}

// Runs one of three phases per frame: fading out while closing, fading in, or, with the menu fully
// visible, clearing the cover. Closing is tested first, so a menu closed halfway through its
// fade-in turns round from the opacity it has reached.
void RMTitleSceneWindow::Think(float frameTime)
{
    VX5EntityGUIWindow& items = RMFrontEndControl(*this, ItemsControl, AnyClass, false);
    if (m_activatePending)
    {
        Activate();
        m_activatePending = false;
    }
    // A full fade takes 1000 units of frame time: a frame of 20 gives a step of 0.02, so 50 such
    // frames go from 0 to 1. The limits in the fades below keep a long frame from overshooting.
    const float step = frameTime / 1000.0f;
    VX5EntityGUIWindow* gameScene = nullptr;
    // May stay null, since there need not be a game scene behind the menu. The two scenes
    // cross-fade by the same step when there is one.
    if (VX5RootWindow* root = GetApplication() != nullptr ? GetApplication()->GetRootWindow() : nullptr)
        gameScene = root->FindChildOfClass(typeid(RMEntityGameScene), false);
    if (m_closing)
    {
        if (GetAlpha() > 0.0f)
        {
            SetAlpha(std::max(GetAlpha() - step, 0.0f));
            if (gameScene != nullptr)
                gameScene->SetAlpha(std::min(gameScene->GetAlpha() + step, 1.0f));
        }
        else
        {
            // Reached in the frame after the opacity got to 0, so the game resumes once the menu
            // is no longer visible.
            if (RMGame* game = Game())
            {
                game->GetGameTime().SetSystemPaused(false);
                // The credits' time has to be read before the menu is destroyed; Initialize hands
                // it to the next menu.
                game->SetTitleAnimationTime(
                    RMFrontEndControl(RMFrontEndControl(items, TitleOnlyControl, AnyClass, false), CreditsControl,
                                      AnyClass, false)
                        .GetAnimationTime());
            }
            MarkForDestruction();
        }
    }
    else if (GetAlpha() < 1.0f)
    {
        SetAlpha(std::min(GetAlpha() + step, 1.0f));
        if (gameScene != nullptr)
            gameScene->SetAlpha(std::max(gameScene->GetAlpha() - step, 0.0f));
    }
    else
    {
        VX5EntityGUIWindow& blackout = Blackout(*this);
        // For the start menu this begins with the first frame, as its opacity is 1 from the
        // outset. For a menu during a game the cover is already at 0 and nothing happens.
        if (blackout.GetAlpha() > 0.0f)
            blackout.SetAlpha(std::max(blackout.GetAlpha() - step, 0.0f));
    }
    VX5GUIDialog::Think(frameTime);
}

void RMTitleSceneWindow::RenameEntry(VX5XMLTree& document, const wchar_t* entry, const wchar_t* name) const
{
    // An entry the markup doesn't have is skipped, so a layout may leave some out.
    if (VX5XMLTree* element = document.FindChildByAttribute(entry, true))
        element->SetName(name);
}

void RMTitleSceneWindow::UpdateMenuLinks()
{
    VX5EntityGUIPageLayout& buttons = Buttons();
    VX5XMLTree& document = buttons.GetDocument();
    const bool noSavedGame = m_newestSavedGame.empty();
    // In the start menu "continue" means loading the newest saved game and so needs one; during a
    // game it means going back to play and is usable regardless. "save" is the reverse of the
    // start menu, as there is no game to save there.
    RenameEntry(document, L"continue", m_startMenu && noSavedGame ? Inactive : Active);
    RenameEntry(document, L"new", Active);
    RenameEntry(document, L"load", noSavedGame ? Inactive : Active);
    RenameEntry(document, L"save", m_startMenu ? Inactive : Active);
    RenameEntry(document, L"options", Active);
    RenameEntry(document, L"quit", Active);
    // The renames change the document behind the layout's back, so the layout is told once after
    // the last of them.
    buttons.InvalidateText();
}

void RMTitleSceneWindow::DisableMenuLinks()
{
    VX5EntityGUIPageLayout& buttons = Buttons();
    for (const wchar_t* entry : Entries)
        RenameEntry(buttons.GetDocument(), entry, Inactive);
    buttons.InvalidateText();
}

void RMTitleSceneWindow::CloseMenu()
{
    // Sets the fade-out going and no more: Think lowers the opacity, lifts the pause and marks the
    // window for destruction over the following frames. The links are disabled so that no entry
    // can be chosen meanwhile.
    m_closing = true;
    DisableMenuLinks();
}

void RMTitleSceneWindow::ShowMenu()
{
    // Searched again because a sub-scene may have added or deleted saved games, which changes what
    // "continue" and "load" can do. This undoes EnterSubScene, and Continue uses it after a failed
    // load too.
    DetermineNewestSavedGame();
    UpdateMenuLinks();
    TitleOnly(*this).FadeIn(TitleFadeTime);
}

void RMTitleSceneWindow::EnterSubScene(const std::wstring& entry)
{
    TitleOnly(*this).FadeOut(TitleFadeTime);
    DisableMenuLinks();
    VX5EntityGUIPageLayout& buttons = Buttons();
    // Must follow DisableMenuLinks, which renames the six entries including this one and would
    // wipe out the highlight.
    RenameEntry(buttons.GetDocument(), entry.c_str(), Highlighted);
    buttons.InvalidateText();
}

void RMTitleSceneWindow::DetermineNewestSavedGame()
{
    // Cleared first, so without an application or file manager the menu behaves as if there were
    // no saved games.
    m_newestSavedGame.clear();
    VX5FileManager* files = GetApplication() != nullptr ? GetApplication()->GetFileManager() : nullptr;
    if (files != nullptr)
        m_newestSavedGame = FindNewestSavedGame(files->GetSavedGamesFolder());
}

std::wstring RMTitleSceneWindow::FindNewestSavedGame(const std::wstring& folder)
{
    if (folder.empty())
        return std::wstring();
    std::wstring prefix = folder;
    // The prefix is put before the listed names, so it needs a separator at its end: "saves"
    // becomes "saves/", while "saves\" stays as it is.
    if (prefix.back() != L'/' && prefix.back() != L'\\')
        prefix += L'/';
    // The folder's own file system lists it as the loose files are listed: by case-insensitive
    // name, with modification times. Equal times count as one: the first listed stays.
    VX5Win32FileSystem savedGames(folder);
    std::set<VX5FileReference, VX5FileReference::TimeModifiedPredicate> byTime;
    VX5FileSystem::FileNameInserter<decltype(byTime)> inserter(&byTime);
    savedGames.List(SavedGamePattern, prefix, false, inserter);
    // The set is ordered by modification time, so its last element is the newest. An empty path
    // means that nothing matched.
    return byTime.empty() ? std::wstring() : byTime.rbegin()->path;
}

std::wstring RMTitleSceneWindow::SavedGameName(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    // The folder is cut off before the dot is sought, so a dot in a folder name can't shorten the
    // result. "saves/my.game.sav" gives "my.game", as only the last extension goes.
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind(L'.');
    return dot == std::wstring::npos ? file : file.substr(0, dot);
}

void RMTitleSceneWindow::OnMenuLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    // A link without an id gives an empty entry, which matches none of the cases below; the click
    // is still heard.
    const VX5XMLDataAny* id = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(L"id") : nullptr;
    const std::wstring entry = id != nullptr ? *id->GetText() : std::wstring();
    if (entry == L"continue")
        Continue();
    else if (entry == L"new")
        NewCampaign();
    else if (entry == L"load")
        OpenSubScene(entry, "RMLoadGameScene");
    else if (entry == L"save")
        OpenSubScene(entry, "RMSaveGameScene");
    else if (entry == L"options")
        OpenSubScene(entry, "RMOptionsScene");
    else if (entry == L"quit")
        Quit();
    PlayClick();
}

void RMTitleSceneWindow::Continue()
{
    // During a game nothing is loaded and the menu simply closes.
    if (m_startMenu && !m_newestSavedGame.empty())
    {
        RMGame* game = Game();
        if (game == nullptr)
            return;
        try
        {
            // LoadGame is given the bare name, without folder or extension.
            game->LoadGame(SavedGameName(m_newestSavedGame));
        }
        catch (const VX5Exception& error)
        {
            // The menu stays usable; the file may be gone or broken, so look again.
            RMShowErrorBox(*this, error.GetMessage());
            ShowMenu();
            return;
        }
    }
    // Comes after the load, so a failed one has already returned above and left the menu open.
    CloseMenu();
}

void RMTitleSceneWindow::NewCampaign()
{
    // From the start menu there is no game to lose, so the question is skipped.
    if (m_startMenu)
    {
        OpenDifficultyBox();
        return;
    }
    VX5EntityGUIMessageBox* box =
        ShowMessageBox(RMFrontEndText("NewConfirm"), std::wstring(), MsgBox::Yes | MsgBox::No | QuestionFlags);
    if (box != nullptr)
        box->SetCallback(static_cast<uint32_t>(MsgBox::Yes), [this]() { OpenDifficultyBox(); });
}

void RMTitleSceneWindow::OpenSubScene(const std::wstring& entry, const char* typeName)
{
    VX5EntityGUIWindow& items = RMFrontEndControl(*this, ItemsControl, AnyClass, false);
    // The type name doubles as the child's name, so a second click on the same entry finds the
    // open scene here and doesn't add another.
    if (items.FindChild(typeName, AnyClass, false) != nullptr)
        return;
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    // Held by the pointer until the scene is handed to "Items", so the early return for an entity
    // that is not a window deletes it.
    std::unique_ptr<VX5EntityBase> made(
        entities->AddEntity({.className = typeName, .typeName = typeName}, VX5EntityGUISceneType::ClassId));
    auto* scene = dynamic_cast<VX5EntityGUIWindow*>(made.get());
    if (scene == nullptr)
        return;
    // Found again by that name while it is open.
    if (scene->GetName().empty())
        scene->SetName(typeName);
    if (auto* subScene = dynamic_cast<RMFrontEndSubScene*>(scene))
        subScene->SetOpener(this);
    // From here the window tree owns the scene. Releasing it after AddChild instead would leave
    // two owners if that call raised.
    made.release();
    items.AddChild(scene, std::string(), 0.0f);
    // Done last, so the menu stays visible and usable when the scene could not be made.
    EnterSubScene(entry);
}

void RMTitleSceneWindow::Quit()
{
    if (m_startMenu)
    {
        if (GetApplication() != nullptr)
            GetApplication()->SetQuit(true);
        return;
    }
    VX5EntityGUIMessageBox* box = ShowMessageBox(RMFrontEndText("QuitQuickSave"), std::wstring(),
                                                 MsgBox::Yes | MsgBox::No | MsgBox::Cancel | QuestionFlags);
    if (box == nullptr)
        return;
    // Of the three answers Cancel gets no action, so it just closes the box. Yes quits after a
    // successful save and No quits at once.
    box->SetCallback(static_cast<uint32_t>(MsgBox::Yes), [this]() { QuitWithSave(); });
    box->SetCallback(static_cast<uint32_t>(MsgBox::No), [this]() {
        if (GetApplication() != nullptr)
            GetApplication()->SetQuit(true);
    });
}

void RMTitleSceneWindow::QuitWithSave()
{
    RMApp* application = App();
    RMGame* game = Game();
    if (application == nullptr || game == nullptr || application->GetFileManager() == nullptr)
        return;
    try
    {
        // The settings choose the name with the help of the file manager, which is why its absence
        // ends the method above.
        const std::wstring name = application->GetSettings().NextQuickSaveName(*application->GetFileManager());
        game->SaveGame(name, false);
    }
    catch (const VX5Exception& error)
    {
        // Nothing is lost by staying: the player can try again or quit without saving.
        RMShowErrorBox(*this, error.GetMessage());
        return;
    }
    // Reached only when the save raised no error, so a failed one keeps the program running.
    application->SetQuit(true);
}

void RMTitleSceneWindow::OpenDifficultyBox()
{
    VX5EntityGUIScene* opened = OpenDialog({.className = "difficultymessagebox", .typeName = "difficultymessagebox"});
    auto* box = dynamic_cast<RMEntityDifficultyMessageBox*>(opened);
    if (box == nullptr)
    {
        // A dialog of another class can't report a completed choice to this menu, so it is removed
        // rather than left open.
        if (opened != nullptr)
            DestroyChild(opened);
        return;
    }
    // The box is set up by hand here; when that fails it is destroyed and the menu stays as it
    // was.
    if (box->Initialize() != 1)
    {
        DestroyChild(box);
        return;
    }
    box->Activate();
    // The menu closes when the box completes, not when it opens, so leaving the box without
    // completing it keeps the menu.
    box->SetCompletionAction([this]() { CloseMenu(); });
}

void RMTitleSceneWindow::PlayClick() const
{
    // Silent without an application or sound designer, so callers need no check of their own.
    if (RMApp* application = App())
        if (RMSoundDesigner* sounds = application->GetSoundDesigner())
            sounds->PlayGUISound(ClickSound);
}
