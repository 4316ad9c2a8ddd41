// Tests of the cursor registry: loading cursors and their sprites, and binding names to ids.
#include "vx5/VX5CursorManager.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include "platform/PlatformMessage.h"
#include "support/GUITestApplication.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedEngineMessages.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The three cursors cover the forms a sprite can take: "Normal" has one sprite with each field
// given, "Busy" has two whose rects are lists, and "None" has no sprite at all. The error table
// further down also relies on these names: "None" has to exist here, and "Attack" must stay
// absent.
const char* const Registry = "<cursorregistry>"
                             "<cursor name='Normal'><sprite>"
                             "<rect><left>0</left><top>0</top><right>0.5</right><bottom>0.25</bottom></rect>"
                             "<offset><x>1</x><y>2</y></offset><size><x>32</x><y>16</y></size>"
                             "<rotation>1.5</rotation></sprite></cursor>"
                             "<cursor name='Busy'><sprite><rect>0 0 0.5 0.25</rect></sprite>"
                             "<sprite><rect>0.5 0.5 1 1</rect></sprite></cursor>"
                             "<cursor name='None'/>"
                             "</cursorregistry>";

// Parses the text into a temporary tree, loads it and returns the same manager. The tree is gone
// when the load statement ends, so whatever the tests read afterwards has to be held by the
// manager itself. Without a second argument the registry above is loaded.
VX5CursorManager& Loaded(VX5CursorManager& cursors, const std::string& text = Registry)
{
    cursors.LoadRegistry(VX5XMLTree(text, false));
    return cursors;
}

TEST(VX5CursorManager, ShouldLoadEachCursorWithItsSpritesInOrder)
{
    VX5CursorManager cursors;
    Loaded(cursors);
    ASSERT_EQ(3u, cursors.GetCursors().size());
    const VX5Cursor& normal = cursors.GetCursors().at("Normal");
    ASSERT_EQ(1u, normal.sprites.size());
    const VX5CursorSprite& sprite = normal.sprites.front();
    EXPECT_FLOAT_EQ(0.5f, sprite.rect.right);
    EXPECT_FLOAT_EQ(0.25f, sprite.rect.bottom);
    // Offset, size and rotation are given distinct values (1, 2, 32, 16 and 1.5), so a swap
    // between the fields or their axes would show.
    EXPECT_FLOAT_EQ(1.0f, sprite.offset.x);
    EXPECT_FLOAT_EQ(2.0f, sprite.offset.y);
    EXPECT_FLOAT_EQ(32.0f, sprite.size.x);
    EXPECT_FLOAT_EQ(16.0f, sprite.size.y);
    EXPECT_FLOAT_EQ(1.5f, sprite.rotation);
    EXPECT_TRUE(cursors.GetCursors().at("None").sprites.empty());
}

// A rect whose content is one list of four numbers reads as the four children would.
TEST(VX5CursorManager, ShouldReadARectListAsLeftTopRightBottom)
{
    VX5CursorManager cursors;
    Loaded(cursors);
    const VX5Cursor& busy = cursors.GetCursors().at("Busy");
    ASSERT_EQ(2u, busy.sprites.size());
    const VX5CursorSprite& first = busy.sprites[0];
    const VX5CursorSprite& listed = cursors.GetCursors().at("Normal").sprites[0];
    // Plain equality is enough, because both forms spell the same numbers: "0 0 0.5 0.25" against
    // the four children 0, 0, 0.5 and 0.25.
    EXPECT_EQ(listed.rect.left, first.rect.left);
    EXPECT_EQ(listed.rect.top, first.rect.top);
    EXPECT_EQ(listed.rect.right, first.rect.right);
    EXPECT_EQ(listed.rect.bottom, first.rect.bottom);
    // The second sprite has its own list, "0.5 0.5 1 1". A bottom of 1 instead of 0.25 shows that
    // it did not take over the first sprite's rect.
    EXPECT_FLOAT_EQ(1.0f, busy.sprites[1].rect.bottom);
}

