// Tests of the input manager's callbacks, window messages, devices and dispatch rules, and of the
// callbacks of windows found along the walk over the window tree.
#include "vx5/VX5InputManager.h"

#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformInputDevices.h"
#include "platform/PlatformMessage.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputCallbackHandle.h"

#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds a keyboard button whose code is a virtual key. Equality includes the double flag as far
// as the tests show: Key(0x41) and Key(0x41, true) are bound to different names, and one press
// pattern reaches one of them.
VX5InputButton Key(uint32_t code, bool isDouble = false)
{
    VX5InputButton button;
    button.device = VX5InputKeyboardId();
    button.code = code;
    button.codeIsVirtualKey = 1;
    button.isDouble = isDouble;
    return button;
}

// The code counts the controller's buttons from 0, and codes past the last button stand for hat
// directions. The device events below report 10 buttons, so code 10 is the first direction.
VX5InputButton ControllerButton(uint32_t code)
{
    VX5InputButton button;
    button.device = VX5InputControllerId();
    button.code = code;
    return button;
}

// All the buttons given belong to one combination, so Binding({Key(0x11), Key(0x41)}) needs both
// keys down. With a sustain of 0 the end waits for the release; the test with 100 shows it
// following the begin at once.
VX5InputCallbackBinding Binding(std::initializer_list<VX5InputButton> buttons, uint32_t sustain = 0)
{
    VX5InputCallbackBinding binding;
    binding.buttons = buttons;
    binding.sustain = sustain;
    return binding;
}

// Chooses the axis by its type, so id holds a type GUID here; a key-driven axis puts a key code
// into id.Data1 instead. The two directions of one axis are separate axes, told apart by positive.
VX5InputAxis Axis(const VX5GUID& device, const VX5GUID& type, bool positive, uint32_t axisId = 0)
{
    VX5InputAxis axis;
    axis.device = device;
    axis.kind = VX5InputAxis::ByType;
    axis.id = type;
    axis.positive = positive;
    axis.axisId = axisId;
    return axis;
}

// Records what a named callback is asked, as "begin Name", "end Name", "axis Name 120".
struct Recorder
{
    // One list for all callbacks made from this recorder, so comparing it whole checks the order
    // between callbacks and also that no unexpected call came.
    std::vector<std::string> calls;
    // The answer to a begin. It is read at the moment of the call, so a test can change it after
    // the callbacks are registered, and a refused begin is recorded too.
    bool accept = true;

    // The callbacks hold a pointer to this recorder, so it must stay in place and outlive their
    // registration. An owner of 0 stands for a callback without a window behind it.
    VX5InputCallbackSpec Spec(const std::string& name, uintptr_t owner = 0)
    {
        VX5InputCallbackSpec spec(owner);
        spec.onBegin = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            calls.push_back("begin " + name);
            return accept;
        };
        spec.onEnd = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { calls.push_back("end " + name); };
        // The value is cut to a whole number, so 16.0 is recorded as "16" and expectations need no
        // decimals.
        spec.onAxis = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis&,
                                   float value) { calls.push_back("axis " + name + " " + std::to_string(int(value))); };
        return spec;
    }
};

using Calls = std::vector<std::string>;

// Runs a manager without an application, on a clock that the test moves by hand. Tests register
// callbacks with Handle, feed messages with Press and Lift, pass time with At, and then compare
// the recorder's calls. Nothing happens between two calls of At, so delays are exact and no test
// sleeps.
class VX5InputManagerDispatch : public testing::Test
{
protected:
    VX5InputManagerDispatch()
    {
        // The manager asks this function for the time and sees each new value of now without being
        // told, so setting now is enough to move its clock.
        input.SetTimeSource([this] { return now; });
        input.Update(0.0f);
    }

    // Expects 0, the answer for a key message the manager took. Tests that expect -1, for a
    // message left alone, call HandleWindowMessage themselves.
    void Press(uint32_t key) { EXPECT_EQ(0, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::KeyDown, key))); }
    void Lift(uint32_t key) { EXPECT_EQ(0, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::KeyUp, key))); }
    void At(uint32_t time)
    {
        // The clock jumps before the single update, so that update sees the new time. Going from
        // 1010 to 1100 gives one update at 1100 and none in between.
        now = time;
        input.Update(0.0f);
    }
    void Handle(const char* name, const VX5InputCallbackSpec& spec)
    {
        // Each handle lives on the heap, so its address stays the same when the vector grows.
        handles.emplace_back(std::make_unique<VX5InputCallbackHandle>());
        handles.back()->Bind(input, name, spec);
    }

    uint32_t now = 1000;
    // Given no application, which suffices for tests that need neither window nor cursor.
    VX5InputManager input{nullptr};
    Recorder recorder;
    // Declared last and therefore destroyed first: the handles let go of their registrations while
    // the recorder and the manager still exist. Clearing it in a test removes the callbacks early.
    std::vector<std::unique_ptr<VX5InputCallbackHandle>> handles;
};

