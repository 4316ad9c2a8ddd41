// Tests of the sample game's files that start-up reads: cursors, controls, texture hints, fonts and command
// errors.
#include "game/app/RMCursorIds.h"
#include "game/world/RMCommandKeys.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include "support/HeadlessApplication.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Checks the sample game's data files against the names that the code looks up in them. Load reads
// a file below SampleGameDir() into a new tree that the caller owns, and Children, Text and
// Attribute pick elements and strings out of it. Children returns raw pointers into that tree, so
// a test has to keep the unique_ptr in a local for as long as it uses them. The cursor tests go
// further: they pass the loaded files to the input and cursor managers and check the resulting
// position and sizes.
std::unique_ptr<VX5XMLTree> Load(const std::string& relative)
{
    auto tree = std::make_unique<VX5XMLTree>();
    tree->LoadFile(VX5ToWide((SampleGameDir() / relative).string()));
    return tree;
}

// Looks at direct children alone, in the order GetChildren gives them. AsTree is null for a child
// that is not an element, such as text, and these are skipped. No match gives an empty vector, so
// callers can test the count instead of a pointer.
std::vector<const VX5XMLTree*> Children(const VX5XMLTree& element, const std::wstring& name)
{
    std::vector<const VX5XMLTree*> found;
    for (VX5XMLElement* child : element.GetChildren())
    {
        if (const VX5XMLTree* tree = child->AsTree(); tree != nullptr && tree->GetName() == name)
            found.push_back(tree);
    }
    return found;
}

// Joins the data directly inside the element; text inside nested elements is left out. An element
// without data gives an empty string, which the command error test accepts as "binds nothing".
std::wstring Text(const VX5XMLTree& element)
{
    std::wstring text;
    for (VX5XMLElement* child : element.GetChildren())
    {
        if (VX5XMLDataAny* data = child->AsDataAny())
            text += *data->GetText();
    }
    return text;
}

// A missing attribute and an empty one both come back as an empty string, so callers can't tell
// them apart. Two cursors without a name would therefore count as duplicates.
std::wstring Attribute(const VX5XMLTree& element, const std::wstring& name)
{
    VX5XMLDataAny* value = element.GetAttribute(name);
    return value == nullptr ? std::wstring() : *value->GetText();
}

// Start-up binds every cursor id to the registry cursor of its name, and fails on a missing one.
TEST(RMSampleGameStartupFiles, ShouldNameEveryCursorOfTheGameInTheCursorRegistry)
{
    const std::unique_ptr<VX5XMLTree> registryDocument = Load("Resources/data/cursorregistry.xnt");
    const VX5XMLTree& registry = *registryDocument;
    std::set<std::wstring> names;
    for (const VX5XMLTree* cursor : Children(registry, L"cursor"))
    {
        // insert reports false in second when the name is already there. Without this check a
        // duplicate would vanish in the set.
        EXPECT_TRUE(names.insert(Attribute(*cursor, L"name")).second)
            << VX5ToNarrow(Attribute(*cursor, L"name"));
        for (const VX5XMLTree* sprite : Children(*cursor, L"sprite"))
        {
            // Each part must occur exactly once per sprite: a sprite with no rect fails, and so
            // does one with two.
            for (const wchar_t* part : {L"rect", L"offset", L"size", L"rotation"})
                EXPECT_EQ(1u, Children(*sprite, part).size()) << VX5ToNarrow(part);
        }
    }
    for (const char* name : RMCursorNames())
        EXPECT_EQ(1u, names.count(VX5ToWide(name))) << name;
    // The loop above finds names missing from the file; comparing the sizes also catches a cursor
    // in the file beyond the game's ids.
    EXPECT_EQ(RMCursorIdCount, names.size());
    const auto none = [&]
    {
        for (const VX5XMLTree* cursor : Children(registry, L"cursor"))
            if (Attribute(*cursor, L"name") == L"None")
                return cursor;
        // The cast gives both returns of the lambda the same pointer type. A bare nullptr would
        // have another type, and the return type could not be deduced.
        return static_cast<const VX5XMLTree*>(nullptr);
    }();
    // ASSERT leaves the test here, before the next line dereferences the pointer.
    ASSERT_NE(nullptr, none);
    EXPECT_TRUE(Children(*none, L"sprite").empty()) << "the cursor None shows nothing";
}