TEST(VX5CursorManager, ShouldBindIdsToCursorsAndAnswerTheSmallestIdOfACursor)
{
    VX5CursorManager cursors;
    Loaded(cursors);
    // The larger id is bound first, so the expected 3 can't come from answering the first id that
    // was registered.
    cursors.RegisterCursorId("Busy", 7);
    cursors.RegisterCursorId("Busy", 3);
    cursors.RegisterCursorId("Normal", 0);
    EXPECT_EQ(3, cursors.GetCursorId("Busy"));
    EXPECT_EQ(0, cursors.GetCursorId("Normal"));
    // The addresses are compared, since an id leads to the registry's own entry and not to a copy
    // of it.
    EXPECT_EQ(&cursors.GetCursors().at("Busy"), cursors.GetCursor(7));
    // Id 5 lies in the gap between the bound ids 3 and 7, and id 8 lies past the largest one. Both
    // answer null and not a neighbouring cursor.
    EXPECT_EQ(nullptr, cursors.GetCursor(5));
    EXPECT_EQ(nullptr, cursors.GetCursor(8));
    // Id 7 still belongs to "Busy" at this point. Binding it again is allowed and moves it to
    // "Normal".
    cursors.RegisterCursorId("Normal", 7);
    EXPECT_EQ(&cursors.GetCursors().at("Normal"), cursors.GetCursor(7)) << "the later cursor of an id stays";
}

// One row of the error test: a registry to load, then one call made with a name. A row whose
// registry is malformed already fails in the load, so its name and flag are not reached.
struct ErrorCase
{
    const char* what;
    const char* registry;
    const char* name; // registered, then looked up
    // True calls RegisterCursorId and false calls GetCursorId. The two word an unknown name
    // differently, which is why "Attack" has a row for each.
    bool registerName;
    // The whole text is compared, punctuation included, so a reworded message has to be changed
    // here as well.
    const char* error;
};

// The first three rows load the good registry and fail in the call. "None" is loaded there but has
// no id bound, so its lookup reaches the message about a missing mapping. The last two rows fail
// while their own small registry is loaded.
const ErrorCase Errors[] = {
    {"unknown cursor", Registry, "Attack", true, "Could not find cursor named 'Attack'"},
    {"lookup of an unknown cursor", Registry, "Attack", false, "Cursor named 'Attack' not found."},
    {"cursor without an id", Registry, "None", false, "Cursor named 'None' does not have a mapping."},
    {"cursor without a name", "<r><cursor/></r>", "Normal", true,
     "Key named 'cursor' was expected to have an attribute named 'name'."},
    {"cursor named twice", "<r><cursor name='A'/><cursor name='A'/></r>", "A", true,
     "Key named 'cursor' with attribute name='A' is a duplicate!"},
};

class VX5CursorManagerErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(VX5CursorManagerErrors, ShouldRaiseTheMessage)
{
    const ErrorCase& c = GetParam();
    VX5CursorManager cursors;
    // One try block spans the load and the call, because the expected exception comes from the
    // first in some rows and from the second in others.
    try
    {
        Loaded(cursors, c.registry);
        if (c.registerName)
            cursors.RegisterCursorId(c.name, 0);
        else
            cursors.GetCursorId(c.name);
        // Reached when neither step raised. FAIL records the failure and returns, so the row's
        // label is what tells which case it was.
        FAIL() << c.what;
    }
    catch (const VX5Exception& error)
    {
        // Only VX5Exception is caught. An exception of another type would leave the body and be
        // reported by GoogleTest as a failure.
        EXPECT_STREQ(c.error, error.what()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5CursorManagerErrors, testing::ValuesIn(Errors));

TEST(VX5CursorManager, ShouldForgetTheIdsWhenTheRegistryIsLoadedAgain)
{
    VX5CursorManager cursors;
    Loaded(cursors);
    cursors.RegisterCursorId("Normal", 0);
    // The same text is loaded again, so "Normal" exists once more. A null answer for id 0
    // therefore means that the binding was dropped and not that the cursor is missing. Callers
    // have to register their ids after each load.
    Loaded(cursors);
    EXPECT_EQ(nullptr, cursors.GetCursor(0));
}

TEST(VX5CursorManager, ShouldLoadTheSampleGamesRegistry)
{
    VX5XMLTree registry;
    // This test reads a real file of the sample game, and the count of 35 and the rectangle below
    // are tied to its contents. Whoever edits that registry has to adjust them.
    registry.LoadFile(VX5ToWide((SampleGameDir() / "Resources/data/cursorregistry.xnt").string()));
    VX5CursorManager cursors;
    cursors.LoadRegistry(registry);
    EXPECT_EQ(35u, cursors.GetCursors().size());
    EXPECT_EQ(2u, cursors.GetCursors().at("Busy").sprites.size());
    EXPECT_FLOAT_EQ(0.125f, cursors.GetCursors().at("Busy").sprites[0].rect.left);
}

// The cursor of an application on a 1024 x 768 screen, its registry loaded and "None" (id 34) shown.
class VX5CursorManagerPosition : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // application that did not start.
        ASSERT_EQ(1u, app.Init());
        // The registry goes in before the ids, since a load forgets the ids bound so far.
        Loaded(cursors);
        cursors.RegisterCursorId("Normal", 0);
        cursors.RegisterCursorId("None", 34);
        // "None" has no sprites, so showing it asks for no sprite definition, and this fixture
        // does not supply one.
        cursors.SetCursor(34);
        // The movement tests count from this pixel: a step of 7 to the right, for example, ends at
        // x = 17.
        cursors.SetPixelPosition(VX5Vector(10.0f, 20.0f));
    }

