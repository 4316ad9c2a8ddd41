// Tests of the pressure-plate manager: placeholders and binding, duplicate names, the step-on and step-off tests, dynamic plates and the saved form.
#include "game/world/RMPressurePlateManager.h"

#include "game/RMPlateWorldSupport.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateStatic.h"
#include "game/world/RMScenarioChildren.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Both AddPlate with a name already bound and a direct second BindPlate are expected to fail with
// exactly this text, the two spaces after the full stop included.
constexpr const wchar_t* Rebinding = L"Rebinding a pressure plate more than once.  This is probably an error in a script.";

// The fixture drives the game's own manager. The tests add plates and listeners by name, put
// brigades into the world and call StepOn or MoveTo. The shared m_log then holds one pair of plate
// name and brigade id for each callback told, so most tests judge an outcome by its size or
// contents. Whether a listener comes before or after its plate matters only to the entry that
// receives it.
class RMPressurePlateManagerTest : public RMPlateWorldFixture
{
protected:
    RMPressurePlateManager& Plates() { return Game().GetPressurePlates(); }

    // A circle plate around the origin with the radius.
    RMPressurePlateStatic* AddCircle(const std::wstring& name, const VX5Vector& origin, float radius)
    {
        auto plate = std::make_unique<RMPressurePlateStatic>(name, radius);
        plate->SetOrigin(origin);
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. It is
        // borrowed: the plate belongs to the manager and goes with Clear or Load.
        RMPressurePlateStatic* added = plate.get();
        Plates().AddPlate(std::move(plate));
        return added;
    }
    // Builds a plate whose area is a list of path finding regions, with neither origin nor radius
    // set. If AddPlate throws, the plate is destroyed and no pointer comes back, so the failure
    // tests build their plates by hand instead.
    RMPressurePlateStatic* AddRegions(const std::wstring& name, std::vector<uint32_t> regions)
    {
        auto plate = std::make_unique<RMPressurePlateStatic>(name);
        plate->GetRegions() = std::move(regions);
        RMPressurePlateStatic* added = plate.get();
        Plates().AddPlate(std::move(plate));
        return added;
    }
    // GetPlate makes an entry for a name it does not know, and the entry's plate pointer then
    // leads to a placeholder that collects callbacks. Once a real plate is bound, the same pointer
    // leads to that plate. Listen therefore works on either side of AddPlate. The callback list
    // takes over the object made with new.
    void Listen(const std::wstring& name)
    {
        Plates().GetPlate(name).plate->GetCallbacks().push_back(new RMRecordingPlateCallback(&m_log));
    }
    // Only line feeds and tabs are removed, so the expected XML can be written without layout
    // while the space inside a value such as "2 2" still counts.
    static std::string Text(const VX5XMLTree& element)
    {
        std::ostringstream out;
        element.WriteText(out, "");
        std::string text = out.str();
        std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
        return text;
    }
};

TEST_F(RMPressurePlateManagerTest, ShouldHandACallbackRegisteredBeforeThePlateToThePlateAsAClone)
{
    // The counter is static and shared by the process, so the test compares against its value at
    // the start and not against zero.
    const int32_t before = RMRecordingPlateCallback::s_alive;
    Listen(L"gate");
    EXPECT_FALSE(Plates().GetEntries().at(L"gate").bound);
    EXPECT_EQ(RMRecordingPlateCallback::s_alive, before + 1);

    RMPressurePlateStatic* plate = AddRegions(L"gate", {1});

    const RMPressurePlateManager::Entry& entry = Plates().GetEntries().at(L"gate");
    EXPECT_TRUE(entry.bound);
    // The entry has switched from its placeholder to the real plate. A pointer to the
    // placeholder's plate kept from before the binding would now dangle.
    EXPECT_EQ(entry.plate, plate);
    EXPECT_EQ(entry.placeholder, nullptr);
    EXPECT_EQ(plate->GetCallbacks().size(), 1u);
    // The placeholder went with its own callback; the clone lives in the plate.
    EXPECT_EQ(RMRecordingPlateCallback::s_alive, before + 1);
    // The point (1, 1) lies in region 1, where the plate is registered. The step shows that the
    // clone still works, not just that it exists.
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    Plates().StepOn(brigade);
    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"gate", 10}}));
}