// With a sustain of 0 the activation lasts as long as the key is held. The count of active presses
// falls back to 0 at the release, which shows that nothing of the press is kept.
TEST_F(VX5InputManagerDispatch, ShouldBeginAtThePressAndEndAtTheReleaseWithoutSustain)
{
    input.AddBinding("Pause", Binding({Key(0x13)}));
    Handle("Pause", recorder.Spec("Pause"));
    At(1000);
    Press(0x13);
    EXPECT_EQ((Calls{"begin Pause"}), recorder.calls);
    EXPECT_TRUE(input.IsKeyDown(0x13));
    Lift(0x13);
    EXPECT_EQ((Calls{"begin Pause", "end Pause"}), recorder.calls);
    EXPECT_EQ(0u, input.GetActivePressCount());
}

// A sustain above 0 puts the end directly after the begin. The press still counts as active until
// the key comes up, and that release must not produce a second end.
TEST_F(VX5InputManagerDispatch, ShouldBeginAndEndAtActivationWithSustainAndForgetThePressAtTheRelease)
{
    input.AddBinding("Hold", Binding({Key(0x41)}, 100));
    Handle("Hold", recorder.Spec("Hold"));
    Press(0x41);
    EXPECT_EQ((Calls{"begin Hold", "end Hold"}), recorder.calls);
    EXPECT_EQ(1u, input.GetActivePressCount());
    Lift(0x41);
    EXPECT_EQ((Calls{"begin Hold", "end Hold"}), recorder.calls);
    EXPECT_EQ(0u, input.GetActivePressCount());
}

// The callback is registered while its name has no binding yet. Adding the binding later must make
// the connection, or the order of registration would decide whether a key works.
TEST_F(VX5InputManagerDispatch, ShouldConnectCallbacksAndBindingsWhicheverComesFirst)
{
    Handle("Early", recorder.Spec("Early"));
    input.AddBinding("Early", Binding({Key(0x20)}));
    EXPECT_EQ(1u, input.GetConnectionCount());
    Press(0x20);
    EXPECT_EQ((Calls{"begin Early"}), recorder.calls);
}

TEST_F(VX5InputManagerDispatch, ShouldRegisterAHandleBoundTwiceWithTheSameValuesOnce)
{
    // Both calls of Bind get the same pointer as well as the same text, so the second one repeats
    // the first in all its values.
    static const char* const Name = "Twice";
    VX5InputCallbackHandle handle;
    const VX5InputCallbackSpec spec = recorder.Spec("Twice");
    handle.Bind(input, Name, spec);
    handle.Bind(input, Name, spec);
    EXPECT_EQ(1u, input.GetCallbackCount(Name));
    // Binding to another name moves the registration: the old name drops to 0 callbacks and the
    // new one has 1.
    handle.Bind(input, "Other", spec);
    EXPECT_EQ(0u, input.GetCallbackCount(Name));
    EXPECT_EQ(1u, input.GetCallbackCount("Other"));
    handle.Release();
    // A second release of an empty handle must change nothing.
    handle.Release();
    EXPECT_EQ(0u, input.GetCallbackCount("Other"));
}

// The owners 8 and 16 are plain numbers that need no window behind them. The second callback
// records "b" rather than "a" and is refused all the same, so what the callback functions do does
// not make two registrations different; the same name with another owner is accepted.
TEST_F(VX5InputManagerDispatch, ShouldRefuseASecondEqualCallbackOfOneOwnerButTakeAnotherOwnersAndKeepTheFirst)
{
    VX5InputCallbackHandle first;
    VX5InputCallbackHandle second;
    VX5InputCallbackHandle other;
    first.Bind(input, "GUI", recorder.Spec("a", 8));
    try
    {
        second.Bind(input, "GUI", recorder.Spec("b", 8));
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Callback named 'GUI' duplicates existing callback in input manager.", error.GetMessage());
    }
    other.Bind(input, "GUI", recorder.Spec("c", 16));
    EXPECT_EQ(2u, input.GetCallbackCount("GUI"));
    // The refused handle holds no registration, so letting it go leaves the first one in place.
    EXPECT_FALSE(second.IsBound());
    second.Release();
    EXPECT_EQ(2u, input.GetCallbackCount("GUI"));
}

// Ctrl alone must wait, because it is also the start of a longer combination. Pressed at 1000, it
// is still silent at 1010 when the second key arrives and completes CtrlA. The update at 1100 lies
// past the delay and shows that the waiting Ctrl was dropped and not merely late.
TEST_F(VX5InputManagerDispatch, ShouldActivateOnlyTheCombinationWhenItsSecondKeyFollowsWithinThePressDelay)
{
    input.AddBinding("Ctrl", Binding({Key(0x11)}));
    input.AddBinding("CtrlA", Binding({Key(0x11), Key(0x41)}));
    Handle("Ctrl", recorder.Spec("Ctrl"));
    Handle("CtrlA", recorder.Spec("CtrlA"));
    Press(0x11);
    At(1010);
    EXPECT_EQ(Calls{}, recorder.calls);
    Press(0x41);
    At(1100);
    EXPECT_EQ((Calls{"begin CtrlA"}), recorder.calls);
}

