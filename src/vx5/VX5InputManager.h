// VX5InputManager: the application's input: window messages and devices turned into button and axis events,
// named bindings and callbacks, and the dispatch that connects them.
#pragma once

#include "vx5/Core/VX5MsecTime.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputCallbackSpec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PlatformInputDevices;
struct PlatformInputDeviceEvent;
struct PlatformMessage;
class VX5App;
class VX5XMLTree;

/*
 A member of the application, constructed first among its managers. The window procedure hands
 it every message first (HandleWindowMessage); the main loop calls CheckWindowFocus once per
 frame; the application's think calls Update after the cursor's BeginFrame and before the cursor
 and the window tree think. Everything runs on the main thread.

 Keyboard and mouse come from window messages unless useDirectInputKeyboard or
 useDirectInputMouse asks for them to be read from the device source (when it reads them; a source
 that cannot leaves them to the messages, so the setting never silences a device). Read from the
 device, a key is a press of its scan code as button number and, when it stands for a virtual key,
 of that key too; the mouse's buttons are 0 to 4 as below, and its movement and wheel are one-shot
 X, Y and Z axis events, each named by its offset (0, 4, 8) and by its type.
 From window messages: keys as virtual-key codes of the keyboard id,
 mouse buttons 0 left, 1 right, 2 middle, 3 and 4 the extra buttons of the mouse id, wheel
 notches as one-shot axis events of 120 per notch on the Z (vertical) and Rx (horizontal) axes,
 and the movement of the system cursor (kept hidden in the middle of the window) as one-shot X
 and Y axis events in pixels. Game controllers come from the platform's device source: buttons,
 hats (four direction buttons numbered after the buttons) and absolute axes held while beyond the
 dead zone; controllers plugged in or out while running are followed, and a device that fails is
 disabled and logged instead of ending the frame.

 Bindings (read from the controls document or added) and callbacks (registered through
 VX5InputCallbackHandle, by the windows of the tree under their VX5InputOwnerId as by code
 without window) meet by name: each pair of the same name is a connection. A press goes
 along the window walk (the windows under the cursor, the focus chain, then the callbacks
 without window) and activates at most one binding: the most specific one that is held, after a
 short delay when a more specific binding could still follow, or after the double-click time
 when a double press could. Axes go to the connections of the first window that takes them.
*/
class VX5InputManager
{
public:
    // A text-input receiver: answers whether it used the character.
    using CharacterFunction = bool (*)(uint16_t character, void* context);
    struct CharacterReceiver
    {
        CharacterFunction function = nullptr;
        void* context = nullptr;
        bool operator<(const CharacterReceiver& other) const;
    };
    // Keeps one receiver registered; releases it when it goes.
    class CharacterReceiverHandle
    {
    public:
        CharacterReceiverHandle() = default;
        CharacterReceiverHandle(const CharacterReceiverHandle&) = delete;
        CharacterReceiverHandle& operator=(const CharacterReceiverHandle&) = delete;
        ~CharacterReceiverHandle() { Release(); }
        void Release();
        bool IsRegistered() const { return m_manager != nullptr; }

    private:
        friend class VX5InputManager;
        VX5InputManager* m_manager = nullptr;
        CharacterReceiver m_receiver;
    };
    // Called with the virtual key of every key press of the keyboard (the script manager's bound keys).
    using KeyStrokeListener = std::function<void(uint32_t virtualKey)>;
    // The millisecond clock of the updates; the engine's clock unless a test gives its own.
    using TimeSource = std::function<uint32_t()>;

    explicit VX5InputManager(VX5App* application);
    ~VX5InputManager();
    VX5InputManager(const VX5InputManager&) = delete;
    VX5InputManager& operator=(const VX5InputManager&) = delete;