TEST_F(RMPressurePlateManagerTest, ShouldRefuseASecondPlateOfABoundNameAndLeaveItUnlisted)
{
    AddRegions(L"gate", {1});
    Listen(L"gate");
    auto second = std::make_unique<RMPressurePlateStatic>(L"gate");
    second->GetRegions() = {2};

    // The plate is moved into the call, so it is destroyed when the call fails and the caller has
    // nothing to clean up.
    EXPECT_EQ(ErrorOf([&] { Plates().AddPlate(std::move(second)); }), Rebinding);

    EXPECT_EQ(Plates().GetPlates().size(), 1u);
    // The first plate keeps its single listener. The refusal has to come before callbacks are
    // handed over or regions registered, or leave no trace of either.
    EXPECT_EQ(Plates().GetEntries().at(L"gate").plate->GetCallbacks().size(), 1u);
    EXPECT_TRUE(Game().FindPathRegionById(2)->GetPlates().empty());
}

TEST_F(RMPressurePlateManagerTest, ShouldDropAPlateThatCannotBePlacedAndKeepItsCallbacksWaiting)
{
    Listen(L"gate");
    auto plate = std::make_unique<RMPressurePlateStatic>(L"gate");
    // Region 1 exists and comes before the missing 99, so the plate can fail halfway through its
    // registration. Without an undo, region 1 would keep a pointer to a destroyed plate.
    plate->GetRegions() = {1, 99};
    EXPECT_EQ(ErrorOf([&] { Plates().AddPlate(std::move(plate)); }),
              L"Path finding region 99 does not exist while initializing the pressure plate manager.");

    EXPECT_TRUE(Plates().GetPlates().empty());
    EXPECT_TRUE(Game().FindPathRegionById(1)->GetPlates().empty());
    const RMPressurePlateManager::Entry& entry = Plates().GetEntries().at(L"gate");
    EXPECT_FALSE(entry.bound);
    // The pointer leads to the placeholder again, or still, with the listener in it. That is what
    // lets a later plate of the same name succeed.
    EXPECT_EQ(entry.plate->GetCallbacks().size(), 1u);

    // A failed attempt does not use up the name: the second plate binds, takes the waiting
    // callback and reports the brigade once.
    AddRegions(L"gate", {1});
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    Plates().StepOn(brigade);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(RMPressurePlateManagerTest, ShouldRefuseToBindAnEntryTwice)
{
    RMPressurePlateManager::Entry& entry = Plates().GetPlate(L"gate");
    RMPressurePlateStatic first(L"gate");
    RMPressurePlateStatic second(L"gate");
    // BindPlate works on the entry alone and takes a plain pointer, so plates on the stack will do
    // here.
    Plates().BindPlate(entry, &first);
    EXPECT_EQ(ErrorOf([&] { Plates().BindPlate(entry, &second); }), Rebinding);
    // The refused call must leave the first binding as it was.
    EXPECT_EQ(entry.plate, &first);
    // Bound by hand, not listed: the entry must not outlive the plates.
    Plates().Clear();
}

TEST_F(RMPressurePlateManagerTest, ShouldTellTheCallbacksOnceWhenABrigadeStepsOnACircleAndOnceWhenItLeaves)
{
    Listen(L"well");
    AddCircle(L"well", VX5Vector(2.0f, 2.0f), 1.5f);
    // The brigade stands 0.5 from the centre, inside the radius of 1.5. The later move to (6, 2)
    // puts it 4 away, which is outside.
    RMBrigade& brigade = Brigade(10, VX5Vector(2.5f, 2.0f));

    Plates().StepOn(brigade);
    // The brigade is already on the plate, so a repeated test tells nobody. Without this rule a
    // standing brigade would trigger the plate on each test.
    Plates().StepOn(brigade);
    EXPECT_EQ(m_log.size(), 1u);
    ASSERT_EQ(brigade.GetPlates().size(), 1u);

    // The step-on test runs where the brigade was; the step-off test where it is now.
    brigade.MoveTo(VX5Vector(6.0f, 2.0f));
    // Leaving tells the same callbacks with the same pair as arriving, so a listener cannot tell
    // the two apart from the pair alone.
    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"well", 10}, {L"well", 10}}));
    EXPECT_TRUE(brigade.GetPlates().empty());
    // Both sides have to let go: the brigade's list of plates and the plate's list of brigades.
    EXPECT_TRUE(Plates().GetPlates().front()->GetBrigades().empty());
}