// Pins the delay to 25: after 24, at 1024, nothing has begun, and after exactly 25, at 1025, the
// lone key begins.
TEST_F(VX5InputManagerDispatch, ShouldActivateTheLoneKeyOnceThePressDelayIsOver)
{
    input.AddBinding("Ctrl", Binding({Key(0x11)}));
    input.AddBinding("CtrlA", Binding({Key(0x11), Key(0x41)}));
    Handle("Ctrl", recorder.Spec("Ctrl"));
    Handle("CtrlA", recorder.Spec("CtrlA"));
    Press(0x11);
    At(1024);
    EXPECT_EQ(Calls{}, recorder.calls);
    At(1025);
    EXPECT_EQ((Calls{"begin Ctrl"}), recorder.calls);
}

// The clock stands still between press and release, so the delay has not run out. The release
// brings the begin forward and ends it at once; otherwise a quick tap of a key that also starts a
// combination would be lost.
TEST_F(VX5InputManagerDispatch, ShouldStillBeginAndEndAWaitingPressReleasedBeforeItsTime)
{
    input.AddBinding("Ctrl", Binding({Key(0x11)}));
    input.AddBinding("CtrlA", Binding({Key(0x11), Key(0x41)}));
    Handle("Ctrl", recorder.Spec("Ctrl"));
    Handle("CtrlA", recorder.Spec("CtrlA"));
    Press(0x11);
    Lift(0x11);
    EXPECT_EQ((Calls{"begin Ctrl", "end Ctrl"}), recorder.calls);
}

// The updates at 1030, 1040 and 1050 each ask again. The first two are refused and the third is
// accepted, which gives three begins in the list. Since the last one took hold, the release has
// something to end.
TEST_F(VX5InputManagerDispatch, ShouldRetryARefusedWaitingPressEveryUpdate)
{
    input.AddBinding("Ctrl", Binding({Key(0x11)}));
    input.AddBinding("CtrlA", Binding({Key(0x11), Key(0x41)}));
    Handle("Ctrl", recorder.Spec("Ctrl"));
    Handle("CtrlA", recorder.Spec("CtrlA"));
    recorder.accept = false;
    Press(0x11);
    At(1030);
    At(1040);
    recorder.accept = true;
    At(1050);
    EXPECT_EQ((Calls{"begin Ctrl", "begin Ctrl", "begin Ctrl"}), recorder.calls);
    Lift(0x11);
    EXPECT_EQ("end Ctrl", recorder.calls.back());
}

// Pins the double click time to 200. The tap at 1000 might still become a double press at 1199, so
// nothing is delivered; at 1200 its begin and end come together. The update at 1300 shows that the
// tap is not delivered again.
TEST_F(VX5InputManagerDispatch, ShouldDeliverASinglePressOnlyAfterTheDoubleClickTimeWhenWaitingForDoublePresses)
{
    input.SetWaitForDoubleClick(true);
    input.AddBinding("Select", Binding({Key(0x41)}));
    input.AddBinding("Centre", Binding({Key(0x41, true)}));
    Handle("Select", recorder.Spec("Select"));
    Handle("Centre", recorder.Spec("Centre"));
    At(1000);
    Press(0x41);
    Lift(0x41);
    At(1199);
    EXPECT_EQ(Calls{}, recorder.calls);
    At(1200);
    At(1300);
    EXPECT_EQ((Calls{"begin Select", "end Select"}), recorder.calls);
}

// The second press comes 100 after the first and so within the 200. It turns the pair into a
// double press, and the waiting single press is dropped: even at 1500 no "begin Select" appears.
TEST_F(VX5InputManagerDispatch, ShouldDeliverOnlyTheDoublePressWhenTheSecondPressComesInTime)
{
    input.SetWaitForDoubleClick(true);
    input.AddBinding("Select", Binding({Key(0x41)}));
    input.AddBinding("Centre", Binding({Key(0x41, true)}));
    Handle("Select", recorder.Spec("Select"));
    Handle("Centre", recorder.Spec("Centre"));
    At(1000);
    Press(0x41);
    Lift(0x41);
    At(1100);
    Press(0x41);
    Lift(0x41);
    At(1500);
    EXPECT_EQ((Calls{"begin Centre", "end Centre"}), recorder.calls);
}

// Without the waiting, the single press is delivered straight away although a double binding for
// the same key exists. The updates at 1300 and 1600 lie well past the double click time and must
// not deliver it a second time, so no pending press may remain.
TEST_F(VX5InputManagerDispatch, ShouldDeliverASinglePressOnceWhenNotWaitingForDoublePresses)
{
    input.AddBinding("Select", Binding({Key(0x41)}));
    input.AddBinding("Centre", Binding({Key(0x41, true)}));
    Handle("Select", recorder.Spec("Select"));
    Handle("Centre", recorder.Spec("Centre"));
    At(1000);
    Press(0x41);
    Lift(0x41);
    At(1300);
    At(1600);
    EXPECT_EQ((Calls{"begin Select", "end Select"}), recorder.calls);
    EXPECT_EQ(0u, input.GetPendingPressCount());
}

