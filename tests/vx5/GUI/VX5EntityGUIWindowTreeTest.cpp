// Tests of windows made from definitions: child order, lookup, layout, coordinates, transforms, scissors, variables, events and destruction.
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/GUITestApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Lists the names in the order the parent keeps its children, first to last, so a test can compare
// the whole order at once.
Names ChildNames(const VX5EntityGUIWindow& window)
{
    Names names;
    for (const VX5EntityGUIWindow* child : window.GetChildren())
        names.push_back(child->GetName());
    return names;
}

// The back buffer is 1280 x 1024, which makes the root 1.25 wide and 1 high. Most numbers in these
// tests follow from that ratio.
class VX5EntityGUIWindowTree : public testing::Test
{
protected:
    VX5EntityGUIWindowTree()
    {
        // The expressions are postfix: "parent.width 2 /" is the parent's width divided by 2.
        // "half" is therefore half as wide and a quarter as high as its parent, and begins halfway
        // down.
        app.Define(EntityXML("guiwindow", "plain") + EntityXML("guiwindow", "bottom", "<bottommost>true</bottommost>") +
                   EntityXML("guiwindow", "half",
                             "<size type=\"stringlist\">parent.width 2 /, parent.height 4 /</size>"
                             "<pos type=\"stringlist\">0.1, parent.height 2 /</pos>"));
    }

    VX5EntityGUIWindow& Root() { return *app.GetRootWindow(); }
    float Read(VX5EntityGUIWindow& window, const std::string& path)
    {
        // The value starts at -1 so that a variable that answered without writing anything would
        // show up in the comparison.
        float value = -1.0f;
        // The last argument chooses the direction, 0 to read the variable and 1 to write it. The
        // result is 1 when the path was resolved and 0 when it was not.
        EXPECT_EQ(1u, window.ResolveVariableText(path, &value, VX5ValueKindFloat, 0)) << path;
        return value;
    }

    GUITestApplication app{1280, 1024};
};
} // namespace

TEST_F(VX5EntityGUIWindowTree, ShouldOrderChildrenByDepthWithTheBottommostFirst)
{
    // A new child goes before the first one of a smaller depth, so larger depths come first. After
    // these four the order is b, c, a, d.
    app.Add("guiwindow", "plain", nullptr, "a", 0.5f);
    app.Add("guiwindow", "plain", nullptr, "b", 2.0f);
    app.Add("guiwindow", "plain", nullptr, "c", 1.0f);
    app.Add("guiwindow", "plain", nullptr, "d", 0.0f);
    // The bottommost window goes to the front whatever its depth, but it keeps that depth of 0 for
    // comparison. This is why f, of depth 1, is then placed before it.
    app.Add("guiwindow", "bottom", nullptr, "e", 0.0f);
    app.Add("guiwindow", "plain", nullptr, "f", 1.0f);
    app.Add("guiwindow", "plain", nullptr, "g", -1.0f);
    // Equal depths keep the order of adding; negative depths go on top like 0; f, of a larger
    // depth than the bottommost e, goes before it.
    EXPECT_EQ((Names{"f", "e", "b", "c", "a", "d", "g"}), ChildNames(Root()));
    VX5EntityGUIWindow* bottom = Root().FindChild("e", VX5EntityBaseType::ClassId, false);
    app.Add("guiwindow", "plain", bottom, "x", 0.0f);
    app.Add("guiwindow", "bottom", bottom, "y", 3.0f);
    app.Add("guiwindow", "plain", bottom, "z", 5.0f);
    // The same rule holds below the root: y goes to the front as bottommost, and z, of depth 5,
    // goes before y's 3.
    EXPECT_EQ((Names{"z", "y", "x"}), ChildNames(*bottom));
}

