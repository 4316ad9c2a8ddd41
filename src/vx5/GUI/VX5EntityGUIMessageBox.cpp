// VX5EntityGUIMessageBox: initializing the box from its flags, its answers and its re-layout.
#include "vx5/GUI/VX5EntityGUIMessageBox.h"

#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionPair.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <bit>
#include <memory>

namespace
{
// The button bar when the engine's table has none: links ("a", which the page answers when one is
// clicked) of the five ids.
constexpr const char* BuiltInButtonBar = "<buttons><a id=\"yes\">Yes</a> <a id=\"no\">No</a> "
                                         "<a id=\"ok\">OK</a> <a id=\"cancel\">Cancel</a> "
                                         "<a id=\"next\">Next</a></buttons>";

struct ButtonLink
{
    MsgBox flag;
    const wchar_t* id;
};
constexpr ButtonLink ButtonLinks[] = {
    {MsgBox::Yes, L"yes"}, {MsgBox::No, L"no"}, {MsgBox::OK, L"ok"}, {MsgBox::Cancel, L"cancel"}, {MsgBox::Next, L"next"},
};

std::unique_ptr<VX5XMLTree> ButtonBar()
{
    VX5UTF8String entry;
    if (VX5Language::FindTable(VX5LanguageEngineTable).TryGetString(VX5EngineStrings::MessageBoxButtons, entry))
        return std::make_unique<VX5XMLTree>(entry, true);
    return std::make_unique<VX5XMLTree>(std::string_view(BuiltInButtonBar), true);
}
} // namespace

VX5EntityGUIMessageBox::VX5EntityGUIMessageBox(VX5EntityGUIMessageBoxType* type) : VX5GUIDialog(type) {}

VX5EntityGUIMessageBox::~VX5EntityGUIMessageBox()
{
    m_callbacks.clear();
    m_defaultButton.Release();
}

bool VX5EntityGUIMessageBox::Open(const std::wstring& message, const std::wstring& title, MsgBox flags)
{
    SetContent(message, title, flags);
    return Initialize() == 1;
}

void VX5EntityGUIMessageBox::SetContent(const std::wstring& message, const std::wstring& title, MsgBox flags)
{
    m_message = message;
    SetTitle(title);
    m_flags = flags;
}

uint32_t VX5EntityGUIMessageBox::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    WriteMessageText(m_message);
    BuildButtons();
    m_closeButton = dynamic_cast<VX5EntityGUIButton*>(FindChild("CloseButton", VX5EntityGUIButtonType::ClassId, false));
    if (m_closeButton != nullptr)
    {
        m_closeButton->SetVisible(MsgBoxHas(m_flags, MsgBox::Close));
        m_closeButton->SetOnClick([this](const VX5EntityGUIButton&) { OnCloseButton(); });
    }
    SetTitle(GetTitle());
    SetModal(MsgBoxHas(m_flags, MsgBox::Modal));
    ApplyTypeLayout();
    const uint8_t buttons = static_cast<uint8_t>(m_flags & (MsgBox::Yes | MsgBox::No | MsgBox::OK | MsgBox::Cancel |
                                                            MsgBox::Next | MsgBox::Close));
    if (std::popcount(buttons) % 2 == 1)
        SetDefaultButton(MsgBoxHas(m_flags, MsgBox::OK));
    return 1;
}

void VX5EntityGUIMessageBox::BuildButtons()
{
    VX5EntityGUIPageLayout* buttons = FindPageLayout("Buttons", true);
    if (buttons == nullptr)
        return;
    const std::unique_ptr<VX5XMLTree> bar = ButtonBar();
    for (const ButtonLink& link : ButtonLinks)
        if (!MsgBoxHas(m_flags, link.flag))
            if (VX5XMLTree* element = bar->FindChildByAttribute(link.id, true))
                element->SetAttribute(L"visible", new VX5XMLCData(L"false"));
    buttons->SetTextSimple(*bar);
    buttons->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnButtonLink(anchor); });
}