// The last argument of the second message marks it as an auto-repeat. It is answered with -1 and
// starts nothing, so holding the key gives one begin, while the real press and release are
// answered with 0.
TEST_F(VX5InputManagerDispatch, ShouldIgnoreAutoRepeatedKeysAndConsumeSystemKeys)
{
    input.AddBinding("Menu", Binding({Key(0x12)}));
    Handle("Menu", recorder.Spec("Menu"));
    EXPECT_EQ(0, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::SysKeyDown, 0x12)));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::SysKeyDown, 0x12, true)));
    EXPECT_EQ(0, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::SysKeyUp, 0x12)));
    EXPECT_EQ((Calls{"begin Menu", "end Menu"}), recorder.calls);
}

// A device source that reads a keyboard on which nothing is held.
class IdleKeyboard : public PlatformInputDevices
{
public:
    void Poll(std::vector<PlatformInputDeviceEvent>&) override {}
    void Disable(const std::array<uint8_t, 16>&) override {}
    // With this answer the manager accepts that the source supplies the keys. Together with
    // SetUseDirectInputKeyboard it makes the key messages pass by unused.
    bool ReadsKeyboardAndMouse() const override { return true; }
};

// The key messages get -1 and leave no key down, since taking them here too would count one key
// twice. The character gets -1 for another reason: no receiver is registered.
TEST_F(VX5InputManagerDispatch, ShouldLeaveKeysAndUnwantedCharactersAloneWhileTheKeyboardIsReadElsewhere)
{
    input.SetDevices(std::make_unique<IdleKeyboard>());
    input.SetUseDirectInputKeyboard(true);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x41)));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::KeyUp, 0x41)));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Char(U'a')));
    EXPECT_FALSE(input.IsKeyDown(0x41));
}

// A wheel has no held state, so one message gives begin, axis and end together. A turn of 0 gives
// nothing, and -240 belongs to the opposite direction, which this binding does not name. The
// answer is -1 each time, whether or not a callback ran.
TEST_F(VX5InputManagerDispatch, ShouldGiveAWheelNotchAsAOneShotAxisOf120)
{
    VX5InputCallbackBinding zoom;
    zoom.axes.insert(Axis(VX5InputMouseId(), VX5InputZAxis(), true));
    input.AddBinding("Zoom", zoom);
    Handle("Zoom", recorder.Spec("Zoom"));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Wheel(0)));
    EXPECT_EQ(Calls{}, recorder.calls);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Wheel(120)));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Wheel(-240)));
    EXPECT_EQ((Calls{"begin Zoom", "axis Zoom 120", "end Zoom"}), recorder.calls);
}

TEST_F(VX5InputManagerDispatch, ShouldNumberTheMouseButtonsAndIgnoreUnknownExtraButtons)
{
    VX5InputButton extra;
    extra.device = VX5InputMouseId();
    // Code 4 is what PlatformExtraButton2 has to arrive as. An extra button numbered 3 has no code
    // and must not be mistaken for another button.
    extra.code = 4;
    input.AddBinding("Extra", Binding({extra}));
    Handle("Extra", recorder.Spec("Extra"));
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Mouse(PlatformMessageKind::ExtraButtonDown, 0, 0, 3)));
    EXPECT_EQ(Calls{}, recorder.calls);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Mouse(PlatformMessageKind::ExtraButtonDown, 0, 0,
                                                                   PlatformExtraButton2)));
    EXPECT_EQ((Calls{"begin Extra"}), recorder.calls);
}

// The context is the string given at registration, which must live as long as the receiver is
// registered. Answering true reports the character as used.
bool Accept(uint16_t character, void* context)
{
    static_cast<std::u16string*>(context)->push_back(static_cast<char16_t>(character));
    return true;
}

// Takes part as a receiver but uses nothing, so a message that reaches no other receiver is
// answered with -1.
bool Refuse(uint16_t, void*)
{
    return false;
}