TEST_F(VX5EntityGUIWindowTree, ShouldFindChildrenDepthFirstByExactNameAndClass)
{
    VX5EntityGUIWindow* first = app.Add("guiwindow", "plain", nullptr, "first");
    VX5EntityGUIWindow* inner = app.Add("guiwindow", "plain", first, "target");
    VX5EntityGUIWindow* second = app.Add("guiwindow", "plain", nullptr, "target");
    // Without the recursive flag only direct children are looked at, so the nested window of the
    // same name is passed over.
    EXPECT_EQ(second, Root().FindChild("target", VX5EntityBaseType::ClassId, false));
    // The recursive search finishes the subtree of "first" before it reaches the next sibling, so
    // the nested window is found ahead of the direct child.
    EXPECT_EQ(inner, Root().FindChild("target", VX5EntityBaseType::ClassId, true));
    EXPECT_EQ(inner, Root().FindChild("target", VX5FourCC("WIND"), true));
    // The class has to match as well as the name, and the comparison of names is case-sensitive.
    EXPECT_EQ(nullptr, Root().FindChild("target", VX5FourCC("SCNE"), true));
    EXPECT_EQ(nullptr, Root().FindChild("Target", VX5EntityBaseType::ClassId, true));
    EXPECT_EQ(first, Root().FindChildOfClass(typeid(VX5EntityGUIWindow), false));
    EXPECT_TRUE(first->IsAncestorOf(inner));
    EXPECT_TRUE(inner->IsDescendantOf(&Root()));
    EXPECT_FALSE(second->IsAncestorOf(inner));
}

TEST_F(VX5EntityGUIWindowTree, ShouldLayWindowsOutFromTheirExpressionsAndDefaults)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    // A defined type without a size fills its parent, here the root's 1.25 x 1.
    EXPECT_EQ(VX5Vector(1.25f, 1.0f), plain->GetSize());
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), plain->GetPosition());
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain);
    // The parent is 1.25 x 1, so the size is 1.25 / 2 by 1 / 4 and the y position is 1 / 2.
    EXPECT_FLOAT_EQ(0.625f, half->GetSize().x);
    EXPECT_FLOAT_EQ(0.25f, half->GetSize().y);
    EXPECT_FLOAT_EQ(0.1f, half->GetPosition().x);
    EXPECT_FLOAT_EQ(0.5f, half->GetPosition().y);
    // A type without a definition is 1 x 1 at (0, 0).
    VX5EntityGUIWindow code(&app);
    // The size is checked after Initialize because that is where the layout is worked out.
    code.Initialize();
    EXPECT_EQ(VX5Vector(1.0f, 1.0f), code.GetSize());
}

TEST_F(VX5EntityGUIWindowTree, ShouldLayTheWholeTreeOutAgainWhenTheModeChangesTheBackBuffer)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain);
    app.GetDisplay()->RequestModeChange(1920, 1080, 0, 0, false);
    // The request alone changes nothing yet. The new mode, and with it the new layout, comes when
    // the pending change is applied.
    app.GetDisplay()->ApplyPendingModeChange(0.0f);
    EXPECT_FLOAT_EQ(1920.0f / 1080.0f, app.GetRootWindow()->GetWidth());
    // A parent must be laid out before its children: plain follows the root to about 1.778, and
    // half then takes half of plain's new width.
    EXPECT_FLOAT_EQ(1920.0f / 1080.0f, plain->GetSize().x);
    EXPECT_FLOAT_EQ(1920.0f / 1080.0f / 2.0f, half->GetSize().x);
}

TEST_F(VX5EntityGUIWindowTree, ScreenRectanglesShouldClampToTheBackBufferInPixels)
{
    VX5RootWindow& root = *app.GetRootWindow();
    // Screen coordinates run from -1 to 1 with y pointing up, so (-1, 1) is the top left corner
    // and becomes pixel (0, 0).
    EXPECT_EQ(VX5IntRect(0, 0, 1280, 1024), root.ScreenRectToPixels(VX5Vector(-1.0f, 1.0f), VX5Vector(1.0f, -1.0f)));
    // The centre of the screen is pixel (640, 512). The second corner lies beyond the screen and
    // is clamped to the back buffer's size.
    EXPECT_EQ(VX5IntRect(640, 512, 1280, 1024), root.ScreenRectToPixels(VX5Vector(0.0f, 0.0f), VX5Vector(3.0f, -3.0f)));
    // Corners that are not numbers (a layout that divided by zero) land on the first pixel.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting a NaN to an integer is undefined in C++ and a NaN fails ordinary comparisons, so
    // a plain clamp would not catch it.
    EXPECT_EQ(VX5IntRect(0, 0, 0, 0), root.ScreenRectToPixels(VX5Vector(nan, nan), VX5Vector(-nan, nan)));
}

