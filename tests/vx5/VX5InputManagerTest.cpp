// Tests of the input manager's controls document, its bindings and the texts that stand for inputs.
#include "vx5/VX5InputManager.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Feeds small controls documents to input managers and checks the settings, bindings and texts
// that come out, then saves managers and reads the result back. OnlyBinding turns a fragment of
// markup into one parsed binding, which the two table-driven suites and the sustain test look into
// field by field. The tests that load more than once do so into one manager, because its bindings
// pile up from load to load. The round-trip tests load what was written into a fresh manager and
// compare the two with ExpectSameBindings. Refused input shows as a VX5Exception, and what was
// loaded before it is still there afterwards.
VX5InputCallbackBinding OnlyBinding(const std::string& bindings, const std::string& name = "Action")
{
    VX5InputManager input(nullptr);
    input.LoadSettings(VX5XMLTree("<controls>" + bindings + "</controls>", false));
    // An ASSERT cannot stand here, since it returns without a value and this function must return
    // a binding. The check therefore records the failure and goes on, and the return below hands
    // back an empty binding instead of dereferencing end().
    EXPECT_EQ(1u, input.GetBindings().count(name));
    const auto found = input.GetBindings().find(name);
    return found == input.GetBindings().end() ? VX5InputCallbackBinding() : found->second;
}

TEST(VX5InputManager, ShouldReadTheSettingsTheLastOfEachCounting)
{
    VX5InputManager input(nullptr);
    // The defaults are read before any load, so that the values checked afterwards can be seen to
    // come from the document: the dead zone goes from 0.05 to 0.25 and the wait for a double click
    // from false to true.
    EXPECT_EQ(200u, input.GetDoubleClickTime().GetMilliseconds());
    EXPECT_FALSE(input.GetWaitForDoubleClick());
    EXPECT_FLOAT_EQ(0.05f, input.GetControllerDeadzone());
    // waitForDoubleClick stands here twice, first false and then true; reading true afterwards
    // shows that the later element overrides the earlier one. The root is called c here and
    // controls elsewhere, and both load.
    input.LoadSettings(VX5XMLTree("<c><useDirectInputMouse>true</useDirectInputMouse>"
                                  "<useDirectInputKeyboard>false</useDirectInputKeyboard>"
                                  "<waitForDoubleClick>false</waitForDoubleClick>"
                                  "<waitForDoubleClick>true</waitForDoubleClick>"
                                  "<controllerDeadzone>0.25</controllerDeadzone></c>",
                                  false));
    EXPECT_TRUE(input.GetUseDirectInputMouse());
    EXPECT_FALSE(input.GetUseDirectInputKeyboard());
    EXPECT_TRUE(input.GetWaitForDoubleClick());
    EXPECT_FLOAT_EQ(0.25f, input.GetControllerDeadzone());
    EXPECT_TRUE(input.GetBindings().empty());
}

// One row of the button table: the markup put inside a button element and the fields the parsed
// button must have. The text in what names the row when a check fails.
struct ButtonCase
{
    const char* what;
    const char* button;
    uint32_t code;
    // Tells how code is to be read: 1 for a virtual key, 0 for an offset on the device. The same
    // number means different inputs in the two cases, so both fields are checked.
    uint32_t isKey;
    bool isDouble;
    VX5GUID device;
};

