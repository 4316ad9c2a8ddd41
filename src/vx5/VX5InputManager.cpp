// VX5InputManager: the controls document, bindings and callbacks, window messages, focus, devices and the
// per-frame update.
#include "vx5/VX5InputManager.h"

#include "platform/PlatformFiles.h"
#include "platform/PlatformInputDevices.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5InputConnection.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5VirtualKeyNames.h"
#include "vx5/types/VX5BuiltInSerializer.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <sstream>
#include <cmath>
#include <optional>

namespace
{
// The text of an element's value nodes, or nothing without the element.
std::optional<std::string> ChildText(const VX5XMLTree& element, const wchar_t* name)
{
    // Stays without a value when the element is missing, which callers can tell from an element
    // that is there but empty.
    std::optional<std::string> text;
    for (VX5XMLElement* child : element.GetChildren())
    {
        VX5XMLTree* tree = child->AsTree();
        // Only direct children count, with their names in exact case.
        if (tree == nullptr || tree->GetName() != name)
            continue;
        // The last element of a name counts.
        std::wstring value;
        // Joins all value nodes of the element and passes over elements nested in it.
        for (VX5XMLElement* part : tree->GetChildren())
        {
            if (VX5XMLDataAny* data = part->AsDataAny())
                value += *data->GetText();
        }
        text = VX5ToNarrow(value);
    }
    return text;
}

// A flag as the serializers read one elsewhere: "true", "on" or "1", "false", "off" or "0", in any case.
bool ReadBool(const std::string& text)
{
    bool value = false;
    try
    {
        VX5BuiltInFromText(VX5ToWide(text), value);
    }
    catch (const VX5BadLexicalCast&)
    {
        // Turned into a VX5Exception that carries the text, so that whoever loads the document
        // learns what could not be read.
        VX5_THROW(VX5Exception, "Expected true or false, found " + text);
    }
    return value;
}

// The fallback stands in for a missing element only. An element that is there but cannot be
// converted raises an exception with its name or text, so a mistyped setting does not quietly
// become the default.
template <class T> T ReadOr(const VX5XMLTree& element, const wchar_t* name, T fallback)
{
    const std::optional<std::string> text = ChildText(element, name);
    if (!text)
        return fallback;
    // Flags take their own way because they may be written as words, such as "on".
    if constexpr (std::is_same_v<T, bool>)
        return ReadBool(*text);
    else
    {
        try
        {
            return VX5LexicalCast<T>(*text);
        }
        catch (const VX5BadLexicalCast&)
        {
            VX5_THROW(VX5Exception, "The value of '" + VX5ToNarrow(name) + "' cannot be read: " + *text);
        }
    }
}

// The three words are matched in exact case and stand for whichever device is in that role. Any
// other text is read as the GUID of one particular device, the form that WriteDevice uses for such
// devices.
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
    // The name is tried before the number, and code 0 stands for an unknown name.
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

// A "vkey" element with text wins over "offset", which is then not read. With neither, the button
// is number 0 of the device.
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

// An axis is named in one of four ways, and the first one found wins: offset, guid, buttonvkey,
// buttonoffset. With none of them the axis keeps its defaults, kind ByOffset with the id all zero.
VX5InputAxis ReadAxis(const VX5XMLTree& element)
{
    VX5InputAxis axis;
    axis.device = ReadDevice(element);
    axis.sensitivity = ReadOr<float>(element, L"sensitivity", 1.0f);
    axis.positive = ReadOr<bool>(element, L"positive", true);
    // The fallback of -1 marks a missing offset. Offset 0 is a real axis, so the test below has to
    // be for zero or more.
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
        // The known axis names come first, and other text is read as a GUID.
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
        // Reached only when offset, guid and buttonvkey gave nothing.
        axis.kind = VX5InputAxis::ByButton;
        axis.id.Data1 = static_cast<uint32_t>(button);
    }
    axis.axisId = ReadOr<uint32_t>(element, L"axisid", 0);
    return axis;
}

// Children with other names are passed over. Buttons and axes go into sets, so an entry that
// equals an earlier one is dropped: of two axes that differ only in sensitivity or axisid, the
// first in the document stays.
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

// A child element of the name holding the text.
void AddTextChild(VX5XMLTree& parent, const wchar_t* name, const std::wstring& text)
{
    // The new element is handed to the tree, and nothing here deletes it.
    auto* child = new VX5XMLTree;
    parent.AddChild(child);
    child->SetName(name);
    child->AddChild(new VX5XMLCData(text));
}