// Three answers are told apart: 1 when a receiver used the character, -1 when none did, and 0 for
// 0xFFFF, which is given while a refusing receiver is registered. The refusing receiver comes
// first and must not keep the characters from the accepting one.
TEST_F(VX5InputManagerDispatch, ShouldGiveCharactersToEveryReceiverAndAnswerWhetherOneUsedThem)
{
    std::u16string typed;
    VX5InputManager::CharacterReceiverHandle refusing;
    input.RegisterCharacterReceiver({&Refuse, nullptr}, refusing);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Char(U'x')));
    EXPECT_EQ(0, input.HandleWindowMessage(PlatformMessage::Char(0xFFFF)));
    {
        // The inner block bounds the life of this handle. Leaving it ends the registration, so the
        // 'y' after it is answered with -1 and is missing from the typed text.
        VX5InputManager::CharacterReceiverHandle accepting;
        input.RegisterCharacterReceiver({&Accept, &typed}, accepting);
        EXPECT_EQ(1, input.HandleWindowMessage(PlatformMessage::Char(U'\u00e9')));
        // Receivers take 16-bit units, so this character reaches them as the pair 0xD83D and
        // 0xDE00, while the message still has one answer.
        EXPECT_EQ(1, input.HandleWindowMessage(PlatformMessage::Char(U'\U0001F600')));
        VX5InputManager::CharacterReceiverHandle again;
        // The error's text is a string of the engine table, which this test does not load.
        EXPECT_ANY_THROW(input.RegisterCharacterReceiver({&Accept, &typed}, again));
        EXPECT_FALSE(again.IsRegistered());
    }
    EXPECT_EQ(u"\u00e9\U0001F600", typed);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Char(U'y')));
}

// Held activations get their end although no key message came. The real release arrives
// afterwards, is still answered with 0 by the manager, and must not end anything a second time.
TEST_F(VX5InputManagerDispatch, ShouldEndEverythingHeldOnReleaseAll)
{
    input.AddBinding("Pause", Binding({Key(0x13)}));
    Handle("Pause", recorder.Spec("Pause"));
    Press(0x13);
    input.ReleaseAll();
    EXPECT_EQ((Calls{"begin Pause", "end Pause"}), recorder.calls);
    EXPECT_FALSE(input.IsKeyDown(0x13));
    Lift(0x13);
    EXPECT_EQ(2u, recorder.calls.size());
}

// Destroying the handles in the middle of a press takes the activation away together with the
// callback. No "end Pause" may follow, neither at the removal nor at the later release, because
// the receiver may be gone by then.
TEST_F(VX5InputManagerDispatch, ShouldDiscardTheActivationOfARemovedCallbackWithoutEndingIt)
{
    input.AddBinding("Pause", Binding({Key(0x13)}));
    Handle("Pause", recorder.Spec("Pause"));
    Press(0x13);
    handles.clear();
    EXPECT_EQ(0u, input.GetActivePressCount());
    EXPECT_EQ(0u, input.GetConnectionCount());
    Lift(0x13);
    EXPECT_EQ((Calls{"begin Pause"}), recorder.calls);
}

TEST_F(VX5InputManagerDispatch, ShouldDriveAnAxisFromAHeldKeyEveryFrame)
{
    VX5InputAxis key;
    key.device = VX5InputKeyboardId();
    key.kind = VX5InputAxis::ByKey;
    // For an axis driven by a key, the first field of the id holds the virtual key code instead of
    // a type.
    key.id.Data1 = 0x25;
    VX5InputCallbackBinding pan;
    pan.axes.insert(key);
    input.AddBinding("Pan", pan);
    Handle("Pan", recorder.Spec("Pan"));
    Press(0x25);
    // Set directly rather than through At, which would add an update of its own with a length of
    // 0.
    now = 1010;
    // The value passed to the update becomes the axis value while the key is held, so two updates
    // of 16 give "axis Pan 16" twice. The release then sends a closing 0 before the end, which
    // tells the callback that the movement has stopped.
    input.Update(16.0f);
    input.Update(16.0f);
    Lift(0x25);
    EXPECT_EQ((Calls{"begin Pan", "axis Pan 16", "axis Pan 16", "axis Pan 0", "end Pan"}), recorder.calls);
    EXPECT_FALSE(input.IsAxisHeld(key));
}

// A device source that hands over the events a test queued.
class FakeDevices : public PlatformInputDevices
{
public:
    void Poll(std::vector<PlatformInputDeviceEvent>& events) override
    {
        // Appends to the caller's list and empties the queue, so an event is handed over once and
        // a later update does not repeat it.
        events.insert(events.end(), queued.begin(), queued.end());
        queued.clear();
    }
    void Disable(const std::array<uint8_t, 16>& device) override { disabled.push_back(device); }

    std::vector<PlatformInputDeviceEvent> queued;
    std::vector<std::array<uint8_t, 16>> disabled;
};

// Only the first byte of the device's id is set, which is enough to tell the devices of these
// tests apart. The button count is 10 in all events, and that is what places the hat directions at
// codes 10 and up.
PlatformInputDeviceEvent DeviceEvent(PlatformInputDeviceEvent::Kind kind, uint8_t device, uint32_t index = 0,
                                     int32_t value = 0)
{
    PlatformInputDeviceEvent event;
    event.kind = kind;
    event.device[0] = device;
    event.index = index;
    event.value = value;
    event.buttonCount = 10;
    return event;
}

