// RMCaptionManager: the caption line of the game scene, as far as refused commands show their error in it.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <memory>

class VX5InputManager;

/*
 Stands in for the caption manager until the game scene and HUD are built: it keeps the running
 caption id and the error caption record (its id, its own copy of the mark-up with the key
 placeholders replaced by the keys bound now, its start time and duration). Which caption shows,
 and for how long, comes with the scene.
*/
class RMCaptionManager
{
public:
    struct Caption
    {
        uint32_t id = 0;
        std::unique_ptr<VX5XMLTree> text;
        double start = 0.0;
        double duration = 0.0;
    };

    // The input manager fills in the keys bound now; it may be null (no placeholders filled).
    explicit RMCaptionManager(const VX5InputManager* input) : m_input(input) {}

    // The scene's set-up and its frame's step; which caption shows comes with the captions.
    void Init() {}
    void Think() {}

    // Raises the counter and rebuilds the error caption with the new id and a copy of the text.
    void ShowErrorCaption(const VX5XMLTree& text);

    const Caption& GetErrorCaption() const { return m_error; }
    uint32_t GetLastId() const { return m_lastId; }

private:
    const VX5InputManager* m_input;
    Caption m_error;
    uint32_t m_lastId = 0;
};