// The reverse of ReadDevice: the three role ids become their words again, so that a saved binding
// stays tied to the role and not to one device.
void WriteDevice(VX5XMLTree& element, const VX5GUID& device)
{
    std::string text;
    if (device == VX5InputKeyboardId())
        text = "keyboard";
    else if (device == VX5InputMouseId())
        text = "mouse";
    else if (device == VX5InputControllerId())
        text = "controller";
    else
        VX5GUIDToString(device, text);
    AddTextChild(element, L"device", VX5ToWide(text));
}

// A key's name, or its code as a decimal number when the key has none.
std::wstring KeyText(uint32_t code)
{
    // ReadKey takes both forms back, so a code without a name survives saving and loading.
    const std::string name = VX5KeyCodeToName(code);
    return name.empty() ? VX5BuiltInToText(code) : VX5ToWide(name);
}

// Writes either "vkey" or "offset", never both, because ReadButton would prefer the key.
void WriteButton(VX5XMLTree& binding, const VX5InputButton& button)
{
    auto* element = new VX5XMLTree;
    binding.AddChild(element);
    element->SetName(L"button");
    WriteDevice(*element, button.device);
    if (button.codeIsVirtualKey != 0)
        AddTextChild(*element, L"vkey", KeyText(button.code));
    else
        AddTextChild(*element, L"offset", VX5BuiltInToText(button.code));
    AddTextChild(*element, L"double", VX5BuiltInToText(button.isDouble));
}

void WriteAxis(VX5XMLTree& binding, const VX5InputAxis& axis)
{
    auto* element = new VX5XMLTree;
    binding.AddChild(element);
    element->SetName(L"axis");
    WriteDevice(*element, axis.device);
    AddTextChild(*element, L"sensitivity", VX5BuiltInToText(axis.sensitivity));
    AddTextChild(*element, L"positive", VX5BuiltInToText(axis.positive));
    // Writes just the one element that fits the kind. ReadAxis settles the kind by the first
    // element it finds, so a second one could change the kind on loading.
    switch (axis.kind)
    {
    case VX5InputAxis::ByOffset:
        AddTextChild(*element, L"offset", VX5BuiltInToText(axis.id.Data1));
        break;
    case VX5InputAxis::ByKey:
        AddTextChild(*element, L"buttonvkey", KeyText(axis.id.Data1));
        break;
    case VX5InputAxis::ByButton:
        AddTextChild(*element, L"buttonoffset", VX5BuiltInToText(axis.id.Data1));
        break;
    default:
    {
        // The known axis types are written by name and others as a GUID. ReadAxis tries the two in
        // the same order.
        std::string text = VX5InputAxisTypeName(axis.id);
        if (text.empty())
            VX5GUIDToString(axis.id, text);
        AddTextChild(*element, L"guid", VX5ToWide(text));
        break;
    }
    }
    AddTextChild(*element, L"axisid", VX5BuiltInToText(axis.axisId));
}
} // namespace

// The current values serve as fallbacks, so a setting missing from the document stays as it is.
// Bindings are added to those already held: loading the same document twice raises AddBinding's
// duplicate error at its first binding, and what was read before an error stays in force.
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
        // A binding without a name attribute is stored under the empty name.
        VX5XMLDataAny* name = element->GetAttribute(L"name");
        AddBinding(name != nullptr ? VX5ToNarrow(*name->GetText()) : std::string(), ReadBinding(*element));
    }
}

// Writes the element names that LoadSettings reads. Bindings come out grouped by name, and within
// one name in the order they were added.
void VX5InputManager::SaveSettings(VX5XMLTree& root) const
{
    AddTextChild(root, L"useDirectInputMouse", VX5BuiltInToText(m_useDirectInputMouse));
    AddTextChild(root, L"useDirectInputKeyboard", VX5BuiltInToText(m_useDirectInputKeyboard));
    AddTextChild(root, L"waitForDoubleClick", VX5BuiltInToText(m_waitForDoubleClick));
    AddTextChild(root, L"controllerDeadzone", VX5BuiltInToText(m_controllerDeadzone));
    for (const auto& [name, binding] : m_bindings)
    {
        auto* element = new VX5XMLTree;
        root.AddChild(element);
        element->SetName(L"binding");
        element->SetAttribute(L"name", new VX5XMLCData(VX5ToWide(name)));
        for (const VX5InputButton& button : binding.buttons)
            WriteButton(*element, button);
        for (const VX5InputAxis& axis : binding.axes)
            WriteAxis(*element, axis);
        AddTextChild(*element, L"sustain", VX5BuiltInToText(binding.sustain));
    }
}