    // Reads a controls document (the root's name is not checked): the settings
    // "useDirectInputMouse", "useDirectInputKeyboard", "waitForDoubleClick" and
    // "controllerDeadzone" (the last of each counts), and each "binding" element in order: its
    // "name" attribute, its "button" and "axis" entries and its "sustain". Raises VX5Exception for
    // a value that does not read, a key name that converts to no key and a duplicate binding; the
    // bindings added before stay.
    void LoadSettings(const VX5XMLTree& root);
    // Writes the four settings and every binding, in name order, as children of root in the form
    // LoadSettings reads: keys by name (or number when the key has none), the three device ids by
    // name and other devices as GUID text, axis types by name. A fresh manager that loads the
    // result holds the same settings and bindings.
    void SaveSettings(VX5XMLTree& root) const;
    // Writes what SaveSettings writes as a controls document (a root element of the given name) to
    // the file at path, through a temporary file renamed over it, so that a failed write leaves
    // the old file whole. Raises VX5Exception when the file cannot be written.
    void SaveControlsFile(const std::wstring& path, const std::wstring& rootName = L"controls") const;
    // Stores the binding under the name, after the others of that name, and connects it to every
    // callback of the name. Raises "Binding named '<name>' duplicates existing binding in input
    // manager." for an equal binding of that name.
    void AddBinding(const std::string& name, const VX5InputCallbackBinding& binding);
    const std::multimap<std::string, VX5InputCallbackBinding>& GetBindings() const { return m_bindings; }

    // Registers a copy of the callback spec under the name and connects it to every binding of the name.
    // Raises "Callback named '<name>' duplicates existing callback in input manager." for an
    // equal spec under the name; nothing is registered then.
    void AddCallback(const std::string& name, const VX5InputCallbackSpec& spec);
    // Discards the activations of callbacks equal to the callback spec (without their end), then
    // unregisters the callbacks of the name equal to it with their connections.
    void RemoveCallback(const std::string& name, const VX5InputCallbackSpec& spec);
    // Discards the activations of the owner's callbacks (0: nothing); the callbacks stay.
    void RemoveCallbacksOf(uintptr_t ownerWindow);
    size_t GetCallbackCount(const std::string& name) const { return m_callbacks.count(name); }
    // The callbacks registered under the name by that owner window (0: those without window).
    size_t GetCallbackCount(const std::string& name, uintptr_t ownerWindow) const;
    size_t GetConnectionCount() const { return m_connections.size(); }

    // Adds the receiver; raises VX5Exception (the engine's string 27) when it is there already,
    // the handle then unchanged. Otherwise the handle lets its earlier receiver go and keeps this.
    void RegisterCharacterReceiver(const CharacterReceiver& receiver, CharacterReceiverHandle& handle);

    // Offers a window message: 0 or more when input took it (the procedure's answer), -1 when
    // the window procedure goes on with it.
    int64_t HandleWindowMessage(const PlatformMessage& message);
    // Follows the window's activation: losing it releases everything held and shows the system
    // cursor; gaining it hides the cursor and discards the first cursor movement.
    void CheckWindowFocus();
    // The per-frame update (frame time in milliseconds): held axes, the cursor movement, the
    // devices, then the pending and the waiting presses whose time is up.
    void Update(float frameTime);
    bool IsKeyDown(uint32_t virtualKey) const;
    bool IsWindowActive() const { return m_windowActive; }

    // The events of the devices and window messages, and the dispatch rules.
    void ButtonEvent(const VX5InputButton& button, bool pressed);
    void AxisEvent(const VX5InputAxis& axis, float value, bool continuing);
    void AxisReleased(const VX5InputAxis& axis);
    // Ends everything held: the presses, the held axes; the pending presses stay.
    void ReleaseAll();
    // Releases the activations of every binding of the name.
    void ReleaseBindingsNamed(const std::string& name);
    // The cursor moved by an axis delivery: waiting presses of callbacks that follow the cursor
    // gather the movement and activate once it exceeds the threshold.
    void NotifyCursorMoved(float amount, float threshold);

    // The device source of the game controllers; the manager owns it. None: no controllers.
    void SetDevices(std::unique_ptr<PlatformInputDevices> devices);
    PlatformInputDevices* GetDevices() const { return m_devices.get(); }
    void SetKeyStrokeListener(KeyStrokeListener listener) { m_keyStrokeListener = std::move(listener); }
    void SetTimeSource(TimeSource source) { m_timeSource = std::move(source); }