    // Declared before the reference below, which is initialised from it. Members are initialised
    // in the order of their declaration.
    HeadlessApplication app{1024, 768};
    VX5CursorManager& cursors = app.GetCursorManager();
};

TEST_F(VX5CursorManagerPosition, ShouldKeepTheMovementBeyondTheLeftEdgeAsOverflowUntilTheNextFrame)
{
    // From x = 10 a step of -40 would end at -30. The position stops at 0, and the remaining -30
    // is kept as overflow.
    cursors.MoveBy(VX5Vector(-40.0f, 0.0f));
    EXPECT_EQ(0.0f, cursors.GetPixelPosition().x);
    EXPECT_EQ(-30.0f, cursors.GetPixelOverflow().x);
    EXPECT_EQ(0.0f, cursors.GetPixelOverflow().y);
    // The same overflow in view units, where half the screen's width counts as 1: -30 / 512 =
    // -0.05859375.
    EXPECT_FLOAT_EQ(-0.05859375f, cursors.GetOverflow().x);
    EXPECT_EQ(0.0f, cursors.GetOverflow().y);
    // Starting a frame clears the overflow, so whoever wants to use the movement beyond the edge
    // has to read it before that.
    cursors.BeginFrame(16.0f);
    EXPECT_EQ(0.0f, cursors.GetPixelOverflow().x);
}

TEST_F(VX5CursorManagerPosition, ShouldStopAtTheLastRowBelowTheBottomEdge)
{
    // MoveBy takes y upwards while pixel rows count downwards, so -1000 leads from row 20 to row
    // 1020. The last row is 767, which leaves an overflow of 1020 - 767 = 253.
    cursors.MoveBy(VX5Vector(0.0f, -1000.0f));
    EXPECT_EQ(767.0f, cursors.GetPixelPosition().y);
    EXPECT_EQ(253.0f, cursors.GetPixelOverflow().y);
}

TEST_F(VX5CursorManagerPosition, ShouldAnswerThePositionInViewUnitsYUp)
{
    // The fraction of the pixel is dropped before the conversion: 256 / 512 - 1 = -0.5, whereas
    // 256.7 would give about -0.4986. The y axis is turned over: 1 - 192 / 384 = 0.5.
    cursors.SetPixelPosition(VX5Vector(256.7f, 192.0f));
    EXPECT_FLOAT_EQ(-0.5f, cursors.GetCursorPosition().x);
    EXPECT_FLOAT_EQ(0.5f, cursors.GetCursorPosition().y);
    // The way back: the origin of the view units is the middle of the screen, which is pixel (512,
    // 384).
    cursors.SetCursorPosition(VX5Vector(0.0f, 0.0f));
    EXPECT_EQ(512.0f, cursors.GetPixelPosition().x);
    EXPECT_EQ(384.0f, cursors.GetPixelPosition().y);
}

TEST_F(VX5CursorManagerPosition, ShouldShowNothingForAnIdThatNamesNoCursorAndStillClamp)
{
    // Id 7 lies between the bound ids 0 and 34, and 100000 lies far past them. In both cases the
    // current cursor is an empty one and not null, so code that walks its sprites needs no check.
    cursors.SetCursor(7);
    ASSERT_NE(nullptr, cursors.GetCurrentCursor());
    EXPECT_TRUE(cursors.GetCurrentCursor()->sprites.empty());
    cursors.SetCursor(100000);
    EXPECT_TRUE(cursors.GetCurrentCursor()->sprites.empty());
    cursors.MoveBy(VX5Vector(-100.0f, 0.0f));
    EXPECT_EQ(0.0f, cursors.GetPixelPosition().x);
    // Going back to a bound id answers the registry's entry again, which the address comparison
    // shows.
    cursors.SetCursor(34);
    EXPECT_EQ(&cursors.GetCursors().at("None"), cursors.GetCurrentCursor());
    EXPECT_TRUE(cursors.GetSpriteWindows().empty());
}