TEST_F(VX5EntityGUIWindowTree, ShouldMapScreenPointsThroughTheRootOnly)
{
    VX5RootWindow& root = *app.GetRootWindow();
    EXPECT_FLOAT_EQ(1.25f, root.GetWidth());
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), root.ScreenToLocal(VX5Vector(-1.0f, 1.0f)));
    EXPECT_EQ(VX5Vector(1.25f, 1.0f), root.ScreenToLocal(VX5Vector(1.0f, -1.0f)));
    // Local y points down and runs from 0 to 1, while x runs from 0 to the root's width, so the
    // screen's centre is (1.25 / 2, 0.5).
    EXPECT_EQ(VX5Vector(0.625f, 0.5f), root.ScreenToLocal(VX5Vector(0.0f, 0.0f)));
    const VX5Vector back = root.LocalToScreen(root.ScreenToLocal(VX5Vector(0.25f, -0.5f)));
    EXPECT_FLOAT_EQ(0.25f, back.x);
    EXPECT_FLOAT_EQ(-0.5f, back.y);

    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain);
    // The root turns the centre into (0.625, 0.5), and then the positions of the windows on the
    // way down are subtracted. Plain is at (0, 0) and half at (0.1, 0.5), which leaves (0.525, 0).
    const VX5Vector local = half->ScreenToLocal(VX5Vector(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.625f - 0.1f, local.x);
    EXPECT_FLOAT_EQ(0.0f, local.y);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), half->LocalToScreen(local));
    // A window without a parent answers the point unchanged.
    VX5EntityGUIWindow loose(&app);
    EXPECT_EQ(VX5Vector(0.3f, 0.7f), loose.ScreenToLocal(VX5Vector(0.3f, 0.7f)));
}

// The centred form scales a unit quad to the window's size about its middle. The corner form
// leaves the size out and puts the origin at the window's top left corner.
TEST_F(VX5EntityGUIWindowTree, ShouldBuildCentredAndCornerTransformsLazily)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain);
    half->UpdateTransform(true);
    const VX5EntityGUIWindow::Matrix& centred = half->GetTransform();
    // Twice the width over the root's width: 2 * 0.625 / 1.25 = 1, half of the screen's range of
    // 2.
    EXPECT_FLOAT_EQ(2.0f * 0.625f / 1.25f, centred[0]);
    EXPECT_FLOAT_EQ(-2.0f * 0.25f, centred[5]);
    // The left edge is at 2 * 0.1 / 1.25 - 1 = -0.84 and half the scaled width of 1 leads to the
    // middle, at -0.34. The y value below is found in the same way from a top edge at 0.
    EXPECT_FLOAT_EQ(2.0f * 0.1f / 1.25f - 1.0f + 0.5f, centred[12]);
    EXPECT_FLOAT_EQ(0.0f - 0.25f, centred[13]);
    EXPECT_FALSE(half->IsTransformDirty());
    // The flag picks the form only when the matrix is rebuilt. A clean window keeps the form it
    // has, so a caller that needs the other one must make sure the transform is dirty.
    half->UpdateTransform(false); // not dirty: unchanged
    EXPECT_FLOAT_EQ(1.0f, half->GetTransform()[0]);
    plain->SetPosition(0.0f, 0.0f); // unchanged: stays clean
    EXPECT_FALSE(half->IsTransformDirty());
    // Moving a parent marks its children dirty, because their matrices contain the parent's
    // position. Setting an equal position is not a move and marks nothing.
    plain->SetPosition(0.125f, 0.0f);
    EXPECT_TRUE(half->IsTransformDirty());
    half->UpdateTransform(false);
    EXPECT_FLOAT_EQ(2.0f / 1.25f, half->GetTransform()[0]);
    EXPECT_FLOAT_EQ(-2.0f, half->GetTransform()[5]);
    // The positions add up along the tree: 0.125 of plain and 0.1 of half make 0.225.
    EXPECT_FLOAT_EQ(2.0f * 0.225f / 1.25f - 1.0f, half->GetTransform()[12]);
    EXPECT_FLOAT_EQ(0.0f, half->GetTransform()[13]);
}

