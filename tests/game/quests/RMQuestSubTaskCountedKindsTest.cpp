// Tests of the counted subtask kinds (settle, capture slaves, create unit, garrison, get cargo, container, pressure plate, kill, engage), each driven by its event as the owning subsystem raises it.
#include "game/quests/RMQuestWorldFixture.h"

#include "game/world/RMPressurePlate.h"
#include "game/world/RMPressurePlateManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Counted = RMQuestSubTaskCountedData;

// Shared base of the counted tests. A test places its brigades and holdings, loads subtask XML
// with LoadTask, raises the event on the manager or on the object itself, and then reads the
// record. The subtask under test is named s and so is found as o.t.s; further subtasks are read by
// their own path, such as o.t.k.
class RMQuestSubTaskCountedKindsTest : public RMQuestWorldFixture
{
protected:
    // The count comes from the subtask's record, while the total below is asked of the subtask
    // itself, which may work it out from its target or its keys.
    uint32_t Count() const { return Record<Counted>().numcompleted; }
    uint32_t Total() const { return SubTask<RMQuestSubTaskCounted>(L"o.t.s").GetNumTotal(); }
};

TEST_F(RMQuestSubTaskCountedKindsTest, SettleShouldCountOnlyTheSettlementReports)
{
    LoadTask("<settle><name>s</name><numtotal>3</numtotal></settle>");
    // Considering everything twice would give 2 if a general pass were taken for a settlement
    // report. The count must move by the settle event alone.
    Quests().ConsiderAll();
    Quests().ConsiderAll();
    EXPECT_EQ(0u, Count()) << "loading a game or starting the scene settles no one";
    for (int i = 0; i < 4; ++i)
        Quests().ConsiderSettleSubTasks();
    EXPECT_EQ(3u, Count()) << "the fourth report finds the subtask finished";
    EXPECT_TRUE(Record<Counted>().complete);
}

// One captured brigade and what it should add. The faction field holds a whole XML element, or
// nothing when the subtask accepts captives of any faction, while capturedFaction is the index of
// the faction the brigade belongs to.
struct SlavesCase
{
    std::string name;
    std::string faction;
    int32_t capturedFaction;
    uint32_t units;
    uint32_t counted;
};

class RMQuestSubTaskCaptureSlavesCases : public RMQuestSubTaskCountedKindsTest,
                                         public testing::WithParamInterface<SlavesCase>
{
};

TEST_P(RMQuestSubTaskCaptureSlavesCases, ShouldAddTheCapturedUnitsUpToTheTotal)
{
    // The brigade needs no tag, because this kind picks its captives by faction. Its unit count is
    // what gets added: 40 units give 40, and 150 are cut to the total of 100.
    RMBrigade& captured = TaggedBrigade(L"", *bystanderType, GetParam().capturedFaction, GetParam().units);
    LoadTask("<captureslaves><name>s</name><numtotal>100</numtotal>" + GetParam().faction + "</captureslaves>");
    Quests().ConsiderCaptureSlavesSubTasks(&captured);
    EXPECT_EQ(GetParam().counted, Count());
}

// Faction 1 is the one named blue. The last case differs from OfTheFaction only in its capital
// letter and counts 0, so this key is compared with case, unlike the container's nativefaction
// further down.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestSubTaskCaptureSlavesCases,
                         testing::Values(SlavesCase{"ClampedToTheTotal", "", 1, 150, 100},
                                         SlavesCase{"Some", "", 1, 40, 40},
                                         SlavesCase{"OfTheFaction", "<faction>blue</faction>", 1, 40, 40},
                                         SlavesCase{"OfAnotherFaction", "<faction>blue</faction>", 2, 40, 0},
                                         SlavesCase{"FactionNamedInOtherCase", "<faction>Blue</faction>", 1, 40, 0}),
                         [](const testing::TestParamInfo<SlavesCase>& info) { return info.param.name; });

// The keys are what the subtask asks for; holding, type and points are what the event reports. A
// case counts when the report satisfies the keys given, and a key left out restricts nothing.
struct UnitsCase
{
    std::string name;
    std::string keys;
    std::wstring holding;
    std::string type;
    int32_t points;
    uint32_t counted;
};

class RMQuestSubTaskCreateUnitCases : public RMQuestSubTaskCountedKindsTest, public testing::WithParamInterface<UnitsCase>
{
};

