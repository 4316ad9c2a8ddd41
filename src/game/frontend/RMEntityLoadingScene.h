// RMEntityLoadingScene: the loading scene, as far as a game start needs it: it works the loading queue.
#pragma once

#include "game/world/LoadItem.h"
#include "vx5/GUI/VX5EntityGUIScene.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class RMApp;
class RMEntityGameScene;

/*
 Stands in for the loading scene until the front-end scenes are built: it draws nothing, and
 writes each step's texts and progress to the log instead of a progress bar. From its per-frame
 update it works through its queue of load items:

 1. every item's Init, in queue order: an item answering false is asked again at once, up to 50
    false answers in one frame, and the walk goes on from that item in the next frame;
 2. then, one a frame, Step on the front item followed by IsDone; a done item is deleted and the
    progress goes back to 0;
 3. when the queue is empty, it creates the scene it was given (the game scene "RMGameScene"),
    which registers itself with the running game, and the loading is finished. Until the window
    tree can put one scene in place of another, the loading scene keeps that scene and runs its
    think once a frame from the next frame on.

 A step that throws ends with its exception, which is written to the log ("Loading failed: ")
 and passed on. Main thread only.
*/
class RMEntityLoadingScene : public VX5EntityGUIScene
{
public:
    // False Init answers in one frame before the walk waits for the next frame.
    static constexpr uint32_t MaxInitRetries = 50;

    explicit RMEntityLoadingScene(RMApp* application);
    ~RMEntityLoadingScene() override;

    // Works the queue, then (once loading finished in an earlier frame) thinks the scene it
    // made, then updates the children.
    void Think(float frameTime) override;
    // One frame of the queue, as Think does it.
    void Advance();

    void SetFlags(bool first, bool second)
    {
        m_flags[0] = first;
        m_flags[1] = second;
    }
    bool GetFlag(uint32_t index) const { return m_flags[index != 0 ? 1 : 0]; }
    // The name and type of the scene to create when the queue is empty.
    void SetNextScene(const std::string& name, const std::string& type);
    const std::string& GetNextSceneName() const { return m_nextSceneName; }
    const std::string& GetNextSceneType() const { return m_nextSceneType; }

    void AddItem(std::unique_ptr<LoadItem> item);
    const std::deque<std::unique_ptr<LoadItem>>& GetQueue() const { return m_queue; }
    float GetProgress() const { return m_progress; }
    // True until the queue has been worked off and the next scene created.
    bool IsRunning() const { return !m_finished; }
    RMEntityGameScene* GetNextScene() const { return m_nextScene.get(); }
    // Destroys the scene it created (which leaves the running game then).
    void ReleaseNextScene();

private:
    // The Init walk of this frame; true once every item has answered true.
    bool InitItems();
    void StepFrontItem();
    void Finish();

    RMApp* m_application;
    bool m_flags[2] = {false, false};
    std::string m_nextSceneName;
    std::string m_nextSceneType;
    std::deque<std::unique_ptr<LoadItem>> m_queue;
    size_t m_initPosition = 0;
    bool m_initDone = false;
    float m_progress = 0.0f;
    bool m_finished = false;
    std::unique_ptr<RMEntityGameScene> m_nextScene;
};
