// VX5ScriptCommandDialog: opening the box, waiting for its answer and how the command's line reads.
#include "vx5/Core/VX5ScriptCommandDialog.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

// Shows a message box and blocks the script over several runs until it has closed. The first
// execution opens the box, later ones wait for a button and mark the box for destruction, and
// OnClosed records the answer. The execution after that stores the answer as the script's
// condition, which "if" compares with, and finishes.
uint32_t VX5ScriptCommandDialog::Execute(float, float, VX5Script& script)
{
    if (m_closed)
    {
        script.SetCondition(m_result);
        // Released here and not in OnClosed, because OnClosed runs as the box's own callback.
        m_box.reset();
        return Done;
    }
    if (m_box)
    {
        // Pressed: ask the scene to drop the box; the answer counts once it is gone.
        if (m_box->GetResult() != MsgBox::None)
            m_box->MarkForDestruction();
        return Blocked;
    }

    VX5ScriptHost& host = ManagerOf(script).GetHost();
    if (!host.HasGame())
        VX5_THROW(VX5ScriptException, VX5ScriptText(VX5EngineStrings::ScriptExceptionGameNotInitialized));
    // Both texts are resolved before a box is made, so an unknown string name throws with nothing
    // on screen.
    const std::wstring text = ResolveText(m_text);
    const std::wstring message = ResolveText(m_message);
    VX5ScriptWindows* windows = host.GetScriptWindows();
    std::unique_ptr<VX5ScriptMessageBox> box;
    if (windows != nullptr)
        box = windows->ShowMessageBox(message, text, m_buttons);
    if (!box)
        VX5_THROW(VX5ScriptException, VX5ScriptText(VX5EngineStrings::ScriptDialogExceptionCouldNotCreate));
    // The callback keeps a pointer to this command, so the command must still exist whenever the
    // box calls it.
    box->SetClosedCallback([this] { OnClosed(); });
    m_box = std::move(box);
    return Blocked;
}

void VX5ScriptCommandDialog::OnClosed()
{
    m_closed = true;
    // Read at closing time: a box that goes away without a button pressed gives None.
    m_result = m_box ? m_box->GetResult() : MsgBox::None;
}

std::wstring VX5ScriptCommandDialog::ResolveText(const std::wstring& text)
{
    static const std::wstring prefix = L"string:";
    // Text without the prefix is shown as written; "string:Quit" looks up the entry named "Quit".
    if (text.compare(0, prefix.size(), prefix) != 0)
        return text;
    const std::string name = VX5ToNarrow(text.substr(prefix.size()));
    VX5UTF8String entry;
    std::wstring resolved;
    if (VX5Language::FindStringInAllTables(name, entry))
        resolved = VX5WideFromUTF8(entry);
    // An entry that is found but empty is treated like a missing one.
    if (resolved.empty())
        VX5_THROW(VX5Exception, L"Could not find string named '" + VX5ToWide(name) + L"'.");
    return resolved;
}

void VX5ScriptCommandDialog::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_buttons);
    VX5ReadCommandParam(list, m_message);
    VX5ReadCommandParam(list, m_text, std::wstring());
}

void VX5ScriptCommandDialog::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_buttons);
    VX5AppendCommandParam(line, m_message);
    VX5AppendCommandParam(line, m_text, std::wstring());
}