TEST_P(RMQuestSubTaskCreateUnitCases, ShouldCountTheRaisedPointsThatMatch)
{
    LoadTask("<createunit><name>s</name><numtotal>5</numtotal>" + GetParam().keys + "</createunit>");
    // No holding or brigade has to exist here, as the event carries plain values. Points are added
    // and not events: one report of 2 points counts 2, and one of 9 stops at the total of 5.
    Quests().ConsiderCreateUnitSubTasks(GetParam().holding, GetParam().type, GetParam().points);
    EXPECT_EQ(GetParam().counted, Count());
}

// Each filter is tried with a match and a mismatch. The holding's tag is compared with case, so a
// report from Rome does not count for rome.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskCreateUnitCases,
    testing::Values(UnitsCase{"Anywhere", "", L"", "archers", 2, 2},
                    UnitsCase{"ClampedToTheTotal", "", L"rome", "archers", 9, 5},
                    UnitsCase{"OfTheType", "<type>archers</type>", L"rome", "archers", 2, 2},
                    UnitsCase{"OfAnotherType", "<type>archers</type>", L"rome", "spearmen", 2, 0},
                    UnitsCase{"AtTheHolding", "<scripttag>rome</scripttag>", L"rome", "archers", 2, 2},
                    UnitsCase{"AtAnotherHolding", "<scripttag>rome</scripttag>", L"ostia", "archers", 2, 0},
                    UnitsCase{"HoldingInOtherCase", "<scripttag>rome</scripttag>", L"Rome", "archers", 2, 0}),
    [](const testing::TestParamInfo<UnitsCase>& info) { return info.param.name; });

// A holding of a kind chosen by the test.
class KindedHolding : public HoldingObject
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it itself; the
    // call made inside HoldingObject's constructor is not used.
    KindedHolding(RMApp* application, uint32_t kind) : RMWorldObject(application), HoldingObject(application), m_kind(kind) {}
    // Adds the chosen kind to those the holding already answers to, so code that asks for its
    // usual kinds still gets the same answer.
    bool IsKindOf(uint32_t kind) const override { return kind == m_kind || HoldingObject::IsKindOf(kind); }

private:
    uint32_t m_kind;
};

struct GarrisonCase
{
    std::string name;
    uint32_t kind;
    int32_t owner;
    uint32_t counted;
};

class RMQuestSubTaskGarrisonCases : public RMQuestSubTaskCountedKindsTest, public testing::WithParamInterface<GarrisonCase>
{
};

