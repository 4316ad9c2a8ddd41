// RMAlertManager: the game scene's alerts: supply, combat and enemy alerts with their lights, news keys, auto-pause and panel.
#pragma once

#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

struct RMMapRegion;
class RMCmdObject;
class RMEntityGameScene;
class RMGame;
class VX5EntityGUIPageLayout;
class VX5EntityGUIWindow;
class VX5InputManager;

/*
 Tells the player about three kinds of trouble on the map: the player's objects running out of
 supplies, the player's objects in combat, and enemies coming into sight. Each kind has a light
 under "Items" that is lit while alerts of the kind exist and blinks while one is new; hovering a
 light opens the kind's panel (RMAlertManagerPanel.cpp), which lists the alerts by map region with
 links that move the camera. A news key per kind jumps the camera from alert to alert, and a
 serious new alert may pause the game. Alerts hold tracked links only, so a destroyed object's
 alerts go at the next frame. The alert level of a new alert falls the nearer (in days and
 distance) it comes after others of its kind, so a burst of alerts blinks and sounds once.

 Raises come from the game's update at any time; states the player can reach (an object off every
 world patch, a combat alert of an unexpected kind, a bad link) are logged and skipped, never
 thrown from the frame. Main thread only.
*/
class RMAlertManager
{
public:
    // The alert kinds; each selects a light, its texts, sound and auto-pause flag.
    enum Light : uint32_t
    {
        SupplyLight = 0,
        CombatLight = 1,
        EnemyLight = 2,
        LightCount = 3,
        // The lights' window names.
        BuildingLight = SupplyLight,
        UnitAttackLight = CombatLight,
        UnitVisibleLight = EnemyLight,
    };
    using AlertLights = Light;

    using Link = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;

    // One tracked alert (game days and world units).
    struct TrackedAlert
    {
        Link object;
        float lastRaised = 0.0f;
        const RMMapRegion* region = nullptr;
        int32_t level = 0;
        float created = 0.0f;
        VX5Vector position;
    };
    using TrackedMap = std::map<uint32_t, TrackedAlert>;
    using NewsList = std::list<TrackedMap::iterator>;
    using NewsMap = std::map<uint32_t, NewsList>;

    // Alerts expire this many game days after their last raise.
    static constexpr float ExpiryDays = 6.0f;
    // The level thresholds T[1..3].
    static constexpr std::array<float, 4> LevelThresholds{0.0f, 2.0f, 5.0f, 10.0f};
    // Seconds the auto-pause caption and the tips show.
    static constexpr double AutoPauseCaptionSeconds = 3.0;
    static constexpr double TipSeconds = 10.0;

    // The scene may be null (a manager that only records raises); the game's three auto-pause
    // flags keep what the scenario or saved game set. The input manager may be null.
    RMAlertManager(RMEntityGameScene* scene, const VX5InputManager* input);
    explicit RMAlertManager(const VX5InputManager* input) : RMAlertManager(nullptr, input) {}
    RMAlertManager(const RMAlertManager&) = delete;
    RMAlertManager& operator=(const RMAlertManager&) = delete;
    ~RMAlertManager();

    // Finds the lights and the panel's windows under "Items", hides the panel, hooks its links and
    // binds the three news keys. Raises "Error initializing alert manager. Items window not
    // found." and "Error initializing Alert Manager. GUI Element %s not found.".
    void Init();
    // Every alert and news entry goes; an open panel stays as it is.
    void Reset();
    // The frame: expiry, the lights' colours, and the panel opened, switched or closed under the
    // cursor (screen point) by the frame's real seconds; the cursor manager's cursor and the game's
    // raw frame time without arguments.
    void UpdateTracker();
    void UpdateTracker(const VX5Vector& cursor, float realSeconds);

    // Raises an alert of the kind for the object (see the source); "Invalid alert light index."
    // for a kind of 3 or more.
    void TrackObject(uint32_t kind, const Link& object);
    // The combat, supply and enemy raises.
    void TrackObjectNow(const Link& object);
    void TrackSupplyObject(const Link& object);
    void TrackEnemyObject(const Link& object);
    // The news key of the kind: the camera jumps to the next alert, passing over those near the
    // mouse. "Light index exceeds number of alert lights." for a kind of 3 or more.
    void NextNews(uint32_t kind);

