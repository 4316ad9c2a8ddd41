// RMLDialogue: the launcher's window: its skinned pages, commands, dragging, keyboard, the game start and its
// error boxes.
#pragma once

#include "RMLButton.h"
#include "RMLCheckBox.h"
#include "RMLDropDown.h"
#include "RMLImage.h"
#include "RMLSettingsPage.h"
#include "RMLSkin.h"
#include "RMLSlider.h"
#include "RMLStatic.h"
#include "RMLTextField.h"
#include "RMLUpdateView.h"
#include "platform/PlatformCanvasWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsSystem;
class PlatformMessageBox;
class RMLApp;
class RMLUpdateMachine;
struct RMLUpdateSetup;

// What the window takes from outside; tests replace each of them.
struct RMLDialogueServices
{
    PlatformMessageBox* boxes = nullptr;
    // Starts a program without waiting (path, arguments after it); empty for PlatformStartProgram.
    std::function<bool(const std::string&, const std::vector<std::string>&)> startProgram;
};

/*
 The 640 x 480 window, drawn whole into one picture: the background (title picture on the main
 page, plain on the option pages), then the controls of the current page, an open drop-down list
 last. One page at a time: main ("Play!", "Options", "Cancel", the status line), and the option
 pages graphics, advanced, sound and misc, each with "Graphics", "Sound", "Okay", "Cancel" and
 "Detect". The commands are the controls' ids (see the layout in the source).

 Mouse: a press on a control goes to it (and its release too); a press on the window itself
 drags the window. Keys: Tab and Shift+Tab move the focus through the page's controls (none has
 it when a page is shown), arrows go to the focused control, else move the focus like Tab; Return
 presses the focused control; Escape closes an open list, else ends the launcher.

 Faults are shown, never silent: settings that cannot be read at start or written by "Okay", and
 a game program that cannot be started, each show an error box. The game program is the file that
 the settings' "Command" names directly inside the game folder (the current folder), started
 without a shell and without arguments; a value naming anything else is refused with the box.
*/
class RMLDialogue final : public RMLUpdateView
{
public:
    static constexpr int32_t Width = 640;
    static constexpr int32_t Height = 480;
    static constexpr const char* Title = "Quendral: Tarvic of Korthen";

    enum class Page
    {
        Main,
        Graphics,
        Advanced,
        Sound,
        Misc,
        // The save dialog of the specification export: a path field and its buttons.
        ExportFile,
    };

    RMLDialogue(RMLApp& application, const PlatformGraphicsSystem& system,
                const RMLDialogueServices& services);
    ~RMLDialogue() override;

    // The start-up: the settings' adapter report, the settings, the controls and the main page.
    // False (and the exit code 1) after a failure, which has been shown.
    bool Start();
    // Drives the machine of a check from the main page; null for none.
    void SetUpdateSetup(const RMLUpdateSetup* setup);
    // Opens the window and runs it until the launcher ends; answers the exit code.
    int32_t Run();

    // One event of the window (tests feed them directly).
    void HandleEvent(const PlatformCanvasEvent& event);
    // The command of a control or of the window.
    void OnCommand(int32_t id);
    // Draws the current page into the picture.
    const PlatformImage& Render();

    Page GetPage() const { return m_page; }
    bool IsQuitPosted() const { return m_quitPosted; }
    int32_t GetExitCode() const { return m_exitCode; }
    RMLControl* FindControl(int32_t id) const;
    // The focused control, or null (the hidden focus button).
    RMLControl* GetFocus() const;
    RMSettings& GetSettings() { return m_settingsPage.GetSettings(); }
    RMLStatic& GetStatusLabel() { return *m_statusLabel; }

    void SetStatusText(const std::wstring& text) override;
    void SetDownloadLabel(const std::wstring& text) override;
    void SetProgress(uint32_t percent) override;
    void SetPlayEnabled(bool enabled) override;
    void Refresh() override {}

private:
    template <class Control, class... Arguments> Control* Add(Arguments&&... arguments);
    RMLButton* AddButton(int32_t id, const char* caption, int32_t x, int32_t y, uint32_t firstImage);
    RMLStatic* AddLabel(const char* text, int32_t x, int32_t y);
    void CreateControls();
    void HideAll();
    void Show(RMLControl* control);
    void ShowMainPage();
    void ShowOptionsPage(Page page);
    void LoadSettings();
    void SaveSettings();
    void StartGame();
    // Opens the save dialog with the default name in the user's documents folder.
    void ExportSpecs();
    // Writes the report to the dialog's path, after a question when the file exists; back on the misc page
    // once written.
    void SaveExportFile();
    // The dialog's path as typed: a name without an extension gets ".txt", a relative one lies in the
    // documents folder.
    std::string ExportFilePath() const;
    void MoveFocus(int32_t step);
    void SetFocusIndex(int32_t index);
    RMLControl* ControlAt(int32_t x, int32_t y) const;
    void OnNotification(int32_t id, RMLNotification notification);
    void PostQuit(int32_t code);
    void ShowError(const std::string& caption, const std::string& text);

    RMLApp& m_application;
    const PlatformGraphicsSystem& m_system;
    RMLDialogueServices m_services;
    RMLSkin m_skin;
    RMLSettingsPage m_settingsPage;
    std::vector<std::unique_ptr<RMLControl>> m_controls;
    std::map<Page, std::vector<RMLControl*>> m_pageControls;
    std::vector<RMLControl*> m_optionsControls;
    std::vector<RMLControl*> m_mainControls;
    std::vector<RMLControl*> m_visible;
    RMLStatic* m_statusLabel = nullptr;
    RMLStatic* m_progressLabel = nullptr;
    RMLButton* m_playButton = nullptr;
    RMLTextField* m_exportPath = nullptr;
    RMLImage m_titleBackground;
    RMLImage m_plainBackground;
    const RMLImage* m_background = nullptr;
    PlatformImage m_picture;
    Page m_page = Page::Main;
    int32_t m_focus = -1;
    RMLControl* m_captured = nullptr;
    uint32_t m_progress = 0;
    // Dragging: the pointer's and the window's screen positions at the press.
    bool m_dragging = false;
    int32_t m_dragStartX = 0;
    int32_t m_dragStartY = 0;
    int32_t m_windowStartX = 0;
    int32_t m_windowStartY = 0;
    PlatformCanvasWindow* m_window = nullptr;
    std::unique_ptr<RMLUpdateMachine> m_update;
    bool m_quitPosted = false;
    int32_t m_exitCode = 0;
};