TEST_P(RMQuestSubTaskGarrisonCases, ShouldCountThePlayersGarrisonWhenItChanges)
{
    // The holding lives on the stack, while the game's list and the loaded quests refer to it.
    // Both have to let go of it before the test's scope ends.
    KindedHolding mine(App(), GetParam().kind);
    mine.AssignID(0xFFFF, 0x10000);
    mine.scriptTag = L"mine";
    mine.faction = GetParam().owner;
    // The returned entry is kept so that exactly this holding can be taken out of the list again
    // at the end.
    const auto entry = Game().GetCargoPiles().push_back(&mine);
    // The total of 3 lies above the garrison of 2, so the expected count is the garrison itself
    // and not a value cut to the total.
    LoadTask("<garrison><name>s</name><numtotal>3</numtotal><scripttag>mine</scripttag></garrison>"
             "<testsimple><name>other</name></testsimple>");
    Held(mine, *fighterType, 2);
    // The holding recounts its garrison after its contents changed, and tells those that follow it.
    mine.UpdateGarrisonCount();
    // The holding's own garrison is 2 in all cases, also for the other faction's mine. A count of
    // 0 there therefore comes from the owner and not from an empty holding.
    EXPECT_EQ(2u, mine.garrison);
    EXPECT_EQ(GetParam().counted, Count());
    // Tracking goes with progress: the two cases that count 2 must be tracked, and the one that
    // counts 0 must not.
    EXPECT_EQ(GetParam().counted != 0, Tracked());
    // Clear the quests before the holding leaves the list and is destroyed, or they would still
    // refer to an object that is gone.
    Quests().Clear();
    Game().GetCargoPiles().erase(entry);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMQuestSubTaskGarrisonCases,
                         testing::Values(GarrisonCase{"PlayersMine", RMWorldObject::KindMine, 0, 2},
                                         GarrisonCase{"PlayersFort", RMWorldObject::KindFort, 0, 2},
                                         GarrisonCase{"AnotherFactionsMine", RMWorldObject::KindMine, 1, 0}),
                         [](const testing::TestParamInfo<GarrisonCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskCountedKindsTest, GarrisonOfAVillaShouldFailWhenConsidered)
{
    // Loading a garrison subtask for a villa succeeds, since LoadTask stands outside ErrorOf. The
    // kind is refused when the subtask is considered, with the villa's ID in the message.
    KindedHolding villa(App(), RMWorldObject::KindVilla);
    villa.AssignID(0xFFFF, 0x10000);
    villa.scriptTag = L"villa";
    const auto entry = Game().GetCargoPiles().push_back(&villa);
    LoadTask("<garrison><name>s</name><scripttag>villa</scripttag></garrison>");
    EXPECT_EQ(L"Garrison subtask target does not support garrisons. " + std::to_wstring(villa.GetID()),
              ErrorOf([&] { Quests().ConsiderAll(); }));
    Quests().Clear();
    Game().GetCargoPiles().erase(entry);
}

// The total here is not in the XML but derived from the brigade. Ten units of capacity 10 hold 100
// and give 95; ten of capacity 9.49 hold 94.9 and give 90. Both agree with 95 percent of the joint
// capacity, its fraction dropped.
struct CargoCase
{
    std::string name;
    float capacityPerUnit;
    float carried;
    uint32_t total;
    uint32_t counted;
};

class RMQuestSubTaskGetCargoCases : public RMQuestSubTaskCountedKindsTest, public testing::WithParamInterface<CargoCase>
{
};

TEST_P(RMQuestSubTaskGetCargoCases, ShouldFillABrigadeToMostOfItsCapacityAndFollowItsSupplies)
{
    // The capacity has to be set before the task is loaded, because the total checked right after
    // loading depends on it.
    fighterType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = GetParam().capacityPerUnit;
    RMBrigade& carts = TaggedBrigade(L"carts", *fighterType, Red, 10);
    // One unit more than the case names is loaded, since the brigade hands one over below. In
    // BelowTheTotal 95.9 becomes 94.9, which counts as 94: the fraction is dropped and not
    // rounded.
    carts.cargo[RMCmdObject::CargoSupplies].amount = GetParam().carried + 1.0f;
    LoadTask("<getcargo><name>s</name><scripttag>carts</scripttag></getcargo>");
    EXPECT_EQ(GetParam().total, Total());
    // The brigade hands one unit of food over, and tells those that follow its supplies.
    carts.TakeCargo(RMCmdObject::CargoSupplies, 1.0f);
    EXPECT_EQ(GetParam().counted, Count());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMQuestSubTaskGetCargoCases,
                         testing::Values(CargoCase{"BelowTheTotal", 10.0f, 94.9f, 95, 94},
                                         CargoCase{"AtTheTotal", 10.0f, 95.5f, 95, 95},
                                         CargoCase{"BeyondTheTotal", 10.0f, 99.0f, 95, 95},
                                         CargoCase{"AWholeSmallerCapacity", 9.49f, 50.0f, 90, 50}),
                         [](const testing::TestParamInfo<CargoCase>& info) { return info.param.name; });

// Cargo moved as play moves it: a brigade picking food up in a holding or leaving it there, and
// losing part of it in a fight.
struct CargoMoveCase
{
    std::string name;
    bool followDepot; // else the carts (10 units of capacity 10: a total of 95)
    float cartsFood;
    float depotFood;
    // A plain function pointer is enough, because the lambdas in the cases capture nothing and
    // convert to it.
    void (*move)(RMBrigade& carts, HoldingObject& depot);
    uint32_t counted;
    bool complete;
};

class RMQuestSubTaskGetCargoMoves : public RMQuestSubTaskCountedKindsTest, public testing::WithParamInterface<CargoMoveCase>
{
};

TEST_P(RMQuestSubTaskGetCargoMoves, ShouldCountTheCargoThatPlayMoves)
{
    const CargoMoveCase& c = GetParam();
    fighterType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
    RMBrigade& carts = TaggedBrigade(L"carts", *fighterType, Red, 10);
    HoldingObject& depot = Tagged(L"depot");
    // The starting amounts are written straight into the cargo before loading, so that the move
    // under test is what changes them while the subtask is following.
    carts.cargo[RMCmdObject::CargoSupplies].amount = c.cartsFood;
    depot.cargo[RMCmdObject::CargoSupplies].amount = c.depotFood;
    // The depot needs a cargoamount because a total can be derived from capacity only for a
    // brigade. The carts go without one and get 95.
    LoadTask(c.followDepot ? "<getcargo><name>s</name><scripttag>depot</scripttag><cargoamount>50</cargoamount></getcargo>"
                           : "<getcargo><name>s</name><scripttag>carts</scripttag></getcargo>");
    c.move(carts, depot);
    EXPECT_EQ(c.counted, Count());
    EXPECT_EQ(c.complete, Record<Counted>().complete);
}

// The flag of ExchangeSupplies gives the direction: false loads the carts from the depot, true
// unloads them into it. The count follows the amount now held, cut to the total: 60 left in the
// depot count as 50 of 50, and a depot emptied of its 45 counts 0. Losing half of 80 leaves 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskGetCargoMoves,
    testing::Values(
        CargoMoveCase{"PickedUpInAHolding", false, 0.0f, 60.0f,
                      [](RMBrigade& carts, HoldingObject& depot) { carts.ExchangeSupplies(depot, false); }, 60, false},
        CargoMoveCase{"PickedUpToTheFull", false, 30.0f, 200.0f,
                      [](RMBrigade& carts, HoldingObject& depot) { carts.ExchangeSupplies(depot, false); }, 95, true},
        CargoMoveCase{"LeftInTheFollowedHolding", true, 60.0f, 0.0f,
                      [](RMBrigade& carts, HoldingObject& depot) { carts.ExchangeSupplies(depot, true); }, 50, true},
        CargoMoveCase{"TakenFromTheFollowedHolding", true, 0.0f, 45.0f,
                      [](RMBrigade& carts, HoldingObject& depot) { carts.ExchangeSupplies(depot, false); }, 0, false},
        CargoMoveCase{"HalfLostInAFight", false, 80.0f, 0.0f,
                      [](RMBrigade& carts, HoldingObject&) { carts.LoseCargoFraction(0.5f); }, 40, false}),
    [](const testing::TestParamInfo<CargoMoveCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskCountedKindsTest, GetCargoShouldRefuseATagThatNamesNoObject)
{
    const std::wstring error = ErrorOf(
        [&] { LoadTask("<getcargo><name>s</name><scripttag>nowhere</scripttag><cargoamount>5</cargoamount></getcargo>"); });
    // The text is searched for inside the error and not compared as a whole, so the message may
    // carry more around it.
    EXPECT_NE(std::wstring::npos, error.find(L"Object not found for getcargo subtask: nowhere")) << VX5ToNarrow(error);
}

TEST_F(RMQuestSubTaskCountedKindsTest, GetCargoShouldRefuseAHoldingWithoutAnAmountAndASecondSubtask)
{
    Tagged(L"depot");
    EXPECT_NE(std::wstring::npos,
              ErrorOf([&] { LoadTask("<getcargo><name>s</name><scripttag>depot</scripttag></getcargo>"); })
                  .find(L"Cargo amount for getcargo must be greater than zero unless targetting a brigade."));
    // The refused load is cleared away so that the next one starts from an empty manager.
    Quests().Clear();
    EXPECT_NE(std::wstring::npos,
              ErrorOf([&] {
                  // An object takes one getcargo subtask at a time. Both subtasks here are valid
                  // by themselves, and it is the second one's claim on the same depot that is
                  // refused.
                  LoadTask("<getcargo><name>a</name><scripttag>depot</scripttag><cargoamount>5</cargoamount></getcargo>"
                           "<getcargo><name>s</name><scripttag>depot</scripttag><cargoamount>5</cargoamount></getcargo>");
              }).find(L"Object for getcargo subtask already has callback defined: depot"));
}

// An empty error means that the subtask must load, and then the total is checked. In the refused
// cases the total of 0 is a filler that is not looked at.
struct ContainerLoadCase
{
    std::string name;
    std::string keys;
    std::wstring error;
    uint32_t total;
};

class RMQuestSubTaskContainerLoading : public RMQuestSubTaskCountedKindsTest,
                                       public testing::WithParamInterface<ContainerLoadCase>
{
};

TEST_P(RMQuestSubTaskContainerLoading, ShouldTakeExactlyOneClauseAndATotalOfAtLeastOne)
{
    Tagged(L"port");
    const std::wstring error =
        ErrorOf([&] { LoadTask("<container><name>s</name><containertag>port</containertag>" + GetParam().keys + "</container>"); });
    // The total is asked for only when no refusal is expected. If loading fails all the same, the
    // message prints the error that came up.
    if (GetParam().error.empty())
        EXPECT_EQ(GetParam().total, Total()) << VX5ToNarrow(error);
    else
        EXPECT_NE(std::wstring::npos, error.find(GetParam().error)) << VX5ToNarrow(error);
}

// The total is the larger of the number of tags and minbrigades: 3 tags with a minimum of 5 give
// 5, and 2 tags with a minimum of 1 give 2. Tags, type and combatonly are the clauses, of which
// exactly one must be present. Without tags or a minimum the total would be 0, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskContainerLoading,
    testing::Values(
        ContainerLoadCase{"TagsAndMinimum", "<brigadetag>a</brigadetag><brigadetag>b</brigadetag><brigadetag>c</brigadetag><minbrigades>5</minbrigades>", L"", 5},
        ContainerLoadCase{"TagsAboveMinimum", "<brigadetag>a</brigadetag><brigadetag>b</brigadetag><minbrigades>1</minbrigades>", L"", 2},
        ContainerLoadCase{"TypeAndCombat", "<brigadetype>fighters</brigadetype><combatonly>true</combatonly><minbrigades>1</minbrigades>",
                          L"Container quest has incorrect number of clauses.", 0},
        ContainerLoadCase{"NoClause", "<minbrigades>1</minbrigades>", L"Container quest has incorrect number of clauses.", 0},
        ContainerLoadCase{"NoBrigade", "<combatonly>true</combatonly>", L"Container sub task requires at least 1 brigade.", 0},
        ContainerLoadCase{"UnknownNativeFaction", "<combatonly>true</combatonly><minbrigades>1</minbrigades><nativefaction>purple</nativefaction>",
                          L"Container subtask native faction not found: purple", 0}),
    [](const testing::TestParamInfo<ContainerLoadCase>& info) { return info.param.name; });

