// VX5EntityGUIInput: the page that shows the text, the caret, the callbacks and the character receiver.
#include "vx5/GUI/VX5EntityGUIInput.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>
#include <cmath>

namespace
{
std::unique_ptr<VX5EntityGUIPageLayout> MakePage(VX5EntityGUIInputType& type)
{
    auto page = std::make_unique<VX5EntityGUIPageLayout>(&type.GetPageType());
    page->GetPageTexture().SetCollapseWhiteSpace(false);
    return page;
}

VX5XMLCData* AddTextNode(VX5EntityGUIPageLayout& page, const std::wstring& text)
{
    auto* node = new VX5XMLCData(text);
    page.GetDocument().AddChild(node);
    return node;
}

float EvaluatePadding(const VX5ExpressionNode* expression, VX5ExpressionVarResolver* resolver)
{
    return expression ? expression->Evaluate(resolver, nullptr) : 0.0f;
}
} // namespace

VX5EntityGUIInput::VX5EntityGUIInput(VX5EntityGUIInputType* type)
    : VX5EntityGUIElement(type), m_inputType(type), m_page(MakePage(*type)),
      m_textNode(AddTextNode(*m_page, type->GetText())), m_editor(m_textNode->text.Edit()),
      m_caret(std::make_unique<CaretSprite>(type->GetApplication(), nullptr))
{
    m_page->InvalidateText();
}

VX5EntityGUIInput::~VX5EntityGUIInput()
{
    for (VX5InputCallbackHandle& callback : m_callbacks)
        callback.Release();
    m_receiver.Release();
    m_caret.reset();
    m_page.reset();
}

uint32_t VX5EntityGUIInput::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                            uint32_t mode)
{
    if (variable == nullptr || value == nullptr || variable->GetBuiltInId() != VX5ExpressionVar::Text)
        return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
    if (mode == ModeRead)
    {
        std::wstring text = GetText();
        return ConvertValue(value, kind, &text, VX5ValueKindWString);
    }
    std::wstring text;
    const uint32_t converted = ConvertValue(&text, VX5ValueKindWString, value, kind);
    if (converted)
        SetText(text);
    return converted;
}

uint32_t VX5EntityGUIInput::Initialize()
{
    m_page->SetParent(GetParent());
    if (m_page->Initialize() != 1)
        return 0;
    m_page->SetPosition(GetPosition().x, GetPosition().y);
    m_page->SetSize(GetSize().x, GetSize().y);
    UpdateEmSize();
    if (VX5App* const application = GetApplication())
    {
        // A second Initialize registers again; the manager refuses a receiver it holds already.
        m_receiver.Release();
        application->GetInputManager().RegisterCharacterReceiver({&VX5EntityGUIInput::ReceiveCharacter, this},
                                                                 m_receiver);
        if (VX5ShaderManager* const shaders = application->GetShaderManager())
            m_caretShader = shaders->LoadShader(m_inputType->GetCaretShader());
    }
    m_blinkPhase = 0.0f;
    m_editor.Reset();
    RegisterCallbacks();
    return VX5EntityGUIElement::Initialize();
}

void VX5EntityGUIInput::RegisterCallbacks()
{
    VX5App* const application = GetApplication();
    if (application == nullptr)
        return;
    VX5InputManager& input = application->GetInputManager();
    const struct
    {
        const char* name;
        bool (VX5GUIInputEditor::*action)();
    } keys[] = {
        {"GUIInputLeft", &VX5GUIInputEditor::CaretLeft},
        {"GUIInputRight", &VX5GUIInputEditor::CaretRight},
        {"GUIInputInsert", &VX5GUIInputEditor::ToggleOverwrite},
        {"GUIInputDelete", &VX5GUIInputEditor::DeleteAtCaret},
        {"GUIInputHome", &VX5GUIInputEditor::CaretHome},
        {"GUIInputEnd", &VX5GUIInputEditor::CaretEnd},
    };
    size_t slot = 0;
    for (const auto& key : keys)
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.onBegin = [this, action = key.action](const auto&, auto&) { return HasFocus() && Edit(action); };
        m_callbacks[slot++].Bind(input, key.name, spec);
    }
    VX5InputCallbackSpec gui(VX5InputOwnerId(this));
    gui.followsCursor = true;
    gui.onBegin = [](const auto&, auto&) { return true; };
    gui.onEnd = [this](const auto&, auto&) { PlaceCaretAtCursor(); };
    m_callbacks[slot].Bind(input, "GUI", gui);
}