// The whole document is put together in memory first, so an error while building it leaves the
// file on disk untouched.
void VX5InputManager::SaveControlsFile(const std::wstring& path, const std::wstring& rootName) const
{
    VX5XMLTree root;
    root.SetName(rootName);
    SaveSettings(root);
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    root.WriteText(text, "");
    if (!PlatformReplaceFile(VX5ToNarrow(path), text.str()))
        VX5_THROW(VX5Exception, L"Could not write the controls file " + path);
}

// Connects the new binding with every callback already registered under the name, as AddCallback
// does from the other side. The order of the two calls therefore does not matter: 2 bindings and 3
// callbacks of one name make 6 connections either way.
void VX5InputManager::AddBinding(const std::string& name, const VX5InputCallbackBinding& binding)
{
    const auto [first, last] = m_bindings.equal_range(name);
    // Equality follows the binding's ordering, so a binding that differs from a stored one only in
    // an axis's sensitivity or axisId is refused as well. The check comes before any change, so a
    // refusal leaves the manager as it was.
    if (std::any_of(first, last, [&binding](const auto& entry) { return entry.second == binding; }))
        VX5_THROW(VX5Exception, "Binding named '" + name + "' duplicates existing binding in input manager.");
    // The hint places the entry behind the others of its name, which keeps them in the order
    // added.
    m_bindings.emplace_hint(last, name, binding);
    std::vector<StoredCallback> callbacks;
    for (auto [callback, end] = m_callbacks.equal_range(name); callback != end; ++callback)
        callbacks.push_back(callback->second);
    for (const StoredCallback& callback : callbacks)
        Connect(name, callback.id, callback.spec, binding);
}

// The mirror of AddBinding: stores the callback, then connects it with each binding the name has
// so far. A name without bindings is fine, as later bindings find the callback in m_callbacks.
void VX5InputManager::AddCallback(const std::string& name, const VX5InputCallbackSpec& spec)
{
    const auto [first, last] = m_callbacks.equal_range(name);
    if (std::any_of(first, last, [&spec](const auto& entry) { return entry.second.spec == spec; }))
        VX5_THROW(VX5Exception, "Callback named '" + name + "' duplicates existing callback in input manager.");
    // The id ties the connections to this one registration. Name and spec would not do alone,
    // since equal specs may be registered under different names.
    const uint64_t id = m_nextCallbackId++;
    m_callbacks.emplace_hint(last, name, StoredCallback{id, spec});
    std::vector<VX5InputCallbackBinding> bindings;
    for (auto [binding, end] = m_bindings.equal_range(name); binding != end; ++binding)
        bindings.push_back(binding->second);
    for (const VX5InputCallbackBinding& binding : bindings)
        Connect(name, id, spec, binding);
}

void VX5InputManager::RemoveCallback(const std::string& name, const VX5InputCallbackSpec& spec)
{
    std::erase_if(m_activePresses, [&spec](const auto& press) { return press.second.connection->spec == spec; });
    for (auto [callback, end] = m_callbacks.equal_range(name); callback != end;)
    {
        if (!(callback->second.spec == spec))
        {
            ++callback;
            continue;
        }
        const uint64_t id = callback->second.id;
        // Gathered before anything is removed, because Disconnect erases from the map this loop
        // walks. The copied pointers also keep each connection alive until Disconnect is done with
        // it.
        std::vector<ConnectionPtr> connections;
        for (const auto& [order, connection] : m_connections)
            if (connection->callbackId == id)
                connections.push_back(connection);
        for (const ConnectionPtr& connection : connections)
            Disconnect(connection);
        // erase answers the next entry, so the loop goes on without touching the removed one.
        callback = m_callbacks.erase(callback);
    }
}

// Owner 0 counts the callbacks registered without a window.
size_t VX5InputManager::GetCallbackCount(const std::string& name, uintptr_t ownerWindow) const
{
    const auto [first, last] = m_callbacks.equal_range(name);
    return static_cast<size_t>(std::count_if(first, last, [ownerWindow](const auto& entry)
                                             { return entry.second.spec.ownerWindow == ownerWindow; }));
}

// Ends the running presses of the window's connections without calling anything on them. The
// callbacks and their connections stay registered until RemoveCallback takes them out.
void VX5InputManager::RemoveCallbacksOf(uintptr_t ownerWindow)
{
    // Zero is the owner of all callbacks without a window, so it must not be taken for one
    // particular window.
    if (ownerWindow == 0)
        return;
    std::erase_if(m_activePresses, [ownerWindow](const auto& press)
                  { return press.second.connection->spec.ownerWindow == ownerWindow; });
}