    // The time within which a second press counts as a double press; 200 milliseconds at first.
    VX5MsecTime GetDoubleClickTime() const { return m_doubleClickTime; }
    void SetDoubleClickTime(VX5MsecTime time) { m_doubleClickTime = time; }
    uint32_t GetPressDelay() const { return m_pressDelay; }
    bool GetUseDirectInputMouse() const { return m_useDirectInputMouse; }
    bool GetUseDirectInputKeyboard() const { return m_useDirectInputKeyboard; }
    void SetUseDirectInputMouse(bool use) { m_useDirectInputMouse = use; }
    void SetUseDirectInputKeyboard(bool use) { m_useDirectInputKeyboard = use; }
    // Whether the keyboard or the mouse is read from the device source now, not from messages.
    bool ReadsKeyboardDevice() const;
    bool ReadsMouseDevice() const;
    // The virtual key of a keyboard scan code: the keypad digits and the extended arrows, Insert,
    // Delete, Home, End, Page Up and Page Down by a table of their own, other codes by the
    // platform's mapping, with the sided Shift, Ctrl and Alt folded into the plain ones; 0 for none.
    static uint32_t ScanCodeToVirtualKey(uint32_t scanCode);
    bool GetWaitForDoubleClick() const { return m_waitForDoubleClick; }
    void SetWaitForDoubleClick(bool wait) { m_waitForDoubleClick = wait; }
    float GetControllerDeadzone() const { return m_controllerDeadzone; }

    // The texts that stand for inputs in binding descriptions: per button (its double form finds
    // the text of the single one), per axis direction, per whole set of axes, and for the double
    // press. A text given again replaces the earlier one.
    void SetButtonText(const VX5InputButton& button, const std::wstring& text);
    void SetAxisText(const VX5InputAxis& axis, const std::wstring& text);
    void SetAxesText(const std::set<VX5InputAxis>& axes, const std::wstring& text);
    void SetDoubleText(const std::wstring& text) { m_doubleText = text; }
    // The registered text, or null.
    const std::wstring* FindButtonText(const VX5InputButton& button) const;
    const std::wstring* FindAxisText(const VX5InputAxis& axis) const;
    const std::wstring* FindAxesText(const std::set<VX5InputAxis>& axes) const;
    const std::wstring& GetDoubleText() const { return m_doubleText; }

    // The player's text for the index-th binding of the name (engine strings 9 to 30 with the
    // registered texts; string 17 when there is no such binding); noAxes leaves its axes out.
    std::wstring DescribeBinding(const std::string& name, uint32_t index, bool noAxes) const;
    // Gives every "key-placeholder" element of the tree with a "binding" attribute the
    // description its "index" (a number, "all" or absent for 0) and "noaxes" ask for; "all" makes
    // one child element per binding, separated by string 16.
    void ExpandBindingPlaceholders(VX5XMLTree& root) const;

    VX5App* GetApplication() const { return m_application; }
    // Frames updated so far, the frame time and the stamp of the last one.
    uint32_t GetUpdateCount() const { return m_updateCount; }
    float GetLastFrameTime() const { return m_lastFrameTime; }
    VX5MsecTime GetLastUpdateTime() const { return VX5MsecTime(m_now); }
    size_t GetActivePressCount() const { return m_activePresses.size(); }
    size_t GetPendingPressCount() const { return m_pendingPresses.size(); }
    bool IsAxisHeld(const VX5InputAxis& axis) const { return m_heldAxes.count(axis) != 0; }
    size_t GetDeviceCount() const { return m_deviceRecords.size(); }
    // The controller whose events carry the controller id, when one is attached.
    const std::optional<VX5GUID>& GetControllerDevice() const { return m_controllerDevice; }
    bool IsDeviceDisabled(const VX5GUID& device) const;

private:
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;
    struct WindowIndex;
    struct ActivePress;
    struct PendingPress
    {
        uint32_t time = 0;
        bool released = false;
    };
    struct WalkStop;
    // Buttons keyed without their double flag.
    struct ButtonTextLess
    {
        bool operator()(const VX5InputButton& a, const VX5InputButton& b) const;
    };

    void Connect(const std::string& name, uint64_t callbackId, const VX5InputCallbackSpec& spec,
                 const VX5InputCallbackBinding& binding);
    void Disconnect(const ConnectionPtr& connection);
    // The positions of the window walk for the cursor where it is now: the owner (0 for none) and
    // the phase.
    std::vector<std::pair<uintptr_t, VX5WindowIteratorPhase>> WalkPositions() const;
    // The connections of the owner indexed under the button or axis that may take part there.
    std::vector<ConnectionPtr> ButtonCandidates(uintptr_t owner, VX5WindowIteratorPhase phase,
                                                const VX5InputButton& button) const;
    std::vector<ConnectionPtr> AxisCandidates(uintptr_t owner, VX5WindowIteratorPhase phase,
                                              const VX5InputAxis& axis) const;
    static bool TakesPart(const ConnectionPtr& connection, VX5WindowIteratorPhase phase);
    // The button drives an axis of a connection at the window: the axis form is held.
    bool HoldsButtonAxis(uintptr_t owner, const VX5InputButton& button);

