// Tests of the brigade's saved element on the sample campaign: what a brigade writes and leaves out, the
// round trip through XML text and Fast Infoset, home cities and homes, and the refusals of bad elements.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityFormation.h"
#include "game/world/RMGame.h"
#include "support/FastInfosetPeer.h"
#include "support/FastInfosetTrees.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"
#include "support/XMLLint.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/XMLChildNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Korthenia's capital and the trade road out of it, as the campaign has them.
constexpr uint32_t CapitalId = 4097;
// One of the line brigades of the campaign.
constexpr uint32_t CampaignBrigadeId = 69633;
// The brigades these tests load take ids from 200000 up, above the units' id space (0x10000 to
// 0x1FFFF), where the campaign's units take ids from their addresses: an id there may be taken.

class RMBrigadeSavedState : public RMSampleCampaignFixture
{
protected:
    // A brigade read from the element text (the children of a "brigade" of that type and id).
    std::unique_ptr<RMBrigade> Load(const std::string& type, uint32_t id, const std::string& children) const
    {
        const VX5XMLTree element(Element(type, id, children), false);
        return RMBrigade::CreateFromSave(m_application.get(), element);
    }
    // The children are pasted in as they are, so they must be well-formed XML. The id goes in as a
    // child element here, while Save writes it as an attribute; the round trips show that
    // CreateFromSave reads that form too.
    static std::string Element(const std::string& type, uint32_t id, const std::string& children)
    {
        return "<brigade enttype=\"" + type + "\"><id>" + std::to_string(id) + "</id>" + children + "</brigade>";
    }
    // A full brigade of Korthenia standing by the capital.
    std::unique_ptr<RMBrigade> Fresh(const std::string& type, uint32_t id) const
    {
        // No unit count is given, so the brigade gets the base number of its type.
        return Load(type, id, "<faction>Korthenia</faction><pos>683 671</pos>");
    }
    // Save fills an element that the caller has made and named; the name is what the round-trip
    // test later searches for.
    static std::unique_ptr<VX5XMLTree> Saved(const RMBrigade& brigade)
    {
        auto element = std::make_unique<VX5XMLTree>();
        element->SetName(L"brigade");
        brigade.Save(*element);
        return element;
    }
    // Tests presence alone, so an entry written with its default value counts as written.
    static bool Has(const VX5XMLTree& element, const wchar_t* name) { return element.FindChild(name, false) != nullptr; }
    static std::string Text(const VX5XMLTree& tree)
    {
        std::ostringstream out;
        tree.WriteText(out, "");
        return out.str();
    }
    // Saves the brigade, lets it go and reads it back from the element.
    std::unique_ptr<RMBrigade> RoundTrip(std::unique_ptr<RMBrigade> brigade) const
    {
        // The order matters: the element is written while the brigade lives, then the brigade
        // goes, and only then is its id free for the copy that is read back.
        const std::unique_ptr<VX5XMLTree> element = Saved(*brigade);
        Release(std::move(brigade));
        return RMBrigade::CreateFromSave(m_application.get(), *element);
    }
    // Lets the brigade go with its scheduler entry, so that its id may be read again.
    void Release(std::unique_ptr<RMBrigade> brigade) const
    {
        // The scheduler entry is found by level and id, so it is removed while the brigade can
        // still give both. A brigade at NoUpdateLevel has no entry to remove. The brigade itself
        // is destroyed with the by-value parameter when the call ends.
        if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
            Game().GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
    }
    std::string ErrorOf(const std::string& type, uint32_t id, const std::string& children) const
    {
        // A brigade that does load is a temporary and is destroyed at once, so this helper keeps
        // none alive.
        return VX5ToNarrow(ThrownMessage([&] { Load(type, id, children); }));
    }
    // A tree dump with each value line (typed "#" or text) reduced to its place.
    static std::string Shape(const std::string& dump)
    {
        // A line that starts with # or a double quote becomes the word value, and each other line
        // is kept, blank ones included. Two dumps therefore still differ when a value is missing,
        // added or moved, but not when it is only spelt differently.
        std::istringstream in(dump);
        std::string shape;
        for (std::string line; std::getline(in, line);)
            shape += (!line.empty() && (line[0] == '#' || line[0] == '"') ? std::string("value") : line) + "\n";
        return shape;
    }
    size_t BrigadeCount() const { return Game().GetBrigades().size(); }
};

