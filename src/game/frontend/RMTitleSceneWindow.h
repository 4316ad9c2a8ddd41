// RMTitleSceneWindow: the game's menu, both the start-up menu and the in-game menu, cross-fading with the game scene.
#pragma once

#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5GUIDialog.h"

#include <cstdint>
#include <string>

class RMApp;
class RMGame;
class RMTitleSceneWindowType;

/*
 The menu scene. Its layout holds "Items" (any window), in it the page layouts "Version" and
 "Buttons" and the window "TitleOnly" with "Credits" inside, and "Blackout" (a sprite in the
 sample, any window will do) directly under the scene; a layout that lacks one fails the set-up with "Front-end control not found:
 <name>". "Buttons" shows the string "MenuButtons", whose six links have the ids "new",
 "continue", "load", "save", "options" and "quit"; an entry is enabled by naming its element "a",
 disabled by "placeholder-a" and marked as the open sub-scene by "colour".

 As the start-up menu (startMenu set before it is added) it is opaque at once while "Blackout"
 fades out; as the in-game menu it fades in from 0 while the game scene fades out, and the game
 is frozen (the clock's system pause) until its fade-out has ended. Fades run at 1.0 opacity a
 second of frame time. The title graphics' animation time is carried in the game from one menu to
 the next.

 The load behind "continue" and the quick save before "quit" report their errors in a modal
 "Error" box; the menu then stays open. ShowMenu determines the newest saved game again, as a
 sub-scene may have deleted files. Main thread only.
*/
class RMTitleSceneWindow : public VX5GUIDialog
{
public:
    static constexpr const wchar_t* SavedGamePattern = L"*.QuendralSaveGame";
    // Milliseconds of the title graphics' fades.
    static constexpr float TitleFadeTime = 1000.0f;

    explicit RMTitleSceneWindow(RMTitleSceneWindowType* type);
    ~RMTitleSceneWindow() override;

    // The twelve steps of the set-up; 0 when the dialog's own set-up fails.
    uint32_t Initialize() override;
    // The fades of a frame (milliseconds), then the scene's children.
    void Think(float frameTime) override;

    // The link callback of "Buttons".
    void OnMenuLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    // Enables the entries for the menu's role and saved games.
    void UpdateMenuLinks();
    void DisableMenuLinks();
    // The menu fades out; at opacity 0 it unfreezes the game and is destroyed.
    void CloseMenu();
    // Back from a sub-scene: the entries again and the title graphics fading in.
    void ShowMenu();
    // A sub-scene opens over the menu: the title graphics fade out and its entry reads "colour".
    void EnterSubScene(const std::wstring& entry);
    // The difficulty box as a child dialog; a campaign it starts closes the menu.
    void OpenDifficultyBox();

    bool IsClosing() const { return m_closing; }
    bool IsStartMenu() const { return m_startMenu; }
    void SetStartMenu(bool startMenu) { m_startMenu = startMenu; }
    bool IsActivatePending() const { return m_activatePending; }
    const std::wstring& GetNewestSavedGame() const { return m_newestSavedGame; }

    // The listed path of the most recently modified "*.QuendralSaveGame" in the folder (the first
    // listed of equal times), or empty.
    static std::wstring FindNewestSavedGame(const std::wstring& folder);
    // The file name without its folder, cut before its last "."; a name without one whole.
    static std::wstring SavedGameName(const std::wstring& path);

private:
    RMApp* App() const;
    RMGame* Game() const;
    VX5EntityGUIPageLayout& Buttons() const;
    void RenameEntry(VX5XMLTree& document, const wchar_t* entry, const wchar_t* name) const;
    void DetermineNewestSavedGame();
    void OpenSubScene(const std::wstring& entry, const char* typeName);
    void Continue();
    void NewCampaign();
    void Quit();
    void QuitWithSave();
    void PlayClick() const;

    bool m_closing = false;
    bool m_startMenu = false;
    bool m_activatePending = false;
    std::wstring m_newestSavedGame;
};