// At a distance of exactly 1.0 from a plate of radius 1.0, a brigade outside stays outside and a
// brigade inside stays inside. The comparison is strict for stepping on and not for staying, so
// both must keep their form.
TEST_F(RMPressurePlateManagerTest, ShouldNeedADistanceBelowTheRadiusToStepOnAndOneNotAboveItToStay)
{
    Listen(L"well");
    RMPressurePlateStatic* plate = AddCircle(L"well", VX5Vector(2.0f, 2.0f), 1.0f);
    RMBrigade& outside = Brigade(10, VX5Vector(3.0f, 2.0f));
    Plates().StepOn(outside);
    EXPECT_TRUE(m_log.empty());

    RMBrigade& standing = Brigade(11, VX5Vector(2.0f, 2.0f));
    Plates().StepOn(standing);
    // The brigade entered at distance 0 and now stands at exactly 1.0. The log keeps its one entry
    // from stepping on.
    standing.MoveTo(VX5Vector(3.0f, 2.0f));
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_TRUE(plate->HasBrigade(standing));
}

TEST_F(RMPressurePlateManagerTest, ShouldLetABrigadeOffARegionPlateWhenItEntersARegionWithoutThePlate)
{
    Listen(L"pass");
    AddRegions(L"pass", {2});
    // Both (5, 1) and (6, 1) lie in region 2, so the first move changes the position but not the
    // region and the log stays at one entry. The point (2, 1) lies in region 1, which lacks the
    // plate, and leaving adds the second.
    RMBrigade& brigade = Brigade(10, VX5Vector(5.0f, 1.0f));
    Plates().StepOn(brigade);
    brigade.MoveTo(VX5Vector(6.0f, 1.0f));
    EXPECT_EQ(m_log.size(), 1u);

    brigade.MoveTo(VX5Vector(2.0f, 1.0f));
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_TRUE(brigade.GetPlates().empty());
}

TEST_F(RMPressurePlateManagerTest, ShouldNeverLetDummyLeadersOrCaravansStepOn)
{
    Listen(L"pass");
    AddRegions(L"pass", {1});
    RMBrigade& leader = Brigade(10, VX5Vector(1.0f, 1.0f));
    // Both brigades stand in the plate's region, so nothing but their kind keeps them off: the
    // first by its dummy flag, the second by the "merchants" it is made with.
    leader.dummy = true;
    RMBrigade& caravan = Brigade(11, VX5Vector(1.0f, 1.0f), "merchants");
    Plates().StepOn(leader);
    Plates().StepOn(caravan);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RMPressurePlateManagerTest, ShouldStepAnAttachedGeneralOnWithItsHostAndGiveItsRegionBack)
{
    Listen(L"pass");
    AddRegions(L"pass", {1});
    RMBrigade& host = Brigade(10, VX5Vector(1.0f, 1.0f));
    // The general's own position is in region 3, away from the plate in region 1. It can only step
    // on because the test runs it with its host's region.
    RMBrigade& general = Brigade(11, VX5Vector(9.0f, 1.0f), "hero");
    host.contents.push_back(RMCmdObject::Link(general.gameListLink));

    Plates().StepOn(host);

    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"pass", 10}, {L"pass", 11}}));
    // The borrowed region must be undone after the step. Otherwise the general would count as
    // being in region 1 while its position is in region 3.
    EXPECT_EQ(general.GetRegion(), Game().FindPathRegionById(3));
}

TEST_F(RMPressurePlateManagerTest, ShouldRefuseTheStepOnTestOfABrigadeWithoutRegion)
{
    RMBrigade& brigade = Brigade(77, VX5Vector(1.0f, 1.0f));
    // StepOn finds its candidates through the brigade's region, so a brigade without one is an
    // error and not a silent miss. The message names the id and the kind the brigade was made
    // with.
    brigade.SetRegion(nullptr);
    EXPECT_EQ(ErrorOf([&] { Plates().StepOn(brigade); }),
              L"Error stepping on pressure plate. Brigade does not have region defined. (77, soldiers)");
}

TEST_F(RMPressurePlateManagerTest, ShouldBindADynamicPlateToTheBrigadeOfItsTagAndStepItOn)
{
    Listen(L"escort");
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    brigade.SetScriptTag(L"caesar");
    // The camp plate and its listener have to exist before the escort plate is added, because the
    // step-on test runs during that call.
    AddRegions(L"camp", {1});
    Listen(L"camp");
    auto plate = std::make_unique<RMPressurePlateDynamic>(L"escort", L"caesar");
    RMPressurePlateDynamic* dynamic = plate.get();
    Plates().AddPlate(std::move(plate));

    EXPECT_EQ(dynamic->GetBrigade(), &brigade);
    ASSERT_EQ(brigade.dynamicPlates.size(), 1u);
    // The brigade and the plate point at each other, so each has to be told when the other goes.
    // The log below has no "escort" entry although that name has a listener: the carrier does not
    // trigger its own plate.
    EXPECT_EQ(brigade.dynamicPlates.front(), dynamic);
    // Binding runs the brigade's step-on test once.
    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"camp", 10}}));
}