TEST(RMSampleGameStartupFiles, ShouldBindTheActionsOfTheFrameLoopTheGameAndTheNewsInTheControls)
{
    const std::unique_ptr<VX5XMLTree> controlsDocument = Load("controls.xml");
    const VX5XMLTree& controls = *controlsDocument;
    std::map<std::wstring, int32_t> bindings;
    for (const VX5XMLTree* binding : Children(controls, L"binding"))
    {
        // operator[] starts a new name at 0, so two bindings of one name count 2. Several bindings
        // for an action are allowed.
        ++bindings[Attribute(*binding, L"name")];
        // A button or an axis is enough; the check fails when the binding has neither.
        EXPECT_FALSE(Children(*binding, L"button").empty() && Children(*binding, L"axis").empty())
            << VX5ToNarrow(Attribute(*binding, L"name")) << " binds nothing";
    }
    // Looking up a name that the file doesn't bind inserts it with 0, which then fails the
    // comparison with 1.
    for (const wchar_t* name : {L"PauseTime", L"SlowTime", L"StepTime", L"QuickSave", L"CancelAndMenu",
                                L"NewsPrimary", L"NewsSecondary", L"NewsHide", L"Cursor", L"Grab", L"GrabAdd"})
        EXPECT_GE(bindings[name], 1) << VX5ToNarrow(name);
    for (const wchar_t* setting :
         {L"useDirectInputMouse", L"useDirectInputKeyboard", L"waitForDoubleClick", L"controllerDeadzone"})
        EXPECT_EQ(1u, Children(controls, setting).size()) << VX5ToNarrow(setting);
}

// The sample's cursor binding moves the cursor the way the mouse moves: the input manager reports a
// mouse moved down or right as the positive axis.
struct CursorMoveCase
{
    // Used as the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    bool vertical;
    bool positive;
    VX5Vector expected; // pixels, from (100, 100)
};

class RMSampleGameCursorTest : public testing::TestWithParam<CursorMoveCase>
{
};

// Follows one mouse event through the whole chain: controls.xml configures the input manager,
// AxisEvent is looked up in those bindings, and the cursor manager's position shows the result.
TEST_P(RMSampleGameCursorTest, ShouldMoveTheCursorWithTheMouse)
{
    HeadlessApplication application(1024, 768);
    ASSERT_EQ(1u, application.Init());
    const std::unique_ptr<VX5XMLTree> controls = Load("controls.xml");
    application.GetInputManager().LoadSettings(*controls);
    VX5CursorManager& cursors = application.GetCursorManager();
    // The start lies well inside the 1024x768 screen, which leaves room for five pixels in any
    // direction.
    cursors.SetPixelPosition(VX5Vector(100.0f, 100.0f));
    VX5InputAxis axis;
    axis.device = VX5InputMouseId();
    axis.kind = VX5InputAxis::ByType;
    axis.id = GetParam().vertical ? VX5InputYAxis() : VX5InputXAxis();
    axis.positive = GetParam().positive;
    // The amount is 5 in all four cases; the direction lies in axis.positive. "Up" sends 5 with
    // positive false, and y goes from 100 to 95.
    application.GetInputManager().AxisEvent(axis, 5.0f, false);
    // Both coordinates are compared, so a vertical move that also shifted x would fail.
    EXPECT_EQ(GetParam().expected.x, cursors.GetPixelPosition().x);
    EXPECT_EQ(GetParam().expected.y, cursors.GetPixelPosition().y);
}

INSTANTIATE_TEST_SUITE_P(Directions, RMSampleGameCursorTest,
                         testing::Values(CursorMoveCase{"Down", true, true, VX5Vector(100.0f, 105.0f)},
                                         CursorMoveCase{"Up", true, false, VX5Vector(100.0f, 95.0f)},
                                         CursorMoveCase{"Right", false, true, VX5Vector(105.0f, 100.0f)},
                                         CursorMoveCase{"Left", false, false, VX5Vector(95.0f, 100.0f)}),
                         [](const testing::TestParamInfo<CursorMoveCase>& info) { return info.param.name; });

