// VX5ConsoleWindow: the in-game script console: a line to type commands into, their echo and what the scripts
// write.
#pragma once

#include "vx5/GUI/VX5ConsoleWindowType.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/GUI/VX5GUIDialog.h"

class VX5EntityGUIInput;
class VX5EntityGUIPageLayout;

/*
 A dialog whose definition holds a text input "Input" and a page layout "Output" as direct
 children; Initialize refuses a definition without them. Initialize shows the GUI (clearing the
 application's hide-GUI flag), binds "ConsoleEnter", "ConsolePrev" and "ConsoleNext", gives the
 input the focus and writes the console's greeting to the console stream, whose line buffer
 (VX5LogBufConsole) then moves the lines it kept into "Output".

 Enter echoes the typed line, keeps it in the history (VX5ConsoleState), parses it and queues the
 command on the console script, which runs it at the script manager's next Think; a line that
 does not parse is answered with the error in the console. Prev and Next browse the history.
*/
class VX5ConsoleWindow : public VX5GUIDialog
{
public:
    explicit VX5ConsoleWindow(VX5ConsoleWindowType* type);
    ~VX5ConsoleWindow() override;

    uint32_t Initialize() override;
    // The console keeps no resources of its own; 1.
    uint32_t ReleaseResources() override;

    // The press handlers of "ConsoleEnter", "ConsolePrev" and "ConsoleNext"; each answers true.
    bool OnEnter();
    bool OnPrev();
    bool OnNext();

    VX5EntityGUIInput* GetInput() const { return m_input; }
    VX5EntityGUIPageLayout* GetOutput() const { return m_output; }

private:
    VX5EntityGUIInput* m_input = nullptr;
    VX5EntityGUIPageLayout* m_output = nullptr;
    VX5InputCallbackHandle m_enter;
    VX5InputCallbackHandle m_prev;
    VX5InputCallbackHandle m_next;
};