TEST_F(RMPressurePlateManagerTest, ShouldBindADynamicPlateAgainOnceItsBrigadeExists)
{
    auto plate = std::make_unique<RMPressurePlateDynamic>(L"escort", L"caesar", 4.0f);
    RMPressurePlateDynamic* dynamic = plate.get();
    Plates().AddPlate(std::move(plate));
    // A tag that matches no brigade is no error. The plate is kept and waits for a later
    // BindDynamicPlates.
    EXPECT_EQ(dynamic->GetBrigade(), nullptr);

    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    brigade.SetScriptTag(L"caesar");
    Plates().BindDynamicPlates();
    // The second call shows that binding can be repeated: the brigade must not list the same plate
    // twice.
    Plates().BindDynamicPlates();

    EXPECT_EQ(dynamic->GetBrigade(), &brigade);
    EXPECT_EQ(brigade.dynamicPlates.size(), 1u);
}

TEST_F(RMPressurePlateManagerTest, ShouldLeaveTheBrigadeAndThePlateWithoutEachOtherWhenEitherGoes)
{
    RMBrigade& brigade = Brigade(10, VX5Vector(1.0f, 1.0f));
    brigade.SetScriptTag(L"caesar");
    AddRegions(L"camp", {1});
    auto plate = std::make_unique<RMPressurePlateDynamic>(L"escort", L"caesar");
    RMPressurePlateDynamic* dynamic = plate.get();
    Plates().AddPlate(std::move(plate));
    // Binding the escort plate ran the brigade's step-on test, which put it on the camp plate in
    // region 1.
    ASSERT_EQ(brigade.GetPlates().size(), 1u);

    // The brigade leaves the game's list first, while its link is still valid, and is then
    // destroyed by the clear. The reference named brigade must not be used from here on.
    Game().GetBrigades().erase(brigade.gameListLink);
    m_brigades.clear();
    EXPECT_EQ(dynamic->GetBrigade(), nullptr);

    RMBrigade& other = Brigade(11, VX5Vector(1.0f, 1.0f));
    other.SetScriptTag(L"caesar");
    Plates().BindDynamicPlates();
    ASSERT_EQ(other.GetPlates().size(), 1u);
    // The opposite order: the plates go while the brigade lives on. Its plates, its dynamic plates
    // and the region's list must all lose their pointers.
    Plates().Clear();
    EXPECT_TRUE(other.GetPlates().empty());
    EXPECT_TRUE(other.dynamicPlates.empty());
    EXPECT_TRUE(Game().FindPathRegionById(1)->GetPlates().empty());
}

TEST_F(RMPressurePlateManagerTest, ShouldSaveOnlyThePlateListUnderTheKindOfEachPlate)
{
    RMPressurePlateStatic* regions = AddRegions(L"pass", {1, 2});
    regions->SetRadius(3.5f);
    auto city = std::make_unique<RMPressurePlateStatic>(L"well", 2.0f);
    city->SetOrigin(VX5Vector(2.0f, 2.0f));
    Plates().AddPlate(std::move(city));
    Plates().AddPlate(std::make_unique<RMPressurePlateDynamic>(L"escort", L"caesar"));
    // This name has only a placeholder and a callback. Neither appears in the saved text, so
    // listeners have to be registered again by other means after a load.
    Listen(L"later");

    VX5XMLTree document(L"game");
    Plates().Save(document);

    // Plates appear in the order they were added, and options that were not set are left out:
    // "pass" has no origin and "escort" no radius.
    EXPECT_EQ(Text(document),
              "<game><pressureplates>"
              "<static><name>pass</name><region>1</region><region>2</region><radius>3.5</radius></static>"
              "<static><name>well</name><radius>2</radius><origin>2 2</origin></static>"
              "<dynamic><name>escort</name><unittag>caesar</unittag></dynamic>"
              "</pressureplates></game>");
}

