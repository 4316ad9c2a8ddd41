// RMFrontEndSubScene: what a scene opened from the title scene's menu takes from it.
#pragma once

class RMTitleSceneWindow;

// The load-game, save-game and options scenes: the menu that opened them, which they call back
// with ShowMenu when they are left and CloseMenu when they have ended the menu. Not owned.
class RMFrontEndSubScene
{
public:
    virtual ~RMFrontEndSubScene() = default;
    virtual void SetOpener(RMTitleSceneWindow* opener) = 0;
};
