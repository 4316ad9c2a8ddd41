// Tests of VX5EntityGUIButton and its type: the state and brightness each Think, latching, option groups,
// the "Pressed", "Clicked", "Lit" and "OptionGroup" variables and properties, the click script, the state
// meshes and the click path through the "GUI" input.
#include "vx5/GUI/VX5EntityGUIButton.h"

#include "support/GUITestApplication.h"
#include "support/NamedInputProbe.h"
#include "support/ThrownMessage.h"
#include "support/WidgetTestApplication.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The button covers the top-left quarter of the 4/3-wide root: view x from -1 to -0.25, y from 1 to 0.
const VX5Vector Over(-0.6f, 0.5f);
const VX5Vector Away(0.5f, -0.5f);

// Doesn't derive from testing::Test, so the plain tests and the parameterised ones can each pair
// it with their own gtest base. TestWithParam already contains a Test, and a second one would make
// the base ambiguous.
class VX5EntityGUIButtonFixture
{
protected:
    VX5EntityGUIButtonFixture()
    {
        app.Write("resources/shaders/Quad.shd", "<shader><method><pass><culling>none</culling></pass></method></shader>");
        const std::string mesh = "<class>spritemesh</class><type>face</type>";
        // One type for each behaviour under test: "plain" has no keys, "drawn" has two meshes,
        // "toggle" latches alone, "radio" latches within a group, and "bright" overrides two of
        // the brightnesses that the state cases expect as defaults (1.3 lit, 0.5 disabled).
        app.Define(EntityXML("spritemesh", "face") + EntityXML("spritemesh", "down") +
                   EntityXML("guiscene", "panel") +
                   EntityXML("guibutton", "plain") +
                   EntityXML("guibutton", "drawn",
                             "<shader>Quad.shd</shader><normalmeshent>" + mesh +
                                 "</normalmeshent><pressedmeshent><class>spritemesh</class><type>down</type>"
                                 "</pressedmeshent>") +
                   EntityXML("guibutton", "toggle", "<sticky>true</sticky><clickscript>echo clicked</clickscript>") +
                   EntityXML("guibutton", "radio", "<sticky>true</sticky><optiongroup>speed</optiongroup>") +
                   EntityXML("guibutton", "bright", "<brightnesslit>2</brightnesslit><brightnessdisabled>0.25</brightnessdisabled>"));
        // Start off the button, so that it is lit only in a test that moves the cursor over it.
        app.GetCursorManager().SetCursorPosition(Away);
    }

    // Without a parent the button hangs under the root window. The tree owns it, so tests keep a
    // plain pointer and never delete it.
    VX5EntityGUIButton* Add(const std::string& type, VX5EntityGUIWindow* parent = nullptr, const std::string& name = "button")
    {
        auto* button = dynamic_cast<VX5EntityGUIButton*>(app.Add("guibutton", type, parent, name));
        // Half of the root's width of 4/3 is 2/3, and half of its height is 0.5.
        button->SetRect(0.0f, 0.0f, 2.0f / 3.0f, 0.5f);
        return button;
    }

    // The cursor goes to the point and the button thinks.
    void ThinkAt(VX5EntityGUIButton& button, const VX5Vector& cursor)
    {
        // The cursor has to move first, because Think works out the lit state from where the
        // cursor is at that moment.
        app.GetCursorManager().SetCursorPosition(cursor);
        button.Think(16.0f);
    }

    // The "GUI" input goes down with the cursor at the point; answers whether a callback took it.
    bool Press(const VX5Vector& cursor) { return gui.Press(cursor); }
    // The "GUI" input goes up with the cursor at the point.
    void Release(const VX5Vector& cursor) { gui.Release(cursor); }

    // Parses the text and evaluates it with the window resolving the names, the way a definition
    // reads them. Boolean variables come back as 1 or 0.
    float Evaluate(VX5EntityGUIWindow& window, const std::string& text)
    {
        const std::unique_ptr<VX5ExpressionNode> expression(app.GetExpressionManager()->Parse(text));
        return expression->Evaluate(&window, nullptr);
    }

    // Must stay declared before the probe: the probe is built from the application and has to be
    // destroyed ahead of it.
    WidgetTestApplication app;
    NamedInputProbe gui{app, "GUI"};
};

class VX5EntityGUIButtonTest : public VX5EntityGUIButtonFixture, public testing::Test
{
};