// The same GUID as the text in the "device by GUID" row. The eight last bytes are written there as
// 0102-030405060708, so a reader that mixed up their order or grouping would fail that row.
const VX5GUID SomeDevice{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// VK_A and the plain number 65 must give the same button. Where a key and an offset are both
// present the key is taken, so VK_F5 with offset 3 gives 116, not 3. A device word that is not
// known raises no error; it leaves an empty GUID, which equals none of the device ids used in the
// other rows.
const ButtonCase Buttons[] = {
    {"key by name", "<device>keyboard</device><vkey>VK_A</vkey>", 65, 1, false, VX5InputKeyboardId()},
    {"key by number", "<device>keyboard</device><vkey>65</vkey>", 65, 1, false, VX5InputKeyboardId()},
    {"named key", "<device>keyboard</device><vkey>VK_RETURN</vkey><double>true</double>", 13, 1, true,
     VX5InputKeyboardId()},
    {"key wins over offset", "<device>keyboard</device><vkey>VK_F5</vkey><offset>3</offset>", 116, 1, false,
     VX5InputKeyboardId()},
    {"mouse button", "<device>mouse</device><offset>1</offset>", 1, 0, false, VX5InputMouseId()},
    {"controller", "<device>controller</device><offset>7</offset>", 7, 0, false, VX5InputControllerId()},
    {"device by GUID", "<device>{12345678-9ABC-DEF0-0102-030405060708}</device><offset>2</offset>", 2, 0,
     false, SomeDevice},
    {"unknown device", "<device>joystick</device>", 0, 0, false, VX5GUID()},
    // Flags are read as the serializers read them elsewhere.
    {"double as 1", "<device>mouse</device><offset>0</offset><double>1</double>", 0, 0, true, VX5InputMouseId()},
    {"double as On", "<device>mouse</device><offset>0</offset><double>On</double>", 0, 0, true, VX5InputMouseId()},
    {"double as FALSE", "<device>mouse</device><offset>0</offset><double>FALSE</double>", 0, 0, false,
     VX5InputMouseId()},
};

class VX5InputManagerButtons : public testing::TestWithParam<ButtonCase>
{
};

TEST_P(VX5InputManagerButtons, ShouldReadTheButton)
{
    const ButtonCase& c = GetParam();
    const VX5InputCallbackBinding binding =
        OnlyBinding(std::string("<binding name='Action'><button>") + c.button + "</button></binding>");
    // Must stop the test when it fails, because begin() of an empty set may not be dereferenced
    // below.
    ASSERT_EQ(1u, binding.buttons.size()) << c.what;
    const VX5InputButton& button = *binding.buttons.begin();
    EXPECT_EQ(c.code, button.code) << c.what;
    EXPECT_EQ(c.isKey, button.codeIsVirtualKey) << c.what;
    EXPECT_EQ(c.isDouble, button.isDouble) << c.what;
    EXPECT_TRUE(c.device == button.device) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Buttons, VX5InputManagerButtons, testing::ValuesIn(Buttons));

// One row of the axis table: the markup put after the device in an axis element, and the fields
// expected from it, defaults included.
struct AxisCase
{
    const char* what;
    const char* axis;
    uint32_t kind;
    // The first field of the axis id. What it holds depends on kind: the key code for ByKey ('W'),
    // the button number for ByButton (4), the offset for ByOffset, and the start of the axis
    // type's GUID for ByType.
    uint32_t idData1;
    bool positive;
    float sensitivity;
    uint32_t axisId;
};

// An offset of 0 still counts as given and wins over the GUID, so its presence must be judged by
// the element and not by a non-zero value. A row that names no input at all ends up as ByOffset 0.
// Elements left out give positive true, sensitivity 1 and axis id 0.
const AxisCase Axes[] = {
    {"offset 0 beats the GUID", "<offset>0</offset><guid>GUID_XAxis</guid>", VX5InputAxis::ByOffset, 0, true,
     1.0f, 0},
    {"axis type", "<guid>GUID_YAxis</guid><positive>false</positive><axisid>2</axisid>", VX5InputAxis::ByType,
     0xA36D02E1, false, 1.0f, 2},
    {"key as axis", "<buttonvkey>VK_W</buttonvkey><sensitivity>0.5</sensitivity>", VX5InputAxis::ByKey, 'W',
     true, 0.5f, 0},
    {"button as axis", "<buttonoffset>4</buttonoffset>", VX5InputAxis::ByButton, 4, true, 1.0f, 0},
    {"nothing named", "<axisid>9</axisid>", VX5InputAxis::ByOffset, 0, true, 1.0f, 9},
};

class VX5InputManagerAxes : public testing::TestWithParam<AxisCase>
{
};

TEST_P(VX5InputManagerAxes, ShouldReadTheAxis)
{
    const AxisCase& c = GetParam();
    // The device is the same for each row, which is why the table has no column for it and the
    // last check compares with the mouse id directly.
    const VX5InputCallbackBinding binding = OnlyBinding(
        std::string("<binding name='Action'><axis><device>mouse</device>") + c.axis + "</axis></binding>");
    ASSERT_EQ(1u, binding.axes.size()) << c.what;
    const VX5InputAxis& axis = *binding.axes.begin();
    EXPECT_EQ(c.kind, axis.kind) << c.what;
    EXPECT_EQ(c.idData1, axis.id.Data1) << c.what;
    EXPECT_EQ(c.positive, axis.positive) << c.what;
    EXPECT_FLOAT_EQ(c.sensitivity, axis.sensitivity) << c.what;
    EXPECT_EQ(c.axisId, axis.axisId) << c.what;
    EXPECT_TRUE(VX5InputMouseId() == axis.device) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Axes, VX5InputManagerAxes, testing::ValuesIn(Axes));

TEST(VX5InputManager, ShouldReadFlagsAsTheSerializersDoAndRefuseOtherWords)
{
    VX5InputManager input(nullptr);
    input.LoadSettings(VX5XMLTree("<c><useDirectInputMouse>1</useDirectInputMouse>"
                                  "<useDirectInputKeyboard>off</useDirectInputKeyboard></c>",
                                  false));
    EXPECT_TRUE(input.GetUseDirectInputMouse());
    EXPECT_FALSE(input.GetUseDirectInputKeyboard());
    // A word that is no flag must throw. Were it read as false, a mistyped setting would be
    // switched off without notice.
    EXPECT_THROW(input.LoadSettings(VX5XMLTree("<c><waitForDoubleClick>yes</waitForDoubleClick></c>", false)),
                 VX5Exception);
}

TEST(VX5InputManager, ShouldCollapseAxesThatDifferOnlyInSensitivityOrIdAndReadTheSustain)
{
    // Both axes have offset 4; the first has axis id 1 and sensitivity 1, the second axis id 0 and
    // sensitivity 2. Neither field takes part in the comparison, so the set keeps one of them.
    // Which one stays is not checked here.
    const VX5InputCallbackBinding binding = OnlyBinding(
        "<binding name='Action'><axis><offset>4</offset><axisid>1</axisid></axis>"
        "<axis><offset>4</offset><sensitivity>2</sensitivity></axis><sustain>300</sustain></binding>");
    EXPECT_EQ(1u, binding.axes.size());
    EXPECT_EQ(300u, binding.sustain);
    EXPECT_EQ(0u,
              OnlyBinding("<binding name='Action'><button><offset>0</offset></button></binding>").sustain);
}

TEST(VX5InputManager, ShouldKeepAlternativeBindingsOfANameAndRefuseADuplicate)
{
    VX5InputManager input(nullptr);
    // Two bindings may share a name as long as they differ in their inputs; here either key
    // triggers Pause.
    input.LoadSettings(
        VX5XMLTree("<c><binding name='Pause'><button><vkey>VK_PAUSE</vkey></button></binding>"
                   "<binding name='Pause'><button><vkey>VK_SPACE</vkey></button></binding></c>",
                   false));
    EXPECT_EQ(2u, input.GetBindings().count("Pause"));
    // 19 is VK_PAUSE, the key of the first binding in the document; VK_SPACE would give 32.
    EXPECT_EQ(19u, input.GetBindings().find("Pause")->second.buttons.begin()->code)
        << "kept in document order";
    try
    {
        // The VK_SPACE binding of Pause is already there from the first load, so duplicates are
        // looked for across loads and not just within one document. Bindings are added one by one
        // in document order: Quick goes in, Pause throws, and Late is not reached. Nothing is
        // rolled back.
        input.LoadSettings(
            VX5XMLTree("<c><binding name='Quick'><button><vkey>VK_F5</vkey></button></binding>"
                       "<binding name='Pause'><button><vkey>VK_SPACE</vkey></button></binding>"
                       "<binding name='Late'><button><vkey>VK_F6</vkey></button></binding></c>",
                       false));
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "a duplicate binding was accepted";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Binding named 'Pause' duplicates existing binding in input manager.", error.what());
    }
    EXPECT_EQ(1u, input.GetBindings().count("Quick")) << "bindings before the duplicate stay";
    EXPECT_EQ(0u, input.GetBindings().count("Late"));
}

TEST(VX5InputManager, ShouldRefuseKeyNamesThatNameNoKey)
{
    VX5InputManager input(nullptr);
    EXPECT_THROW(input.LoadSettings(VX5XMLTree(
                     "<c><binding name='A'><button><vkey>VK_NOSUCHKEY</vkey></button></binding></c>", false)),
                 VX5Exception);
    try
    {
        // The manager that has just thrown is used again. Enter lacks the VK_ form and is no
        // number, and the message quotes it as written. Axis keys have a message of their own,
        // hence the check of the text.
        input.LoadSettings(VX5XMLTree(
            "<c><binding name='B'><axis><buttonvkey>Enter</buttonvkey></axis></binding></c>", false));
        FAIL();
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Couldn't convert the following VKey when loading an axis binding: Enter", error.what());
    }
}

TEST(VX5InputManager, ShouldFindAButtonsTextForItsDoubleFormAndTextsOfAxesAndAxisSets)
{
    VX5InputManager input(nullptr);
    VX5InputButton left;
    // The code is left at its default. The right button made below differs from this one in its
    // code alone, so finding no text for it shows that the code is part of the key.
    left.device = VX5InputMouseId();
    input.SetButtonText(left, L"<img src='BindingMouseLeft'/>");
    VX5InputButton doubleLeft = left;
    doubleLeft.isDouble = true;
    // No text was set for the double form; the look-up must fall back to that of the single press.
    // The pointer is asserted first because the next line dereferences it.
    ASSERT_NE(nullptr, input.FindButtonText(doubleLeft));
    EXPECT_EQ(L"<img src='BindingMouseLeft'/>", *input.FindButtonText(doubleLeft));
    VX5InputButton right = left;
    right.code = 1;
    EXPECT_EQ(nullptr, input.FindButtonText(right));

    VX5InputAxis wheel;
    wheel.device = VX5InputMouseId();
    wheel.kind = VX5InputAxis::ByType;
    wheel.id = VX5InputZAxis();
    input.SetAxisText(wheel, L"up");
    // Copied before wheel is turned negative below, so this one stays positive. It finds the text
    // in spite of its other sensitivity, which does not count when axes are compared.
    VX5InputAxis sameWheel = wheel;
    sameWheel.sensitivity = 3.0f;
    ASSERT_NE(nullptr, input.FindAxisText(sameWheel));
    // The direction does count: the same axis the other way has no text.
    wheel.positive = false;
    EXPECT_EQ(nullptr, input.FindAxisText(wheel));
    // By now the two axes have opposite directions and are two distinct members of the set. The
    // look-ups after this show that the order they are listed in does not matter, while a set with
    // just one of them does not match.
    input.SetAxesText({wheel, sameWheel}, L"both");
    ASSERT_NE(nullptr, input.FindAxesText({sameWheel, wheel}));
    EXPECT_EQ(nullptr, input.FindAxesText({wheel}));
    input.SetDoubleText(L"x2");
    EXPECT_EQ(L"x2", input.GetDoubleText());
}

TEST(VX5InputManager, ShouldReadTheSampleGamesControls)
{
    VX5XMLTree controls;
    controls.LoadFile(VX5ToWide((SampleGameDir() / "controls.xml").string()));
    VX5InputManager input(nullptr);
    input.LoadSettings(controls);
    EXPECT_EQ(2u, input.GetBindings().count("PauseTime"));
    // Asserted, since the next line dereferences what find returns for this name.
    ASSERT_EQ(1u, input.GetBindings().count("Cursor"));
    EXPECT_EQ(4u, input.GetBindings().find("Cursor")->second.axes.size());
}

// Every field of every binding, sensitivity and axis ids included, which equality leaves out.
void ExpectSameBindings(const VX5InputManager& expected, const VX5InputManager& actual)
{
    // Both containers are walked side by side, so unequal sizes must end the function before an
    // iterator runs past its end. The walk also demands the same order, alternatives of one name
    // included.
    ASSERT_EQ(expected.GetBindings().size(), actual.GetBindings().size());
    auto other = actual.GetBindings().begin();
    for (const auto& [name, binding] : expected.GetBindings())
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(name, other->first);
        EXPECT_TRUE(binding == other->second);
        EXPECT_EQ(binding.sustain, other->second.sustain);
        ASSERT_EQ(binding.axes.size(), other->second.axes.size());
        auto axis = other->second.axes.begin();
        for (const VX5InputAxis& wanted : binding.axes)
        {
            // Compared exactly, not within a tolerance: a sensitivity must come through the
            // written text without losing anything.
            EXPECT_EQ(wanted.sensitivity, axis->sensitivity);
            EXPECT_EQ(wanted.axisId, axis->axisId);
            ++axis;
        }
        ++other;
    }
}

