// VX5ScriptCommandSetText: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandSetText.h"

#include "vx5/Core/VX5ScriptException.h"
#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

// Checks the page, then looks up the string, and sets the text only when both exist, so a failed
// command leaves the page's old text in place.
uint32_t VX5ScriptCommandSetText::Execute(float, float, VX5Script& script)
{
    VX5ScriptWindows* windows = WindowsOf(script);
    // Having no windows object counts as having no such page; the null test guards the call after
    // it.
    if (windows == nullptr || !windows->HasPageLayout(m_page))
        VX5_THROW(VX5ScriptException, L"No guipage found named '" + VX5ToWide(m_page) + L"'.");
    VX5UTF8String entry;
    // The lookup fills entry with UTF-8, hence the conversion to wide text before SetPageText.
    if (!VX5Language::FindStringInAllTables(m_string, entry))
        VX5_THROW(VX5ScriptException, L"No string found named '" + VX5ToWide(m_string) + L"'.");
    windows->SetPageText(m_page, VX5WideFromUTF8(entry));
    return Done;
}

void VX5ScriptCommandSetText::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_page);
    VX5ReadCommandParam(list, m_string);
}

void VX5ScriptCommandSetText::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_page);
    VX5AppendCommandParam(line, m_string);
}
