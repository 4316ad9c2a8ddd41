// RMMessageWindow: its button row, its closing actions and the texts it shows.
#include "game/frontend/RMMessageWindow.h"

#include "game/frontend/RMMessageWindowType.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5App.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// The links of the engine's button row that a message window hides; "ok" stays as it is.
constexpr const wchar_t* HiddenButtons[] = {L"yes", L"no", L"cancel", L"next"};
} // namespace

RMMessageWindow::RMMessageWindow(RMMessageWindowType* type) : RMDialogBase(type) {}

RMMessageWindow::~RMMessageWindow()
{
    m_defaultButton.Release();
}

uint32_t RMMessageWindow::Initialize()
{
    RMDialogBase::Initialize();
    RequireControl("Message", VX5EntityBaseType::ClassId);
    auto& buttons = static_cast<VX5EntityGUIPageLayout&>(RequireControl("Buttons", VX5EntityGUIPageLayoutType::ClassId));
    VX5XMLTree row(VX5Language::FindTable(VX5LanguageEngineTable).GetString(VX5EngineStrings::MessageBoxButtons), true);
    for (const wchar_t* id : HiddenButtons)
        if (VX5XMLTree* link = row.FindChildByAttribute(id, true))
            link->SetAttribute(L"visible", new VX5XMLBool(false));
    buttons.SetString(row, true);
    buttons.SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) { MarkForDestruction(); });
    if (VX5App* application = GetApplication())
    {
        m_defaultButton.Release();
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.onBegin = [this](const auto&, auto&)
        {
            MarkForDestruction();
            return true;
        };
        m_defaultButton.Bind(application->GetInputManager(), "DefaultButton", spec);
    }
    return 1;
}

void RMMessageWindow::SetMessage(const VX5XMLTree& markup, const std::wstring& text)
{
    SetTitle(text);
    SetControlMarkup("Message", markup);
}

void RMMessageWindow::SetMessageText(const std::wstring& markup, const std::wstring& text)
{
    std::string utf8;
    VX5EncodeUTF8(markup, utf8);
    // Parsed before anything changes, so a malformed text leaves the window as it was.
    VX5XMLTree tree(std::string_view(utf8), true);
    tree.SetName(L"text");
    SetMessage(tree, text);
}
