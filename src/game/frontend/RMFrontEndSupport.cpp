// RMFrontEndSupport: string texts, required controls and the error box of the front-end scenes.
#include "game/frontend/RMFrontEndSupport.h"

#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Reads named strings from the game's language table, as wide text or as a mark-up tree, and finds
// the controls a scene cannot do without. The lookups return references and throw on a miss, so
// callers need no null test. The error box takes its title from the same table and escapes its
// message first.
constexpr const char* ErrorTitle = "Error";
}

std::wstring RMFrontEndText(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}

std::unique_ptr<VX5XMLTree> RMFrontEndMarkup(const char* name)
{
    return std::make_unique<VX5XMLTree>(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name), true);
}

std::wstring RMEscapeBoxText(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    // Each source character is read once and the output is never scanned again, so the ampersand
    // of an entity just written is not escaped a second time. The three characters "A&B" become
    // seven.
    for (const wchar_t c : text)
    {
        if (c == L'&')
            escaped += L"&amp;";
        else if (c == L'<')
            escaped += L"&lt;";
        else if (c == L'>')
            escaped += L"&gt;";
        else
            escaped += c;
    }
    return escaped;
}

VX5EntityGUIWindow& RMFrontEndControl(const VX5EntityGUIWindow& parent, const char* name, uint32_t classId, bool deep)
{
    VX5EntityGUIWindow* control = parent.FindChild(name, classId, deep);
    if (control == nullptr)
        VX5_THROW(VX5Exception, std::string("Front-end control not found: ") + name);
    return *control;
}

VX5EntityGUIPageLayout& RMFrontEndPage(const VX5EntityGUIWindow& parent, const char* name, bool deep)
{
    auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(
        &RMFrontEndControl(parent, name, VX5EntityGUIPageLayoutType::ClassId, deep));
    // The class id and the C++ class are separate tests: a control found by id that is not a page
    // layout object raises the same error.
    if (page == nullptr)
        VX5_THROW(VX5Exception, std::string("Front-end control not found: ") + name);
    return *page;
}

void RMShowErrorBox(VX5EntityGUIWindow& owner, const std::wstring& message)
{
    owner.ShowMessageBox(RMEscapeBoxText(message), RMFrontEndText(ErrorTitle), RMErrorBoxFlags);
}
