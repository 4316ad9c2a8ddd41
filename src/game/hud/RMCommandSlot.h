// RMCommandSlot: one cell of the game scene's 3x3 command grid.
#pragma once

#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5Vector.h"

#include <memory>
#include <string>

class RMEntityCommand;
class RMEntityGameScene;
class VX5EntityGUIButton;

/*
 Holds the command one grid cell shows (owned), the button that shows it, and the cell's key. The
 scene makes the command and the button when it rebuilds the menu; the button lives in the
 scene's window tree, so the slot lets the tree destroy it (ReplaceButton destroys the old one
 through its parent). A click on the button or a release of the cell's key runs Activate: a
 refused command explains itself (error caption, "commanderror", the scene's log report), any
 other one goes to the scene's RunSceneCommand. The scene is reached through s_gameScene, which the
 scene sets when it is made. Main thread only.
*/
class RMCommandSlot
{
public:
    RMCommandSlot();
    RMCommandSlot(const RMCommandSlot&) = delete;
    RMCommandSlot& operator=(const RMCommandSlot&) = delete;
    ~RMCommandSlot();

    // Binds the cell's key under the callback name ("CommandTopLeft" and the others): a release
    // runs Activate. The name must outlive the slot. Without a scene or an application nothing is
    // bound; the name is kept either way.
    void BindKey(const char* name);
    const std::string& GetButtonName() const { return m_keyName; }
    const VX5InputCallbackHandle& GetKeyHandle() const { return m_key; }

    // Takes the command; the one it replaces is deleted.
    void SetCommand(std::unique_ptr<RMEntityCommand> command);
    RMEntityCommand* GetCommand() const { return m_command.get(); }
    // Takes the button (null allowed) and connects its click to Activate. The button belongs to
    // the window tree; the slot only remembers it.
    void SetButton(VX5EntityGUIButton* button);
    VX5EntityGUIButton* GetButton() const { return m_button; }
    // Deletes the command and destroys the button through its parent window (a button without a
    // parent is deleted here); the key stays bound.
    void DropCommandAndButton();

    // What a click or the key does (see the class comment). Nothing without a command, without a
    // button or while the button is hidden.
    void Activate();
    // Whether the point (scene coordinates) lies on the visible button.
    bool ContainsPoint(const VX5Vector& point) const;
    // What Reset leaves of a slot: no command, no button; the key stays bound.
    void Clear() { DropCommandAndButton(); }

    static RMEntityGameScene* s_gameScene;

private:
    std::unique_ptr<RMEntityCommand> m_command;
    VX5EntityGUIButton* m_button = nullptr;
    std::string m_keyName;
    VX5InputCallbackHandle m_key;
};