// Makes the record that events find: one connection for one callback and one binding, entered in
// the index of the owner window.
void VX5InputManager::Connect(const std::string& name, uint64_t callbackId, const VX5InputCallbackSpec& spec,
                              const VX5InputCallbackBinding& binding)
{
    auto connection = std::make_shared<Connection>();
    // The rising number is the key in m_connections and m_activePresses, so connections are walked
    // in the order they were made.
    connection->order = m_nextConnection++;
    connection->callbackId = callbackId;
    connection->name = name;
    connection->binding = binding;
    connection->spec = spec;
    // Each copy has an active flag of its own and starts inactive, whatever the spec passed in
    // says.
    connection->spec.active = false;
    m_connections.emplace(connection->order, connection);
    WindowIndex& index = m_windowIndex[spec.ownerWindow];
    // Entered once for each button and axis of the binding, so a binding of two buttons can be
    // found from either of them.
    for (const VX5InputButton& button : binding.buttons)
        index.buttons.emplace(button, connection);
    for (const VX5InputAxis& axis : binding.axes)
        index.axes.emplace(axis, connection);
}

// The one place where a connection leaves all the structures that hold it: the presses, the map by
// order and the window index. One left behind in the index would still be found by events.
void VX5InputManager::Disconnect(const ConnectionPtr& connection)
{
    // Marked first, since a dispatch that is under way may hold its own pointer to the connection.
    connection->removed = true;
    m_activePresses.erase(connection->order);
    m_connections.erase(connection->order);
    const auto index = m_windowIndex.find(connection->spec.ownerWindow);
    if (index == m_windowIndex.end())
        return;
    // Compared by pointer and not by button, because other connections of the window may stand
    // under the same button.
    std::erase_if(index->second.buttons, [&connection](const auto& entry) { return entry.second == connection; });
    std::erase_if(index->second.axes, [&connection](const auto& entry) { return entry.second == connection; });
    // A window without connections keeps no index entry, so the index does not grow as windows
    // come and go.
    if (index->second.buttons.empty() && index->second.axes.empty())
        m_windowIndex.erase(index);
}

bool VX5InputManager::CharacterReceiver::operator<(const CharacterReceiver& other) const
{
    // std::less gives a total order over unrelated pointers, which the plain operator does not
    // promise and a std::set needs.
    if (context != other.context)
        return std::less<void*>()(context, other.context);
    return std::less<void*>()(reinterpret_cast<void*>(function), reinterpret_cast<void*>(other.function));
}

// Releasing twice does nothing the second time. The handle keeps a bare pointer, so the manager
// must still exist when a registered handle is released.
void VX5InputManager::CharacterReceiverHandle::Release()
{
    if (m_manager == nullptr)
        return;
    m_manager->m_characterReceivers.erase(m_receiver);
    m_manager = nullptr;
}

void VX5InputManager::RegisterCharacterReceiver(const CharacterReceiver& receiver, CharacterReceiverHandle& handle)
{
    // The insertion comes before the handle is touched, so a refused receiver leaves the handle's
    // earlier registration in place. A receiver is refused whenever it is already in the set, even
    // if this very handle holds it.
    if (!m_characterReceivers.insert(receiver).second)
        VX5_THROW(VX5Exception, VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageEngineTable).GetString(27)));
    handle.Release();
    handle.m_manager = this;
    handle.m_receiver = receiver;
}

// Clears isDouble on copies of both sides, so a button and its double press share one text.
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

// The result points into the map, and null means no text was set. Setting the text of the same
// button again changes the string behind the pointer.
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

VX5InputManager::VX5InputManager(VX5App* application) : m_application(application) {}

// Defaulted here, where PlatformInputDevices is a complete type, as the unique_ptr that holds the
// devices needs for deleting them.
VX5InputManager::~VX5InputManager() = default;

// A time source that has been set replaces the system clock. Update asks once per frame and keeps
// the answer in m_now.
uint32_t VX5InputManager::Now() const
{
    return m_timeSource ? m_timeSource() : VX5MsecTime::Now().GetMilliseconds();
}

void VX5InputManager::SetDevices(std::unique_ptr<PlatformInputDevices> devices)
{
    m_devices = std::move(devices);
}