// Adds a fake device source with two controllers to the dispatch fixture. Queued events take
// effect at the next update, in the order they were queued. Device 1 is added first and is the one
// in use until it is removed.
class VX5InputManagerDevices : public VX5InputManagerDispatch
{
protected:
    VX5InputManagerDevices()
    {
        auto owned = std::make_unique<FakeDevices>();
        // The manager becomes the owner of the source; this plain pointer stays usable as long as
        // the manager keeps it.
        devices = owned.get();
        input.SetDevices(std::move(owned));
        Queue(DeviceEvent(Kind::Added, 1));
        Queue(DeviceEvent(Kind::Added, 2));
        input.Update(0.0f);
    }
    using Kind = PlatformInputDeviceEvent::Kind;
    void Queue(const PlatformInputDeviceEvent& event) { devices->queued.push_back(event); }
    void Bind(const char* name, const VX5InputButton& button)
    {
        input.AddBinding(name, Binding({button}));
        Handle(name, recorder.Spec(name));
    }

    FakeDevices* devices = nullptr;
};

// Hat angles are in hundredths of a degree. 4500 lies between up and right and presses codes 10
// and 11; 9000 is right alone, so only Up ends; the centre ends Right; 31500 presses 10 and 13.
// All four moves are handled in one update, so each is compared with the one before it and not
// just the last with the first.
TEST_F(VX5InputManagerDevices, ShouldTurnHatMovesIntoDirectionButtonsAfterTheButtons)
{
    Bind("Up", ControllerButton(10));
    Bind("Right", ControllerButton(11));
    Bind("Left", ControllerButton(13));
    Queue(DeviceEvent(Kind::Hat, 1, 0, 4500));
    Queue(DeviceEvent(Kind::Hat, 1, 0, 9000));
    Queue(DeviceEvent(Kind::Hat, 1, 0, PlatformHatCentred));
    Queue(DeviceEvent(Kind::Hat, 1, 0, 31500));
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin Up", "begin Right", "end Up", "end Right", "begin Up", "begin Left"}), recorder.calls);
}

// The edge lies between the two values: 1638 takes hold of the axis and 1636 lets it go again, so
// hardly any gap separates holding from releasing.
TEST_F(VX5InputManagerDevices, ShouldHoldAnAxisFromTheDeadZoneOnAndLetItGoBelow)
{
    VX5InputCallbackBinding steer;
    steer.axes.insert(Axis(VX5InputControllerId(), VX5InputXAxis(), true));
    input.AddBinding("Steer", steer);
    Handle("Steer", recorder.Spec("Steer"));
    const VX5InputAxis held = Axis(VX5InputControllerId(), VX5InputXAxis(), true);
    // 0.05 of the half range above the middle, and just below that.
    Queue(DeviceEvent(Kind::Axis, 1, 0, 1638));
    input.Update(0.0f);
    EXPECT_TRUE(input.IsAxisHeld(held));
    Queue(DeviceEvent(Kind::Axis, 1, 0, 1636));
    input.Update(0.0f);
    EXPECT_FALSE(input.IsAxisHeld(held));
}

// The stick jumps from one side to the other with no event at rest between. The held state is kept
// per direction, and without letting go of the positive one both would count as held. No callback
// is bound, so the state does not depend on one.
TEST_F(VX5InputManagerDevices, ShouldLetGoOfTheOtherDirectionWhenAnAxisCrossesItsMiddle)
{
    Queue(DeviceEvent(Kind::Axis, 1, 0, 20000));
    input.Update(0.0f);
    Queue(DeviceEvent(Kind::Axis, 1, 0, -20000));
    input.Update(0.0f);
    EXPECT_FALSE(input.IsAxisHeld(Axis(VX5InputControllerId(), VX5InputXAxis(), true)));
    EXPECT_TRUE(input.IsAxisHeld(Axis(VX5InputControllerId(), VX5InputXAxis(), false)));
}

// The failure is queued ahead of the button of device 1 in the same update. The update must not
// throw or drop the remaining events, and the source must be told to disable device 2 and no
// other.
TEST_F(VX5InputManagerDevices, ShouldDisableAFailingDeviceAndGoOnWithTheOthers)
{
    Bind("Fire", ControllerButton(0));
    Queue(DeviceEvent(Kind::Failed, 2));
    Queue(DeviceEvent(Kind::Button, 1, 0, 1));
    EXPECT_NO_THROW(input.Update(0.0f));
    ASSERT_EQ(1u, devices->disabled.size());
    EXPECT_EQ(2, devices->disabled.front()[0]);
    EXPECT_EQ((Calls{"begin Fire"}), recorder.calls);
}

// Device 1 disappears with its button down, so no release will come and the removal itself has to
// end Fire. Device 2 then takes over, and its id byte 2 reads back as Data1. The binding names the
// controller in general and not one device, so the same Fire answers to the new one.
TEST_F(VX5InputManagerDevices, ShouldEndWhatARemovedControllerHeldAndChooseTheNextOne)
{
    Bind("Fire", ControllerButton(0));
    Queue(DeviceEvent(Kind::Button, 1, 0, 1));
    input.Update(0.0f);
    Queue(DeviceEvent(Kind::Removed, 1));
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin Fire", "end Fire"}), recorder.calls);
    EXPECT_EQ(1u, input.GetDeviceCount());
    ASSERT_TRUE(input.GetControllerDevice().has_value());
    EXPECT_EQ(2u, input.GetControllerDevice()->Data1);
    Queue(DeviceEvent(Kind::Button, 2, 0, 1));
    input.Update(0.0f);
    EXPECT_EQ("begin Fire", recorder.calls.back());
}

