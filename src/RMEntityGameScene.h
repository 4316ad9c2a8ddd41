// RMEntityGameScene: the in-game scene, as far as the running game needs it: it registers itself with the game.
#pragma once

#include <cstdint>
#include <string>

class RMApp;

// Stands in for the game scene until the game scene and HUD are built: constructing it registers
// it as the running game's scene, and destroying it clears that registration. Of its per-frame
// work it runs the brigade scheduler (all six levels, in ascending order) with the frame's count of
// brigade updates, which the brigades raise and its debug statistics show. It keeps the flag that
// the game's selection raises when it changes, and its selection bar assigns the selection to a
// quick-select group and recalls a group into the selection. Its windows, tags and the rest of its
// frame come with the scene.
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

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
    uint32_t m_brigadeUpdates = 0;
    bool m_selectionChanged = false;
};
