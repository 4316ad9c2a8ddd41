// VX5InputManager: descriptions of bindings for the player, from the engine's strings and the registered texts.
#include "vx5/VX5InputManager.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <vector>

namespace
{
// The index selects an entry of the engine's own language table, so a number used here must stay
// in step with that table.
std::wstring Text(uint32_t index)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageEngineTable).GetString(index));
}

// Fills the macros in one pass, so that a value holding a macro name stays as it is.
std::wstring Expand(const std::wstring& text, const std::vector<std::pair<std::wstring, std::wstring>>& values)
{
    std::wstring result;
    size_t position = 0;
    while (position < text.size())
    {
        bool replaced = false;
        // At each position the pairs are tried in their listed order and the first name that fits
        // wins. The scan then goes on behind the name in the source text, so the inserted value is
        // not searched.
        for (const auto& [name, value] : values)
        {
            // compare() shortens the range at the end of the text, so a name longer than what is
            // left simply does not match.
            if (text.compare(position, name.size(), name) == 0)
            {
                result += value;
                position += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += text[position++];
    }
    return result;
}

// Descriptions are page-layout mark-up, a key standing as its image element: they join the tree as
// nodes. One that is not well-formed mark-up (a device's own name with a '<' in it) stays plain text.
void AddDescription(VX5XMLTree& parent, const std::wstring& description)
{
    try
    {
        // The parsed tree lives only inside this block, so the parent gets clones of its children.
        const VX5XMLTree parsed(VX5ToNarrow(description), true);
        for (const VX5XMLElement* child : parsed.GetChildren())
            parent.AddChild(child->Clone());
        return;
    }
    catch (const VX5Exception&)
    {
    }
    parent.AddChild(new VX5XMLCData(description));
}

// An empty list gives an empty string, which DescribeBinding relies on to tell whether there is a
// button or axis part. An empty part still gets its separator.
std::wstring Join(const std::vector<std::wstring>& parts, const std::wstring& separator)
{
    std::wstring joined;
    for (size_t i = 0; i < parts.size(); ++i)
        joined += (i == 0 ? L"" : separator) + parts[i];
    return joined;
}
} // namespace

std::wstring VX5InputManager::DeviceText(const VX5GUID& device) const
{
    // Keyboard and mouse are always there; the controller id only while a controller is attached.
    if (device == VX5InputKeyboardId())
        return Text(29);
    if (device == VX5InputMouseId())
        return Text(30);
    if (device == VX5InputControllerId())
        return m_controllerDevice ? Text(28) : std::wstring();
    // A device without a record gives an empty string, and %DEVICE% then vanishes from the text.
    const auto record = m_deviceRecords.find(device);
    return record != m_deviceRecords.end() ? VX5ToWide(record->second.name) : std::wstring();
}

std::wstring VX5InputManager::ButtonText(const VX5InputButton& button) const
{
    std::wstring name;
    std::wstring device;
    std::wstring hat;
    // A registered text replaces the whole name: device and hat stay empty, so their macros expand
    // to nothing.
    if (const std::wstring* custom = FindButtonText(button))
    {
        name = *custom;
    }
    else
    {
        device = DeviceText(button.device);
        // Keyboard and mouse are read from window messages and controllers report no names for
        // their buttons: only a controller's hat directions have a name of their own.
        const VX5GUID record = button.device == VX5InputControllerId() && m_controllerDevice ? *m_controllerDevice
                                                                                              : button.device;
        // The four codes from buttonCount on are the hat directions. With 10 buttons, code 10
        // gives Text(21) and code 13 gives Text(24); code 14 has no direction.
        const auto found = m_deviceRecords.find(record);
        if (found != m_deviceRecords.end() && button.codeIsVirtualKey == 0 &&
            button.code >= found->second.buttonCount && button.code < found->second.buttonCount + 4)
            hat = Text(21 + button.code - found->second.buttonCount);
    }
    // This covers both a button without a registered text and one whose registered text is empty.
    if (name.empty())
        name = Text(26);
    const std::wstring doubled = button.isDouble ? (m_doubleText.empty() ? Text(19) : m_doubleText) : std::wstring();
    return Expand(Text(20), {{L"%DOUBLE%", doubled}, {L"%HATDIRECTION%", hat}, {L"%BUTTON%", name},
                             {L"%DEVICE%", device}});
}

std::wstring VX5InputManager::AxisText(const VX5InputAxis& axis) const
{
    if (const std::wstring* custom = FindAxisText(axis))
        return *custom;
    // An axis driven by a key or button is described as that button, with the code read back from
    // Data1.
    if (axis.kind == VX5InputAxis::ByKey || axis.kind == VX5InputAxis::ByButton)
    {
        VX5InputButton button;
        button.device = axis.device;
        button.code = axis.id.Data1;
        button.codeIsVirtualKey = axis.kind == VX5InputAxis::ByKey ? 1 : 0;
        return ButtonText(button);
    }
    return Expand(Text(9), {{L"%SIGN%", Text(axis.positive ? 12 : 11)}, {L"%AXIS%", Text(13)},
                            {L"%DEVICE%", DeviceText(axis.device)}});
}

// The index counts within the bindings that share the name, from 0. An index past the last of them
// gives Text(17), as does a name without bindings.
std::wstring VX5InputManager::DescribeBinding(const std::string& name, uint32_t index, bool noAxes) const
{
    auto [binding, end] = m_bindings.equal_range(name);
    for (uint32_t i = 0; i < index && binding != end; ++i)
        ++binding;
    if (binding == end)
        return Text(17);
    const VX5InputCallbackBinding& chosen = binding->second;
    std::vector<std::wstring> buttons;
    for (const VX5InputButton& button : chosen.buttons)
        buttons.push_back(ButtonText(button));
    const std::wstring buttonPart = Join(buttons, Text(25));
    std::wstring axisPart;
    if (!noAxes && !chosen.axes.empty())
    {
        // A text registered for the whole set of axes takes precedence over joining the texts of
        // the single axes.
        if (const std::wstring* custom = FindAxesText(chosen.axes))
        {
            axisPart = *custom;
        }
        else
        {
            std::vector<std::wstring> axes;
            for (const VX5InputAxis& axis : chosen.axes)
                axes.push_back(AxisText(axis));
            axisPart = Join(axes, Text(10));
        }
    }
    // The connecting Text(18) appears only between two non-empty parts, so a binding of buttons
    // alone does not end in a connector.
    const std::wstring body =
        !buttonPart.empty() && !axisPart.empty() ? buttonPart + Text(18) + axisPart : buttonPart + axisPart;
    const std::wstring hold = chosen.sustain > 0 ? Text(15) : std::wstring();
    return Expand(Text(14), {{L"%HOLD%", hold}, {L"%BODY%", body}});
}

// Children are handled before the element itself, so the content inserted below is not walked
// again in the same call.
void VX5InputManager::ExpandBindingPlaceholders(VX5XMLTree& root) const
{
    for (VX5XMLElement* child : root.GetChildren())
        if (VX5XMLTree* tree = child->AsTree())
            ExpandBindingPlaceholders(*tree);
    if (root.GetName() != L"key-placeholder")
        return;
    // Without a binding attribute the placeholder keeps its content.
    const VX5XMLDataAny* binding = root.GetAttribute(L"binding");
    if (binding == nullptr)
        return;
    const std::string name = VX5ToNarrow(*binding->GetText());
    const VX5XMLDataAny* index = root.GetAttribute(L"index");
    const VX5XMLDataAny* noAxesValue = root.GetAttribute(L"noaxes");
    const bool noAxes = noAxesValue != nullptr && *noAxesValue->GetText() == L"true";
    const bool all = index != nullptr && *index->GetText() == L"all";
    // A missing index means the first binding, and so does text that does not start with a number,
    // since wcstoul returns 0 for it. The value "2" selects the third binding.
    uint32_t number = 0;
    if (index != nullptr && !all)
    {
        const std::wstring text = *index->GetText();
        number = static_cast<uint32_t>(std::wcstoul(text.c_str(), nullptr, 10));
    }

    // The element keeps its name and attributes; its content is replaced.
    std::vector<std::pair<std::wstring, VX5XMLDataAny*>> attributes;
    // The values are cloned before Clear() and set again after it, so that the attributes outlast
    // the clearing.
    for (const auto& [key, value] : root.GetAttributes())
        attributes.emplace_back(key, value->Clone());
    root.Clear();
    for (const auto& [key, value] : attributes)
        root.SetAttribute(key, value);
    const size_t count = m_bindings.count(name);
    // A request for all bindings of a name that has none still shows Text(17) once instead of
    // leaving the element empty.
    if (!all || count == 0)
    {
        AddDescription(root, all ? Text(17) : DescribeBinding(name, number, noAxes));
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // The separator goes before each entry but the first: two bindings give a key element,
        // Text(16) and a second key element.
        if (i > 0)
            root.AddChild(new VX5XMLCData(Text(16)));
        auto* description = new VX5XMLTree();
        description->SetName(L"key");
        AddDescription(*description, DescribeBinding(name, i, noAxes));
        root.AddChild(description);
    }
}