// The input of an application on the headless window, shown and so in the foreground.
class VX5InputManagerWindow : public testing::Test
{
protected:
    // The setup is here and not in a constructor because the fatal ASSERT macros need a function
    // that returns void; a failure here also keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        Window().Show(PlatformShowCommand::ShowNormal);
        // Showing the window does not by itself inform the manager here; this check is where it
        // takes up the new focus, and the tests below rely on its being active.
        input.CheckWindowFocus();
        ASSERT_TRUE(input.IsWindowActive());
    }
    // The cast is not checked. It holds because the application is built on the headless window,
    // and it needs Init to have run.
    PlatformHeadlessWindow& Window() { return static_cast<PlatformHeadlessWindow&>(*app.GetDisplay()->GetWindow()); }

    HeadlessApplication app{200, 100};
    // Refers into the application, which therefore has to be declared before it.
    VX5InputManager& input = app.GetInputManager();
    Recorder recorder;
};

// The key is never lifted, as its release would go to another window, so losing the focus has to
// end what it held. The cursor, hidden while the window is active, must come back as well.
TEST_F(VX5InputManagerWindow, ShouldReleaseHeldKeysAndShowTheCursorWhenTheWindowLosesTheFocus)
{
    input.AddBinding("Pause", Binding({Key(0x13)}));
    VX5InputCallbackHandle handle;
    handle.Bind(input, "Pause", recorder.Spec("Pause"));
    EXPECT_FALSE(Window().IsCursorShown());
    input.HandleWindowMessage(PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x13));
    Window().Deliver(PlatformMessage::Activate(false));
    // Called for its effect on the delivered message, not for its answer, before the manager looks
    // at the focus again.
    Window().HasMessage();
    input.CheckWindowFocus();
    EXPECT_FALSE(input.IsWindowActive());
    EXPECT_EQ((Calls{"begin Pause", "end Pause"}), recorder.calls);
    EXPECT_FALSE(input.IsKeyDown(0x13));
    EXPECT_TRUE(Window().IsCursorShown());
}

// The jump of 50 is discarded, since the first position says nothing about movement. Then 3 to the
// left and 4 down become the negative X axis with 3 and the positive Y axis with 4: the direction
// lies in the axis and the value has no sign. Each axis gets its own begin and end, and afterwards
// the cursor is back in the middle, ready for the next measurement.
TEST_F(VX5InputManagerWindow, ShouldTurnTheCursorsMovementFromTheMiddleIntoAxesAfterDiscardingTheFirst)
{
    VX5InputCallbackBinding move;
    move.axes.insert(Axis(VX5InputMouseId(), VX5InputXAxis(), false));
    move.axes.insert(Axis(VX5InputMouseId(), VX5InputYAxis(), true));
    input.AddBinding("Look", move);
    VX5InputCallbackHandle handle;
    handle.Bind(input, "Look", recorder.Spec("Look"));
    const PlatformRect rect = Window().GetWindowRect();
    const int32_t x = rect.left + (rect.right - rect.left) / 2;
    const int32_t y = rect.top + (rect.bottom - rect.top) / 2;
    Window().SetCursorPosition(x + 50, y);
    input.Update(16.0f);
    EXPECT_EQ(Calls{}, recorder.calls);
    Window().SetCursorPosition(x - 3, y + 4);
    input.Update(16.0f);
    EXPECT_EQ((Calls{"begin Look", "axis Look 3", "end Look", "begin Look", "axis Look 4", "end Look"}),
              recorder.calls);
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    Window().GetCursorPosition(cursorX, cursorY);
    EXPECT_EQ(x, cursorX);
    EXPECT_EQ(y, cursorY);
}