TEST(VX5InputManager, ShouldWriteTheControlsSoThatTheyReadBackTheSame)
{
    VX5XMLTree sample;
    sample.LoadFile(VX5ToWide((SampleGameDir() / "controls.xml").string()));
    VX5InputManager input(nullptr);
    // The second load below adds to this one, and its dead zone of 0.125 replaces whatever the
    // sample set.
    input.LoadSettings(sample);
    // Beside the sample: a key that has no name, a device by GUID, a double press, and an axis of
    // every kind, one by a type GUID that has no name.
    input.LoadSettings(VX5XMLTree(
        "<c><useDirectInputKeyboard>true</useDirectInputKeyboard><controllerDeadzone>0.125</controllerDeadzone>"
        "<binding name=\"Extra\"><button><device>{12345678-9ABC-DEF0-0102-030405060708}</device>"
        "<vkey>232</vkey><double>true</double></button>"
        "<button><device>mouse</device><offset>4</offset></button>"
        "<axis><device>controller</device><guid>GUID_RzAxis</guid><sensitivity>0.5</sensitivity>"
        "<axisid>3</axisid></axis>"
        "<axis><device>controller</device><guid>01020304-0506-0708-090A-0B0C0D0E0F10</guid></axis>"
        "<axis><device>controller</device><offset>0</offset><positive>false</positive></axis>"
        "<axis><device>keyboard</device><buttonvkey>VK_LEFT</buttonvkey><axisid>7</axisid></axis>"
        "<axis><device>controller</device><buttonoffset>2</buttonoffset><sensitivity>2.5</sensitivity></axis>"
        "<sustain>250</sustain></binding></c>",
        false));

    VX5XMLTree written;
    // The caller names the root here. SaveControlsFile, tested below, needs no such step and its
    // file still has the root controls.
    written.SetName(L"controls");
    input.SaveSettings(written);
    // Passing through text makes the parser read what the writer produced; handing the tree over
    // directly would miss errors in quoting or number formats.
    std::ostringstream text;
    written.WriteText(text, "");
    VX5InputManager reread(nullptr);
    reread.LoadSettings(VX5XMLTree(text.str(), false));

    EXPECT_TRUE(reread.GetUseDirectInputKeyboard());
    EXPECT_FALSE(reread.GetUseDirectInputMouse());
    EXPECT_EQ(input.GetWaitForDoubleClick(), reread.GetWaitForDoubleClick());
    EXPECT_FLOAT_EQ(0.125f, reread.GetControllerDeadzone());
    ExpectSameBindings(input, reread);
    // Keys by name where they have one, by number where not; axis types by name.
    EXPECT_NE(std::string::npos, text.str().find("<buttonvkey>VK_LEFT</buttonvkey>"));
    EXPECT_NE(std::string::npos, text.str().find("<vkey>232</vkey>"));
    EXPECT_NE(std::string::npos, text.str().find("<guid>GUID_RzAxis</guid>"));
}