void VX5EntityGUIMessageBox::ApplyTypeLayout()
{
    const VX5ExpressionPair& size = GetType()->GetSizeExpressions();
    const VX5ExpressionPair& position = GetType()->GetPositionExpressions();
    const auto value = [this](const VX5ExpressionNode* chain, float missing) {
        return chain != nullptr ? chain->Evaluate(this, nullptr) : missing;
    };
    SetSize(value(size.GetFirst(), 1.0f), value(size.GetSecond(), 1.0f));
    SetPosition(value(position.GetFirst(), 0.0f), value(position.GetSecond(), 0.0f));
}

void VX5EntityGUIMessageBox::WriteMessageText(const std::wstring& text)
{
    // "self.controls.Message.text"
    if (VX5EntityGUIWindow* message = FindChild("Message", VX5EntityBaseType::ClassId, false))
    {
        const VX5ExpressionVar variable("Text", VX5ExpressionVar::Text);
        std::wstring copy = text;
        message->ResolveVariable(&variable, &copy, VX5ValueKindWString, ModeWrite);
    }
}

std::wstring VX5EntityGUIMessageBox::ReadMessageText()
{
    std::wstring text;
    if (VX5EntityGUIWindow* message = FindChild("Message", VX5EntityBaseType::ClassId, false))
    {
        const VX5ExpressionVar variable("Text", VX5ExpressionVar::Text);
        message->ResolveVariable(&variable, &text, VX5ValueKindWString, ModeRead);
    }
    return text;
}

void VX5EntityGUIMessageBox::SetMessage(const std::wstring& text)
{
    WriteMessageText(text);
    ApplyTypeLayout();
}

void VX5EntityGUIMessageBox::SetCallback(uint32_t answer, std::function<void()> callback)
{
    m_callbacks[answer] = std::move(callback);
}

void VX5EntityGUIMessageBox::SetDefaultButton(bool okIsDefault)
{
    m_defaultIsOK = okIsDefault;
    VX5App* const application = GetApplication();
    if (application == nullptr)
        return;
    VX5InputCallbackSpec spec(VX5InputOwnerId(this));
    spec.onBegin = [this](const auto&, auto&) {
        OnDefaultButton();
        return true;
    };
    m_defaultButton.Bind(application->GetInputManager(), DefaultButtonCallbackName, spec);
}

void VX5EntityGUIMessageBox::RunCallback(uint32_t answer)
{
    const auto callback = m_callbacks.find(answer);
    if (callback != m_callbacks.end() && callback->second)
    {
        // The callback may replace itself: it runs from a copy.
        const std::function<void()> run = callback->second;
        run();
    }
}

void VX5EntityGUIMessageBox::SetAnswer(uint32_t answer)
{
    m_answer = answer;
    RunCallback(answer);
}

void VX5EntityGUIMessageBox::OnButtonLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    const VX5XMLDataAny* id = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(L"id") : nullptr;
    if (id == nullptr)
        return;
    const std::wstring text = *id->GetText();
    for (const ButtonLink& link : ButtonLinks)
        if (text == link.id)
        {
            SetAnswer(static_cast<uint32_t>(link.flag));
            return;
        }
}

void VX5EntityGUIMessageBox::OnCloseButton()
{
    RunCallback(CloseAnswer);
}

void VX5EntityGUIMessageBox::OnDefaultButton()
{
    SetAnswer(m_defaultIsOK ? static_cast<uint32_t>(MsgBox::OK) : NoAnswer);
}

void VX5EntityGUIMessageBox::Think(float frameTime)
{
    if (m_closeButton != nullptr && m_closeButton->IsClicked())
        m_answer = CloseAnswer;
    if (MsgBoxHas(m_flags, MsgBox::CloseOnAnswer) && m_answer != NoAnswer)
        MarkForDestruction();
    VX5GUIDialog::Think(frameTime);
}

void VX5EntityGUIMessageBox::Reset()
{
    const std::wstring text = ReadMessageText();
    SetMessage(std::wstring());
    VX5GUIDialog::Reset();
    SetMessage(text);
}