// Has to build the button just as HandleKey does, with the keyboard's role id, a virtual key and
// isDouble false, or the lookup would miss it.
bool VX5InputManager::IsKeyDown(uint32_t virtualKey) const
{
    VX5InputButton key;
    key.device = VX5InputKeyboardId();
    key.code = virtualKey;
    key.codeIsVirtualKey = 1;
    return m_pressedButtons.count(key) != 0;
}

// Repeats are dropped so that a key held down counts as one press. The key stroke listener hears
// of presses only, and after the bindings had their turn.
void VX5InputManager::HandleKey(uint32_t virtualKey, bool pressed, bool repeat)
{
    if (repeat)
        return;
    VX5InputButton key;
    key.device = VX5InputKeyboardId();
    key.code = virtualKey;
    key.codeIsVirtualKey = 1;
    ButtonEvent(key, pressed);
    if (pressed && m_keyStrokeListener)
        m_keyStrokeListener(virtualKey);
}

void VX5InputManager::DeliverCharacter(uint16_t character, bool& used)
{
    // A receiver may register or release receivers while it runs: call a copy of the set.
    const std::set<CharacterReceiver> receivers = m_characterReceivers;
    // Every receiver gets the character, even after one has used it. The flag is only ever raised,
    // so the caller can carry it over several characters.
    for (const CharacterReceiver& receiver : receivers)
    {
        // A receiver released by an earlier one in this round is passed over, and one registered
        // meanwhile waits for the next character.
        if (m_characterReceivers.count(receiver) != 0 && receiver.function(character, receiver.context))
            used = true;
    }
}

// Turns window messages into button, axis and character events. The answer is 0 for a key that was
// handled, 1 for a character that a receiver used, and -1 for nearly everything else, mouse
// messages included, even when they caused an event.
int64_t VX5InputManager::HandleWindowMessage(const PlatformMessage& message)
{
    // While a device itself is read, the window's messages about it are left out, so that one
    // press does not count twice.
    const bool keyboard = !ReadsKeyboardDevice();
    const bool mouse = !ReadsMouseDevice();
    auto mouseButton = [this](uint32_t number, bool pressed)
    {
        VX5InputButton button;
        button.device = VX5InputMouseId();
        button.code = number;
        ButtonEvent(button, pressed);
        return -1;
    };
    // A turn becomes a single axis movement: the sign picks the direction and the amount is passed
    // without it, so -120 arrives as 120 on the negative side.
    auto wheel = [this](int32_t delta, const VX5GUID& type)
    {
        if (delta == 0)
            return -1;
        VX5InputAxis axis;
        axis.device = VX5InputMouseId();
        axis.kind = VX5InputAxis::ByType;
        axis.id = type;
        axis.positive = delta > 0;
        // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32
        // bits.
        AxisEvent(axis, static_cast<float>(delta > 0 ? delta : -static_cast<int64_t>(delta)), false);
        return -1;
    };
    switch (message.kind)
    {
    case PlatformMessageKind::KeyDown:
    case PlatformMessageKind::SysKeyDown:
        if (!keyboard || message.repeat)
            return -1;
        HandleKey(message.virtualKey, true, false);
        return 0;
    case PlatformMessageKind::KeyUp:
    case PlatformMessageKind::SysKeyUp:
        if (!keyboard)
            return -1;
        HandleKey(message.virtualKey, false, false);
        return 0;
    case PlatformMessageKind::Char:
    {
        // The keyboard device gives keys, never text: typed characters come from the window
        // whichever source the keys come from.
        // Characters beyond the 16-bit range reach the receivers as their two UTF-16 units.
        bool used = false;
        char32_t character = message.character;
        // Splits a character into its surrogate pair. For U+1F600 the rest is 0xF600, whose upper
        // part 0x3D gives 0xD83D and whose lower ten bits 0x200 give 0xDE00. Both units share one
        // flag, so the message counts as used when either was.
        if (character >= 0x10000 && character <= 0x10FFFF)
        {
            character -= 0x10000;
            DeliverCharacter(static_cast<uint16_t>(0xD800 + (character >> 10)), used);
            DeliverCharacter(static_cast<uint16_t>(0xDC00 + (character & 0x3FF)), used);
        }
        else if (character == 0xFFFF)
            return 0;
        else
            DeliverCharacter(static_cast<uint16_t>(character), used);
        return used ? 1 : -1;
    }
    case PlatformMessageKind::LeftButtonDown:
    case PlatformMessageKind::LeftButtonUp:
        return mouse ? mouseButton(0, message.kind == PlatformMessageKind::LeftButtonDown) : -1;
    case PlatformMessageKind::RightButtonDown:
    case PlatformMessageKind::RightButtonUp:
        return mouse ? mouseButton(1, message.kind == PlatformMessageKind::RightButtonDown) : -1;
    case PlatformMessageKind::MiddleButtonDown:
    case PlatformMessageKind::MiddleButtonUp:
        return mouse ? mouseButton(2, message.kind == PlatformMessageKind::MiddleButtonDown) : -1;
    case PlatformMessageKind::ExtraButtonDown:
    case PlatformMessageKind::ExtraButtonUp:
        // Extra buttons other than the two known ones are ignored, so they cannot pass for button
        // 4 below.
        if (!mouse || (message.extraButton != PlatformExtraButton1 && message.extraButton != PlatformExtraButton2))
            return -1;
        return mouseButton(message.extraButton == PlatformExtraButton1 ? 3 : 4,
                           message.kind == PlatformMessageKind::ExtraButtonDown);
    case PlatformMessageKind::MouseWheel:
        // The two wheels differ only in axis type: vertical turns arrive as Z, horizontal ones as
        // Rx.
        return mouse ? wheel(message.wheelDelta, VX5InputZAxis()) : -1;
    case PlatformMessageKind::MouseHorizontalWheel:
        return mouse ? wheel(message.wheelDelta, VX5InputRxAxis()) : -1;
    default:
        return -1;
    }
}