bool VX5EntityGUIInput::ReceiveCharacter(uint16_t unit, void* context)
{
    return static_cast<VX5EntityGUIInput*>(context)->OnChar(unit);
}

bool VX5EntityGUIInput::OnChar(uint16_t unit)
{
    if (!HasFocus())
        return false;
    const uint32_t before = m_editor.GetRevision();
    const bool taken = m_editor.OnChar(unit);
    InvalidateWhenChanged(before);
    return taken;
}

bool VX5EntityGUIInput::Edit(bool (VX5GUIInputEditor::*operation)())
{
    const uint32_t before = m_editor.GetRevision();
    const bool taken = (m_editor.*operation)();
    InvalidateWhenChanged(before);
    return taken;
}

void VX5EntityGUIInput::InvalidateWhenChanged(uint32_t revisionBefore)
{
    if (m_editor.GetRevision() != revisionBefore)
        m_page->InvalidateText();
}

void VX5EntityGUIInput::SetText(const std::wstring& text)
{
    m_editor.SetText(text);
    m_page->InvalidateText();
}

void VX5EntityGUIInput::PlaceCaretAtCursor()
{
    Activate();
    const uint32_t before = m_editor.GetRevision();
    m_editor.SetCaret(m_page->GetPageTexture().FindCharAtPos(m_page->CursorToPagePixel(), m_textNode->text));
    InvalidateWhenChanged(before);
}

void VX5EntityGUIInput::SetPosition(float x, float y)
{
    m_page->SetPosition(x, y);
    VX5EntityGUIElement::SetPosition(x, y);
}

void VX5EntityGUIInput::SetSize(float width, float height)
{
    m_page->SetSize(width, height);
    if (m_page->GetParent())
        UpdateEmSize();
    VX5EntityGUIElement::SetSize(width, height);
}

void VX5EntityGUIInput::UpdateEmSize()
{
    const auto& padding = m_inputType->GetPageType().GetPadding();
    const float height = m_page->GetSize().y;
    m_page->SetEmSize(
        height / (1.0f + EvaluatePadding(padding[1].get(), this) + EvaluatePadding(padding[3].get(), this)));
}

VX5IntRect VX5EntityGUIInput::FindCaretCharacter()
{
    VX5PageLayoutTexture& texture = m_page->GetPageTexture();
    std::wstring& text = m_textNode->text.Edit();
    if (text.empty())
    {
        // An empty line has no character to measure; a space stands in for the query only.
        struct Restore
        {
            std::wstring& text;
            ~Restore() { text.clear(); }
        } restore{text};
        text = L" ";
        return texture.FindRectOfChar(text.data());
    }
    const uint32_t caret = std::min<uint32_t>(m_editor.GetCaret(), static_cast<uint32_t>(text.size() - 1));
    return texture.FindRectOfChar(text.data() + caret);
}

void VX5EntityGUIInput::PlaceCaret()
{
    VX5PageLayoutTexture& texture = m_page->GetPageTexture();
    if (texture.GetFont().family == nullptr || texture.GetSize().x <= 0)
    {
        m_caretRect = VX5IntRect();
        return;
    }
    VX5IntRect character;
    try
    {
        character = FindCaretCharacter();
    }
    catch (const VX5Exception& error)
    {
        // The caret cannot be placed on a text that does not lay out; the page says why it
        // shows nothing, the log says so here once.
        if (!m_caretFailureReported)
            VX5WriteLog("Text input caret not placed: " + VX5ToNarrow(error.GetMessage()) + "\n");
        m_caretFailureReported = true;
        m_caretRect = VX5IntRect();
        return;
    }
    const std::wstring& text = GetText();
    const bool atEnd = !text.empty() && m_editor.GetCaret() >= text.size();
    if (atEnd)
        m_caretRect = VX5IntRect(character.right - 1, character.top, character.right + 1, character.bottom);
    else if (m_editor.IsOverwrite())
        m_caretRect = character;
    else
        m_caretRect = VX5IntRect(character.left - 1, character.top, character.left + 1, character.bottom);

    // Scroll sideways so that the caret stays on the page.
    VX5Point scroll = texture.GetScrollPosition();
    int32_t shift = 0;
    if (m_caretRect.right > texture.GetSize().x)
        shift = m_caretRect.right - texture.GetSize().x;
    else if (m_caretRect.left < 0)
        shift = m_caretRect.left;
    if (shift != 0)
    {
        scroll.x += shift;
        texture.SetScrollPosition(scroll);
        m_page->InvalidateText();
        m_caretRect.left -= shift;
        m_caretRect.right -= shift;
    }
}

