// RMOptionsScene: the options scene: the settings edited page by page on a private copy, applied with a confirmed display mode.
#pragma once

#include "game/app/RMSettings.h"
#include "game/frontend/RMFrontEndSubScene.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5GUIDialog.h"

#include <cstdint>
#include <functional>
#include <string>

class RMApp;
class RMOptionsSceneType;
class RMTitleSceneWindow;
class VX5EntityGUIMessageBox;

/*
 Opened by the title scene inside its "Items". Its layout holds the page layouts "Header" (the
 tabs "graphics", "sound", "gameplay"), "Footer" ("detect", "apply", "cancel") and "OptionsList",
 which shows the page's text (the strings "MenuOptionsGraphicsSimple", "...Advanced",
 "MenuOptionsSound", "MenuOptionsGameplay", "MenuOptionsControls") filled with the values of the
 copy; a layout without one of them fails the set-up with "Front-end control not found: <name>".

 Every edit goes to a copy of the live settings; "cancel" drops it. "apply" commits at once unless
 the resolution or the full-screen state differ; then the mode is requested on trial and a Yes/No
 box counts 15 seconds down: Yes commits, No or the end of the count requests the live mode back.
 A commit saves the copy and makes it live, except the texture, shader, shadow, water and
 ground-cover detail, which wait for a restart. The difficulty is locked while the opener is the
 start-up menu. Main thread only.
*/
class RMOptionsScene : public VX5GUIDialog, public RMFrontEndSubScene
{
public:
    enum Page : int32_t
    {
        GraphicsPage = 0,
        SoundPage = 1,
        GameplayPage = 2,
        ControlsPage = 3,
    };
    // The trial mode's time to confirm, in milliseconds, and the fade of the scene.
    static constexpr float ConfirmTime = 15999.0f;
    static constexpr float FadeTime = 1000.0f;
    // The confirmation box: Yes, No, modal.
    static constexpr MsgBox ConfirmFlags = MsgBox::Yes | MsgBox::No | MsgBox::Modal;

    // Takes the game's difficulty and a copy of the live settings, with the six restart-bound
    // choices as the settings file holds them.
    explicit RMOptionsScene(RMOptionsSceneType* type);
    ~RMOptionsScene() override;

    // The pages' first texts and link handlers, a fade-in and the list; 0 when the dialog's own
    // set-up fails.
    uint32_t Initialize() override;
    // The end of a fade-out, the confirmation box's answer and the countdown, then the children.
    void Think(float frameTime) override;
    void SetOpener(RMTitleSceneWindow* opener) override { m_opener = opener; }

    void OnHeaderLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnFooterLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    // Saves the copy, makes it live (but for the restart-bound choices), hands over the
    // difficulty and closes the scene.
    void CommitChanges();

    // The options list (RMOptionsList.cpp).
    void RefreshOptionsList();
    void OnOptionsLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    // Step a choice through a list of that many entries, wrapping; from -1 (no entry matches)
    // previous gives the last entry and next the first.
    static void CyclePrevious(const std::function<int32_t()>& get, const std::function<void(int32_t)>& set,
                              int32_t count);
    static void CycleNext(const std::function<int32_t()>& get, const std::function<void(int32_t)>& set,
                          int32_t count);
    // One step of 0.05 of gain on a channel of the copy, within 0..1.
    void VolumeUp(int32_t channel);
    void VolumeDown(int32_t channel);

    bool IsClosing() const { return m_closing; }
    int32_t GetDifficulty() const { return m_difficulty; }
    RMSettings& GetSettings() { return m_settings; }
    int32_t GetPage() const { return m_page; }
    bool IsAdvancedGraphics() const { return m_advancedGraphics; }
    VX5EntityGUIMessageBox* GetConfirmBox() const { return m_confirmBox; }
    float GetCountdown() const { return m_countdownMs; }
    // The difficulty cannot change while the scene was opened from the start-up menu.
    bool IsDifficultyLocked() const;

private:
    RMApp* App() const;
    void Close();
    // The display mode of a record requested from the display.
    void RequestMode(const RMSettings& settings) const;
    void EndTrial(bool commit);
    void PlaySound(int32_t type) const;

    RMTitleSceneWindow* m_opener = nullptr;
    bool m_closing = false;
    int32_t m_difficulty = 1;
    RMSettings m_settings;
    int32_t m_page = GraphicsPage;
    bool m_advancedGraphics = false;
    VX5EntityGUIMessageBox* m_confirmBox = nullptr;
    float m_countdownMs = -1.0f;
};