// A window over the left half of the screen with a callback that follows the cursor, and a
// callback without window behind it, under one name bound to a key and to the mouse wheel.
class VX5InputManagerWindowWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        window = new VX5EntityGUIWindow(&app);
        app.GetRootWindow()->AddChild(window, "left", 0.0f);
        const VX5Vector size = app.GetRootWindow()->GetSize();
        // Covers half the width and the full height, so a cursor on the left is over the window
        // and one on the right is not.
        window->SetRect(0.0f, 0.0f, size.x / 2.0f, size.y);
        input.AddBinding("DefaultButton", Binding({Key(0x0D)}));
        VX5InputCallbackBinding wheel;
        // The bound axis carries the id WheelDown while the tests send an axis with id 0. The
        // callback is still expected, so the match must rest on device, type and direction.
        wheel.axes.insert(Axis(VX5InputMouseId(), VX5InputZAxis(), true, VX5InputAxis::WheelDown));
        input.AddBinding("DefaultButton", wheel);
        loose.Bind(input, "DefaultButton", recorder.Spec("loose"));
    }
    VX5InputCallbackSpec WindowSpec()
    {
        // The owner id ties the callback to the window, which is how the walk over the window tree
        // finds it. With followsCursor set, it is taken when the cursor is over that window.
        VX5InputCallbackSpec spec = recorder.Spec("window", VX5InputOwnerId(window));
        spec.followsCursor = true;
        return spec;
    }
    // A press and release of the key, then a notch of the wheel, with the cursor at the point.
    void StrokeAndTurn(const VX5Vector& cursor)
    {
        // The cursor has to be in place before the events, as its position decides who receives
        // them.
        app.GetCursorManager().SetCursorPosition(cursor);
        input.ButtonEvent(Key(0x0D), true);
        input.ButtonEvent(Key(0x0D), false);
        input.AxisEvent(Axis(VX5InputMouseId(), VX5InputZAxis(), true), 120.0f, false);
    }

    HeadlessApplication app{200, 100};
    VX5InputManager& input = app.GetInputManager();
    VX5EntityGUIWindow* window = nullptr;
    Recorder recorder;
    // The two handles are declared last, so they give up their registrations before the recorder
    // and the application are destroyed.
    VX5InputCallbackHandle loose;
    VX5InputCallbackHandle handle;
};

const VX5Vector OverTheWindow(-0.5f, 0.0f);
const VX5Vector AwayFromTheWindow(0.5f, 0.0f);

struct WalkCase
{
    const char* name;
    VX5Vector cursor;
    // The recorder name of the callback that should receive the whole sequence.
    const char* taker;
};

class VX5InputManagerWindowWalkCases : public VX5InputManagerWindowWalk, public testing::WithParamInterface<WalkCase>
{
};

// The first begin and end come from the key, the next three calls from the wheel. Both callbacks
// are registered under the same name, so the list also shows that the one not chosen is not asked
// at all.
TEST_P(VX5InputManagerWindowWalkCases, ShouldGiveTheBeginEndAndAxisToTheWindowUnderTheCursorAndElseToTheCallbackWithoutWindow)
{
    handle.Bind(input, "DefaultButton", WindowSpec());
    StrokeAndTurn(GetParam().cursor);
    const std::string taker = GetParam().taker;
    EXPECT_EQ((Calls{"begin " + taker, "end " + taker, "begin " + taker, "axis " + taker + " 120", "end " + taker}),
              recorder.calls);
}

// The last argument names the cases, so a failure is reported as Over or Away and not by a number.
INSTANTIATE_TEST_SUITE_P(Cursor, VX5InputManagerWindowWalkCases,
                         testing::Values(WalkCase{"Over", OverTheWindow, "window"},
                                         WalkCase{"Away", AwayFromTheWindow, "loose"}),
                         [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Two ways of saying no differ. A filter that answers false lets the input go on to the callback
// without window. A begin that answers false stops there: accept is shared by both callbacks, so
// asking the loose one would have recorded "begin loose". The refused press leaves nothing active,
// and its release ends nothing.
TEST_F(VX5InputManagerWindowWalk, ShouldPassOnWhatTheWindowDeclinesAndEndNoActivationTheWindowRefused)
{
    VX5InputCallbackSpec declining = WindowSpec();
    declining.filter = [](const auto&, auto&, VX5WindowIteratorPhase) { return false; };
    handle.Bind(input, "DefaultButton", declining);
    StrokeAndTurn(OverTheWindow);
    EXPECT_EQ((Calls{"begin loose", "end loose", "begin loose", "axis loose 120", "end loose"}), recorder.calls);
    recorder.calls.clear();
    // Binding the handle again replaces the declining callback with one that has no filter.
    handle.Bind(input, "DefaultButton", WindowSpec());
    recorder.accept = false;
    app.GetCursorManager().SetCursorPosition(OverTheWindow);
    input.ButtonEvent(Key(0x0D), true);
    input.ButtonEvent(Key(0x0D), false);
    EXPECT_EQ((Calls{"begin window"}), recorder.calls);
    EXPECT_EQ(0u, input.GetActivePressCount());
}

// After the release the window has no callback left, and the same stroke over it falls through to
// the loose one. Binding again must bring the window back in front, so the walk may not rely on
// what it found earlier.
TEST_F(VX5InputManagerWindowWalk, ShouldFollowTheWindowsCallbacksAsTheyComeAndGo)
{
    handle.Bind(input, "DefaultButton", WindowSpec());
    EXPECT_EQ(1u, input.GetCallbackCount("DefaultButton", VX5InputOwnerId(window)));
    handle.Release();
    EXPECT_EQ(0u, input.GetCallbackCount("DefaultButton", VX5InputOwnerId(window)));
    StrokeAndTurn(OverTheWindow);
    EXPECT_EQ("begin loose", recorder.calls.front());
    recorder.calls.clear();
    handle.Bind(input, "DefaultButton", WindowSpec());
    StrokeAndTurn(OverTheWindow);
    EXPECT_EQ("begin window", recorder.calls.front());
}
} // namespace