    // afterDoubleWait: the press comes from a pending press whose double-click time is over, so
    // no double press can follow it any more.
    void ButtonDown(const VX5InputButton& button, bool afterDoubleWait = false);
    void ButtonUp(const VX5InputButton& button);
    void Activate(uint64_t press);
    void Release(uint64_t press);
    void End(uint64_t press);
    // The first active press whose binding has a button matching the button, or 0.
    uint64_t FindPressMatching(const VX5InputButton& button, bool onlyActive) const;

    void HandleKey(uint32_t virtualKey, bool pressed, bool repeat);
    void DeliverCharacter(uint16_t character, bool& used);
    void ReadCursorDelta();
    void ReadDevices();
    // The keyboard and mouse of the device source, compared with what they held at the last read.
    void ReadKeyboardDevice();
    void ReadMouseDevice();
    // Pending presses whose double-click time is over, then waiting presses whose time has come.
    void UpdatePresses();
    void HandleDeviceEvent(const PlatformInputDeviceEvent& event);
    uint32_t Now() const;
    std::wstring ButtonText(const VX5InputButton& button) const;
    std::wstring AxisText(const VX5InputAxis& axis) const;
    std::wstring DeviceText(const VX5GUID& device) const;
    VX5GUID EventDevice(const VX5GUID& device) const;

    // A controller attached now.
    struct DeviceRecord
    {
        std::string name;
        uint32_t buttonCount = 0;
        std::map<uint32_t, uint32_t> hatValues; // by hat; centred until it moves
        bool disabled = false;
    };
    struct GuidLess
    {
        bool operator()(const VX5GUID& a, const VX5GUID& b) const { return VX5GuidLess(a, b); }
    };

    VX5App* m_application;
    uint32_t m_updateCount = 0;
    float m_lastFrameTime = 0.0f;
    uint32_t m_now = 0;
    TimeSource m_timeSource;
    KeyStrokeListener m_keyStrokeListener;
    std::unique_ptr<PlatformInputDevices> m_devices;
    std::map<VX5GUID, DeviceRecord, GuidLess> m_deviceRecords;
    std::optional<VX5GUID> m_controllerDevice;
    // What the keyboard (by scan code) and the mouse buttons held at the last device read.
    std::array<uint8_t, 256> m_deviceKeys{};
    uint32_t m_deviceMouseButtons = 0;

    VX5MsecTime m_doubleClickTime{200};
    uint32_t m_pressDelay = 25;
    bool m_useDirectInputMouse = false;
    bool m_useDirectInputKeyboard = false;
    bool m_waitForDoubleClick = false;
    float m_controllerDeadzone = 0.05f;
    bool m_windowActive = false;
    bool m_skipMouseDelta = true;

    std::multimap<std::string, VX5InputCallbackBinding> m_bindings;
    struct StoredCallback
    {
        uint64_t id;
        VX5InputCallbackSpec spec;
    };
    std::multimap<std::string, StoredCallback> m_callbacks;
    uint64_t m_nextCallbackId = 1;
    // By the order they were made in.
    std::map<uint64_t, ConnectionPtr> m_connections;
    uint64_t m_nextConnection = 1;
    std::map<uintptr_t, WindowIndex> m_windowIndex;
    // Keyed by the connection's order: at most one per connection.
    std::map<uint64_t, ActivePress> m_activePresses;
    std::map<VX5InputButton, PendingPress> m_pendingPresses;
    std::map<VX5InputAxis, float> m_heldAxes;
    std::set<VX5InputButton> m_pressedButtons;
    std::set<CharacterReceiver> m_characterReceivers;

    std::map<VX5InputButton, std::wstring, ButtonTextLess> m_buttonTexts;
    std::map<VX5InputAxis, std::wstring> m_axisTexts;
    std::map<std::set<VX5InputAxis>, std::wstring> m_axesTexts;
    std::wstring m_doubleText;
};
