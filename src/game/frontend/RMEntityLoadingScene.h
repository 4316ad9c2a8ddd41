// RMEntityLoadingScene: the full-screen scene of a game start: it works the loading queue and shows its progress.
#pragma once

#include "game/world/LoadItem.h"
#include "vx5/GUI/VX5GUIDialog.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class PlatformClock;
class RMApp;
class RMEntityLoadingSceneType;
class VX5EntityGUIPageLayout;

/*
 Shown while a game is built. It owns a queue of load items and works through it one Step a
 frame, so that the window keeps drawing while files are read. Its layout provides the controls
 "AmbervaleLogo", "Background", "Title", "LoadingShield", "Status" and "ImportantStatus" (the last
 two page layouts); "ProgressBar" is optional.

 Each frame it first sizes "ProgressBar" to the width its definition's size expression gives,
 times the overall progress (done items + item progress) / total items, and then runs one case of
 its state machine, visited in the order Begin, ShowLogo, InitItems, LoadWithLogo, HideLogo,
 ShowBackdrop, LoadWithTips, Finish, HandOver (the three after LoadWithLogo are skipped when the
 queue runs empty before three seconds of loading have passed):

 - the logo and "Status" fade in over 2000 ms;
 - every item's Init, in queue order, as far as they answer true; an item answering false is asked
   again at once, up to 50 false answers a frame, and the walk goes on from it the next frame. An
   item still answering false after 100 frames is reported in the log and dropped, so that loading
   always ends;
 - one Step of the front item, then IsDone; a done item is deleted. The first item done after more
   than three seconds switches the music to its loading mode and lets the logo fade out; the
   backdrop, title, spinner and "Status" (now a loading tip, changed every 15000 ms) fade in;
 - the spinner "LoadingShield" turns by an eighth of a turn once a second of frame time while
   items are stepped; "ImportantStatus" shows the front item's status and progress texts;
 - at the end the retained configuration documents go, the total time is written, the scene fades
   out over 1000 ms and hands over: music to its playing mode, background sound caching on, the
   next scene made, sized and put in front under the root, the cursor back to normal, and the
   loading scene marked for destruction (the root window owns the next scene).

 Errors of the items are not caught: they leave Think and end the game start. Main thread only.
*/
class RMEntityLoadingScene : public VX5GUIDialog
{
public:
    enum class LoadingState : uint32_t
    {
        Begin = 0,
        InitItems = 1,
        ShowLogo = 2,
        LoadWithLogo = 3,
        HideLogo = 4,
        ShowBackdrop = 5,
        LoadWithTips = 6,
        Finish = 7,
        HandOver = 8
    };

    // False Init answers in one frame before the walk waits for the next frame.
    static constexpr uint32_t MaxInitAnswersPerFrame = 50;
    // Frames an item's Init may answer false before the item is reported and dropped.
    static constexpr uint32_t MaxInitFrames = 100;
    // Fade times and the timers' periods, in milliseconds.
    static constexpr float FadeTime = 2000.0f;
    static constexpr float HandOverFadeTime = 1000.0f;
    static constexpr float ShieldPeriod = 1000.0f;
    static constexpr float TipPeriod = 15000.0f;
    // The logo stays up at least this long (seconds of loading).
    static constexpr double LogoSeconds = 3.0;
    // The spinner's tick, an eighth of a turn, and the full turn it is kept below.
    static constexpr float ShieldStep = 0.7853981852531433f;
    static constexpr float FullTurn = 6.2831854820251465f;
    // The depth of the next scene under the root.
    static constexpr float NextSceneDepth = 100.0f;
    // The cursor ids it selects: "Busy" while loading, "Normal" afterwards.
    static constexpr int32_t BusyCursor = 1;
    static constexpr int32_t NormalCursor = 0;

    explicit RMEntityLoadingScene(RMEntityLoadingSceneType* type);
    // ReleaseResources first.
    ~RMEntityLoadingScene() override;

    // The set-up when the scene is added under its parent: SetUp.
    uint32_t Initialize() override;
    // Takes the display's screen as the scene's, lays out its controls (VX5GUIDialog's set-up),
    // puts an empty NullLoadItem at the front of the queue and one with the text of
    // "Strings::LoadingDone" at the back, hides the logo, backdrop, title, spinner and status,
    // hides the cursor sprites and selects the busy cursor. Answers 0 without a screen or when
    // the dialog's set-up fails, 1 otherwise; raises "Loading scene control not found: <name>"
    // when the layout lacks a required control.
    uint32_t SetUp();
    // One frame of the state machine (frame milliseconds), then the scene's children.
    void Think(float frameTime) override;
    // Deletes every queued item, then the dialog's resources.
    uint32_t ReleaseResources() override;

    // The entity class and type name of the scene made at the hand-over.
    void SetNextScene(const std::string& className, const std::string& typeName);
    const std::string& GetNextSceneClass() const { return m_nextSceneClass; }
    const std::string& GetNextSceneType() const { return m_nextSceneType; }
    void AddItem(std::unique_ptr<LoadItem> item);
    const std::deque<std::unique_ptr<LoadItem>>& GetQueue() const { return m_queue; }

    // The clock of its timed phases and the logo's minimum time (the machine's clock unless set);
    // it must outlive the scene.
    void SetClock(PlatformClock& clock) { m_clock = &clock; }

    LoadingState GetState() const { return m_state; }
    uint32_t GetTotalItems() const { return m_totalItems; }
    uint32_t GetDoneItems() const { return m_doneItems; }
    float GetItemProgress() const { return m_itemProgress; }
    float GetOverallProgress() const { return m_overallProgress; }

    // The next loading tip of the running game's tip manager as a centred paragraph.
    std::wstring BuildTipText() const;

    // Appends "computer,date,version,Release,debugger,name,seconds" to "../stats/<date>.csv" when
    // that folder exists (nothing is created), and writes "<name>: <seconds> seconds\n" to the
    // debugger output. start and end are milliseconds of the process clock.
    static void WriteLoadStats(const std::string& name, uint32_t start, uint32_t end);
    // The statistics line without its line end; the seconds in the stream's default format.
    static std::string FormatLoadStats(const std::string& computer, const std::string& date, const std::string& version,
                                       bool debugger, const std::string& name, float seconds);

private:
    // The controls it finds by name among its children.
    VX5EntityGUIWindow* Control(const char* name) const;
    VX5EntityGUIPageLayout* PageControl(const char* name) const;
    uint32_t Now() const;
    void UpdateProgressBar();
    void InitItems();
    // The front item's Step and the spinner, tips and status of a loading frame.
    void LoadFrame(float frameTime);
    void StepFrontItem();
    void HandOver(float frameTime);
    void SetStatusText(const char* control, const std::wstring& text) const;

    RMApp* m_application;
    RMEntityLoadingSceneType* m_loadingType;
    PlatformClock* m_clock;
    LoadingState m_state = LoadingState::Begin;
    uint32_t m_totalItems = 0;
    uint32_t m_doneItems = 0;
    float m_itemProgress = 0.0f;
    float m_overallProgress = 0.0f;
    size_t m_initPosition = 0;
    uint32_t m_initFrames = 0;
    uint32_t m_startTime = 0;
    float m_shieldTimer = 0.0f;
    float m_tipTimer = 0.0f;
    std::deque<std::unique_ptr<LoadItem>> m_queue;
    std::string m_nextSceneClass;
    std::string m_nextSceneType;
};