struct ContainerCountCase
{
    std::string name;
    std::string keys;
    uint32_t counted;
};

class RMQuestSubTaskContainerCounting : public RMQuestSubTaskCountedKindsTest,
                                        public testing::WithParamInterface<ContainerCountCase>
{
};

TEST_P(RMQuestSubTaskContainerCounting, ShouldCountThroughShipsInsideTheContainer)
{
    // The port holds the ship and b, and the ship holds a, so a is found only if the count looks
    // inside brigades as well.
    HoldingObject& port = Tagged(L"port");
    RMBrigade& ship = TaggedBrigade(L"ship", *triremeType);
    Hold(port, ship);
    Hold(ship, TaggedBrigade(L"a", *fighterType, Blue));
    Hold(port, TaggedBrigade(L"b", *bystanderType, Red));
    // Both totals are set to 9, well above the four brigades present, so no expected count is cut
    // short.
    LoadTask("<container><name>s</name><numtotal>9</numtotal><containertag>port</containertag><minbrigades>9</minbrigades>" +
             GetParam().keys + "</container>");
    // One more brigade enters the port, which tells those that follow it.
    port.AddGeneral(&TaggedBrigade(L"c", *fighterType, Red));
    // The count takes in a and b, which were inside before the quests were loaded, and not just c,
    // whose entry raises the event.
    EXPECT_EQ(GetParam().counted, Count());
}