// The cursor's sprites are sized in twentieths of the screen's height: the sample's are a few
// percent of the screen, not bigger than it.
TEST(RMSampleGameStartupFiles, ShouldSizeEveryCursorSpriteToAFewPercentOfTheScreen)
{
    VX5XMLTree registry;
    registry.LoadFile(VX5ToWide((SampleGameDir() / "Resources/data/cursorregistry.xnt").string()));
    VX5CursorManager cursors;
    cursors.LoadRegistry(registry);
    for (const auto& [name, cursor] : cursors.GetCursors())
        for (const VX5CursorSprite& sprite : cursor.sprites)
        {
            // With a scale of one twentieth, a height of 1.0 is 5 percent of the screen, and
            // heights from 0.4 to 1.6 lie within the bounds.
            EXPECT_GE(sprite.size.y * VX5CursorManager::SpriteScale, 0.02f) << name;
            EXPECT_LE(sprite.size.y * VX5CursorManager::SpriteScale, 0.08f) << name;
        }
}

// Start-up sets these three hint settings, which the hints file must name.
TEST(RMSampleGameStartupFiles, ShouldRequireTheThreeBumpSettingsInTheTextureHints)
{
    const std::unique_ptr<VX5XMLTree> hintsDocument = Load("Resources/images/texturehints.xnt");
    const VX5XMLTree& hints = *hintsDocument;
    EXPECT_EQ(L"texturehints", hints.GetName());
    std::set<std::wstring> required;
    for (const VX5XMLTree* hint : Children(hints, L"hint"))
    {
        for (const VX5XMLTree* require : Children(*hint, L"require"))
            required.insert(Text(*require));
        EXPECT_FALSE(Children(*hint, L"filename").empty());
    }
    // The set merges settings required by several hints. Comparing whole sets fails on an extra
    // setting as well as on a missing one.
    EXPECT_EQ((std::set<std::wstring>{L"terrainbump", L"buildingsbump", L"unitbump"}), required);
}

TEST(RMSampleGameStartupFiles, ShouldNameItsFontFamiliesInTheFontRegistry)
{
    const std::unique_ptr<VX5XMLTree> registryDocument = Load("Resources/fonts/fontregistry.xnt");
    const VX5XMLTree& registry = *registryDocument;
    EXPECT_EQ(L"fontregistry", registry.GetName());
    const std::vector<const VX5XMLTree*> families = Children(registry, L"family");
    // Stops on an empty list, over which the loop below would pass without checking a family.
    ASSERT_FALSE(families.empty());
    for (const VX5XMLTree* family : families)
        EXPECT_EQ(1u, Children(*family, L"name").size());
}

// Every command error names a key of the command errors and a string of the game's language file,
// or binds nothing with an empty text.
TEST(RMSampleGameStartupFiles, ShouldBindCommandErrorKeysToStringsOfTheLanguageFile)
{
    const std::unique_ptr<VX5XMLTree> errorsDocument = Load("Resources/data/commanderrors.xnt");
    const VX5XMLTree& errors = *errorsDocument;
    EXPECT_EQ(L"commanderrors", errors.GetName());
    VX5Language strings;
    strings.LoadLanguageFile((SampleGameDir() / "Resources/Entities/language.str").string(), "en");
    const std::vector<const VX5XMLTree*> bound = Children(errors, L"string");
    ASSERT_FALSE(bound.empty());
    for (const VX5XMLTree* string : bound)
    {
        const std::string key = VX5ToNarrow(Attribute(*string, L"cmderr"));
        // An unknown key shows as an exception from RMCommandErrorFromKey; the returned error
        // itself isn't looked at.
        EXPECT_NO_THROW(RMCommandErrorFromKey(key)) << key;
        const std::string name = VX5ToNarrow(Text(*string));
        uint32_t index = 0;
        // An empty name ends the expression before the lookup. For other names the result of
        // TryFindIndex counts, and index just receives the output.
        EXPECT_TRUE(name.empty() || strings.TryFindIndex(name, index)) << name;
    }
}
} // namespace
