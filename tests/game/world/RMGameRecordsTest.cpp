// Tests of the saved game's small value records: map regions, game time, camera, boundary and messages, each through XML text.
#include "game/RMGameTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioChildren.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// The element written as text and read back, as a saved game carries it.
std::unique_ptr<VX5XMLTree> ThroughText(const VX5XMLTree& element)
{
    // Tests compare what has passed through this step, so a value that the tree holds but the text
    // form loses makes them fail.
    std::ostringstream text;
    element.WriteText(text, "");
    std::istringstream in(text.str());
    auto read = std::make_unique<VX5XMLTree>();
    read->ReadText(in);
    return read;
}

// The callback adds its elements to a root named "scenario". The caller gets a separate tree, so a
// test can change the game afterwards and then load from what was saved.
std::unique_ptr<VX5XMLTree> Saved(const std::function<void(VX5XMLTree&)>& save)
{
    VX5XMLTree element(L"scenario");
    save(element);
    return ThroughText(element);
}

// Empty string tables, the game's holding one name: "BoundaryWarning" at index 1.
class ScopedBoundaryStrings
{
public:
    ScopedBoundaryStrings()
    {
        static const char* const names[] = {"BoundaryWarning"};
        // Runs after m_tables is built, so the name goes into the emptied tables. The first name
        // gets index 1, which leaves 0 free to mean that there is no message.
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
    }

private:
    // Members are built before the constructor's body, and the registration there depends on it.
    ScopedLanguageTables m_tables;
};

class RMGameRecordsTest : public RMGameFixture
{
protected:
    // The game owns the region. The reference stays good when further regions are added, because
    // the list holds pointers. Regions keep the order of the calls and are not sorted by id.
    RMMapRegion& AddRegion(uint32_t id)
    {
        auto region = std::make_unique<RMMapRegion>();
        region->id = id;
        Game().GetMapRegions().push_back(std::move(region));
        return *Game().GetMapRegions().back();
    }
};

// Map regions: which are written, and what reading does.
struct RegionCase
{
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* name;
    const wchar_t* tag;
    bool discovered;
    // Whether a record is expected at all: true as soon as the region has a tag or has been
    // discovered.
    bool written;
};

class RMGameRegionRecordTest : public RMGameRecordsTest, public testing::WithParamInterface<RegionCase>
{
};

TEST_P(RMGameRegionRecordTest, ShouldWriteOnlyDiscoveredOrTaggedRegionsAndReadThemBack)
{
    RMMapRegion& region = AddRegion(7);
    region.scriptTag = GetParam().tag;
    region.discovered = GetParam().discovered;
    const auto document = Saved([&](VX5XMLTree& element) { Game().SaveMapRegions(element); });
    const VX5XMLTree* record = document->FindChild(L"region", false);
    // Asserted rather than expected, because the checks inside the branch rely on the record being
    // there exactly when the case says so.
    ASSERT_EQ(record != nullptr, GetParam().written);
    if (record != nullptr)
    {
        // Within a record each value is written only when it says something: the tag when there is
        // one, the discovered mark when it is set.
        EXPECT_EQ(record->FindChild(L"scripttag", false) != nullptr, !std::wstring(GetParam().tag).empty());
        EXPECT_EQ(record->FindChild(L"discovered", false) != nullptr, GetParam().discovered);
    }
    // Reading into a region that was not discovered and had another tag.
    region.discovered = false;
    // Different from every tag in the cases, so that a tag read from the file can be told from one
    // left alone.
    region.scriptTag = L"other";
    Game().LoadMapRegions(*document);
    EXPECT_EQ(region.discovered, GetParam().discovered);
    // A region with a record takes over the tag of that record. A region without one is not
    // touched by the loading and keeps "other".
    EXPECT_EQ(region.scriptTag, GetParam().written ? std::wstring(GetParam().tag) : L"other");
}