// By type, a in the ship and c in the port give 2. With the native faction added only a is left,
// and BLUE matches blue, so that name is compared without case. By tag, a and b count and z names
// no brigade.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskContainerCounting,
    testing::Values(ContainerCountCase{"ByType", "<brigadetype>fighters</brigadetype>", 2},
                    ContainerCountCase{"ByTypeOfANativeFaction", "<brigadetype>fighters</brigadetype><nativefaction>BLUE</nativefaction>", 1},
                    ContainerCountCase{"CombatOnly", "<combatonly>true</combatonly>", 3},
                    ContainerCountCase{"ByTag", "<brigadetag>a</brigadetag><brigadetag>b</brigadetag><brigadetag>z</brigadetag>", 2}),
    [](const testing::TestParamInfo<ContainerCountCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskCountedKindsTest, ContainerOfAnotherFactionShouldCountNothing)
{
    // The brigade inside is of a combat type and one is enough, so the 0 below comes from the
    // port's owner.
    HoldingObject& port = Tagged(L"port", Blue);
    Hold(port, TaggedBrigade(L"a", *fighterType, Blue));
    LoadTask("<container><name>s</name><containertag>port</containertag><combatonly>true</combatonly><minbrigades>1</minbrigades></container>");
    Quests().ConsiderAll();
    EXPECT_EQ(0u, Count());
}