void VX5EntityGUIInput::Think(float frameTime)
{
    if (m_caretShader && !m_caret->GetRuntimeType().CacheShaderResources(false, m_caretShader))
        VX5_THROW(VX5Exception, "Could not cache input caret.");
    m_blinkPhase += frameTime / 1000.0f;
    m_blinkPhase -= std::floor(m_blinkPhase);
    m_page->UpdateLayout();
    PlaceCaret();
    m_caretTransform = m_page->GetRectTransform(m_caretRect);
    m_caret->SetWorldMatrix(m_caretTransform);
    m_caret->Think(frameTime);
    m_page->Think(frameTime);
    VX5EntityGUIElement::Think(frameTime);
}

bool VX5EntityGUIInput::IsCaretShown() const
{
    return !(m_blinkPhase < 0.5f && HasFocus());
}

bool VX5EntityGUIInput::Draw()
{
    if (IsCaretShown())
        DrawCaret();
    m_page->Draw();
    return VX5EntityGUIElement::Draw();
}

void VX5EntityGUIInput::DrawCaret()
{
    VX5ShaderManager* const shaders = GetApplication() ? GetApplication()->GetShaderManager() : nullptr;
    if (!m_caretShader || !shaders)
    {
        DrawCaretRect();
        return;
    }
    shaders->SetVectorParam(VX5ShaderParamTint, m_inputType->GetCaretColour().data());
    m_caret->Draw(m_caretShader, -1);
}

void VX5EntityGUIInput::DrawCaretRect()
{
    const std::array<float, 4>& colour = m_inputType->GetCaretColour();
    VX5App* const application = GetApplication();
    VX5Display* const display = application ? application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* const device = display ? display->GetDevice() : nullptr;
    const auto* const root = dynamic_cast<const VX5RootWindow*>(GetRoot());
    if (!device || !root || colour[3] <= 0.0f || m_caretRect.right <= m_caretRect.left)
        return;
    // The transform maps the unit quad centred on the origin to clip space; its corners in
    // back-buffer pixels are the caret's rectangle on the screen.
    uint32_t width = 0;
    uint32_t height = 0;
    root->GetBackBufferSize(width, height);
    const float halfWidth = std::fabs(m_caretTransform.m[0][0]) / 2.0f;
    const float halfHeight = std::fabs(m_caretTransform.m[1][1]) / 2.0f;
    const float centreX = m_caretTransform.m[3][0];
    const float centreY = m_caretTransform.m[3][1];
    const auto pixelX = [&](float x)
    { return static_cast<int32_t>(std::lround((x + 1.0f) / 2.0f * static_cast<float>(width))); };
    const auto pixelY = [&](float y)
    { return static_cast<int32_t>(std::lround((1.0f - y) / 2.0f * static_cast<float>(height))); };
    PlatformRect target;
    target.left = std::max(0, pixelX(centreX - halfWidth));
    target.right = std::min(static_cast<int32_t>(width), pixelX(centreX + halfWidth));
    target.top = std::max(0, pixelY(centreY + halfHeight));
    target.bottom = std::min(static_cast<int32_t>(height), pixelY(centreY - halfHeight));
    if (target.right <= target.left || target.bottom <= target.top)
        return;
    const auto channel = [](float value)
    { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    const uint32_t packed =
        0xFF000000u | (channel(colour[0]) << 16) | (channel(colour[1]) << 8) | channel(colour[2]);
    device->Clear({target}, PlatformClearTarget, packed, 1.0f, 0);
}