INSTANTIATE_TEST_SUITE_P(Edges, RMGameRegionRecordTest,
                         testing::Values(RegionCase{"UntaggedUndiscovered", L"", false, false},
                                         RegionCase{"TagOnly", L"northgate", false, true},
                                         RegionCase{"DiscoveredOnly", L"", true, true},
                                         RegionCase{"TaggedAndDiscovered", L"ford", true, true}),
                         [](const testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

TEST_F(RMGameRecordsTest, ShouldFindRegionsByExactIdInAnUnsortedMapAndSkipUnknownIds)
{
    // Id 9 stands before id 2, so a search that relied on sorted ids could miss region 2.
    RMMapRegion& high = AddRegion(9);
    RMMapRegion& low = AddRegion(2);
    VX5XMLTree document(L"scenario");
    // Region 2 exists in the map and 5 does not. The record for 5 must be passed over without an
    // error and without landing on region 9, which the last two checks confirm.
    for (uint32_t id : {2u, 5u})
    {
        auto* record = new VX5XMLTree(L"region");
        document.AddChild(record);
        // A region outside the game serves as a source of data: its Save fills the record without
        // any map region being involved.
        RMMapRegion saved;
        saved.id = id;
        saved.scriptTag = L"tag" + std::to_wstring(id);
        saved.discovered = true;
        saved.Save(*record);
    }
    Game().LoadMapRegions(*ThroughText(document));
    EXPECT_EQ(low.scriptTag, L"tag2");
    EXPECT_TRUE(low.discovered);
    EXPECT_EQ(high.scriptTag, L"");
    EXPECT_FALSE(high.discovered);
}

TEST_F(RMGameRecordsTest, ShouldNeverMarkARegionUndiscoveredAndGrowTheDiscoveredArea)
{
    RMMapRegion& region = AddRegion(3);
    region.outline.AddPoint(VX5Vector(10.0f, 20.0f));
    region.outline.AddPoint(VX5Vector(30.0f, 40.0f));
    region.discovered = true;
    VX5XMLTree document(L"scenario");
    auto* record = new VX5XMLTree(L"region");
    document.AddChild(record);
    RMMapRegion saved;
    saved.id = 3;
    saved.scriptTag = L"t";
    // The discovered mark is left at its default, so this record carries a tag but nothing about
    // discovery. Loading it must leave the region discovered.
    saved.Save(*record);
    Game().LoadMapRegions(document);
    EXPECT_TRUE(region.discovered);

    RMMapRegion found;
    found.id = 3;
    found.discovered = true;
    VX5XMLTree again(L"scenario");
    auto* discovered = new VX5XMLTree(L"region");
    again.AddChild(discovered);
    found.Save(*discovered);
    // Set back by hand, so that the mark checked below can only come from the second record.
    region.discovered = false;
    Game().LoadMapRegions(again);
    EXPECT_TRUE(region.discovered);
    // Discovering the region widens the discovered area to its outline. The points (10, 20) and
    // (30, 40) give a minimum x of 10 and a maximum y of 40.
    EXPECT_EQ(Game().GetDiscoveredMinimum().x, 10.0f);
    EXPECT_EQ(Game().GetDiscoveredMaximum().y, 40.0f);
}

TEST_F(RMGameRecordsTest, ShouldSaveAndLoadTheGameDay)
{
    // 12.25 has an exact binary form, so the value read back can be compared for equality without
    // a tolerance.
    Game().GetGameTime().SetDay(12.25f);
    const auto document = Saved([&](VX5XMLTree& element) { Game().GetGameTime().Save(element); });
    Game().GetGameTime().SetDay(0.0f);
    Game().GetGameTime().Load(*document);
    EXPECT_EQ(Game().GetGameTime().GetDay(), 12.25f);
}

TEST_F(RMGameRecordsTest, ShouldRestoreTheCameraThroughItsSetters)
{
    CameraLogic& camera = Game().GetStrategyCamera();
    camera.SetFocus(VX5Vector(700.0f, 705.0f));
    camera.SetAngle(1.5f);
    camera.SetZoomLinear(0.0f);
    const auto document = Saved([&](VX5XMLTree& element) { camera.SaveState(element); });
    // A fresh camera, so nothing the first one held can pass for a restored value. Its zoom is set
    // to 9 for the same reason, since 1 is expected.
    CameraLogic restored;
    restored.SetZoom(9.0f);
    restored.LoadState(*document);
    EXPECT_EQ(restored.GetFocus().x, 700.0f);
    EXPECT_EQ(restored.GetAngle(), 1.5f);
    // Cosine and sine are derived from the angle. They are right only if loading goes through the
    // setter, which works them out again.
    EXPECT_FLOAT_EQ(restored.GetAngleCos(), std::cos(1.5f));
    EXPECT_FLOAT_EQ(restored.GetAngleSin(), std::sin(1.5f));
    // Linear zoom 0 is a zoom of 1.
    EXPECT_EQ(restored.GetZoom(), 1.0f);
    EXPECT_TRUE(restored.IsChanged());
}

TEST_F(RMGameRecordsTest, ShouldLeaveTheCameraAsItIsForMissingValues)
{
    CameraLogic camera;
    camera.SetZoom(9.0f);
    // The element has no children, so each value is missing. The zoom set above has to survive,
    // and focus and angle stay at what a new camera starts with, the angle being atan2(-1, 0), a
    // quarter turn below zero.
    camera.LoadState(VX5XMLTree(L"camera"));
    EXPECT_EQ(camera.GetZoom(), 9.0f);
    EXPECT_EQ(camera.GetFocus(), VX5Vector(700.0f, 680.0f));
    EXPECT_EQ(camera.GetAngle(), std::atan2(-1.0f, 0.0f));
}

// Boundary.
TEST_F(RMGameRecordsTest, ShouldWriteNoMessageForZeroAndReadAMissingOneAsZero)
{
    const ScopedBoundaryStrings strings;
    Game().SetBoundaryMessage(0);
    const auto document = Saved([&](VX5XMLTree& element) { Game().SaveBoundary(element); });
    EXPECT_EQ(document->FindChild(L"boundarymsg", false), nullptr);
    EXPECT_EQ(document->FindChild(L"boundarypt", false), nullptr);
    // A message other than zero, so that the zero found after loading was really set by it.
    Game().SetBoundaryMessage(4);
    Game().LoadBoundary(*document);
    EXPECT_EQ(Game().GetBoundaryMessage(), 0u);
}

TEST_F(RMGameRecordsTest, ShouldWriteTheMessageByNameAndThePointsInOrder)
{
    // Must be in place before saving and loading, since both translate between the message's index
    // and its name through these tables.
    const ScopedBoundaryStrings strings;
    const uint32_t message = 1;
    Game().SetBoundaryMessage(message);
    auto boundary = std::make_unique<VX5StaticPoly>();
    boundary->AddPoint(VX5Vector(650.0f, 660.0f));
    boundary->AddPoint(VX5Vector(700.0f, 660.0f));
    boundary->AddPoint(VX5Vector(700.0f, 710.0f));
    Game().SetLoadedBoundary(std::move(boundary));
    // Made after the boundary was set, so the rebuild count at the end covers only the clearing
    // and the loading.
    const RMEntityGameScene scene(App());
    const auto document = Saved([&](VX5XMLTree& element) { Game().SaveBoundary(element); });
    const VX5XMLTree* name = document->FindChild(L"boundarymsg", false);
    ASSERT_NE(name, nullptr);
    std::wstring written;
    VX5Serializer<std::wstring>().Bind(written)->LoadFrom(*name);
    // The file holds the name and not the index, so a saved game still fits when the table's
    // indices change.
    EXPECT_EQ(written, L"BoundaryWarning");
    Game().SetBoundaryMessage(0);
    Game().SetLoadedBoundary(nullptr);
    Game().LoadBoundary(*document);
    EXPECT_EQ(Game().GetBoundaryMessage(), message);
    ASSERT_NE(Game().GetLoadedBoundary(), nullptr);
    ASSERT_EQ(Game().GetLoadedBoundary()->GetCount(), 3u);
    // The last point is the only one with y = 710, so finding it at index 2 shows that the order
    // was kept.
    EXPECT_EQ(Game().GetLoadedBoundary()->GetPoint(2)->y, 710.0f);
    // Clearing and loading together cause exactly one rebuild; a rebuild for each point read would
    // give a higher count.
    EXPECT_EQ(scene.GetBoundaryRebuildCount(), 1u);
}

// The scenario reader hands the boundary the root's children filed by name: the same boundary as from the root, with
// other elements between its own.
TEST_F(RMGameRecordsTest, ShouldReadTheBoundaryFromTheFiledChildrenAsFromTheRoot)
{
    const ScopedBoundaryStrings strings;
    Game().SetBoundaryMessage(1);
    auto boundary = std::make_unique<VX5StaticPoly>();
    // The values neither rise nor fall throughout, so points that came back sorted would not
    // match.
    for (const float x : {650.0f, 700.0f, 690.0f})
        boundary->AddPoint(VX5Vector(x, x + 10.0f));
    Game().SetLoadedBoundary(std::move(boundary));
    const auto saved = Saved([&](VX5XMLTree& element) { Game().SaveBoundary(element); });
    VX5XMLTree document(L"scenario");
    // The boundary's elements, each after an element of another name; its text between them stays out.
    for (const VX5XMLElement* node : saved->GetChildren())
        if (const VX5XMLTree* element = node->AsTree())
        {
            document.AddChild(new VX5XMLTree(L"city"));
            document.AddChild(element->Clone());
        }
    // Makes sure that the save produced elements; with none, the reading below would have nothing
    // to find.
    ASSERT_GT(document.GetChildren().size(), 0u);
    Game().SetBoundaryMessage(0);
    Game().SetLoadedBoundary(nullptr);
    Game().LoadBoundary(RMScenarioChildren(document));
    EXPECT_EQ(Game().GetBoundaryMessage(), 1u);
    ASSERT_NE(Game().GetLoadedBoundary(), nullptr);
    ASSERT_EQ(Game().GetLoadedBoundary()->GetCount(), 3u);
    const float xs[] = {650.0f, 700.0f, 690.0f};
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ(*Game().GetLoadedBoundary()->GetPoint(k), VX5Vector(xs[k], xs[k] + 10.0f));
}

TEST_F(RMGameRecordsTest, ShouldRemoveTheLoadedBoundaryWhenNoPointIsSaved)
{
    const ScopedBoundaryStrings strings;
    // A boundary exists before the load, so the null afterwards shows that a file without points
    // removes the old one instead of leaving it or storing an empty outline.
    Game().SetLoadedBoundary(std::make_unique<VX5StaticPoly>(4));
    Game().LoadBoundary(VX5XMLTree(L"scenario"));
    EXPECT_EQ(Game().GetLoadedBoundary(), nullptr);
}

TEST_F(RMGameRecordsTest, ShouldRefuseAMessageNameTheTableLacks)
{
    const ScopedBoundaryStrings strings;
    VX5XMLTree document(L"scenario");
    auto* message = new VX5XMLTree(L"boundarymsg");
    document.AddChild(message);
    std::wstring name = L"NoSuchBoundaryMessage";
    VX5Serializer<std::wstring>().Bind(name)->SaveTo(*message);
    std::wstring error;
    // If nothing is thrown the text stays empty and the search below fails, so a name that is
    // silently accepted is caught too.
    try
    {
        Game().LoadBoundary(document);
    }
    catch (const std::exception& thrown)
    {
        error = VX5ToWide(thrown.what());
    }
    // Searched for within the text, not compared whole, so the exception may add details around
    // the message.
    EXPECT_NE(error.find(L"Could not find the specified string."), std::wstring::npos) << error;
}

// Messages, with and without a game scene (whose stand-in has no message-log page).
class RMGameMessagesRecordTest : public RMGameRecordsTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RMGameMessagesRecordTest, ShouldKeepTheMessagesInTheStoredTreeWithAnEmptyName)
{
    // Null in the second run, so the same steps are checked with and without a scene.
    std::unique_ptr<RMEntityGameScene> scene = GetParam() ? std::make_unique<RMEntityGameScene>(App()) : nullptr;
    EXPECT_EQ(Game().GetSavedMessages(), nullptr);
    const auto empty = Saved([&](VX5XMLTree& element) { Game().SaveMessages(element); });
    // Saving creates the stored tree if there was none, and the record is written even though it
    // holds no messages.
    ASSERT_NE(Game().GetSavedMessages(), nullptr);
    EXPECT_NE(empty->FindChild(L"messages", false), nullptr);

    VX5XMLTree document(L"scenario");
    auto* messages = new VX5XMLTree(L"messages");
    messages->AddChild(new VX5XMLTree(L"p"));
    document.AddChild(messages);
    Game().LoadMessages(*ThroughText(document));
    // The stored tree has no name of its own although its record is called "messages". The name is
    // given again when saving, as the next save shows.
    EXPECT_EQ(Game().GetSavedMessages()->GetName(), L"");
    EXPECT_NE(Game().GetSavedMessages()->FindChild(L"p", false), nullptr);
    const auto again = Saved([&](VX5XMLTree& element) { Game().SaveMessages(element); });
    const VX5XMLTree* written = again->FindChild(L"messages", false);
    ASSERT_NE(written, nullptr);
    EXPECT_NE(written->FindChild(L"p", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scene, RMGameMessagesRecordTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Without this the two runs would be named 0 and 1.
                             return std::string(info.param ? "WithScene" : "WithoutScene");
                         });
} // namespace