// Acts only when the window's active state has changed since the last call, so it can be called
// again and again without repeating the release or the cursor switch.
void VX5InputManager::CheckWindowFocus()
{
    if (m_application == nullptr || m_application->GetDisplay() == nullptr)
        return;
    PlatformWindow* window = m_application->GetDisplay()->GetWindow();
    if (window == nullptr)
        return;
    const bool active = window->IsActive();
    if (active == m_windowActive)
        return;
    m_windowActive = active;
    if (!active)
    {
        // Keys let go while another window is active send no message here, so they would otherwise
        // stay pressed.
        ReleaseAll();
        window->ShowCursor(true);
        // The cursor may be anywhere when the window becomes active again, and its distance from
        // the centre would then count as one big jump.
        m_skipMouseDelta = true;
    }
    else
    {
        window->ShowCursor(false);
    }
}

// Measures mouse movement as the cursor's distance from the window's centre, where each call puts
// it back. With a window from 100 to 900 the centre is 500: a cursor at 512 gives 12 on the
// positive X axis, one at 495 gives 5 on the negative.
void VX5InputManager::ReadCursorDelta()
{
    if (ReadsMouseDevice() || !m_windowActive || m_application == nullptr ||
        m_application->GetDisplay() == nullptr || m_application->GetDisplay()->GetWindow() == nullptr)
        return;
    PlatformWindow& window = *m_application->GetDisplay()->GetWindow();
    const PlatformRect rect = window.GetWindowRect();
    const int32_t centreX = rect.left + (rect.right - rect.left) / 2;
    const int32_t centreY = rect.top + (rect.bottom - rect.top) / 2;
    // The first call after a loss of focus reports no movement and only centres the cursor, which
    // gives the next call a true starting point.
    if (m_skipMouseDelta)
    {
        m_skipMouseDelta = false;
    }
    else
    {
        int32_t x = 0;
        int32_t y = 0;
        window.GetCursorPosition(x, y);
        const int32_t delta[] = {x - centreX, y - centreY};
        const VX5GUID types[] = {VX5InputXAxis(), VX5InputYAxis()};
        for (int i = 0; i < 2; ++i)
        {
            // An axis that did not move sends no event.
            if (delta[i] == 0)
                continue;
            VX5InputAxis axis;
            axis.device = VX5InputMouseId();
            axis.kind = VX5InputAxis::ByType;
            axis.id = types[i];
            axis.positive = delta[i] > 0;
            AxisEvent(axis, static_cast<float>(std::abs(delta[i])), false);
        }
    }
    // Must come after the position was read, as it wipes out the distance being measured.
    window.SetCursorPosition(centreX, centreY);
}