    // The level of a new alert at the position against the tracked ones of the kind (0 to 3).
    static int32_t ComputeAlertLevel(const TrackedMap& tracked, float clock, const VX5Vector& position);
    // One frame of a new alert's blink (the light's phase and the frame's seconds): the brightness.
    static float BlinkBrightness(uint32_t kind, float& blinkTime, float seconds);
    // The light colour of the kind (red, green, blue, alpha) at the brightness.
    static std::array<float, 4> LightColour(uint32_t kind, float brightness);

    // The panel (RMAlertManagerPanel.cpp): opens or rebuilds the kind's, -1 closes it.
    void BuildAlertItem(int32_t kind);
    // The panel's links: "gototag", "gotoid", "gotopos", "gotostrategypos" and "auto-pause".
    void OnAlertLink(const VX5XMLTree& anchor);
    // The panel's mark-up of the kind (what BuildAlertItem shows).
    std::unique_ptr<VX5XMLTree> BuildAlertMarkup(uint32_t kind) const;

    // State.
    const TrackedMap& GetTracked(uint32_t kind) const { return m_tracked.at(kind); }
    const NewsMap& GetNews(uint32_t kind) const { return m_news.at(kind); }
    bool IsNew(uint32_t kind) const { return m_isNew.at(kind); }
    float GetBlinkTime(uint32_t kind) const { return m_blinkTime.at(kind); }
    int32_t GetShownLight() const { return m_shownLight; }
    // The object the kind's news cursor is on; null at an end.
    const RMCmdObject* GetNewsCursorObject(uint32_t kind) const;
    const VX5InputCallbackHandle& GetNewsCallback(uint32_t kind) const { return m_newsCallbacks.at(kind); }

    // The last object raised by each raise and how often each was called.
    const Link& GetTrackedObject() const { return m_lastRaised[CombatLight]; }
    const Link& GetEnemyObject() const { return m_lastRaised[EnemyLight]; }
    const Link& GetSupplyObject() const { return m_lastRaised[SupplyLight]; }
    uint32_t GetTrackCount() const { return m_raises[CombatLight]; }
    uint32_t GetEnemyTrackCount() const { return m_raises[EnemyLight]; }
    uint32_t GetSupplyAlertCount() const { return m_raises[SupplyLight]; }

    // The alerts of a light, plus objects counted under it without an alert of their own (for the
    // light's listeners, such as the music's intensity).
    void TrackUnderLight(Light light, const RMCmdObject* object) { m_countedOnly[light].insert(object); }
    void ClearLight(Light light) { m_countedOnly[light].clear(); }
    size_t GetLightSize(Light light) const { return m_tracked[light].size() + m_countedOnly[light].size(); }

private:
    RMGame* Game() const;
    // Whether the alert of the kind still holds for its live object.
    bool KeepsAlert(uint32_t kind, RMCmdObject& object) const;
    // The new alert's tip; true when one was queued.
    bool ShowAlertTip(uint32_t kind, RMCmdObject& object);
    void QueueStringCaption(const std::string& name, double seconds);
    void AddNews(uint32_t kind, uint32_t regionId, TrackedMap::iterator position, bool moveCursor);
    void RemoveNews(uint32_t kind, uint32_t regionId, uint32_t objectId);
    // Moves the news cursor on to the next live item; false when none is left.
    bool IncrementTracker(uint32_t kind);
    bool IsCursorAtEnd(uint32_t kind) const;
    bool IsNearMouse(const RMCmdObject& object, float fraction) const;

    std::array<TrackedMap, LightCount> m_tracked;
    std::array<NewsMap, LightCount> m_news;
    RMEntityGameScene* m_scene;
    std::array<VX5EntityGUIWindow*, LightCount> m_lights{};
    VX5EntityGUIWindow* m_alertBackground = nullptr;
    VX5EntityGUIPageLayout* m_alertText = nullptr;
    std::array<VX5InputCallbackHandle, LightCount> m_newsCallbacks;
    std::array<float, LightCount> m_blinkTime{};
    std::array<bool, LightCount> m_isNew{};
    int32_t m_shownLight = -1;
    std::array<NewsMap::iterator, LightCount> m_newsCursorRegion;
    std::array<NewsList::iterator, LightCount> m_newsCursorItem;

    const VX5InputManager* m_input;
    std::array<Link, LightCount> m_lastRaised;
    std::array<uint32_t, LightCount> m_raises{};
    std::array<std::set<const RMCmdObject*>, LightCount> m_countedOnly;
};