TEST_F(RMBrigadeSavedState, ShouldWriteOnlyTheAlwaysWrittenEntriesForAFreshBrigade)
{
    const std::unique_ptr<RMBrigade> brigade = Fresh("infantryline", 200001);
    // Full strength is a precondition: with another count the brigade would also write numunits
    // and the list below would not match.
    ASSERT_EQ(static_cast<uint32_t>(brigade->GetType()->basenumunits), brigade->GetUnitCount());
    const std::unique_ptr<VX5XMLTree> element = Saved(*brigade);
    ASSERT_NE(nullptr, element->GetAttribute(L"enttype"));
    ASSERT_NE(nullptr, element->GetAttribute(L"id"));
    EXPECT_EQ(L"200001", *element->GetAttribute(L"id")->GetText());
    std::vector<std::wstring> names = ChildNames(*element);
    // Its formation and its region are what it holds beyond the table's defaults.
    std::erase_if(names, [](const std::wstring& name) { return name.rfind(L"formation", 0) == 0 || name == L"region"; });
    // The comparison covers order as well as content, so it also shows that morale, numunits and
    // the other optional entries are absent.
    EXPECT_EQ((std::vector<std::wstring>{L"faction", L"pos", L"dir"}), names);
}

TEST_F(RMBrigadeSavedState, ShouldWriteAValueOnlyWhenItDiffersFromItsDefault)
{
    // Each case makes one change to a fresh brigade and says whether the key must then appear in
    // its saved element.
    struct Case
    {
        const char* name;
        std::function<void(RMBrigade&)> change;
        const wchar_t* key;
        bool written;
    };
    // The two morale cases sit close together on purpose: 1.0 is the default and is left out,
    // while 0.999 must still be written, so a comparison with a tolerance as wide as 0.001 would
    // fail. The last case changes nothing and checks that a brigade without a path writes none.
    const Case cases[] = {
        {"morale 1.0", [](RMBrigade& b) { b.morale = 1.0f; }, L"morale", false},
        {"morale 0.999", [](RMBrigade& b) { b.morale = 0.999f; }, L"morale", true},
        {"xp", [](RMBrigade& b) { b.xp = 0.5f; }, L"xp", true},
        {"level", [](RMBrigade& b) { b.level = 2; }, L"level", true},
        {"skill points", [](RMBrigade& b) { b.skillPoints = 3; }, L"skillpoints", true},
        {"scripted", [](RMBrigade& b) { b.SetFlag(RMWorldObject::FlagScripted, true); }, L"scripted", true},
        {"invulnerable", [](RMBrigade& b) { b.SetFlag(RMWorldObject::FlagInvulnerable, true); }, L"invulnerable", true},
        {"routing", [](RMBrigade& b) { b.captiveState = RMBrigade::CaptiveRouting; }, L"captivestate", true},
        {"supplies", [](RMBrigade& b) { b.cargo[RMCmdObject::CargoSupplies].amount = 12.5f; }, L"supplies", true},
        {"reinforcements", [](RMBrigade& b) { b.numReinforcements = 1; }, L"numreinforcements", true},
        {"numunits left at the default", [](RMBrigade& b) { b.numReinforcements = 0; }, L"numunits", false},
        {"the tooltip of another string", [](RMBrigade& b) { b.tooltip = b.name; }, L"tooltip", true},
        {"a dummy", [](RMBrigade& b) { b.dummy = true; }, L"dummy", true},
        {"no path", [](RMBrigade&) {}, L"path", false},
    };
    // Counts up so that no two cases share an id: the fourteen cases take 200200 to 200213. The
    // brigades here are dropped without Release, so an id is not read a second time.
    uint32_t id = 200200;
    for (const Case& entry : cases)
    {
        const std::unique_ptr<RMBrigade> brigade = Fresh("infantryline", id++);
        entry.change(*brigade);
        EXPECT_EQ(entry.written, Has(*Saved(*brigade), entry.key)) << entry.name;
    }
}