// One frame of input. Held axes are delivered first, then the cursor and the devices are read, and
// the presses are advanced last, so that they already know this frame's events. A controller axis
// read in this frame only enters m_heldAxes and is first delivered by the next Update.
void VX5InputManager::Update(float frameTime)
{
    ++m_updateCount;
    m_lastFrameTime = frameTime;
    // Read once, so that the whole frame works with a single time.
    m_now = Now();
    // Held axes may be released by what their delivery does: deliver a copy.
    const std::map<VX5InputAxis, float> held = m_heldAxes;
    for (const auto& [axis, value] : held)
    {
        // An axis released by an earlier delivery of this round is skipped. A held axis acts for
        // as long as it is held, so its value is scaled by the frame time: 0.5 over a frame of 16
        // gives 8. Cursor and wheel amounts are distances already and are passed unscaled.
        if (m_heldAxes.count(axis) != 0)
            AxisEvent(axis, value * frameTime, true);
    }
    ReadCursorDelta();
    ReadKeyboardDevice();
    ReadMouseDevice();
    ReadDevices();
    UpdatePresses();
}

// A device without a record counts as enabled.
bool VX5InputManager::IsDeviceDisabled(const VX5GUID& device) const
{
    const auto record = m_deviceRecords.find(device);
    return record != m_deviceRecords.end() && record->second.disabled;
}

// The chosen controller's events carry the common controller id, so bindings written for
// "controller" fire whichever device it is. Other devices keep their own GUID and need bindings
// that name it.
VX5GUID VX5InputManager::EventDevice(const VX5GUID& device) const
{
    return m_controllerDevice && *m_controllerDevice == device ? VX5InputControllerId() : device;
}

namespace
{
// The first three fields are put together with the lowest byte first, so bytes 01 02 03 04 give
// Data1 0x04030201. The last eight bytes are copied in their order.
VX5GUID DeviceGuid(const std::array<uint8_t, 16>& bytes)
{
    VX5GUID guid;
    guid.Data1 = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                 static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    guid.Data2 = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
    guid.Data3 = static_cast<uint16_t>(bytes[6] | bytes[7] << 8);
    std::copy(bytes.begin() + 8, bytes.end(), guid.Data4);
    return guid;
}

// The directions a hat value stands for: bit 0 up, 1 right, 2 down, 3 left.
uint32_t HatDirections(uint32_t value)
{
    // Diagonals set two bits: 4500 is up and right, 0b0011. A value not listed means no direction,
    // which also covers the 0xFFFFFFFF a hat starts with.
    switch (value)
    {
    case 0:
        return 0b0001;
    case 4500:
        return 0b0011;
    case 9000:
        return 0b0010;
    case 13500:
        return 0b0110;
    case 18000:
        return 0b0100;
    case 22500:
        return 0b1100;
    case 27000:
        return 0b1000;
    case 31500:
        return 0b1001;
    default:
        return 0;
    }
}

// The type of a controller's axis by its number: X, Y, Z, Rx, Ry, Rz, then sliders.
VX5GUID AxisTypeOf(uint32_t index)
{
    static const char* const names[] = {"GUID_XAxis",  "GUID_YAxis",  "GUID_ZAxis", "GUID_RxAxis",
                                        "GUID_RyAxis", "GUID_RzAxis", "GUID_Slider"};
    VX5GUID type;
    // Numbers from 6 upwards all give the slider type, so several sliders can be told apart by
    // offset only.
    VX5InputAxisTypeFromName(names[index < 6 ? index : 6], type);
    return type;
}
} // namespace

void VX5InputManager::ReadDevices()
{
    if (!m_devices)
        return;
    std::vector<PlatformInputDeviceEvent> events;
    m_devices->Poll(events);
    for (const PlatformInputDeviceEvent& event : events)
    {
        // Worked out before the try block, because the handler needs it too.
        const VX5GUID device = DeviceGuid(event.device);
        try
        {
            // A failure the device reports is raised as an exception, so that it ends in the same
            // handler as an error from HandleDeviceEvent.
            if (event.kind == PlatformInputDeviceEvent::Kind::Failed)
                VX5_THROW(VX5Exception, "Error while parsing input: " + event.text);
            HandleDeviceEvent(event);
        }
        catch (const VX5Exception& error)
        {
            // One device that cannot be read must not end every frame: it is left alone from now on.
            std::string name;
            VX5GUIDToString(device, name);
            VX5WriteLog("Input device " + name + " disabled: " + error.what());
            // Makes a record if the device had none, so that HandleDeviceEvent also turns away
            // events of this device still waiting in the list.
            m_deviceRecords[device].disabled = true;
            m_devices->Disable(event.device);
        }
    }
}