// The x and y are the pixel position expected after a step of 5 from (10, 20).
struct AxisCase
{
    uint32_t axisId;
    float x;
    float y;
};

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test.
// TestWithParam would bring in that base a second time.
class VX5CursorManagerAxis : public VX5CursorManagerPosition, public testing::WithParamInterface<AxisCase>
{
};

TEST_P(VX5CursorManagerAxis, ShouldMoveAlongTheAxisOfTheBindingsAxisId)
{
    VX5InputAxis axis;
    axis.axisId = GetParam().axisId;
    // The amount is positive for each id, and the id alone picks the direction: 1 is down (y 25),
    // 2 is up (y 15), 3 is left (x 5) and 4 is right (x 15).
    cursors.OnCursorAxis(axis, 5.0f);
    EXPECT_EQ(GetParam().x, cursors.GetPixelPosition().x);
    EXPECT_EQ(GetParam().y, cursors.GetPixelPosition().y);
}

INSTANTIATE_TEST_SUITE_P(Directions, VX5CursorManagerAxis,
                         testing::Values(AxisCase{1, 10.0f, 25.0f}, AxisCase{2, 10.0f, 15.0f},
                                         AxisCase{3, 5.0f, 20.0f}, AxisCase{4, 15.0f, 20.0f}));

TEST_F(VX5CursorManagerPosition, ShouldRefuseAnUnknownAxisIdWithTheEngineTablesText)
{
    VX5InputAxis axis;
    axis.axisId = 5;
    {
        // The inner block ends this table's life before the next one is made. The text has the
        // placeholder %NUM%, which is replaced by the refused id.
        const ScopedEngineMessages messages("%%NAME=InvalidAxisID\n%%STRING=no axis %NUM% here\n");
        EXPECT_EQ(L"no axis 5 here", ThrownMessage([&] { cursors.OnCursorAxis(axis, 1.0f); }));
    }
    // Without the table the built-in text stands in.
    const ScopedEngineMessages empty("");
    EXPECT_EQ(L"There is no input axis with the id 5.",
              ThrownMessage([&] { cursors.OnCursorAxis(axis, 1.0f); }));
}

TEST_F(VX5CursorManagerPosition, ShouldFollowTheMouseBoundToTheCursorCallback)
{
    VX5InputManager& input = app.GetInputManager();
    VX5InputCallbackBinding move;
    VX5InputAxis right;
    right.device = VX5InputMouseId();
    right.kind = VX5InputAxis::ByType;
    right.id = VX5InputXAxis();
    // Direction 4 is to the right, so the 7 units of the mouse event below raise x from 10 to 17.
    right.axisId = 4;
    // The set takes a copy, so the same object can serve afterwards as the axis of the event.
    move.axes.insert(right);
    input.AddBinding("Cursor", move);
    // The cursor callback has no window: it answers in the walk's last phase.
    input.AxisEvent(right, 7.0f, false);
    EXPECT_EQ(17.0f, cursors.GetPixelPosition().x);
}
} // namespace

namespace
{
// The cursors have 3, 1 and 0 sprites, so that switching between them shrinks, grows and empties
// the list of sprite windows. Only the first sprite of "Three" has an offset and a rotation, and
// each sprite has a rectangle of its own to be recognised by.
const char* const SpriteRegistry = "<cursorregistry>"
                                   "<cursor name='Three'>"
                                   "<sprite><rect>0 0 0.5 0.5</rect><offset><x>1</x><y>2</y></offset>"
                                   "<size><x>2</x><y>4</y></size><rotation>0.5</rotation></sprite>"
                                   "<sprite><rect>0.5 0 1 0.5</rect><size><x>1</x><y>1</y></size></sprite>"
                                   "<sprite><rect>0 0.5 0.5 1</rect><size><x>1</x><y>1</y></size></sprite>"
                                   "</cursor>"
                                   "<cursor name='One'><sprite><rect>0.25 0.25 0.75 0.75</rect>"
                                   "<size><x>1</x><y>1</y></size></sprite></cursor>"
                                   "<cursor name='None'/>"
                                   "</cursorregistry>";

// A window-tree application whose files hold the cursor sprite definition, with the registry
// above: "Three" is id 0, "One" id 1, "None" id 2.
class VX5CursorManagerSprites : public testing::Test
{
protected:
    void SetUp() override
    {
        // The definition from which sprite windows are made. It has to be in the folder before the
        // first cursor with sprites is shown.
        folder.Write("resources/data/cursorsprite.xnt",
                     "<entity><class>guisprite</class><type>cursorsprite</type>"
                     "<meshent><class>spritemesh</class></meshent></entity>");
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        // Mounting the temporary folder lets the definition's path resolve there, so a test can
        // take the file away while the application runs.
        files->Mount(new VX5Win32FileSystem(folder.WideText()), 0);
        app.SetFileManager(files);
        Loaded(cursors, SpriteRegistry);
        cursors.RegisterCursorId("Three", 0);
        cursors.RegisterCursorId("One", 1);
        cursors.RegisterCursorId("None", 2);
    }
    // Follows a sprite window to its mesh and on to the mesh's type, which holds the texture
    // rectangle. An index past the windows raises through at().
    const VX5EntitySpriteMeshType& MeshType(size_t index) const
    {
        return *cursors.GetSpriteWindows().at(index)->GetMesh()->GetSpriteType();
    }

