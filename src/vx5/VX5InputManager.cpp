// VX5InputManager: reading the controls document, adding bindings, the input texts and the per-frame update.
#include "vx5/VX5InputManager.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5VirtualKeyNames.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <optional>

namespace
{
// The text of an element's value nodes, or nothing without the element.
std::optional<std::string> ChildText(const VX5XMLTree& element, const wchar_t* name)
{
    std::optional<std::string> text;
    for (VX5XMLElement* child : element.GetChildren())
    {
        VX5XMLTree* tree = child->AsTree();
        if (tree == nullptr || tree->GetName() != name)
            continue;
        // The last element of a name counts.
        std::wstring value;
        for (VX5XMLElement* part : tree->GetChildren())
        {
            if (VX5XMLDataAny* data = part->AsDataAny())
                value += *data->GetText();
        }
        text = VX5ToNarrow(value);
    }
    return text;
}

bool ReadBool(const std::string& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    VX5_THROW(VX5Exception, "Expected true or false, found " + text);
}

template <class T> T ReadOr(const VX5XMLTree& element, const wchar_t* name, T fallback)
{
    const std::optional<std::string> text = ChildText(element, name);
    if (!text)
        return fallback;
    if constexpr (std::is_same_v<T, bool>)
        return ReadBool(*text);
    else
        return VX5LexicalCast<T>(*text);
}

VX5GUID ReadDevice(const VX5XMLTree& element)
{
    const std::string text = ChildText(element, L"device").value_or(std::string());
    if (text == "keyboard")
        return VX5InputKeyboardId();
    if (text == "mouse")
        return VX5InputMouseId();
    if (text == "controller")
        return VX5InputControllerId();
    VX5GUID device;
    VX5StringToGUID(text, device); // all zero when the text is no GUID
    return device;
}

// A key name, or failing that a decimal number; raises the message with the text otherwise.
uint32_t ReadKey(const std::string& text, const char* message)
{
    if (const uint32_t code = VX5KeyNameToCode(text); code != 0)
        return code;
    try
    {
        return VX5LexicalCast<uint32_t>(text);
    }
    catch (const VX5BadLexicalCast&)
    {
        VX5_THROW(VX5Exception, message + text);
    }
}

VX5InputButton ReadButton(const VX5XMLTree& element)
{
    VX5InputButton button;
    button.device = ReadDevice(element);
    const std::string key = ChildText(element, L"vkey").value_or(std::string());
    if (!key.empty())
    {
        button.codeIsVirtualKey = 1;
        button.code = ReadKey(key, "Couldn't convert the following VKey while loading button binding: ");
    }
    else
    {
        button.code = ReadOr<uint32_t>(element, L"offset", 0);
    }
    button.isDouble = ReadOr<bool>(element, L"double", false);
    return button;
}

VX5InputAxis ReadAxis(const VX5XMLTree& element)
{
    VX5InputAxis axis;
    axis.device = ReadDevice(element);
    axis.sensitivity = ReadOr<float>(element, L"sensitivity", 1.0f);
    axis.positive = ReadOr<bool>(element, L"positive", true);
    const int32_t offset = ReadOr<int32_t>(element, L"offset", -1);
    const std::string guid = ChildText(element, L"guid").value_or(std::string());
    const std::string key = ChildText(element, L"buttonvkey").value_or(std::string());
    if (offset >= 0)
    {
        axis.kind = VX5InputAxis::ByOffset;
        axis.id.Data1 = static_cast<uint32_t>(offset);
    }
    else if (!guid.empty())
    {
        axis.kind = VX5InputAxis::ByType;
        if (!VX5InputAxisTypeFromName(guid, axis.id))
            VX5StringToGUID(guid, axis.id);
    }
    else if (!key.empty())
    {
        axis.kind = VX5InputAxis::ByKey;
        axis.id.Data1 = ReadKey(key, "Couldn't convert the following VKey when loading an axis binding: ");
    }
    else if (const int32_t button = ReadOr<int32_t>(element, L"buttonoffset", -1); button >= 0)
    {
        axis.kind = VX5InputAxis::ByButton;
        axis.id.Data1 = static_cast<uint32_t>(button);
    }
    axis.axisId = ReadOr<uint32_t>(element, L"axisid", 0);
    return axis;
}

VX5InputCallbackBinding ReadBinding(const VX5XMLTree& element)
{
    VX5InputCallbackBinding binding;
    for (VX5XMLElement* child : element.GetChildren())
    {
        const VX5XMLTree* tree = child->AsTree();
        if (tree == nullptr)
            continue;
        if (tree->GetName() == L"button")
            binding.buttons.insert(ReadButton(*tree));
        else if (tree->GetName() == L"axis")
            binding.axes.insert(ReadAxis(*tree));
    }
    binding.sustain = ReadOr<uint32_t>(element, L"sustain", 0);
    return binding;
}
} // namespace

void VX5InputManager::Update(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
    m_lastUpdateTime = VX5MsecTime::Now();
}

void VX5InputManager::LoadSettings(const VX5XMLTree& root)
{
    m_useDirectInputMouse = ReadOr<bool>(root, L"useDirectInputMouse", m_useDirectInputMouse);
    m_useDirectInputKeyboard = ReadOr<bool>(root, L"useDirectInputKeyboard", m_useDirectInputKeyboard);
    m_waitForDoubleClick = ReadOr<bool>(root, L"waitForDoubleClick", m_waitForDoubleClick);
    m_controllerDeadzone = ReadOr<float>(root, L"controllerDeadzone", m_controllerDeadzone);
    for (VX5XMLElement* child : root.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr || element->GetName() != L"binding")
            continue;
        VX5XMLDataAny* name = element->GetAttribute(L"name");
        AddBinding(name != nullptr ? VX5ToNarrow(*name->GetText()) : std::string(), ReadBinding(*element));
    }
}

void VX5InputManager::AddBinding(const std::string& name, const VX5InputCallbackBinding& binding)
{
    const auto [first, last] = m_bindings.equal_range(name);
    if (std::any_of(first, last, [&binding](const auto& entry) { return entry.second == binding; }))
        VX5_THROW(VX5Exception, "Binding named '" + name + "' duplicates existing binding in input manager.");
    m_bindings.emplace_hint(last, name, binding);
}

bool VX5InputManager::ButtonTextLess::operator()(const VX5InputButton& a, const VX5InputButton& b) const
{
    VX5InputButton single = a;
    VX5InputButton other = b;
    single.isDouble = false;
    other.isDouble = false;
    return single < other;
}

void VX5InputManager::SetButtonText(const VX5InputButton& button, const std::wstring& text)
{
    m_buttonTexts[button] = text;
}

void VX5InputManager::SetAxisText(const VX5InputAxis& axis, const std::wstring& text)
{
    m_axisTexts[axis] = text;
}

void VX5InputManager::SetAxesText(const std::set<VX5InputAxis>& axes, const std::wstring& text)
{
    m_axesTexts[axes] = text;
}

const std::wstring* VX5InputManager::FindButtonText(const VX5InputButton& button) const
{
    const auto found = m_buttonTexts.find(button);
    return found == m_buttonTexts.end() ? nullptr : &found->second;
}

const std::wstring* VX5InputManager::FindAxisText(const VX5InputAxis& axis) const
{
    const auto found = m_axisTexts.find(axis);
    return found == m_axisTexts.end() ? nullptr : &found->second;
}

const std::wstring* VX5InputManager::FindAxesText(const std::set<VX5InputAxis>& axes) const
{
    const auto found = m_axesTexts.find(axes);
    return found == m_axesTexts.end() ? nullptr : &found->second;
}
