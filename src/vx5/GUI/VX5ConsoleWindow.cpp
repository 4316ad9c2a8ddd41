// VX5ConsoleWindow: the console's set-up, entering a line and browsing the history.
#include "vx5/GUI/VX5ConsoleWindow.h"

#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/GUI/VX5ConsoleState.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"

#include <ostream>

// Connects the console's text input to the script manager and to the shared history. Initialize
// finds the two children, binds three named inputs to member handlers and moves the history cursor
// to its end. From then on the handlers carry the input's text to VX5ConsoleState and, on Enter,
// also through the parser to the console script.
VX5ConsoleWindow::VX5ConsoleWindow(VX5ConsoleWindowType* type) : VX5GUIDialog(type) {}

VX5ConsoleWindow::~VX5ConsoleWindow()
{
    // The bound callbacks hold this window's address, so they are released before the window goes.
    m_enter.Release();
    m_prev.Release();
    m_next.Release();
}

uint32_t VX5ConsoleWindow::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    m_input = FindTextInput("Input", false);
    m_output = FindPageLayout("Output", false);
    // Checked before anything is bound, since the handlers use m_input without a null test.
    if (!m_input || !m_output)
        VX5_THROW(VX5Exception, "A console window needs a text input 'Input' and a page layout 'Output'.");
    VX5App* const application = GetApplication();
    application->SetGUIHidden(false);
    const auto bind = [&](VX5InputCallbackHandle& handle, const char* name, bool (VX5ConsoleWindow::*handler)())
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.onBegin = [this, handler](const auto&, auto&) { return (this->*handler)(); };
        handle.Bind(application->GetInputManager(), name, spec);
    };
    bind(m_enter, "ConsoleEnter", &VX5ConsoleWindow::OnEnter);
    bind(m_prev, "ConsolePrev", &VX5ConsoleWindow::OnPrev);
    bind(m_next, "ConsoleNext", &VX5ConsoleWindow::OnNext);
    m_input->Activate();
    application->GetScriptManager().GetConsoleLog()
        << VX5ScriptText(VX5EngineStrings::ConsoleWelcomeMessage) << std::endl;
    VX5ConsoleState::Instance().MoveCursorToEnd();
    return 1;
}

uint32_t VX5ConsoleWindow::ReleaseResources()
{
    return 1;
}

bool VX5ConsoleWindow::OnEnter()
{
    const std::wstring text = m_input->GetText();
    // Stored before parsing, so that a line that fails can be fetched back with Prev and
    // corrected.
    VX5ConsoleState::Instance().Enter(text);
    VX5ScriptManager& scripts = GetApplication()->GetScriptManager();
    std::wostream& console = scripts.GetConsoleLog();
    console << VX5ScriptText(VX5EngineStrings::ConsoleEchoCommand, {{L"%COMMAND%", text}}) << std::endl;
    // Failure has a flag of its own because an exception's message may be empty, and the error
    // line must be written even then.
    bool failed = true;
    std::wstring error;
    try
    {
        // The catches below answer errors of parsing and queuing; the command itself runs later,
        // outside this try.
        scripts.GetConsoleScript().AddCommand(scripts.ParseCommand(text));
        failed = false;
    }
    catch (const VX5Exception& exception)
    {
        error = exception.GetMessage();
    }
    catch (const std::exception& exception)
    {
        error = VX5CaughtExceptionText(exception);
    }
    catch (...)
    {
        error = VX5ScriptText(VX5EngineStrings::UnknownException);
    }
    if (failed)
        console << VX5ScriptText(VX5EngineStrings::ConsoleExceptionErrorParsing, {{L"%EXCEPTION%", error}})
                << std::endl;
    m_input->SetText(std::wstring());
    return true;
}

bool VX5ConsoleWindow::OnPrev()
{
    std::wstring shown;
    // When there is nothing older to show, the input keeps what was typed.
    if (VX5ConsoleState::Instance().StepBack(m_input->GetText(), shown))
        m_input->SetText(shown);
    return true;
}

bool VX5ConsoleWindow::OnNext()
{
    std::wstring shown;
    if (VX5ConsoleState::Instance().StepForward(m_input->GetText(), shown))
        m_input->SetText(shown);
    return true;
}
