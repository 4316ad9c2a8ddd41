// Tests of scenes and dialogs: element loading and re-layout, closing buttons, focus frames, option groups, tangible, the two-stage draw and the dialogs' "GUI" registration.
#include "vx5/GUI/VX5EntityGUIScene.h"

#include "support/GUITestApplication.h"
#include "support/NamedInputProbe.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5GUIDialog.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Keeps the order in which the window holds its children, so a comparison checks the order as well
// as the names.
Names ChildNames(const VX5EntityGUIWindow& window)
{
    Names names;
    for (const VX5EntityGUIWindow* child : window.GetChildren())
        names.push_back(child->GetName());
    return names;
}

// The body carries the optional keys, such as name, depth and position. It may be empty, and then
// everything but the class and type is left to the scene.
std::string Element(const std::string& className, const std::string& typeName, const std::string& body)
{
    return "<guielement><ent type=\"stringlist\">" + className + ", " + typeName + "</ent>" + body + "</guielement>";
}

// The types are defined once per test, but no scene is made until a test asks for it. That is why
// the definitions may include an undefined element type, a scene that holds itself and a pair
// where the first names the second before it exists: they fail at creation, not here.
class VX5EntityGUISceneTest : public testing::Test
{
protected:
    VX5EntityGUISceneTest()
    {
        // The elements of the menu each stand for one rule: equal depths, no depth, a position
        // list together with a single x, only some of the coordinates, and a record without an
        // entity. The nobutton key names an element that does not exist, which must not prevent
        // the scene from being made.
        app.Define(EntityXML("guiwindow", "plain") + EntityXML("guibutton", "button") +
                   EntityXML("guibutton", "speed", "<optiongroup>speed</optiongroup>") +
                   EntityXML("guibutton", "zoom", "<optiongroup>zoom</optiongroup>") +
                   EntityXML("guiscene", "menu",
                             "<size type=\"stringlist\">0.5, 0.5</size><okbutton>OK</okbutton><nobutton>Nobody</nobutton>" +
                                 Element("guiwindow", "plain", "<name>zero</name>") +
                                 Element("guiwindow", "plain", "<name>three</name><depth>3</depth>") +
                                 Element("guiwindow", "plain", "<name>threeagain</name><depth>3</depth>") +
                                 Element("guiwindow", "plain", "<name>one</name><depth>1</depth>") +
                                 Element("guibutton", "button",
                                         "<name>OK</name><pos type=\"stringlist\">parent.width 2 /, 0.1, 0.2, 0.05</pos>"
                                         "<x>0.9</x>") +
                                 Element("guiwindow", "plain", "<name>slim</name><x>0.05</x><h>0.1</h>") +
                                 Element("guiwindow", "plain", "<name>BackgroundFrame</name>") +
                                 "<guielement><name>ignored</name></guielement>") +
                   EntityXML("guiscene", "ghost", "<tangible>false</tangible>") +
                   EntityXML("guiscene", "broken", Element("guiwindow", "missing", "")) +
                   EntityXML("guiscene", "mirror", Element("guiscene", "mirror", "<name>inner</name>")) +
                   EntityXML("guiscene", "ping", Element("guiscene", "pong", "<name>pong</name>")) +
                   EntityXML("guiscene", "pong", Element("guiscene", "ping", "<name>ping</name>")) +
                   EntityXML("guiscene", "framed",
                             Element("guiwindow", "plain", "<name>BackgroundFrame</name>") +
                                 Element("guiwindow", "plain", "<name>BackgroundFrameDisabled</name>")));
    }

    VX5EntityGUIScene* AddScene(const std::string& type)
    {
        return dynamic_cast<VX5EntityGUIScene*>(app.Add("guiscene", type));
    }

    GUITestApplication app{100, 100};
};
} // namespace