    // Declared before the application, so it is destroyed after it: the mounted file system points
    // into this folder.
    TempFolder folder;
    GUITestApplication app{800, 600};
    VX5CursorManager& cursors = app.GetCursorManager();
};

TEST_F(VX5CursorManagerSprites, ShouldMakeOneSpriteWindowPerSpriteWithATypeOfItsOwn)
{
    cursors.SetCursor(0);
    ASSERT_EQ(3u, cursors.GetSpriteWindows().size());
    VX5EntityGUIWindow* container = app.GetRootWindow()->FindChild("Cursor", VX5EntityBaseType::ClassId, false);
    ASSERT_NE(nullptr, container);
    EXPECT_TRUE(container->IsDisabled());
    for (const auto& window : cursors.GetSpriteWindows())
    {
        // The link goes one way: each sprite window names the container as its parent, but the
        // container does not list it among its children. Code that walks the children will not
        // meet the sprites.
        EXPECT_EQ(container, window->GetParent());
        EXPECT_TRUE(container->GetChildren().end() ==
                    std::find(container->GetChildren().begin(), container->GetChildren().end(), window.get()));
    }
    // The texture rectangle belongs to the type, so sprites sharing one type would all show the
    // same part of the texture. Each window therefore has its own mesh type and its own window
    // type.
    EXPECT_NE(&MeshType(0), &MeshType(1));
    EXPECT_NE(cursors.GetSpriteWindows()[0]->GetType(), cursors.GetSpriteWindows()[1]->GetType());
    const float* rect = MeshType(1).GetTextureRect();
    EXPECT_EQ((std::vector<float>{0.5f, 0.0f, 1.0f, 0.5f}), std::vector<float>(rect, rect + 4));
    // The offset is stored as offset / size; the rotation goes to the window.
    EXPECT_FLOAT_EQ(0.5f, cursors.GetSpriteWindows()[0]->GetMesh()->GetSpriteType()->AccessOffset()[0]);
    // In y the division is 2 / 4, which gives the same 0.5 as 1 / 2 does in x.
    EXPECT_FLOAT_EQ(0.5f, cursors.GetSpriteWindows()[0]->GetMesh()->GetSpriteType()->AccessOffset()[1]);
    EXPECT_FLOAT_EQ(0.5f, cursors.GetSpriteWindows()[0]->GetRotation());

    // Centred on the cursor, sized by the sprite times the scale.
    cursors.SetPixelPosition(VX5Vector(400.0f, 300.0f));
    const VX5EntityGUIWindow& first = *cursors.GetSpriteWindows()[0];
    // Window positions are local to the container, so the cursor's position is converted before it
    // is compared.
    const VX5Vector centre = container->ScreenToLocal(cursors.GetCursorPosition());
    // The sprite's size of 2 by 4 comes out as 0.1 by 0.2, which makes the scale 0.05.
    EXPECT_FLOAT_EQ(0.1f, first.GetSize().x);
    EXPECT_FLOAT_EQ(0.2f, first.GetSize().y);
    // A window's position is its corner, so half of its size is taken off the centre: 0.1 / 2 in x
    // and 0.2 / 2 in y.
    EXPECT_FLOAT_EQ(centre.x - 0.05f, first.GetPosition().x);
    EXPECT_FLOAT_EQ(centre.y - 0.1f, first.GetPosition().y);
}

TEST_F(VX5CursorManagerSprites, ShouldKeepTheSlotTypesWhenTheCursorShrinksAndGrowsAgain)
{
    cursors.SetCursor(0);
    // The types of the first and third slots are remembered by address. The third has no window
    // while "One" is shown, yet the same type has to come back with it.
    const VX5EntityBaseType* firstType = cursors.GetSpriteWindows()[0]->GetType();
    const VX5EntityBaseType* thirdType = cursors.GetSpriteWindows()[2]->GetType();
    cursors.SetCursor(1);
    ASSERT_EQ(1u, cursors.GetSpriteWindows().size());
    EXPECT_EQ(firstType, cursors.GetSpriteWindows()[0]->GetType());
    const float* rect = MeshType(0).GetTextureRect();
    // The slot kept its type but not its contents: the rectangle is now that of "One".
    EXPECT_EQ((std::vector<float>{0.25f, 0.25f, 0.75f, 0.75f}), std::vector<float>(rect, rect + 4));
    // Growing again reads no file: the slots' types are kept.
    std::filesystem::remove(folder.Path() / "resources/data/cursorsprite.xnt");
    // Were the definition read again, this call would raise, as the next test shows for a missing
    // file.
    cursors.SetCursor(0);
    ASSERT_EQ(3u, cursors.GetSpriteWindows().size());
    EXPECT_EQ(thirdType, cursors.GetSpriteWindows()[2]->GetType());
    cursors.SetCursor(2);
    EXPECT_TRUE(cursors.GetSpriteWindows().empty());
    cursors.SetCursor(77);
    EXPECT_TRUE(cursors.GetSpriteWindows().empty()) << "an id without a cursor shows nothing";
}

TEST_F(VX5CursorManagerSprites, ShouldRefuseACursorWhenTheSpriteDefinitionIsMissing)
{
    // Here the file goes before any cursor with sprites was shown, so no slot has a type yet and
    // the definition has to be read.
    std::filesystem::remove(folder.Path() / "resources/data/cursorsprite.xnt");
    try
    {
        cursors.SetCursor(1);
        FAIL() << "a cursor was made without its definition";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Error loading cursor sprite entity.", error.GetMessage());
    }
}

TEST_F(VX5CursorManagerSprites, ShouldGiveTheChosenSpritesANewTextureRectangle)
{
    cursors.SetCursor(0);
    // The four numbers are copied out, because GetTextureRect answers a pointer into the type,
    // whose contents change with the next SetSpriteRect.
    const auto rect = [this](size_t index)
    {
        const float* shown = MeshType(index).GetTextureRect();
        return std::vector<float>(shown, shown + 4);
    };
    const std::vector<float> second = rect(1);
    cursors.SetSpriteRect(VX5FloatRect(0.0f, 0.5f, 0.25f, 1.0f), 0);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 0.25f, 1.0f}), rect(0));
    EXPECT_EQ(second, rect(1)) << "only the sprite of the index";
    // An index of -1 stands for all the sprites.
    cursors.SetSpriteRect(VX5FloatRect(0.125f, 0.125f, 0.5f, 0.5f), -1);
    for (size_t index = 0; index < cursors.GetSpriteWindows().size(); ++index)
        EXPECT_EQ((std::vector<float>{0.125f, 0.125f, 0.5f, 0.5f}), rect(index)) << index;
    // An index past the sprites changes nothing.
    cursors.SetSpriteRect(VX5FloatRect(0.0f, 0.0f, 1.0f, 1.0f), 7);
    EXPECT_EQ((std::vector<float>{0.125f, 0.125f, 0.5f, 0.5f}), rect(0));
}

TEST_F(VX5CursorManagerSprites, ShouldShowAndHideTheSpriteWindows)
{
    cursors.SetCursor(0);
    cursors.SetSpritesVisible(false, -1);
    for (const auto& window : cursors.GetSpriteWindows())
        EXPECT_FALSE(window->IsVisible());
    // Showing sprite 1 alone leaves sprite 0 as hidden as the call for all of them made it.
    cursors.SetSpritesVisible(true, 1);
    EXPECT_FALSE(cursors.GetSpriteWindows()[0]->IsVisible());
    EXPECT_TRUE(cursors.GetSpriteWindows()[1]->IsVisible());
    // The windows are removed from the list and not just hidden.
    cursors.DestroySprites();
    EXPECT_TRUE(cursors.GetSpriteWindows().empty());
}
} // namespace
