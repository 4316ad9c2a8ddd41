// RMEntityGameScene: the in-game scene, as far as the running game needs it: it registers itself with the game.
#pragma once

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

struct RMMapRegion;
class RMCmdObject;
class RMEventNotice;
class RMObjectTag;
class RMTagBase;
class VX5EntityGUIWindow;
class VX5XMLTree;

class RMApp;
class RMEntityGameSceneType;

// Stands in for the game scene until the game scene and HUD are built: constructing it registers
// it as the running game's scene, and destroying it clears that registration. It runs the world
// scene's per-frame path finding (the requests of the path finder, in the profiler section
// "paththink"), which follows the brigade updates in each frame, before the scene's own windows. Of its per-frame
// work it runs the brigade scheduler (all six levels, in ascending order) with the frame's count of
// brigade updates, which the brigades raise and its debug statistics show. It keeps the flag that
// the game's selection raises when it changes, and its selection bar assigns the selection to a
// quick-select group and recalls a group into the selection. It holds the alert manager, the
// caption manager and the dialog manager, records the command errors reported to it, keeps the
// entries of its message log (each a tree with its two values), the map
// region its region label last named, and counts its own cancel action.
//
// Tags: the scene owns its object and news tags in its tag list, new news tags in front, object
// tags at the back; every frame it deletes the tags that are done, gives the placed news tags
// their places in the column, updates every tag and places at most one waiting news tag a second,
// the oldest first, playing its notice's sound. The tags live in the scene's window tree, which
// the scene is given (its own windows come with the scene; the window must outlive the tags).
// Its tooltip step shows the tooltip of the placed news tag under the cursor.
//
// It is a scene of the window tree: the loading scene makes it from its type when loading is done
// and puts it under the root window, which owns it from then on.
class RMEntityGameScene : public VX5EntityGUIScene
{
public:
    // A scene of the plain scene type, made by code.
    explicit RMEntityGameScene(RMApp* application);
    explicit RMEntityGameScene(RMEntityGameSceneType* type);
    RMEntityGameScene(const RMEntityGameScene&) = delete;
    RMEntityGameScene& operator=(const RMEntityGameScene&) = delete;
    ~RMEntityGameScene() override;

    // One frame: the brigade updates, the path finding, then the scene's windows.
    void Think(float frameTime) override;
    // The frame's brigade updates: the count back to 0, then the running game's brigade scheduler.
    void UpdateBrigades();
    // One brigade has made its update in this frame.
    void CountBrigadeUpdate() { ++m_brigadeUpdates; }
    uint32_t GetBrigadeUpdateCount() const { return m_brigadeUpdates; }
    // The debug statistics line of the brigade updates: "\nBrigades Updates: %d\n".
    std::wstring GetBrigadeUpdateText() const;

    bool IsSelectionChanged() const { return m_selectionChanged; }
    void SetSelectionChanged(bool changed) { m_selectionChanged = changed; }
    // Quick-select group 0 to 9 takes the live entries of the selection; a group number outside
    // the ten does nothing.
    void AssignQuickSelectGroup(uint32_t group);
    // The group's objects become the selection (not added, groups not expanded).
    void RecallQuickSelectGroup(uint32_t group);

    // One entry of the message log: the tree and the two values that select how it shows.
    struct LogMessage
    {
        std::unique_ptr<VX5XMLTree> tree;
        uint32_t first = 0;
        uint32_t second = 0;
    };
    // Takes the tree as a new entry of the message log.
    void AddLogMessage(std::unique_ptr<VX5XMLTree> tree, uint32_t first, uint32_t second);
    const std::vector<LogMessage>& GetLogMessages() const { return m_logMessages; }
    RMAlertManager& GetAlertManager() { return m_alerts; }
    RMCaptionManager& GetCaptionManager() { return m_captions; }
    // Writes the text of a refused command's error into the message log; the stand-in records
    // the code and counts the reports.
    void ReportCommandError(uint32_t error)
    {
        m_lastCommandError = error;
        ++m_commandErrorReports;
    }
    uint32_t GetLastCommandError() const { return m_lastCommandError; }
    uint32_t GetCommandErrorReportCount() const { return m_commandErrorReports; }
    RMDialogManager& GetDialogManager() { return m_dialogs; }
    const RMMapRegion* GetLabelRegion() const { return m_labelRegion; }
    void SetLabelRegion(const RMMapRegion* region) { m_labelRegion = region; }
    // The scene's own cancel action (closing what is open, then the in-game menu); the stand-in
    // counts it.
    void Cancel() { ++m_cancelCount; }
    uint32_t GetCancelCount() const { return m_cancelCount; }

    // Tags.
    VX5EntityGUIWindow* GetWindow() const { return m_window; }
    void SetWindow(VX5EntityGUIWindow* window) { m_window = window; }
    float GetTagAlpha() const { return m_tagAlpha; }
    void SetTagAlpha(float alpha) { m_tagAlpha = alpha; }
    // Appends the notice to the game's notice list and puts its news tag in front of the tag list
    // when the tag can be made, created on the game's current day.
    void AddEventNotice(std::unique_ptr<RMEventNotice> notice, float lifetime, bool closeOnUse, bool userMayHide);
    // Puts the object tag of the object at the back of the tag list when the tag can be made, and
    // answers it (null when it could not be made); the scene keeps owning it.
    RMObjectTag* AddObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object);
    // The tag is taken away: it is done, and the next tag service deletes it (a tag may ask for
    // this from its own input callback).
    void RemoveTag(RMTagBase& tag);
    // The frame's tag service (frame milliseconds).
    void UpdateTags(float frameTime);
    // The tooltip of the placed news tag under the cursor becomes the HUD tooltip, and the tag
    // lives 0.3 days longer.
    void UpdateTagTooltip(const VX5Vector& cursor);
    const RMTooltipRecord& GetHUDTooltip() const { return m_hudTooltip; }
    const std::list<std::unique_ptr<RMTagBase>>& GetTags() const { return m_tags; }
    float GetNewsTimer() const { return m_newsTimer; }

    RMApp* GetApplication() const { return m_application; }

    // What a cleared game leaves of the scene: its message log, its tags, the tooltip, the region
    // label and the news timer are emptied.
    void ClearGameLists();
    // Redraws the play-area boundary from the game's loaded polygon; the stand-in draws nothing
    // and counts the requests.
    void RebuildBoundary() { ++m_boundaryRebuilds; }
    uint32_t GetBoundaryRebuildCount() const { return m_boundaryRebuilds; }

private:
    RMApp* m_application;
    uint32_t m_brigadeUpdates = 0;
    bool m_selectionChanged = false;
    RMAlertManager m_alerts;
    RMCaptionManager m_captions;
    uint32_t m_lastCommandError = 0;
    uint32_t m_commandErrorReports = 0;
    RMDialogManager m_dialogs;
    std::vector<LogMessage> m_logMessages;
    const RMMapRegion* m_labelRegion = nullptr;
    uint32_t m_cancelCount = 0;
    VX5EntityGUIWindow* m_window = nullptr;
    float m_tagAlpha = 1.0f;
    float m_newsTimer = 0.0f;
    std::list<std::unique_ptr<RMTagBase>> m_tags;
    RMTooltipRecord m_hudTooltip;
    uint32_t m_boundaryRebuilds = 0;
};