TEST_F(VX5EntityGUISceneTest, ShouldCreateItsElementsInDepthOrderAndPlaceThemByTheirRecords)
{
    VX5EntityGUIScene* scene = AddScene("menu");
    ASSERT_NE(nullptr, scene);
    // Larger depths come first, equal ones keep the order of the definition, and an element
    // without a depth counts as 0. The record that names no entity makes no child, so eight
    // records give seven windows.
    EXPECT_EQ((Names{"three", "threeagain", "one", "zero", "OK", "slim", "BackgroundFrame"}), ChildNames(*scene));
    VX5EntityGUIWindow* ok = scene->FindChild("OK", VX5FourCC("GBTN"), false);
    ASSERT_NE(nullptr, ok);
    // "pos" wins over "x"; "parent.width" is the scene's width.
    EXPECT_EQ(VX5Vector(0.25f, 0.1f), ok->GetPosition());
    EXPECT_EQ(VX5Vector(0.2f, 0.05f), ok->GetSize());
    VX5EntityGUIWindow* slim = scene->FindChild("slim", VX5EntityBaseType::ClassId, false);
    // Only x and h are given for this one. The missing y becomes 0 and the missing width 1.
    EXPECT_EQ(VX5Vector(0.05f, 0.0f), slim->GetPosition());
    EXPECT_EQ(VX5Vector(1.0f, 0.1f), slim->GetSize());
    // A second Initialize does not load the elements again.
    EXPECT_EQ(1u, scene->Initialize());
    EXPECT_EQ(7u, scene->GetChildCount());
    // Resizing the scene lays its elements out again.
    scene->SetSize(1.0f, 0.5f);
    // The expression is evaluated again with the new width, 1 / 2 = 0.5, so the scene has to keep
    // its records after creating the elements.
    EXPECT_EQ(VX5Vector(0.5f, 0.1f), ok->GetPosition());
}

TEST_F(VX5EntityGUISceneTest, ShouldCloseWhenItsOKButtonIsClicked)
{
    VX5EntityGUIScene* scene = AddScene("menu");
    // Checks first that a frame without a click leaves the scene open. Then the click is noticed
    // in the scene's own Think, which only marks the scene; the parent removes it in its Think.
    // The scene pointer must not be used after that last step.
    app.GetRootWindow()->Think(16.0f);
    EXPECT_FALSE(scene->IsMarkedForDestruction());
    dynamic_cast<VX5EntityGUIButton*>(scene->FindChild("OK", VX5FourCC("GBTN"), false))->Click();
    scene->Think(16.0f);
    EXPECT_TRUE(scene->IsMarkedForDestruction());
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(0u, app.GetRootWindow()->GetChildCount());
}

TEST_F(VX5EntityGUISceneTest, ShouldFailWithThePartsTextsWhenAnElementCannotBeMade)
{
    try
    {
        AddScene("broken");
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        // The message names the class and type of the element that failed, not of the scene around
        // it.
        EXPECT_STREQ("Unable to load GUI element in scene. (guiwindow, missing)", e.what());
    }
}

TEST_F(VX5EntityGUISceneTest, ShouldRefuseASceneThatContainsItselfDirectlyOrThroughAnother)
{
    // The second case returns to its start by way of another scene, so comparing an element only
    // with its direct parent would not catch it. Without the refusal, each scene would create the
    // next without end. In both cases the message names the scene that comes up again.
    const struct
    {
        const char* type;
        const char* message;
    } cases[] = {{"mirror", "GUI scene contains itself: guiscene, mirror."},
                 {"ping", "GUI scene contains itself: guiscene, ping."}};
    for (const auto& sample : cases)
    {
        SCOPED_TRACE(sample.type);
        try
        {
            AddScene(sample.type);
            ADD_FAILURE() << "no exception";
        }
        catch (const VX5Exception& e)
        {
            EXPECT_STREQ(sample.message, e.what());
        }
    }
}

