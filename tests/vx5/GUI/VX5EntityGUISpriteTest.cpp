// Tests of VX5EntityGUISprite: its sprite mesh, the error without one, the shared mesh offset, the ignored
// property and the draw of its quad.
#include "vx5/GUI/VX5EntityGUISprite.h"

#include "support/GUITestApplication.h"
#include "support/ThrownMessage.h"
#include "support/WidgetTestApplication.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture defines one sprite mesh type and two sprite types: "icon", which names a shader and
// the mesh, and "bare", which names neither. The tests pick between them to compare a sprite that
// has a mesh with one that lacks it.
class VX5EntityGUISpriteTest : public testing::Test
{
protected:
    VX5EntityGUISpriteTest()
    {
        // The shader text has to be written before the sprite types are used, because "icon"
        // refers to Quad.shd by name.
        app.Write("resources/shaders/Quad.shd", "<shader><method><pass><culling>none</culling></pass></method></shader>");
        app.Define(EntityXML("spritemesh", "coin") +
                   EntityXML("guisprite", "icon",
                             "<shader>Quad.shd</shader><meshent><class>spritemesh</class><type>coin</type></meshent>") +
                   EntityXML("guisprite", "bare"));
    }

    // The type name also serves as the window's name, so a test can find the sprite again with
    // FindChild("icon"). The cast answers null for a window of another class.
    VX5EntityGUISprite* Add(const std::string& type)
    {
        return dynamic_cast<VX5EntityGUISprite*>(app.Add("guisprite", type, nullptr, type));
    }

    WidgetTestApplication app;
};

TEST_F(VX5EntityGUISpriteTest, ShouldDrawItsMeshOverTheWindowWhileVisible)
{
    VX5EntityGUISprite* sprite = Add("icon");
    ASSERT_NE(nullptr, sprite->GetMesh());
    sprite->SetRect(0.1f, 0.1f, 0.2f, 0.2f);
    sprite->Think(16.0f);
    // The log is emptied after Think so that the one expected draw call can come from Draw alone.
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(sprite->Draw());
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive 5 0 2"}), app.Calls(PlatformGraphicsCall::DrawPrimitive));
    // The mesh is placed by the window's centred transform.
    EXPECT_FLOAT_EQ(sprite->GetTransform()[0], sprite->GetMesh()->GetWorldMatrix().m[0][0]);
    // The window's transform is a flat array of 16 and the mesh's matrix is indexed by row and
    // column, so element 13 is row 3, column 1 (3 * 4 + 1).
    EXPECT_FLOAT_EQ(sprite->GetTransform()[13], sprite->GetMesh()->GetWorldMatrix().m[3][1]);
    app.Device().GetCallLog().Clear();
    // Draw answers true with alpha 0 and also when hidden, so its result does not tell whether a
    // quad was drawn. The empty call log does.
    sprite->SetAlpha(0.0f);
    EXPECT_TRUE(sprite->Draw());
    sprite->SetVisible(false);
    EXPECT_TRUE(sprite->Draw());
    EXPECT_TRUE(app.Calls(PlatformGraphicsCall::DrawPrimitive).empty());
}

TEST_F(VX5EntityGUISpriteTest, ShouldRaiseInThinkWithoutAMesh)
{
    VX5EntityGUISprite* sprite = Add("bare");
    EXPECT_EQ(nullptr, sprite->GetMesh());
    // The offset belongs to the mesh, so a sprite without a mesh has none to answer.
    EXPECT_EQ(nullptr, sprite->GetMeshOffset());
    // A missing mesh is reported by Think, not when the sprite is added, and Draw still answers
    // true afterwards.
    EXPECT_EQ(L"Couldn't create sprite mesh.", ThrownMessage([&] { sprite->Think(16.0f); }));
    EXPECT_TRUE(sprite->Draw());
}

TEST_F(VX5EntityGUISpriteTest, ShouldMoveTheOffsetOfEverySpriteOfTheMeshType)
{
    VX5EntityGUISprite* first = Add("icon");
    VX5EntityGUISprite* second = Add("icon");
    // The offset is written through one sprite and read through the other, which shows that it is
    // kept per mesh type and not per sprite.
    first->SetMeshOffset(VX5Vector(0.25f, -0.5f));
    // The assertion ends the test on null, since the next lines index the pointer.
    ASSERT_NE(nullptr, second->GetMeshOffset());
    EXPECT_FLOAT_EQ(0.25f, second->GetMeshOffset()[0]);
    EXPECT_FLOAT_EQ(-0.5f, second->GetMeshOffset()[1]);
}

TEST_F(VX5EntityGUISpriteTest, ShouldAcceptItsIgnoredPropertyAndPassTheOthersOn)
{
    VX5EntityGUISprite* sprite = Add("icon");
    EXPECT_TRUE(sprite->SetBoolProperty(VX5EntityGUISprite::PropertyIgnored, true));
    // An id the sprite does not handle comes back as false from the classes it is passed on to.
    EXPECT_FALSE(sprite->SetBoolProperty(770, true));
}
TEST_F(VX5EntityGUISpriteTest, ShouldRefuseToBeDestroyedWhileTheTreeDrawsAndGoQuietlyWithItsTree)
{
    VX5EntityGUISprite* sprite = Add("icon");
    // The mesh must exist here, because the lock guards render objects and the refusals below
    // depend on the sprite holding one.
    ASSERT_NE(nullptr, sprite->GetMesh());
    VX5RootWindow& root = *app.GetRootWindow();
    // The lock is a global flag, so it is cleared at the end of the test. Left set, it would reach
    // the tests that run later in the same process.
    VX5RenderObjectsLocked = true;
    EXPECT_EQ(L"Render objects locked.", ThrownMessage([&] { root.DestroyChild(sprite); }));
    EXPECT_EQ(L"Render objects locked.", ThrownMessage([&] { root.DestroyAllChildren(); }));
    // Both refused calls must leave the tree whole: the sprite is still a direct child and can be
    // found by name.
    EXPECT_EQ(sprite, root.FindChild("icon", VX5FourCC("UNKN"), false));
    // A tree that goes as a whole goes without raising, its sprite's mesh with it.
    EXPECT_NO_THROW(app.SetRootWindow(nullptr));
    VX5RenderObjectsLocked = false;
}
} // namespace
