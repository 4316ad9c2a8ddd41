// RMEntityGameScene: the in-game scene, as far as the running game needs it: it registers itself with the game.
#pragma once

#include "RMAlertManager.h"
#include "RMDialogManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RMMapRegion;
class VX5XMLTree;

class RMApp;

// Stands in for the game scene until the game scene and HUD are built: constructing it registers
// it as the running game's scene, and destroying it clears that registration. Of its per-frame
// work it runs the brigade scheduler (all six levels, in ascending order) with the frame's count of
// brigade updates, which the brigades raise and its debug statistics show. It keeps the flag that
// the game's selection raises when it changes, and its selection bar assigns the selection to a
// quick-select group and recalls a group into the selection. It holds the alert manager and the
// dialog manager, keeps the entries of its message log (each a tree with its two values), the map
// region its region label last named, and counts its own cancel action. Its windows, tags and
// the rest of its frame come with the scene.
class RMEntityGameScene
{
public:
    explicit RMEntityGameScene(RMApp* application);
    RMEntityGameScene(const RMEntityGameScene&) = delete;
    RMEntityGameScene& operator=(const RMEntityGameScene&) = delete;
    virtual ~RMEntityGameScene();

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
    RMDialogManager& GetDialogManager() { return m_dialogs; }
    const RMMapRegion* GetLabelRegion() const { return m_labelRegion; }
    void SetLabelRegion(const RMMapRegion* region) { m_labelRegion = region; }
    // The scene's own cancel action (closing what is open, then the in-game menu); the stand-in
    // counts it.
    void Cancel() { ++m_cancelCount; }
    uint32_t GetCancelCount() const { return m_cancelCount; }

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
    uint32_t m_brigadeUpdates = 0;
    bool m_selectionChanged = false;
    RMAlertManager m_alerts;
    RMDialogManager m_dialogs;
    std::vector<LogMessage> m_logMessages;
    const RMMapRegion* m_labelRegion = nullptr;
    uint32_t m_cancelCount = 0;
};