TEST(VX5InputManager, ShouldWriteTheControlsFileOverTheOldOneSoThatItReadsBackTheSame)
{
    TempFolder folder;
    const std::wstring path = folder.WideText() + L"/controls.xml";
    // An old file with a binding of its own. That Old is gone after the save shows that the file
    // is replaced and not merged into.
    folder.Write("controls.xml", "<controls><binding name=\"Old\"/></controls>");
    VX5XMLTree sample;
    sample.LoadFile(VX5ToWide((SampleGameDir() / "controls.xml").string()));
    VX5InputManager input(nullptr);
    input.LoadSettings(sample);
    // Changed on the manager after loading, so the file must be written from the manager's state
    // and not copied from the sample.
    input.SetUseDirectInputMouse(true);
    input.SaveControlsFile(path);

    VX5XMLTree written;
    written.LoadFile(path);
    EXPECT_EQ(L"controls", written.GetName());
    VX5InputManager reread(nullptr);
    reread.LoadSettings(written);
    EXPECT_TRUE(reread.GetUseDirectInputMouse());
    ExpectSameBindings(input, reread);
    EXPECT_EQ(0u, reread.GetBindings().count("Old"));
    // Nothing is left beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
}

TEST(VX5InputManager, ShouldRefuseAControlsFileItCannotWriteAndLeaveNothingBehind)
{
    TempFolder folder;
    VX5InputManager input(nullptr);
    // The folder missing does not exist, so the file cannot be made. The save has to report that
    // by throwing and must not create the folder to get its way.
    EXPECT_THROW(input.SaveControlsFile(folder.WideText() + L"/missing/controls.xml"), VX5Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}
} // namespace