void VX5InputManager::HandleDeviceEvent(const PlatformInputDeviceEvent& event)
{
    using Kind = PlatformInputDeviceEvent::Kind;
    const VX5GUID device = DeviceGuid(event.device);
    if (event.kind == Kind::Added)
    {
        // A record that already exists is reused and keeps its disabled flag.
        DeviceRecord& record = m_deviceRecords[device];
        record.name = event.text;
        record.buttonCount = event.buttonCount;
        // The first device to be added takes the controller's role, and later ones leave it there.
        if (!m_controllerDevice)
            m_controllerDevice = device;
        return;
    }
    const auto record = m_deviceRecords.find(device);
    // Events of devices that were never added or have been disabled stop here, a disabled device's
    // removal included, so its record stays.
    if (record == m_deviceRecords.end() || record->second.disabled)
        return;
    // Taken before the Removed case can give the controller's role to another device.
    const VX5GUID id = EventDevice(device);
    switch (event.kind)
    {
    // Both loops run over copies, since ButtonEvent and AxisReleased may change the collections
    // being walked.
    case Kind::Removed:
    {
        // What the device held ends with it.
        for (const VX5InputButton& button : std::set<VX5InputButton>(m_pressedButtons))
            if (button.device == id && !button.isDouble)
                ButtonEvent(button, false);
        for (const auto& [axis, value] : std::map<VX5InputAxis, float>(m_heldAxes))
            if (axis.device == id)
                AxisReleased(axis);
        m_deviceRecords.erase(record);
        if (m_controllerDevice && *m_controllerDevice == device)
        {
            m_controllerDevice.reset();
            // The role passes to whichever record the map puts first, not to the device that was
            // added earliest.
            if (!m_deviceRecords.empty())
                m_controllerDevice = m_deviceRecords.begin()->first;
        }
        return;
    }
    case Kind::Button:
    {
        VX5InputButton button;
        button.device = id;
        button.code = event.index;
        ButtonEvent(button, event.value != 0);
        return;
    }
    // A hat is treated as four more buttons numbered after the device's own. With 10 buttons, up
    // is 10, right 11, down 12 and left 13.
    case Kind::Hat:
    {
        // A hat seen for the first time starts as centred, so its first event can only press
        // directions.
        uint32_t& stored = record->second.hatValues.try_emplace(event.index, 0xFFFFFFFFu).first->second;
        const uint32_t before = HatDirections(stored);
        const uint32_t after = HatDirections(static_cast<uint32_t>(event.value));
        stored = static_cast<uint32_t>(event.value);
        VX5InputButton button;
        button.device = id;
        // Only directions that changed send events, and releases go before presses. From 4500 to
        // 13500, up is released and down pressed, while right stays held without an event.
        for (uint32_t direction = 0; direction < 4; ++direction)
            if ((before & ~after) & (1u << direction))
            {
                button.code = record->second.buttonCount + direction;
                ButtonEvent(button, false);
            }
        for (uint32_t direction = 0; direction < 4; ++direction)
            if ((after & ~before) & (1u << direction))
            {
                button.code = record->second.buttonCount + direction;
                ButtonEvent(button, true);
            }
        return;
    }
    case Kind::Axis:
    {
        // The full range -32768 to 32767 about its middle.
        const float centre = -0.5f;
        const float halfRange = 32767.5f;
        // The half step in the centre makes both ends come out even: 32767 gives 1 and -32768
        // gives -1. A raw 0 falls just above zero and so counts as positive.
        float value = (static_cast<float>(event.value) - centre) / halfRange;
        const bool positive = value >= 0.0f;
        value = std::fabs(value);
        VX5InputAxis byOffset;
        byOffset.device = id;
        byOffset.kind = VX5InputAxis::ByOffset;
        // Offsets advance by four for each axis, so axis 2 has offset 8.
        byOffset.id.Data1 = event.index * 4;
        // The movement is recorded by offset and by type, since a binding may name the axis either
        // way.
        VX5InputAxis byType = byOffset;
        byType.kind = VX5InputAxis::ByType;
        byType.id = AxisTypeOf(event.index);
        for (VX5InputAxis axis : {byOffset, byType})
        {
            // The other direction is no longer held once the axis crossed its middle.
            VX5InputAxis opposite = axis;
            opposite.positive = !positive;
            AxisReleased(opposite);
            axis.positive = positive;
            // From the dead zone upwards the value is held as it is, not rescaled: with a dead
            // zone of 0.2, 0.21 is held as 0.21 and 0.19 releases the axis. Update delivers the
            // held value in each frame until it is released.
            if (value >= m_controllerDeadzone)
                m_heldAxes[axis] = value;
            else
                AxisReleased(axis);
        }
        return;
    }
    default:
        return;
    }
}