TEST_F(VX5EntityGUIWindowTree, ShouldSetTheScissorOfTheDeviceInBackBufferPixelsClampedAndRestoreIt)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain);
    const PlatformGraphicsDevice& device = *app.GetDisplay()->GetDevice();
    // Reads the device's own render state, so the test checks what reached the device as well as
    // what the root window remembers.
    const auto testOn = [&device]
    { return device.GetRenderState(PlatformRenderState::ScissorTestEnable) != 0; };
    // Turning the scissor on needs a rectangle, and a null one raises.
    EXPECT_THROW(half->SetScissor(true, nullptr), VX5Exception);
    const VX5FloatRect rect(0.0f, 0.0f, 0.25f, 0.25f);
    // The rectangle is in the window's own coordinates. The call answers the state that was in
    // force before, which the caller keeps in order to restore it.
    const VX5GUIScissorState before = half->SetScissor(true, &rect);
    EXPECT_FALSE(before.enabled);
    const VX5GUIScissorState& now = app.GetRootWindow()->GetScissorState();
    EXPECT_TRUE(now.enabled);
    // The window begins at (0.1, 0.5), so x runs from 0.1 to 0.35 of 1.25 and y from 0.5 to 0.75.
    // In pixels that is 102.4 to 358.4, cut to 102 and 358, and 512 to 768.
    EXPECT_EQ(VX5IntRect(102, 512, 358, 768), now.rect);
    EXPECT_TRUE(testOn());
    EXPECT_EQ((PlatformRect{102, 512, 358, 768}), device.GetScissorRect());
    // The rectangle reaches past the screen on all four sides and is clamped to the whole back
    // buffer, so the device does not get coordinates outside it.
    const VX5FloatRect outside(-1.0f, -1.0f, 5.0f, 5.0f);
    half->SetScissor(true, &outside);
    EXPECT_EQ(VX5IntRect(0, 0, 1280, 1024), app.GetRootWindow()->GetScissorState().rect);
    EXPECT_EQ((PlatformRect{0, 0, 1280, 1024}), device.GetScissorRect());
    // Restoring uses the state saved before the first of the two calls, so it undoes both and
    // turns the test off on the device too.
    half->RestoreScissor(before);
    EXPECT_FALSE(app.GetRootWindow()->GetScissorState().enabled);
    EXPECT_FALSE(testOn());
}

TEST_F(VX5EntityGUIWindowTree, ShouldAnswerAndWriteItsVariables)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain", nullptr, "panel");
    VX5EntityGUIWindow* half = app.Add("guiwindow", "half", plain, "Inner");
    // A path is resolved step by step: self is the window, controls looks up a child by name, and
    // the rest is asked of that child.
    EXPECT_FLOAT_EQ(0.25f, Read(*plain, "self.controls.Inner.height"));
    EXPECT_FLOAT_EQ(1.25f, Read(*half, "parent.width"));
    EXPECT_FLOAT_EQ(1.25f, Read(*half, "root.width"));
    // The aspect is the width over the height: 0.625 / 0.25 = 2.5.
    EXPECT_FLOAT_EQ(2.5f, Read(*half, "aspect"));
    EXPECT_FLOAT_EQ(1.0f, Read(*half, "visible"));
    float missing = 5.0f;
    // An unknown child and an unsupported variable both answer 0, which leaves it to the caller to
    // report them. They do not raise, unlike the scene path at the end.
    EXPECT_EQ(0u, plain->ResolveVariableText("controls.Nobody.width", &missing, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, plain->ResolveVariableText("dialogs", &missing, VX5ValueKindFloat, 0));

    float y = 0.75f;
    // Writing one coordinate keeps the other, so x stays at 0.1.
    EXPECT_EQ(1u, half->ResolveVariableText("posy", &y, VX5ValueKindFloat, 1));
    EXPECT_EQ(VX5Vector(0.1f, 0.75f), half->GetPosition());
    std::string text = "wide";
    // Text that is not a number is refused with 0 and the width keeps its value. Text that holds a
    // number is converted and taken.
    EXPECT_EQ(0u, half->ResolveVariableText("width", &text, VX5ValueKindString, 1));
    EXPECT_FLOAT_EQ(0.625f, half->GetSize().x);
    text = "0.5";
    EXPECT_EQ(1u, half->ResolveVariableText("width", &text, VX5ValueKindString, 1));
    EXPECT_FLOAT_EQ(0.5f, half->GetSize().x);
    std::string name = "renamed";
    EXPECT_EQ(1u, half->ResolveVariableText("name", &name, VX5ValueKindString, 1));
    EXPECT_EQ("renamed", half->GetName());
    bool hidden = false;
    // Hiding through the variable also brings alpha to 0, so the two are not independent.
    EXPECT_EQ(1u, half->ResolveVariableText("visible", &hidden, VX5ValueKindBool, 1));
    EXPECT_FALSE(half->IsVisible());
    EXPECT_EQ(0.0f, half->GetAlpha());
    try
    {
        // The path raises instead of answering 0, so the call leaves Read before its own check.
        // The failure below is reached if nothing was raised.
        Read(*half, "scene.width");
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_STREQ("Programmer error: VX5ExprettionManager::Scene is deprecated.  Consider "
                     "VX5ExpressionManager::Parent, VX5ExpressionManager::Root, or VX5ExpressionManager::Self",
                     e.what());
    }
}