TEST_F(VX5EntityGUISceneTest, ShouldForgetRemovedElementsWhenItIsResetAgain)
{
    VX5EntityGUIScene* scene = AddScene("menu");
    VX5EntityGUIWindow* one = scene->FindChild("one", VX5EntityBaseType::ClassId, false);
    // The element goes while the scene still has a record of it. Reset lays out by those records,
    // so the scene must drop the entry, or it would reach a destroyed window.
    scene->DestroyChild(one);
    // Added by hand and therefore without a record. Its rectangle is set to something else first,
    // so the size after Reset can only come from its type.
    VX5EntityGUIWindow* plain = app.Add("guiwindow", "plain", scene, "late");
    plain->SetRect(0.1f, 0.1f, 0.1f, 0.1f);
    scene->Reset();
    // Not an element: laid out from its own type, the scene's size.
    EXPECT_EQ(VX5Vector(0.5f, 0.5f), plain->GetSize());
    EXPECT_EQ(VX5Vector(0.25f, 0.1f), scene->FindChild("OK", VX5EntityBaseType::ClassId, false)->GetPosition());
}

TEST_F(VX5EntityGUISceneTest, ShouldSwitchItsFramesWithTheFocusAndAskToBeRaised)
{
    VX5EntityGUIScene* framed = AddScene("framed");
    VX5EntityGUIWindow* frame = framed->FindChild("BackgroundFrame", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIWindow* inactive = framed->FindChild("BackgroundFrameDisabled", VX5EntityBaseType::ClassId, false);
    // The two frames are found by their names, and exactly one of them is visible after each
    // change. Gaining the focus also leaves a request to be raised, which is read here as a flag.
    framed->OnFocusChanged(false);
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_TRUE(inactive->IsVisible());
    framed->OnFocusChanged(true);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_FALSE(inactive->IsVisible());
    EXPECT_TRUE(framed->IsRaiseRequested());
    // Losing the focus without an inactive frame changes nothing.
    VX5EntityGUIScene* menu = AddScene("menu");
    menu->OnFocusChanged(false);
    EXPECT_TRUE(menu->FindChild("BackgroundFrame", VX5EntityBaseType::ClassId, false)->IsVisible());
}

TEST_F(VX5EntityGUISceneTest, ShouldReleaseTheOtherButtonsOfAnOptionGroup)
{
    // This scene has no elements of its own and serves as an empty parent. Two buttons share a
    // group and the third belongs to another, so the release must spare both the button passed in
    // and the foreign group.
    VX5EntityGUIScene* scene = AddScene("ghost");
    auto* first = dynamic_cast<VX5EntityGUIButton*>(app.Add("guibutton", "speed", scene, "first"));
    auto* second = dynamic_cast<VX5EntityGUIButton*>(app.Add("guibutton", "speed", scene, "second"));
    auto* other = dynamic_cast<VX5EntityGUIButton*>(app.Add("guibutton", "zoom", scene, "other"));
    second->SetProperty(VX5EntityGUIScene::PropertyLatched, 1);
    other->SetProperty(VX5EntityGUIScene::PropertyLatched, 1);
    EXPECT_TRUE(second->IsLatched());
    first->SetProperty(VX5EntityGUIScene::PropertyLatched, 1);
    scene->ReleaseOptionGroup(first);
    EXPECT_TRUE(first->IsLatched());
    EXPECT_FALSE(second->IsLatched());
    EXPECT_TRUE(other->IsLatched());
}

TEST_F(VX5EntityGUISceneTest, ShouldBeTransparentToTheHitTestWhenNotTangible)
{
    VX5EntityGUIScene* menu = AddScene("menu");
    // Stretched over the whole root so that the centre lies inside it. The other scene is added
    // afterwards on top and would take the hit if it were tangible. The result may also be one of
    // the menu's elements, since several of them fill it.
    menu->SetRect(0.0f, 0.0f, 1.0f, 1.0f);
    AddScene("ghost");
    const VX5Vector centre(0.0f, 0.0f);
    VX5EntityGUIWindow* hit = app.GetRootWindow()->FindWindowAt(centre);
    EXPECT_TRUE(hit == menu || hit->IsDescendantOf(menu));
}

TEST_F(VX5EntityGUISceneTest, ShouldDrawItsScreenThenItsVisibleChildrenUnlessTheGUIIsHidden)
{
    FrameEvents events;
    VX5EntityGUIScene* scene = AddScene("ghost");
    scene->AddChild(std::make_unique<RecordingWindow>(&app, events, "shown"), "shown", 0.0f);
    auto hidden = std::make_unique<RecordingWindow>(&app, events, "hidden");
    hidden->SetVisible(false);
    scene->AddChild(std::move(hidden), "hidden", 0.0f);
    scene->Draw();
    EXPECT_EQ((std::vector<std::string>{"draw shown"}), events.events);
    app.SetGUIHidden(true);
    scene->Draw();
    EXPECT_EQ(1u, events.events.size());
    EXPECT_FALSE(scene->IsAnimationFinished());
    // The recording windows go while their record does.
    scene->DestroyAllChildren();
}

TEST_F(VX5EntityGUISceneTest, ShouldKeepOneGUIRegistrationPerDialogAndDropItWithTheDialog)
{
    VX5InputManager& callbacks = app.GetInputManager();
    NamedInputProbe gui(app, VX5GUIDialog::CallbackName);
    // The dialog is made with new and not through the entity manager, so the test raises the use
    // count of its type by hand. It then goes under the root before Initialize is called, and from
    // there on the root owns it.
    auto* dialog = new VX5GUIDialog(dynamic_cast<VX5EntityGUISceneType*>(
        app.Entities().FindType(VX5EntitySpec{.className = "guiscene", .typeName = "menu"}, VX5EntityBaseType::ClassId)));
    app.Entities()
        .FindType(VX5EntitySpec{.className = "guiscene", .typeName = "menu"}, VX5EntityBaseType::ClassId)
        ->IncrementUseCount();
    app.GetRootWindow()->AddChild(dialog, "dialog", 0.0f);
    dialog->Initialize();
    EXPECT_EQ(1u, callbacks.GetCallbackCount("GUI", VX5InputOwnerId(dialog)));
    // A click over the dialog is taken by it under the cursor, and activates it.
    const VX5Vector over = app.GetRootWindow()->LocalToScreen(VX5Vector(0.45f, 0.45f));
    EXPECT_TRUE(gui.Stroke(over));
    EXPECT_TRUE(dialog->HasFocus());
    // Elsewhere it is offered in the focus phase only, and lets the event pass.
    const VX5Vector away = app.GetRootWindow()->LocalToScreen(VX5Vector(0.9f, 0.9f));
    EXPECT_FALSE(gui.Stroke(away));
    app.GetRootWindow()->DestroyChild(dialog);
    // Counts by name without an owner, because the dialog is already destroyed.
    EXPECT_EQ(0u, callbacks.GetCallbackCount("GUI"));
}

TEST_F(VX5EntityGUISceneTest, ShouldOpenADialogNamedAfterItsTypeWhoseCloseButtonClosesIt)
{
    app.Define(EntityXML("guiscene", "closable",
                         Element("guibutton", "button", "<name>CloseButton</name>")));
    VX5EntityGUIWindow* owner = app.Add("guiwindow", "plain", nullptr, "owner");
    AddScene("ghost"); // the owner's sibling, so that focus has somewhere to come from
    VX5EntityGUIScene* dialog = owner->OpenDialog(VX5EntitySpec{.className = "guiscene", .typeName = "closable"});
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("closable", dialog->GetName());
    EXPECT_EQ(dialog, owner->GetFocusedChild());
    // Neither a window that is no scene nor an undefined type opens: the answer is null instead of
    // an exception, and the child count shows that no half-made window stays behind.
    EXPECT_EQ(nullptr, owner->OpenDialog(VX5EntitySpec{.className = "guiwindow", .typeName = "plain"}));
    EXPECT_EQ(nullptr, owner->OpenDialog(VX5EntitySpec{.className = "guiscene", .typeName = "missing"}));
    EXPECT_EQ(1u, owner->GetChildCount());
    // Trigger marks the dialog at once, with no Think between. The window itself is removed only
    // in the Think that follows, so a handler may still use the dialog until then.
    dynamic_cast<VX5EntityGUIButton*>(dialog->FindChild("CloseButton", VX5FourCC("GBTN"), false))->Trigger();
    EXPECT_TRUE(dialog->IsMarkedForDestruction());
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(0u, owner->GetChildCount());
}