// Here counted and complete are separate expectations, because with the lessthan operator a higher
// count can leave the subtask open.
struct PlateCase
{
    std::string name;
    std::string keys;
    uint32_t counted;
    bool complete;
};

class RMQuestSubTaskPressurePlateCases : public RMQuestSubTaskCountedKindsTest,
                                         public testing::WithParamInterface<PlateCase>
{
};

TEST_P(RMQuestSubTaskPressurePlateCases, ShouldCountTheBrigadesOnThePlateWhenOneStepsOn)
{
    RMBrigade& a = TaggedBrigade(L"a", *fighterType, Red);
    RMBrigade& b = TaggedBrigade(L"b", *bystanderType, Blue);
    RMBrigade& c = TaggedBrigade(L"c", *fighterType, Green);
    RMBrigade& fled = TaggedBrigade(L"d", *fighterType, Red);
    // The fourth brigade stands on the plate but is routing. It is missing from the plain count,
    // which is 3 and not 4, and from that of the red faction, which is 1 and not 2.
    fled.SetCaptiveState(RMBrigade::CaptiveRouting);
    LoadTask("<pressureplate><name>s</name><platename>gate</platename>" + GetParam().keys + "</pressureplate>");
    // The plate is added by a script after the quests were linked.
    auto plate = std::make_unique<RMPressurePlate>();
    plate->SetName(L"gate");
    RMPressurePlate& gate = *plate;
    // The name can be looked up before the plate exists, as the subtask already refers to it.
    // Binding gives that name its plate, and the test keeps the ownership.
    Game().GetPressurePlates().BindPlate(Game().GetPressurePlates().GetPlate(L"gate"), plate.get());
    for (RMBrigade* brigade : {&a, &b, &c, &fled})
        gate.AddBrigade(*brigade);
    // The event names a alone, yet the count covers all the brigades on the plate that match, up
    // to 3 for a single step.
    gate.NotifyCallbacks(a);
    EXPECT_EQ(GetParam().counted, Count());
    EXPECT_EQ(GetParam().complete, Record<Counted>().complete);
    Quests().Clear();
    // The manager was given a plain pointer, so it is cleared while the plate is still alive; the
    // plate is destroyed when the test's scope ends.
    Game().GetPressurePlates().Clear();
}

// The operator lessthan includes the number itself: 3 brigades fail a limit of 2 but meet a limit
// of 3. The count is not cut to the limit either, as AtMostTwo still shows 3. ByTag wants all
// three tags and finds 2, since no brigade bears z, so it stays open.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskPressurePlateCases,
    testing::Values(PlateCase{"EveryoneStanding", "<numbrigades>3</numbrigades>", 3, true},
                    PlateCase{"AtMostTwo", "<numbrigades>2</numbrigades><brigadeop>lessthan</brigadeop>", 3, false},
                    PlateCase{"AtMostThree", "<numbrigades>3</numbrigades><brigadeop>lessthan</brigadeop>", 3, true},
                    PlateCase{"CombatOnly", "<numbrigades>3</numbrigades><combatonly>true</combatonly>", 2, false},
                    PlateCase{"OfTheFaction", "<numbrigades>1</numbrigades><faction>red</faction>", 1, true},
                    PlateCase{"NotOfTheFaction", "<numbrigades>2</numbrigades><notfaction>blue</notfaction>", 2, true},
                    PlateCase{"OfAType", "<numbrigades>2</numbrigades><brigadetype>bystanders</brigadetype>", 1, false},
                    PlateCase{"NotOfAType", "<numbrigades>2</numbrigades><notbrigadetype>bystanders</notbrigadetype>", 2, true},
                    PlateCase{"ByTag", "<brigadetag>a</brigadetag><brigadetag>z</brigadetag><brigadetag>d</brigadetag>", 2, false}),
    [](const testing::TestParamInfo<PlateCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskCountedKindsTest, PressurePlateShouldRefuseACountWithTags)
{
    EXPECT_NE(std::wstring::npos,
              ErrorOf([&] {
                  LoadTask("<pressureplate><name>s</name><platename>gate</platename><numbrigades>1</numbrigades>"
                           "<brigadetag>a</brigadetag></pressureplate>");
              }).find(L"Error in pressure plate task. NumBrigades and BrigadeTags can't both be valid. (s)"));
    Quests().Clear();
    Game().GetPressurePlates().Clear();
}