// The three events are fired at four listeners that write into one list, so the list shows both
// who was called and in what order.
TEST_F(VX5EntityGUIWindowTree, ShouldCallListenersByEventAndNameFilterOnceEach)
{
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain");
    std::vector<std::string> calls;
    const auto record = [](void* data, VX5EntityGUIWindow*, int32_t id, const std::string& name) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::to_string(id) + ":" + name);
    };
    plain->AddListener(VX5GUIWindowListener{0, "", &calls, record});
    // An equal listener is added a second time and is not merged with the first, so the first
    // event gives two entries.
    plain->AddListener(VX5GUIWindowListener{0, "", &calls, record});
    plain->AddListener(VX5GUIWindowListener{0, "closed", &calls, record});
    plain->AddListener(VX5GUIWindowListener{1, "", &calls, record});
    plain->FireEvent(0, "");
    // Id and name must both match exactly. An empty filter stands for the empty name and not for
    // any name, so "closed" reaches one listener.
    plain->FireEvent(0, "closed");
    plain->FireEvent(2, "");
    EXPECT_EQ((std::vector<std::string>{"0:", "0:", "0:closed"}), calls);
}

TEST_F(VX5EntityGUIWindowTree, ShouldDestroyWholeSubtreesAndLeaveTheParentsList)
{
    VX5EntityGUIWindow* first = app.Add("guiwindow", "plain", nullptr, "first");
    app.Add("guiwindow", "plain", first, "inner");
    app.Add("guiwindow", "plain", nullptr, "second");
    VX5EntityBaseType* type = first->GetType();
    // Each window made from the type counts as one use, and the definition itself adds none.
    EXPECT_EQ(3, type->GetUseCount());
    Root().DestroyChildByName("first");
    EXPECT_EQ((Names{"second"}), ChildNames(Root()));
    // Both first and inner have given back their use. The pointer to the type was taken before
    // first was destroyed, because first can no longer be asked.
    EXPECT_EQ(1, type->GetUseCount());
    // A window deleted by its owner takes itself out of its parent's list.
    delete Root().GetChildren().front();
    EXPECT_EQ(0u, Root().GetChildCount());
    // A null child is refused with 0 and not stored.
    EXPECT_EQ(0u, Root().AddChild(nullptr, "none", 0.0f));
}

TEST_F(VX5EntityGUIWindowTree, ShouldSetTheViewMatricesToTheIdentityBeforeEachTopLevelChildDraws)
{
    VX5ShaderManager& shaders = *app.GetShaderManager();
    shaders.RegisterBuiltInParams(&app);
    // A child is needed, because the matrices are set for each top-level child and not once for
    // the root.
    app.Add("guiwindow", "plain");
    // The matrices are filled with 2 first, so an identity found afterwards must have been written
    // by Draw.
    for (uint32_t id : {VX5ShaderParamViewMat, VX5ShaderParamProjMat, VX5ShaderParamViewProjMat})
        dynamic_cast<VX5ShaderMatrixParam&>(*shaders.GetParam(id)).AccessValue().fill(2.0f);
    app.GetRootWindow()->Draw();
    const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (uint32_t id : {VX5ShaderParamViewMat, VX5ShaderParamProjMat, VX5ShaderParamViewProjMat})
        EXPECT_EQ(identity, dynamic_cast<VX5ShaderMatrixParam&>(*shaders.GetParam(id)).GetValue()) << id;
}