TEST_F(RMBrigadeSavedState, ShouldReadBackEveryValueItWrote)
{
    // The values set below differ from those of a fresh brigade, so an entry that is lost on the
    // way comes back as its default and fails.
    std::unique_ptr<RMBrigade> brigade = Fresh("infantryline", 200003);
    brigade->morale = 0.75f;
    brigade->xp = 3.5f;
    brigade->level = 2;
    brigade->skillPoints = 4;
    // Four levels, one of them zero, so that a level read into the wrong place or a wrongly filled
    // gap shows.
    brigade->skillLevels = {3, 0, 2, 1};
    brigade->SetFlag(RMWorldObject::FlagScripted, true);
    brigade->SetFlag(RMWorldObject::FlagNewRecruit, true);
    brigade->cargo[RMCmdObject::CargoSupplies].amount = 20.0f;
    brigade->recruitProgress = 0.25f;
    brigade->numReinforcements = 1;
    brigade->dir = VX5Vector(0.0f, 1.0f);
    brigade->scriptTag = L"the guard";
    // Copied out because the brigade is moved into RoundTrip and no longer exists when the loaded
    // one is compared.
    const uint32_t tooltip = brigade->name;
    brigade->tooltip = tooltip;
    const std::unique_ptr<RMBrigade> loaded = RoundTrip(std::move(brigade));
    EXPECT_EQ(200003u, loaded->GetID());
    EXPECT_FLOAT_EQ(0.75f, loaded->morale);
    EXPECT_FLOAT_EQ(3.5f, loaded->xp);
    EXPECT_EQ(2u, loaded->level);
    EXPECT_EQ(4u, loaded->skillPoints);
    EXPECT_EQ((std::array<uint32_t, 4>{3, 0, 2, 1}), loaded->skillLevels);
    EXPECT_TRUE(loaded->HasFlag(RMWorldObject::FlagScripted));
    EXPECT_TRUE(loaded->HasFlag(RMWorldObject::FlagNewRecruit));
    // This flag was not set, so finding it would mean that reading the other two touches more than
    // their own bits.
    EXPECT_FALSE(loaded->HasFlag(RMWorldObject::FlagDefeated));
    EXPECT_FLOAT_EQ(20.0f, loaded->cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_FLOAT_EQ(0.25f, loaded->recruitProgress);
    EXPECT_EQ(1u, loaded->numReinforcements);
    // Its ten units, written since a reinforcement makes the default twenty.
    EXPECT_EQ(10u, loaded->GetUnitCount());
    EXPECT_EQ(tooltip, loaded->tooltip);
    EXPECT_EQ(L"the guard", loaded->scriptTag);
    // The test set only dir; the goal direction has to follow from it on loading, as the goal
    // position follows from pos in the next check.
    EXPECT_FLOAT_EQ(1.0f, loaded->goalDir.y);
    EXPECT_EQ(loaded->pos.x, loaded->goalPos.x);
    EXPECT_NE(nullptr, loaded->GetRegion());
}

TEST_F(RMBrigadeSavedState, ShouldWriteEverySkillThatIsNotZeroAndReadAMissingOneAsZero)
{
    std::unique_ptr<RMBrigade> general = Fresh("general", 200004);
    // With no level at zero all four keys must be present, whatever levels the type starts with.
    general->skillLevels = {2, 2, 2, 1};
    const std::unique_ptr<VX5XMLTree> element = Saved(*general);
    for (const wchar_t* key : {L"logistics", L"initiative", L"heroics", L"engineering"})
        EXPECT_TRUE(Has(*element, key)) << VX5ToNarrow(key);
    // Now a single level is above zero, so the three others are missing from the element and must
    // be read as 0.
    general->skillLevels = {0, 3, 0, 0};
    const std::unique_ptr<RMBrigade> loaded = RoundTrip(std::move(general));
    // The type's starting levels do not come back for the skills saved as 0.
    EXPECT_EQ((std::array<uint32_t, 4>{0, 3, 0, 0}), loaded->skillLevels);
}

TEST_F(RMBrigadeSavedState, ShouldSaveTheUnitsLessTheAttachedGenerals)
{
    // Eight units instead of the base ten, so the brigade's own strength cannot be confused with
    // the default count.
    const std::unique_ptr<RMBrigade> line = Load("infantryline", 200005, "<pos>683 671</pos><numunits>8</numunits>");
    ASSERT_EQ(8u, line->GetUnitCount());
    std::vector<std::unique_ptr<RMBrigade>> generals;
    for (uint32_t id : {200006u, 200007u})
    {
        generals.push_back(Fresh("general", id));
        // The attachment needs both sides: the general's link to its container and the entry in
        // the line's contents. The assertion below confirms that the general then counts as
        // attached.
        generals.back()->containerLink = RMCmdObject::Link(line->gameListLink);
        line->contents.push_back(RMCmdObject::Link(generals.back()->gameListLink));
        ASSERT_TRUE(generals.back()->IsAttachedGeneral());
    }
    // Twelve entries: its own eight and the generals' four.
    line->SetUnitCount(12);
    // Twelve entries less one for each of the two attached generals gives 10.
    EXPECT_EQ(10u, line->GetSavedUnitCount());
    // Ten is the line's default, so it writes nothing; with a reinforcement it writes 10.
    EXPECT_FALSE(Has(*Saved(*line), L"numunits"));
    line->numReinforcements = 1;
    const std::unique_ptr<VX5XMLTree> element = Saved(*line);
    ASSERT_TRUE(Has(*element, L"numunits"));
    // Starts at 0, so a value that is not read fails the comparison with 10. The serializer is
    // used because it reads the entry as a number.
    uint32_t saved = 0;
    VX5Serializer<uint32_t>().Bind(saved)->LoadChildren(L"numunits", *element);
    EXPECT_EQ(10u, saved);
    // Never below zero.
    line->SetUnitCount(1);
    // One entry less two generals would wrap an unsigned count to 4294967295; the result stops at
    // 0 instead.
    EXPECT_EQ(0u, line->GetSavedUnitCount());
    // The generals are declared after the line and so are destroyed before it. Clearing the
    // contents first means that the line holds no links to them when they go.
    line->contents.clear();
}

TEST_F(RMBrigadeSavedState, ShouldNeverMakeUnitsForADummy)
{
    // The element asks for five units, yet the dummy flag wins and none are made.
    const std::unique_ptr<RMBrigade> dummy = Load("dummy", 200008, "<pos>683 671</pos><dummy>true</dummy><numunits>5</numunits>");
    EXPECT_TRUE(dummy->dummy);
    EXPECT_EQ(0u, dummy->GetUnitCount());
    // The flag must be saved, or the brigade would be read back as an ordinary one and given
    // units.
    EXPECT_TRUE(Has(*Saved(*dummy), L"dummy"));
}

TEST_F(RMBrigadeSavedState, ShouldLeaveOutATradeRouteHomeAndWriteACityHome)
{
    std::unique_ptr<RMBrigade> caravan = Fresh("landcaravanbrigade", 200009);
    // The link below is made from the first route, which needs a list that is not empty.
    ASSERT_FALSE(Game().GetTradeRoutes().empty());
    caravan->home =
        RMCmdObject::Link(VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(Game().GetTradeRoutes().begin()));
    // Checked first, so that the missing entry is due to the kind of home and not to a link that
    // points nowhere.
    ASSERT_TRUE(caravan->home.IsValid());
    EXPECT_FALSE(Has(*Saved(*caravan), L"home"));
    // The same brigade now gets a city as its home, so the kind of home is the only thing that
    // changes between the two saves.
    caravan->home = Game().FindCmdObjectById(CapitalId);
    ASSERT_TRUE(caravan->home.IsValid());
    EXPECT_TRUE(Has(*Saved(*caravan), L"home"));
}

TEST_F(RMBrigadeSavedState, ShouldTakeTheHomeCityByNameAndLetHomeWinOverIt)
{
    // The lookup can find objects of other kinds, and the cast gives null for anything but a city.
    auto* capital = dynamic_cast<RMCity*>(Game().FindCmdObjectById(CapitalId).Get());
    ASSERT_NE(nullptr, capital);
    RMCity* other = nullptr;
    // Takes the first other city among ids 4098 to 4199. A second city is needed so that the name
    // and the id can point to different homes below.
    for (uint32_t id = 4098; id < 4200 && other == nullptr; ++id)
        if (auto* city = dynamic_cast<RMCity*>(Game().FindCmdObjectById(id).Get()); city != nullptr && city != capital)
            other = city;
    ASSERT_NE(nullptr, other);
    const std::string name = VX5ToNarrow(capital->GetName());
    const std::unique_ptr<RMBrigade> byName =
        Load("infantryline", 200010, "<pos>683 671</pos><homecity>" + name + "</homecity>");
    EXPECT_EQ(capital, byName->home.Get());
    // The link must exist on both sides: the brigade knows its home, and the city lists the
    // brigade among its own.
    EXPECT_TRUE(std::any_of(capital->GetHomeBrigades().begin(), capital->GetHomeBrigades().end(),
                            [&](const RMCmdObject::BrigadeLink& link) { return link.Get() == byName.get(); }));
    // The name points to the capital and the id to the other city, so the result shows which of
    // the two entries decides.
    const std::unique_ptr<RMBrigade> both = Load("infantryline", 200011,
                                                 "<pos>683 671</pos><homecity>" + name + "</homecity><home>" +
                                                     std::to_string(other->GetID()) + "</home>");
    EXPECT_EQ(other, both->home.Get());
    // A name that matches no city is no error.
    const std::unique_ptr<RMBrigade> unknown =
        Load("infantryline", 200012, "<pos>683 671</pos><homecity>Atlantis</homecity><region>999999</region>");
    // The home simply stays unset. The unknown region id in the same element does not stop the
    // load either.
    EXPECT_FALSE(unknown->home.IsValid());
}

TEST_F(RMBrigadeSavedState, ShouldReadTheGroupOffsetsOutsideAGroupAndGiveTheDefaultFormation)
{
    const std::unique_ptr<RMBrigade> brigade =
        Load("infantryline", 200013, "<pos>683 671</pos><offsetlocaltarget>1.5 -2</offsetlocaltarget>");
    // Establishes the case: the offset is present in the element although the brigade belongs to
    // no group.
    EXPECT_FALSE(brigade->IsInGroup(0));
    EXPECT_FLOAT_EQ(1.5f, brigade->GetFormationManager().GetGroupOffset(RMFormationManager::LocalTarget).x);
    EXPECT_FLOAT_EQ(-2.0f, brigade->GetFormationManager().GetGroupOffset(RMFormationManager::LocalTarget).y);
    // The offsets are written only in a group.
    EXPECT_FALSE(Has(*Saved(*brigade), L"offsetlocaltarget"));
    // The element names no formation, so the one found here was supplied on loading.
    ASSERT_NE(nullptr, brigade->GetFormationManager().GetFormation(RMFormationManager::LocalTarget));
}

TEST_F(RMBrigadeSavedState, ShouldLeaveARoutingOrSurrenderedBrigadeOutOfItsFaction)
{
    struct Case
    {
        const char* state;
        bool inFaction;
    };
    uint32_t id = 200014;
    // The element is the same in all three cases but for the state and the id, which runs from
    // 200014 to 200016.
    for (const Case entry : {Case{"normal", true}, Case{"routing", false}, Case{"surrendered", false}})
    {
        const std::unique_ptr<RMBrigade> brigade =
            Load("infantryline", id++,
                 "<faction>Korthenia</faction><pos>683 671</pos><captivestate>" + std::string(entry.state) +
                     "</captivestate>");
        // The brigade still knows its faction in every state; what changes is whether the faction
        // lists it.
        const RMEntityFaction* faction = brigade->GetFaction();
        ASSERT_NE(nullptr, faction);
        const auto& listed = faction->GetBrigades();
        // Compares by address. The entry inside the lambda is one of the faction's list entries
        // and hides the test case of the same name.
        const bool found = std::any_of(listed.begin(), listed.end(),
                                       [&](const auto& entry) { return entry.brigade.Get() == brigade.get(); });
        EXPECT_EQ(entry.inFaction, found) << entry.state;
    }
}

TEST_F(RMBrigadeSavedState, ShouldRefuseBadElementsWithTheirErrorsAndLeaveNoBrigade)
{
    // An empty error means that the load must fail with some message, without fixing its words.
    struct Case
    {
        const char* type;
        std::string children;
        std::string error;
    };
    // The counts lie just past a limit or far beyond it: 3 reinforcements against 2, and 41 units
    // against 40 for a slave brigade. The large reinforcement count is the smallest that wraps at
    // ten units each: 429496730 times 10 is 4294967300, which leaves 4 in 32 bits, so a limit
    // checked only after multiplying would let it through.
    const std::vector<Case> cases = {
        {"nosuchtype", "<pos>1 1</pos>", "Undefined brigade type: nosuchtype"},
        {"infantryline", "<pos>1 1</pos><pressureplate>nowhere</pressureplate>",
         "Pressure plate 'nowhere' not found while loading brigade '200030'."},
        {"infantryline", "<pos>1 1</pos><home>123456</home>", "Brigade home not found: 123456"},
        {"infantryline", "<pos>1 1</pos><home>" + std::to_string(CampaignBrigadeId) + "</home>",
         "Invalid object type found as brigade's home. " + std::to_string(CampaignBrigadeId)},
        {"infantryline", "<pos>1 1</pos><numreinforcements>3</numreinforcements>",
         "Error loading brigade 200030. Saved reinforcements (3) exceed the type's maximum (2)."},
        // Ten of a line's reinforcements would wrap a 32-bit count.
        {"infantryline", "<pos>1 1</pos><numreinforcements>429496730</numreinforcements>",
         "Error loading brigade 200030. Saved reinforcements (429496730) exceed the type's maximum (2)."},
        {"infantryline", "<pos>1 1</pos><numunits>2000000000</numunits>",
         "Error loading brigade 200030. Saved unit count (2000000000) exceeds its capacity (10)."},
        {"infantryline", "<pos>1 1</pos><captivestate>slave</captivestate><numunits>41</numunits>",
         "Error loading brigade 200030. Saved unit count (41) exceeds its capacity (40)."},
        {"infantryline", "<pos>1 1</pos><captivestate>asleep</captivestate>", ""},
        {"infantryline", "<pos>1 1</pos><name>NoSuchString</name>", ""},
    };
    // Taken once before the loop, so a brigade left behind by one case also fails the cases after
    // it.
    const size_t before = BrigadeCount();
    for (const Case& entry : cases)
    {
        // All cases use the same id, which several of the expected messages contain. This works
        // only because a refused load gives the id back.
        const std::string error = ErrorOf(entry.type, 200030, entry.children);
        if (entry.error.empty())
            EXPECT_FALSE(error.empty()) << entry.children;
        else
            EXPECT_EQ(entry.error, error) << entry.children;
        EXPECT_EQ(before, BrigadeCount()) << entry.children;
        // The count covers the game's list and this covers the id registry; a load that fails
        // halfway must leave neither entry.
        EXPECT_EQ(0u, Game().GetIDRegistry().count(200030)) << entry.children;
    }
}

TEST_F(RMBrigadeSavedState, ShouldAcceptCountsUpToTheCapacity)
{
    // The line's composition makes at most 16 units, whatever the count asks for.
    const std::unique_ptr<RMBrigade> slaves =
        Load("infantryline", 200031, "<pos>683 671</pos><captivestate>slave</captivestate><numunits>40</numunits>");
    EXPECT_EQ(RMBrigade::CaptiveSlave, slaves->captiveState);
    // Forty units are accepted but at most 16 are made, so the test asks only for more than the
    // base ten.
    EXPECT_GT(slaves->GetUnitCount(), static_cast<uint32_t>(slaves->GetType()->basenumunits));
    // Two is the most this type allows, so this is the accepted side of the limit that refuses
    // three. No unit count is given, so the extra units come from the reinforcements alone.
    const std::unique_ptr<RMBrigade> reinforced =
        Load("infantryline", 200032, "<pos>683 671</pos><numreinforcements>2</numreinforcements>");
    EXPECT_EQ(2u, reinforced->numReinforcements);
    EXPECT_GT(reinforced->GetUnitCount(), static_cast<uint32_t>(reinforced->GetType()->basenumunits));
}

TEST_F(RMBrigadeSavedState, ShouldRoundTripThroughBothFormsAndPassTheIndependentChecks)
{
    std::unique_ptr<RMBrigade> brigade = Fresh("infantryline", 200040);
    // Values away from the defaults, so that they are written at all. The script tag holds a
    // letter outside ASCII, which shows whether both forms keep the encoding intact.
    brigade->morale = 0.5f;
    brigade->captiveState = RMBrigade::CaptiveRouting;
    brigade->scriptTag = L"\u00e9cole";
    const std::unique_ptr<VX5XMLTree> element = Saved(*brigade);
    // The brigade has to go before the loop below reads its id again; the element stays as the
    // reference.
    Release(std::move(brigade));
    // The element is wrapped in a root of another name and cloned, because the original is still
    // needed for the comparison at the end.
    VX5XMLTree document(L"saved");
    document.AddChild(element->Clone());

    // The text form is well-formed for xmllint and reads back to the same brigade.
    const std::string text = Text(document);
    // The outside check runs only where the tool is installed; the rest of the test does not
    // depend on it.
    if (XMLLintInstalled())
    {
        TempFolder folder;
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // xmllint opens it.
        std::ofstream(folder.Path() / "brigade.xml") << text;
        EXPECT_TRUE(RunXMLLint({"--noout"}, folder.Path() / "brigade.xml").succeeded);
    }
    std::istringstream textIn(text);
    VX5XMLTree fromText;
    fromText.ReadText(textIn);
    // The Fast Infoset form gives the same tree, to the reference reader too.
    const std::string octets = FastInfosetWrite(document);
    const std::unique_ptr<VX5XMLTree> fromOctets = FastInfosetRead(octets);
    // This exact comparison includes the values, since both dumps come from the same function.
    EXPECT_EQ(FastInfosetDumpOf(document), FastInfosetDumpOf(*fromOctets));
    // The reference reads the octets to the same tree. It marks typed values in a form of its own
    // and gives a value that the writer indexed back as text, so values are compared by place.
    if (FastInfosetPeerAvailable())
    {
        const std::vector<std::string> dumps = FastInfosetPeerDump({octets});
        ASSERT_EQ(1u, dumps.size());
        EXPECT_EQ(Shape(FastInfosetDumpOf(document)), Shape(dumps[0]));
    }
    // Both trees go through the same checks, one read from text and one from the octets.
    for (const VX5XMLTree* read : {&fromText, fromOctets.get()})
    {
        const VX5XMLTree* saved = read->FindChild(L"brigade", false);
        ASSERT_NE(nullptr, saved);
        std::unique_ptr<RMBrigade> loaded = RMBrigade::CreateFromSave(m_application.get(), *saved);
        EXPECT_FLOAT_EQ(0.5f, loaded->morale);
        EXPECT_EQ(RMBrigade::CaptiveRouting, loaded->captiveState);
        EXPECT_EQ(L"\u00e9cole", loaded->scriptTag);
        // Saving the loaded brigade again must give the same text as the first save, which covers
        // the entries that are not checked one by one above.
        EXPECT_EQ(Text(*element), Text(*Saved(*loaded)));
        // Frees the id for the second pass, which loads the same brigade from the other tree.
        Release(std::move(loaded));
    }
}
} // namespace