// Where the cursor is, whether the button was pressed, disabled or hidden first, and what Think makes of it.
struct StateCase
{
    const char* name;
    bool over;
    bool pressed;
    bool disabled;
    bool hidden;
    // Bit 0 is pressed and bit 1 is lit, so 3 is both. 4 is disabled and stands alone: a disabled
    // button under the cursor is 4, not 6.
    uint32_t state;
    // Expected in the red and blue components of the button's colour after Think.
    float brightness;
};

class VX5EntityGUIButtonStates : public VX5EntityGUIButtonFixture, public testing::TestWithParam<StateCase>
{
};

TEST_P(VX5EntityGUIButtonStates, ShouldFollowTheCursorAndTakeTheBrightnessOfItsState)
{
    const StateCase& c = GetParam();
    VX5EntityGUIButton* button = Add("plain");
    if (c.pressed)
        button->Press();
    // Also called with false, in the rows that aren't disabled. The Pressed row shows that this
    // leaves the pressed bit of an enabled button alone.
    button->SetDisabled(c.disabled);
    if (c.hidden)
        button->SetVisible(false);
    // Press, disable and hide come before this one Think, so each row checks what a single frame
    // makes of them together.
    ThinkAt(*button, c.over ? Over : Away);
    EXPECT_EQ(c.state, button->GetState());
    EXPECT_FLOAT_EQ(c.brightness, button->GetColour()[0]);
    EXPECT_FLOAT_EQ(c.brightness, button->GetColour()[2]);
    EXPECT_EQ(c.state == 2 || c.state == 3, button->IsLitOrPressedLit());
    EXPECT_EQ(c.state == 4, button->IsDisabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5EntityGUIButtonStates,
    testing::Values(StateCase{"Normal", false, false, false, false, 0, 1.0f},
                    StateCase{"Lit", true, false, false, false, 2, 1.3f},
                    StateCase{"Pressed", false, true, false, false, 1, 0.5f},
                    StateCase{"PressedLit", true, true, false, false, 3, 0.75f},
                    StateCase{"Disabled", true, false, true, false, 4, 0.5f},
                    // A button hidden for one Think disables itself.
                    StateCase{"Hidden", true, false, false, true, 4, 0.5f}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityGUIButtonTest, ShouldRefuseToBeDestroyedWhileTheTreeDrawsAndGoQuietlyWithItsTree)
{
    VX5EntityGUIButton* button = Add("drawn");
    // The button must really hold a mesh here, or the locked deletion below would be tested on one
    // with nothing to draw.
    ASSERT_NE(nullptr, button->GetMesh(0));
    VX5RootWindow& root = *app.GetRootWindow();
    // A global flag that outlives this test. The checks up to the reset are all EXPECT ones, so a
    // failing check still reaches the line that clears it for later tests.
    VX5RenderObjectsLocked = true;
    EXPECT_EQ(L"Render objects locked.", ThrownMessage([&] { root.DestroyChild(button); }));
    EXPECT_EQ(L"Render objects locked.", ThrownMessage([&] { root.DestroyChildByName("button"); }));
    // Both refused calls must leave the button in the tree, not half removed.
    EXPECT_EQ(button, root.FindChild("button", VX5FourCC("UNKN"), false));
    // Dropping the whole tree is allowed under the same lock that refuses a single child. The
    // button pointer must not be used after this.
    EXPECT_NO_THROW(app.SetRootWindow(nullptr));
    VX5RenderObjectsLocked = false;
}

TEST_F(VX5EntityGUIButtonTest, ShouldReadTheBrightnessOfItsDefinitionAndStayDisabledUntilEnabled)
{
    VX5EntityGUIButton* button = Add("bright");
    ThinkAt(*button, Over);
    EXPECT_FLOAT_EQ(2.0f, button->GetColour()[1]);
    // The Think while hidden disables the button, and showing it again doesn't undo that: the
    // third Think still gives state 4 and brightness 0.25.
    button->SetVisible(false);
    ThinkAt(*button, Over);
    button->SetVisible(true);
    ThinkAt(*button, Over);
    EXPECT_EQ(4u, button->GetState());
    EXPECT_FLOAT_EQ(0.25f, button->GetColour()[1]);
    button->SetDisabled(false);
    // Enabling resets the state to normal although the cursor is still over the button. The lit
    // bit returns with the next Think.
    EXPECT_EQ(0u, button->GetState());
    ThinkAt(*button, Over);
    EXPECT_EQ(2u, button->GetState());
}

TEST_F(VX5EntityGUIButtonTest, ShouldLatchAStickyButtonOnEveryOtherClickAndQueueItsScript)
{
    VX5EntityGUIButton* button = Add("toggle");
    button->Press();
    button->Trigger();
    EXPECT_TRUE(button->IsLatched());
    // Latched, it keeps the pressed bit and the pressed brightness.
    EXPECT_EQ(1u, button->GetState() & 1u);
    ThinkAt(*button, Away);
    EXPECT_FLOAT_EQ(0.5f, button->GetColour()[0]);
    // No Press is needed: Trigger is what flips the latch, and here it clears the pressed bit as
    // well.
    button->Trigger();
    EXPECT_FALSE(button->IsLatched());
    EXPECT_EQ(0u, button->GetState());
    // One script for each of the two Triggers, whether the click latched or unlatched. ASSERT,
    // because front() on an empty list is undefined.
    ASSERT_EQ(2u, app.GetScriptManager().GetScripts().size());
    EXPECT_EQ(L"Unnamed script", app.GetScriptManager().GetScripts().front()->GetName());
}

TEST_F(VX5EntityGUIButtonTest, ShouldKeepOneButtonOfAnOptionGroupLatched)
{
    auto* scene = dynamic_cast<VX5EntityGUIScene*>(app.Add("guiscene", "panel", nullptr, "scene"));
    // Both buttons share the type's group "speed" and the same scene, so latching one releases the
    // other.
    VX5EntityGUIButton* slow = Add("radio", scene, "slow");
    VX5EntityGUIButton* fast = Add("radio", scene, "fast");
    slow->Trigger();
    EXPECT_TRUE(slow->IsLatched());
    // Clicked again, a latched member stays latched.
    slow->Trigger();
    EXPECT_TRUE(slow->IsLatched());
    fast->Trigger();
    EXPECT_TRUE(fast->IsLatched());
    EXPECT_FALSE(slow->IsLatched());
    std::string group;
    EXPECT_TRUE(fast->GetStringProperty(VX5EntityGUIScene::PropertyOptionGroup, group));
    EXPECT_EQ("speed", group);
}

TEST_F(VX5EntityGUIButtonTest, ShouldLatchThroughThePressedVariableButNeverUnlatch)
{
    auto* scene = dynamic_cast<VX5EntityGUIScene*>(app.Add("guiscene", "panel", nullptr, "scene"));
    VX5EntityGUIButton* slow = Add("radio", scene, "slow");
    VX5EntityGUIButton* fast = Add("radio", scene, "fast");
    const VX5ExpressionVar pressed("Pressed", VX5ExpressionVar::Pressed);
    bool value = true;
    // The result is 1 when the variable was taken and 0 when it was refused, as for "Lit" below.
    EXPECT_EQ(1u, slow->ResolveVariable(&pressed, &value, VX5ValueKindBool, VX5ExpressionVarResolver::ModeWrite));
    EXPECT_TRUE(slow->IsLatched());
    EXPECT_EQ(1u, fast->ResolveVariable(&pressed, &value, VX5ValueKindBool, VX5ExpressionVarResolver::ModeWrite));
    EXPECT_FALSE(slow->IsLatched());
    value = false;
    // Writing false is still answered with 1, but the latch stays, so the group keeps its latched
    // member.
    EXPECT_EQ(1u, fast->ResolveVariable(&pressed, &value, VX5ValueKindBool, VX5ExpressionVarResolver::ModeWrite));
    EXPECT_TRUE(fast->IsLatched());
    EXPECT_FLOAT_EQ(1.0f, Evaluate(*fast, "Pressed"));
    // The others cannot be written.
    const VX5ExpressionVar lit("Lit", VX5ExpressionVar::Lit);
    EXPECT_EQ(0u, fast->ResolveVariable(&lit, &value, VX5ValueKindBool, VX5ExpressionVarResolver::ModeWrite));
}

TEST_F(VX5EntityGUIButtonTest, ShouldAnswerClickedUntilTheEndOfItsNextThink)
{
    VX5EntityGUIButton* button = Add("plain");
    std::vector<std::string> handled;
    button->SetOnClick([&handled](const VX5EntityGUIButton& clicked) { handled.push_back(clicked.GetName()); });
    // Click alone does not run the handler. Trigger runs it at once, without waiting for a Think.
    button->Click();
    EXPECT_TRUE(handled.empty());
    button->Trigger();
    EXPECT_EQ(std::vector<std::string>{"button"}, handled);
    EXPECT_FLOAT_EQ(1.0f, Evaluate(*button, "Clicked"));
    int32_t clicked = 0;
    EXPECT_TRUE(button->GetIntProperty(VX5EntityGUIScene::PropertyClicked, clicked));
    EXPECT_EQ(1, clicked);
    // This Think ends with "Clicked" cleared, while "Lit" becomes 1 because the cursor is over the
    // button.
    ThinkAt(*button, Over);
    EXPECT_FLOAT_EQ(0.0f, Evaluate(*button, "Clicked"));
    EXPECT_FLOAT_EQ(1.0f, Evaluate(*button, "Lit"));
}

TEST_F(VX5EntityGUIButtonTest, ShouldDrawTheMeshOfItsStateOrTheNextBestOne)
{
    VX5EntityGUIButton* button = Add("drawn");
    // Meshes are indexed by state: 0 normal, 1 pressed, 2 lit. The type defines the first two,
    // which leaves the fallbacks to test.
    ASSERT_NE(nullptr, button->GetMesh(0));
    ASSERT_NE(nullptr, button->GetMesh(1));
    EXPECT_EQ(nullptr, button->GetMesh(2));
    ThinkAt(*button, Over);
    // Lit has no mesh of its own: the normal one.
    EXPECT_EQ(button->GetMesh(0), button->GetCurrentMesh());
    // The state goes from 2 to 3 and the current mesh follows straight away, with no Think
    // between.
    button->Press();
    // Pressed-lit falls back to pressed.
    EXPECT_EQ(button->GetMesh(1), button->GetCurrentMesh());
    EXPECT_FLOAT_EQ(1.0f, button->GetMeshAspectRatio());
    // Empty the log so that the calls counted below come from this Draw alone.
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(button->Draw());
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive 5 0 2"}), app.Calls(PlatformGraphicsCall::DrawPrimitive));
    // Without meshes a button draws nothing but lights, presses and clicks all the same.
    VX5EntityGUIButton* plain = Add("plain", nullptr, "plain");
    EXPECT_EQ(nullptr, plain->GetCurrentMesh());
    app.Device().GetCallLog().Clear();
    // Draw still answers true with no mesh, so the result doesn't tell whether anything was drawn.
    EXPECT_TRUE(plain->Draw());
    EXPECT_TRUE(app.Calls(PlatformGraphicsCall::DrawPrimitive).empty());
}

TEST_F(VX5EntityGUIButtonTest, ShouldRefuseAMeshSpecificationThatNamesNoMesh)
{
    // The window type "x" is defined too, so the lookup has something to find and the refusal is
    // about its class. The exception comes when the button is added, not from Define.
    app.Define(EntityXML("guibutton", "broken", "<normalmeshent><class>guiwindow</class><type>x</type></normalmeshent>") +
               EntityXML("guiwindow", "x"));
    EXPECT_NE(std::wstring::npos, ThrownMessage([&] { app.Add("guibutton", "broken"); }).find(L"Cannot add entity"));
}

TEST_F(VX5EntityGUIButtonTest, ShouldClickWhenTheGUIInputIsPressedAndReleasedOverIt)
{
    VX5EntityGUIButton* button = Add("plain");
    int clicks = 0;
    button->SetOnClick([&clicks](const VX5EntityGUIButton&) { ++clicks; });
    // The button must be lit before the press: the state of 3 below is this lit bit plus the
    // pressed one.
    ThinkAt(*button, Over);
    EXPECT_TRUE(Press(Over));
    EXPECT_EQ(3u, button->GetState());
    EXPECT_TRUE(button->HasFocus());
    Release(Over);
    EXPECT_EQ(1, clicks);
    // The release drops the pressed bit and keeps the lit one, 3 to 2, without another Think.
    EXPECT_EQ(2u, button->GetState());
}

TEST_F(VX5EntityGUIButtonTest, ShouldLetThePressGoWithoutAClickWhenTheCursorLeavesFirst)
{
    VX5EntityGUIButton* button = Add("plain");
    int clicks = 0;
    button->SetOnClick([&clicks](const VX5EntityGUIButton&) { ++clicks; });
    ThinkAt(*button, Over);
    Press(Over);
    // Clears the lit bit while the input is still down. The release then finds the button unlit,
    // so it resets the state to 0 and runs no handler.
    ThinkAt(*button, Away);
    Release(Away);
    EXPECT_EQ(0, clicks);
    EXPECT_EQ(0u, button->GetState());
    // A press away from an unlit button is not its.
    EXPECT_FALSE(Press(Away));
    EXPECT_EQ(0u, button->GetState());
}
} // namespace