// The one event for the ship yields 2, because allowincontainer also counts the matching brigade
// aboard. The tag SHIP matches ship, so target tags are compared without case.
TEST_F(RMQuestSubTaskCountedKindsTest, KillShouldCountMatchingBrigadesAndWhatTheyHold)
{
    RMBrigade& ship = TaggedBrigade(L"ship", *triremeType, Blue);
    RMBrigade& aboard = TaggedBrigade(L"raiders", *fighterType, Blue);
    Hold(ship, aboard);
    LoadTask("<kill><name>s</name><numtotal>2</numtotal><targettag>SHIP</targettag><targettag>raiders</targettag>"
             "<allowincontainer>true</allowincontainer></kill>");
    Quests().ConsiderKillSubTasks(&ship);
    EXPECT_EQ(2u, Count());
    EXPECT_TRUE(Record<Counted>().complete);
}

TEST_F(RMQuestSubTaskCountedKindsTest, KillWithEveryTargetGoneShouldCompleteWhenConsidered)
{
    TaggedBrigade(L"guards", *fighterType, Blue);
    // The two subtasks differ in whether their target exists. With completeifnotfound the missing
    // one completes though no kill was reported and its total is 4, so completion here does not
    // depend on the count.
    LoadTask("<kill><name>s</name><numtotal>4</numtotal><targettag>Raiders</targettag><completeifnotfound>true</completeifnotfound></kill>"
             "<kill><name>k</name><numtotal>4</numtotal><targettag>GUARDS</targettag><completeifnotfound>true</completeifnotfound></kill>");
    Quests().ConsiderAll();
    EXPECT_TRUE(Record<Counted>().complete) << "no live object bears the tag";
    EXPECT_FALSE(Record<Counted>(L"o.t.k").complete) << "the guards, tagged in other case, are still there";
}

TEST_F(RMQuestSubTaskCountedKindsTest, EngageShouldCountABrigadeWhenItIsFirstEngaged)
{
    RMBrigade& raiders = TaggedBrigade(L"raiders", *fighterType, Blue);
    RMBrigade& legion = TaggedBrigade(L"legion", *fighterType, Red);
    RMBrigade& guards = TaggedBrigade(L"guards", *fighterType, Red);
    // The total of 3 stays above the two engagements expected, so the subtask is still open when
    // the second attacker arrives.
    LoadTask("<engage><name>s</name><numtotal>3</numtotal><targetfaction>blue</targetfaction></engage>");
    raiders.NoteEngagedBy(Game().FindBrigadeLink(legion.GetID()));
    raiders.NoteEngagedBy(Game().FindBrigadeLink(legion.GetID()));
    EXPECT_EQ(1u, Count()) << "only the first engagement by an attacker counts";
    EXPECT_TRUE(Tracked());
    // The target is the same brigade as before, so the count is one of target and attacker pairs,
    // not of distinct brigades engaged.
    raiders.NoteEngagedBy(Game().FindBrigadeLink(guards.GetID()));
    EXPECT_EQ(2u, Count()) << "a second attacker engages it anew";
}

TEST_F(RMQuestSubTaskCountedKindsTest, EventsShouldReachOnlyTheirOwnKind)
{
    RMBrigade& raiders = TaggedBrigade(L"raiders", *fighterType, Blue);
    // Kill and engage name the same target, so nothing but the kind of the event can keep the kill
    // count at 0. Totals of 2 leave all three subtasks open after a single event.
    LoadTask("<kill><name>s</name><numtotal>2</numtotal><targettag>raiders</targettag></kill>"
             "<engage><name>e</name><numtotal>2</numtotal><targettag>raiders</targettag></engage>"
             "<settle><name>t</name><numtotal>2</numtotal></settle>");
    Quests().ConsiderEngageSubTasks(&raiders);
    Quests().ConsiderSettleSubTasks();
    EXPECT_EQ(0u, Count());
    EXPECT_EQ(1u, Record<Counted>(L"o.t.e").numcompleted);
    EXPECT_EQ(1u, Record<Counted>(L"o.t.t").numcompleted);
}
} // namespace