TEST_F(RMPressurePlateManagerTest, ShouldReadThePlateListBackAndBindItKeepingWaitingCallbacks)
{
    const VX5XMLTree document("<pressureplates>"
                              "<static><name>pass</name><region>2</region></static>"
                              "<static><name>well</name><radius>2</radius><origin>2 2</origin><city></city></static>"
                              "<dynamic><name>escort</name><unittag>caesar</unittag><radius>3</radius></dynamic>"
                              "<unknown><name>skipped</name></unknown>"
                              "</pressureplates>",
                              true);
    // This plate stands for the state before loading. Load replaces the list, so its entry is gone
    // afterwards, while the entry of "pass", which only waits with a callback, is kept.
    AddRegions(L"old", {3});
    Listen(L"pass");

    Plates().Load(document);
    // Four elements give three plates, since one of an unknown kind is skipped without an error.
    // Load only fills the list; placing and binding are left to BindAll.
    ASSERT_EQ(Plates().GetPlates().size(), 3u);
    Plates().BindAll();

    EXPECT_EQ(Plates().GetEntries().count(L"old"), 0u);
    auto it = Plates().GetPlates().begin();
    const auto* pass = dynamic_cast<const RMPressurePlateStatic*>(*it++);
    const auto* well = dynamic_cast<const RMPressurePlateStatic*>(*it++);
    const auto* escort = dynamic_cast<const RMPressurePlateDynamic*>(*it);
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(well, nullptr);
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(pass->GetRegions(), std::vector<uint32_t>{2});
    // A missing radius is read as infinity, which means none was given.
    EXPECT_TRUE(std::isinf(pass->GetRadius()));
    EXPECT_EQ(pass->GetCallbacks().size(), 1u);
    EXPECT_EQ(well->GetOrigin(), VX5Vector(2.0f, 2.0f));
    EXPECT_EQ(well->GetRadius(), 2.0f);
    EXPECT_EQ(escort->GetUnitTag(), L"caesar");
    EXPECT_EQ(escort->GetRadius(), 3.0f);
    // No brigade carries the tag "caesar" here. The entry is bound all the same, because that
    // concerns the name and not the brigade.
    EXPECT_TRUE(Plates().GetEntries().at(L"escort").bound);
}

// The scenario reader hands the plates the root's children filed by name: the same list as from the root.
TEST_F(RMPressurePlateManagerTest, ShouldReadThePlateListFromTheFiledChildrenAsFromTheRoot)
{
    const VX5XMLTree document("<scenario><city></city><pressureplates>"
                              "<static><name>pass</name><region>2</region></static>"
                              "<dynamic><name>escort</name><unittag>caesar</unittag><radius>3</radius></dynamic>"
                              "</pressureplates><building></building></scenario>",
                              true);
    // The text's one element is the saved game's root.
    const VX5XMLTree* root = document.FindChild(L"scenario", false);
    ASSERT_NE(nullptr, root);
    const auto names = [&] {
        std::vector<std::wstring> listed;
        for (const RMPressurePlate* plate : Plates().GetPlates())
            listed.push_back(plate->GetName());
        return listed;
    };
    Plates().Load(*root);
    // The names are copied because the second Load replaces the plates they came from. If Load
    // appended instead, the second list would hold four names.
    const std::vector<std::wstring> fromRoot = names();
    Plates().Load(RMScenarioChildren(*root));
    EXPECT_EQ(fromRoot, names());
    // Comparing the two readings alone would also pass if both were empty, so the names are
    // checked outright.
    EXPECT_EQ((std::vector<std::wstring>{L"pass", L"escort"}), names());
}

TEST_F(RMPressurePlateManagerTest, ShouldDropASavedDuplicatePlateWhenBindingSoTheGameStillLoads)
{
    const VX5XMLTree document("<pressureplates>"
                              "<static><name>pass</name><region>1</region></static>"
                              "<static><name>pass</name><region>2</region></static>"
                              "</pressureplates>",
                              true);
    // Load accepts both plates of the same name; the clash only shows when they are bound.
    Plates().Load(document);

    Plates().BindAll();

    // The first in the list wins and keeps region 1. The second is dropped without leaving itself
    // in region 2. Unlike AddPlate, BindAll does not throw here, so one bad entry does not stop a
    // load.
    ASSERT_EQ(Plates().GetPlates().size(), 1u);
    EXPECT_EQ(Game().FindPathRegionById(1)->GetPlates().size(), 1u);
    EXPECT_TRUE(Game().FindPathRegionById(2)->GetPlates().empty());
}
} // namespace
