// Tests of the commandable object: defaults and base answers, factions and colours, cargo, content counts, animation, fog, the turn's update, capture and reach, buff icons, and its destruction.
#include "game/objects/RMCmdObject.h"

#include "game/RMCmdObjectTestSupport.h"
#include "support/EntityTestSupport.h"
#include "support/ThrownMessage.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogicActions.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMPathMesh.h"
#include "game/scene/RMRenderList.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMFormationTestSupport.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using Link = RMCmdObject::Link;

// The comparison is exact, with no tolerance, so it suits colours that are set whole, such as pure
// blue or clear white. A colour that comes out of arithmetic would need a near comparison instead.
void ExpectColour(const VX5Colour& actual, float r, float g, float b, float a)
{
    EXPECT_EQ(r, actual.r);
    EXPECT_EQ(g, actual.g);
    EXPECT_EQ(b, actual.b);
    EXPECT_EQ(a, actual.a);
}

class RMCmdObjectTest : public RMCmdObjectFixture
{
protected:
    // Both types are made without a configuration node. They are members of the fixture, so they
    // outlive the objects declared in a test body, whose buffs and commands are built on their
    // addresses.
    RMCmdObjectTest() : m_entityType(App(), nullptr), m_commandType(App(), nullptr) {}
    // A plain entity for an outline.
    std::unique_ptr<VX5EntityBase> Entity() { return std::make_unique<VX5EntityBase>(&m_entityType); }
    // A command of an empty type, for the command slots.
    RMEntityCommand* Command() { return new RMEntityCommand(&m_commandType); }

    RMEntityBuffType m_entityType;
    RMEntityCommandType m_commandType;
};

// The defaults matter to the later tests, which build an object and set just the fields they are
// about. A changed default here shifts the starting point of those tests too.
TEST_F(RMCmdObjectTest, ShouldStartUnselectedHiddenByFogOwnedByFactionZeroAndEmpty)
{
    PlainCmdObject object(App());
    EXPECT_EQ(0, object.selected);
    EXPECT_EQ(0, object.hovered);
    EXPECT_EQ(0.0f, object.hoverFade);
    EXPECT_EQ(0, object.faction);
    // The value -1 stands for no captor, because 0 is itself a faction. Control therefore falls
    // back to the owner, and the next line gets 0 from the faction field.
    EXPECT_EQ(-1, object.captorFaction);
    EXPECT_EQ(0, object.GetControllingFaction());
    EXPECT_EQ(nullptr, object.currentCommand);
    EXPECT_EQ(nullptr, object.pendingCommand);
    EXPECT_TRUE(object.commandQueue.empty());
    // Hidden and dirty go together at the start: the dirty flag makes the first fog update do its
    // work. With the flag at 0 that update would return early and the object would stay hidden.
    EXPECT_EQ(1, object.fogHidden);
    EXPECT_EQ(0, object.discovered);
    EXPECT_EQ(1, object.fogDirty);
    for (const RMCmdObject::CargoSlot& slot : object.cargo)
    {
        EXPECT_EQ(0.0f, slot.amount);
        EXPECT_FALSE(slot.pile.IsValid());
    }
    EXPECT_TRUE(object.contents.empty());
    EXPECT_TRUE(object.buffs.empty());
    EXPECT_EQ(0u, object.contentCounts[0] + object.contentCounts[1] + object.contentCounts[2]);
    EXPECT_TRUE(object.observers.empty());
    EXPECT_TRUE(object.worldPatches.empty());
    EXPECT_TRUE(object.supplyRequests.empty());
    EXPECT_TRUE(object.bases.empty());
    EXPECT_EQ(nullptr, object.outline);
}

// The question returns a float so that one table can hold floats, flags and codes alike. The whole
// numbers used here are small enough to be exact as floats, so the test can compare without a
// tolerance.
struct AnswerCase
{
    const char* name;
    std::function<float(RMCmdObject&)> ask;
    float answer;
};

class RMCmdObjectBaseAnswers : public RMCmdObjectFixture, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(RMCmdObjectBaseAnswers, ShouldGiveTheBaseAnswer)
{
    PlainCmdObject object(App());
    EXPECT_EQ(GetParam().answer, GetParam().ask(object));
}

// The last argument turns the name of a case into the suffix of its test. GoogleTest wants such
// names unique within the suite and made of letters, digits and underscores, so a new row needs a
// name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Operations, RMCmdObjectBaseAnswers,
    testing::Values(
        AnswerCase{"SelectionRadius", [](RMCmdObject& o) { return o.GetSelectionRadius(); }, 7.0f},
        AnswerCase{"CaptureWork", [](RMCmdObject& o) { return o.GetCaptureWork(); }, 3.0f},
        AnswerCase{"MaxRange", [](RMCmdObject& o) { return o.GetMaxRange(); }, 100000.0f},
        AnswerCase{"Spacing", [](RMCmdObject& o) { return o.GetSpacing(); }, 4.0f},
        AnswerCase{"AreaRadius", [](RMCmdObject& o) { return o.GetAreaRadius(); }, 20.0f},
        AnswerCase{"SupplyRatio", [](RMCmdObject& o) { return o.GetSupplyRatio(nullptr); }, 1.0f},
        AnswerCase{"SupplyCapacity", [](RMCmdObject& o) { return o.GetSupplyCapacity(); }, 0.0f},
        AnswerCase{"TargetCode", [](RMCmdObject& o) { return float(o.GetTargetCommandCode({})); }, 6.0f},
        AnswerCase{"CodeA", [](RMCmdObject& o) { return float(o.GetCommandCodeA()); }, 6.0f},
        AnswerCase{"CodeB", [](RMCmdObject& o) { return float(o.GetCommandCodeB()); }, 6.0f},
        AnswerCase{"CodeC", [](RMCmdObject& o) { return float(o.GetCommandCodeC()); }, 6.0f},
        AnswerCase{"CodeD", [](RMCmdObject& o) { return float(o.GetCommandCodeD()); }, 6.0f},
        AnswerCase{"IconSlot", [](RMCmdObject& o) { return float(o.GetIconSlot(0)); }, -1.0f},
        AnswerCase{"RolloverRows", [](RMCmdObject& o) { return float(o.GetRolloverRows(nullptr)); }, 0.0f},
        AnswerCase{"AmountFor", [](RMCmdObject& o) { uint32_t cell = 0; return o.GetAmountFor(0, cell); }, 0.0f},
        AnswerCase{"StockValue", [](RMCmdObject& o) { int32_t icon = 0; return o.GetStockValue(icon); }, 0.0f},
        AnswerCase{"CityValueB", [](RMCmdObject& o) { return float(o.GetCityValueB()); }, 0.0f},
        AnswerCase{"CityRateA", [](RMCmdObject& o) { return o.GetCityRateA(); }, 0.0f},
        AnswerCase{"BoundsRect",
                   [](RMCmdObject& o)
                   {
                       // The weights give each edge its own decimal place, so one number can check
                       // four edges. A rectangle from 0, 0 to 1, 1 gives 0 + 0 + 100 + 1000 =
                       // 1100, while the same rectangle with its corners swapped would give 11.
                       const VX5LooseQuadTree::Rect r = o.GetBoundsRect();
                       return r.minX + 10.0f * r.minY + 100.0f * r.maxX + 1000.0f * r.maxY;
                   },
                   1100.0f},
        AnswerCase{"DrawOutline", [](RMCmdObject& o) { return float(o.DrawOutline(1, 2)); }, 1.0f},
        AnswerCase{"CommandAllowed", [](RMCmdObject& o) { return float(o.IsCommandAllowed(1, 2)); }, 1.0f},
        AnswerCase{"Commanded", [](RMCmdObject& o) { return float(o.CanBeCommanded(0)); }, 1.0f},
        AnswerCase{"Targeted", [](RMCmdObject& o) { return float(o.CanBeTargeted(0)); }, 1.0f},
        AnswerCase{"Interacts", [](RMCmdObject& o) { return float(o.CanInteractWith(nullptr, 0)); }, 0.0f},
        AnswerCase{"ExitStatus", [](RMCmdObject& o) { return float(o.CheckExitStatus(0)); }, 0.0f},
        AnswerCase{"IsCity", [](RMCmdObject& o) { return float(o.IsCity()); }, 0.0f},
        AnswerCase{"Turret", [](RMCmdObject& o) { return float(o.GetTurret() != nullptr); }, 0.0f}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

struct RaiseCase
{
    const char* name;
    std::function<void(RMCmdObject&)> call;
    const wchar_t* message;
};

class RMCmdObjectRaises : public RMCmdObjectFixture, public testing::WithParamInterface<RaiseCase>
{
};

// The text is compared and not just the fact that something was thrown, so an exception raised for
// another reason fails the case. A changed wording in the class has to be changed in the table
// too.
TEST_P(RMCmdObjectRaises, ShouldRaiseForWhatTheBaseCannotDo)
{
    PlainCmdObject object(App());
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { GetParam().call(object); }));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RMCmdObjectRaises,
    testing::Values(RaiseCase{"Capture",
                              [](RMCmdObject& o)
                              {
                                  Link result;
                                  o.Capture(result, 1, 0);
                              },
                              L"Object doesn't have capture func defined."},
                    RaiseCase{"Exit", [](RMCmdObject& o) { o.GetExit(0, RMCmdObject::BrigadeLink()); },
                              L"Object does not support exits."},
                    RaiseCase{"ExitPosition",
                              [](RMCmdObject& o)
                              {
                                  // These variables are there because the call fills its results
                                  // through references. The base raises instead of answering, so
                                  // nothing reads them afterwards.
                                  VX5Vector point;
                                  VX5Vector direction;
                                  float width = 0.0f;
                                  uint32_t gate = 0;
                                  o.GetExitPosition(VX5Vector(1.0f, 2.0f), false, point, direction, width,
                                                    gate);
                              },
                              L"Can't calculate exit position for unknown container type."}),
    [](const testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

TEST_F(RMCmdObjectTest, ShouldBeControlledByTheCaptorWhileThereIsOne)
{
    PlainCmdObject object(App());
    object.faction = 1;
    EXPECT_EQ(1, object.GetControllingFaction());
    EXPECT_TRUE(object.IsControlledBy(1));
    // The captor is laid over the owner without replacing it: faction stays 1 while control passes
    // to 2. That is why the owner's type name is still blue below while the controlling one is
    // green.
    object.captorFaction = 2;
    EXPECT_EQ(2, object.GetControllingFaction());
    EXPECT_FALSE(object.IsControlledBy(1));
    EXPECT_EQ("blue", object.GetFaction()->GetTypeName());
    EXPECT_EQ("green", object.GetControllingFactionEntity()->GetTypeName());
    // Taking the captor away is enough to give control back, since the owner's number was never
    // overwritten.
    object.captorFaction = -1;
    EXPECT_EQ(1, object.GetControllingFaction());
}

TEST_F(RMCmdObjectTest, ShouldColourByTheFactionsAndBeClearWithoutOne)
{
    PlainCmdObject object(App());
    object.faction = 1;
    object.captorFaction = 2;
    ExpectColour(object.GetFactionColour(), 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectColour(object.GetControllingFactionColour(), 0.0f, 1.0f, 0.0f, 1.0f);
    // With no owner the colour is white with zero alpha, so it draws as clear. The controlling
    // colour still comes from captor 2, which shows that the two are looked up separately.
    object.faction = -1;
    ExpectColour(object.GetFactionColour(), 1.0f, 1.0f, 1.0f, 0.0f);
    ExpectColour(object.GetControllingFactionColour(), 0.0f, 1.0f, 0.0f, 1.0f);
    // A number that matches no faction has to act like -1: the lookup gives null, the colour is
    // clear and the name is empty. Callers of GetFaction must therefore be ready for null.
    object.faction = 7;
    EXPECT_EQ(nullptr, object.GetFaction());
    ExpectColour(object.GetFactionColour(), 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(L"", object.GetFactionName());
}

// The object starts with faction 0, which is the player's here. Captor 1 takes it out of the
// player's control, and the control-all switch brings it back although the captor is still set.
TEST_F(RMCmdObjectTest, ShouldCountAsThePlayersWhenControlledByThePlayerOrUnderTheControlAllSwitch)
{
    PlainCmdObject object(App());
    EXPECT_TRUE(object.IsPlayerControlled());
    object.captorFaction = 1;
    EXPECT_FALSE(object.IsPlayerControlled());
    Game().SetControlAll(true);
    EXPECT_TRUE(object.IsPlayerControlled());
}

struct CargoCase
{
    float held;
    float asked;
    float taken;
    float left;
};

class RMCmdObjectCargo : public RMCmdObjectFixture, public testing::WithParamInterface<CargoCase>
{
};

// A negative request means the whole load, so 5 held and -1 asked gives 5 and leaves 0. A request
// of 0 is an ordinary amount and takes nothing, and 7 asked of 5 is cut to 5, so the slot cannot
// go below zero. The last check makes sure that the other slot is left alone.
TEST_P(RMCmdObjectCargo, ShouldTakeWhatIsAskedUpToWhatIsHeldAndEverythingForANegativeAmount)
{
    PlainCmdObject object(App());
    object.cargo[RMCmdObject::CargoOre].amount = GetParam().held;
    EXPECT_EQ(GetParam().taken, object.TakeCargo(RMCmdObject::CargoOre, GetParam().asked));
    EXPECT_EQ(GetParam().left, object.cargo[RMCmdObject::CargoOre].amount);
    EXPECT_EQ(0.0f, object.cargo[RMCmdObject::CargoSupplies].amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RMCmdObjectCargo,
                         testing::Values(CargoCase{5.0f, -1.0f, 5.0f, 0.0f},
                                         CargoCase{5.0f, 0.0f, 0.0f, 5.0f}, CargoCase{5.0f, 2.0f, 2.0f, 3.0f},
                                         CargoCase{5.0f, 7.0f, 5.0f, 0.0f},
                                         CargoCase{0.0f, -1.0f, 0.0f, 0.0f}));

// CargoNone is a value of the cargo type but has no slot behind it, so the call must raise even
// for an ordinary amount such as 1. Returning 0 would hide a caller's mistake.
TEST_F(RMCmdObjectTest, ShouldRefuseACargoTypeWithoutASlot)
{
    PlainCmdObject object(App());
    EXPECT_THROW(object.TakeCargo(RMCmdObject::CargoNone, 1.0f), VX5Exception);
}

struct LoadCase
{
    uint32_t counts[3];
    float load;
};

class RMCmdObjectLoad : public RMCmdObjectFixture, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(RMCmdObjectLoad, ShouldSizeTheContentsDisplayAndNeverGoBelowZero)
{
    PlainCmdObject object(App());
    // The counts are written straight into the object, so the load is tested without any held
    // brigades. ComputeLoadFactor works from these stored numbers, which means that in use
    // CountContents has to have run first.
    std::copy(std::begin(GetParam().counts), std::end(GetParam().counts), object.contentCounts);
    EXPECT_FLOAT_EQ(GetParam().load, object.ComputeLoadFactor());
}

// The rows fit 0.6 for each one counted, less 0.288, whatever its kind: one gives 0.312, two give
// 0.912 and 2 + 1 + 3 = 6 gives 3.312. With none the sum would be -0.288, which is why the result
// is held at zero.
INSTANTIATE_TEST_SUITE_P(Counts, RMCmdObjectLoad,
                         testing::Values(LoadCase{{0, 0, 0}, 0.0f}, LoadCase{{1, 0, 0}, 0.312f},
                                         LoadCase{{0, 0, 2}, 0.912f}, LoadCase{{2, 1, 3}, 3.312f}));

struct StatusCase
{
    uint32_t lines;
    uint32_t shown;
};

class RMCmdObjectStatusLines : public RMCmdObjectFixture, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(RMCmdObjectStatusLines, ShouldShowAtMostFourLinesARow)
{
    PlainCmdObject object(App());
    object.statusLines = GetParam().lines;
    EXPECT_EQ(GetParam().shown, object.GetShownStatusIconCount());
}

// The rows stand on both sides of the limit: 3 and 4 pass unchanged and 5 is cut to 4.
INSTANTIATE_TEST_SUITE_P(Lines, RMCmdObjectStatusLines,
                         testing::Values(StatusCase{0, 0}, StatusCase{3, 3}, StatusCase{4, 4},
                                         StatusCase{5, 4}));

TEST_F(RMCmdObjectTest, ShouldEmptyTheSharedTooltipForTheRolloverTooltip)
{
    PlainCmdObject object(App());
    // The shared record is filled with other values first. Without that, a builder that cleared
    // nothing could still pass the checks for zero.
    g_cmdObjectTooltip.value = 5;
    g_cmdObjectTooltip.flag = 1;
    RMTooltipRecord& tooltip = object.BuildRolloverTooltip(0);
    // What comes back is the global record itself and not a copy, so building another tooltip
    // overwrites what an earlier caller still refers to.
    EXPECT_EQ(&g_cmdObjectTooltip, &tooltip);
    EXPECT_EQ(0u, tooltip.value);
    EXPECT_EQ(0, tooltip.flag);
}

// Contents of the held brigades: generals, fighting brigades and others.
class RMCmdObjectContents : public RMCmdObjectFixture
{
protected:
    // Three types are enough to reach the three counts. The subclass marks a general, a melee
    // damage above zero marks a fighting brigade, and the bystander type is left with neither.
    RMCmdObjectContents()
    {
        // The manager that holds the factions' types, which knows brigades too.
        VX5EntityManager* entities = &AIEntities(*App());
        // A general's type, one whose brigades fight and one whose brigades do not.
        m_generalType = Define(*entities, "hero");
        m_generalType->subclass = RMBrigadeType::SubclassGeneral;
        m_fighterType = Define(*entities, "soldiers");
        m_fighterType->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        m_bystanderType = Define(*entities, "bystanders");
    }

    // The type is defined first and then looked up with the same spec, since the lookup can only
    // find what the manager already knows. The manager keeps the type and the caller just borrows
    // the pointer. The cast relies on the class name in the spec giving a brigade type.
    static RMBrigadeType* Define(VX5EntityManager& entities, const std::string& name)
    {
        const VX5EntitySpec spec{.className = "brigade", .typeName = name};
        entities.DefineType(spec);
        return static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId));
    }

    // The general flag is looked at first, so the fights flag makes no difference when both are
    // set. The holder gets a link and m_brigades owns the brigade, which therefore outlives a
    // holder declared in a test body.
    RMBrigade& Held(RMCmdObject& holder, bool general, bool fights, bool dummy = false)
    {
        auto brigade = RMMakeBrigade(general ? *m_generalType : fights ? *m_fighterType : *m_bystanderType);
        // The reference is taken before the pointer is moved into the vector. The move hands over
        // the pointer and leaves the brigade where it is, so the reference stays good even when
        // the vector grows.
        RMBrigade& made = *brigade;
        made.dummy = dummy;
        holder.contents.push_back(Link(made.gameListLink));
        m_brigades.push_back(std::move(brigade));
        return made;
    }

    ~RMCmdObjectContents() override
    {
        // The game's list is emptied while the brigades still exist, so that no entry in it
        // outlives the brigade it stands for. The two lines must keep this order.
        Game().GetBrigades().clear();
        m_brigades.clear();
    }

    RMBrigadeType* m_generalType = nullptr;
    RMBrigadeType* m_fighterType = nullptr;
    RMBrigadeType* m_bystanderType = nullptr;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

struct CountCase
{
    uint32_t generals;
    uint32_t combat;
    uint32_t other;
    uint32_t counts[3];
};

class RMCmdObjectCounts : public RMCmdObjectContents, public testing::WithParamInterface<CountCase>
{
};

// The brigades are added kind by kind, and nothing is counted until CountContents walks the whole
// list. The counts are stored in the holder, so a change to its contents shows only after the next
// call.
TEST_P(RMCmdObjectCounts, ShouldCountEachKindAndShareTwelvePlaces)
{
    PlainCmdObject holder(App());
    for (uint32_t k = 0; k < GetParam().generals; ++k)
        Held(holder, true, true);
    for (uint32_t k = 0; k < GetParam().combat; ++k)
        Held(holder, false, true);
    for (uint32_t k = 0; k < GetParam().other; ++k)
        Held(holder, false, false);
    holder.CountContents();
    EXPECT_EQ(GetParam().counts[0], holder.contentCounts[0]);
    EXPECT_EQ(GetParam().counts[1], holder.contentCounts[1]);
    EXPECT_EQ(GetParam().counts[2], holder.contentCounts[2]);
}

// The three counts together never exceed 12 in these rows, and generals come first: 13 become 12.
// With 10, 5 and 5 two places remain, one for each other kind. With 12 fighting and 1 other the
// fighters drop to 11, so the single other one still shows. The row 2, 3, 4 makes 9 and passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Counts, RMCmdObjectCounts,
                         testing::Values(CountCase{0, 0, 0, {0, 0, 0}}, CountCase{13, 0, 0, {12, 0, 0}},
                                         CountCase{10, 5, 5, {10, 1, 1}}, CountCase{2, 3, 4, {2, 3, 4}},
                                         CountCase{0, 12, 1, {0, 11, 1}}, CountCase{0, 0, 13, {0, 0, 12}}));

// The count has to look one level down: the carrier is of a fighting type but holds a general, so
// it adds 1 to the generals and nothing to the fighters. The general inside is not counted a
// second time.
TEST_F(RMCmdObjectContents, ShouldCountABrigadeHoldingAGeneralAsAGeneralAndPassOverDummiesAndDeadLinks)
{
    PlainCmdObject holder(App());
    RMBrigade& carrier = Held(holder, false, true);
    Held(carrier, true, false);
    Held(holder, false, true, true);
    // An empty link can stand among the contents, so the count must test a link before it follows
    // it.
    holder.contents.push_back(Link());
    holder.CountContents();
    EXPECT_EQ(1u, holder.contentCounts[0]);
    EXPECT_EQ(0u, holder.contentCounts[1]);
    EXPECT_EQ(0u, holder.contentCounts[2]);
}

TEST_F(RMCmdObjectContents, ShouldShowInThePortraitStripOnlyBrigadesThatAreNoDummies)
{
    PlainCmdObject holder(App());
    const RMBrigade& plain = Held(holder, false, true);
    const RMBrigade& dummy = Held(holder, false, true, true);
    EXPECT_TRUE(holder.CanContain(Link(plain.gameListLink)));
    EXPECT_FALSE(holder.CanContain(Link(dummy.gameListLink)));
    // An empty link gets the answer false and does not raise, so a caller may pass a link without
    // testing it first.
    EXPECT_FALSE(holder.CanContain(Link()));
}

struct FadeCase
{
    bool hovered;
    float start;
    float milliseconds;
    float fade;
};

class RMCmdObjectHoverFade : public RMCmdObjectFixture, public testing::WithParamInterface<FadeCase>
{
};

TEST_P(RMCmdObjectHoverFade, ShouldFadeInAtFourAndOutAtTwoPerSecond)
{
    PlainCmdObject object(App());
    object.hovered = GetParam().hovered ? 1 : 0;
    object.hoverFade = GetParam().start;
    // The clock has to move before Animate, which takes no argument and reads the length of the
    // step from the game's time.
    Game().GetGameTime().Advance(GetParam().milliseconds);
    object.Animate();
    EXPECT_FLOAT_EQ(GetParam().fade, object.hoverFade);
}

// Times are in milliseconds and rates are per second: 125 ms at 4 gives 0.5, and 250 ms at 2 takes
// 1.0 down to 0.5. The rows 0.9 + 0.4 and 0.2 - 0.4 would pass the ends, so they check that the
// fade is held between 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, RMCmdObjectHoverFade,
    testing::Values(FadeCase{true, 0.0f, 250.0f, 1.0f}, FadeCase{true, 0.0f, 125.0f, 0.5f},
                    FadeCase{true, 0.9f, 100.0f, 1.0f}, FadeCase{false, 1.0f, 500.0f, 0.0f},
                    FadeCase{false, 1.0f, 250.0f, 0.5f}, FadeCase{false, 0.2f, 200.0f, 0.0f}));

TEST_F(RMCmdObjectTest, ShouldTurnTheSharedRingOncePerSelectedObjectAndWrapAtTwoPi)
{
    PlainCmdObject first(App());
    PlainCmdObject second(App());
    PlainCmdObject idle(App());
    first.SetSelectedFlag();
    second.SetSelectedFlag();
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    // The start lies 0.005 short of a full turn. One step of 0.2 seconds adds about 0.00785, so
    // the angle passes two pi and comes out near 0.00285, below the 0.01 checked further down.
    RMCmdObject::SetRingAngle(twoPi - 0.005f);
    Game().GetGameTime().Advance(200.0f);
    first.Animate();
    // The expected angle is worked out in floats by the same steps. Rounding near two pi is much
    // coarser than the tolerance at 0.00285, so a constant worked out by hand would probably not
    // match.
    const float once = std::fmod(twoPi - 0.005f + 0.2f * 0.039269909f, twoPi);
    EXPECT_FLOAT_EQ(once, RMCmdObject::GetRingAngle());
    EXPECT_LT(RMCmdObject::GetRingAngle(), 0.01f);
    // The clock is not advanced again, yet the second selected object adds a full step of its own.
    // The unselected one adds nothing, so the ring's speed grows with the size of the selection.
    second.Animate();
    idle.Animate();
    EXPECT_FLOAT_EQ(std::fmod(once + 0.2f * 0.039269909f, twoPi), RMCmdObject::GetRingAngle());
    // The angle is shared by the whole class and not kept in an object, so it is put back for the
    // tests that run afterwards.
    RMCmdObject::SetRingAngle(0.0f);
}

TEST_F(RMCmdObjectTest, ShouldClearTheViewAndLetTheOutlineGoWhenItLeftTheView)
{
    PlainCmdObject object(App());
    object.viewLevel = 1;
    // With a view state of 1 Animate takes the object out of view: it sets both fields to 0 and
    // frees the outline in the same call. The cases below use state 2, which stands for an object
    // still in view.
    object.viewState = 1;
    object.outline = std::make_unique<RMPathMesh>(App());
    object.Animate();
    EXPECT_EQ(0u, object.viewLevel);
    EXPECT_EQ(0u, object.viewState);
    EXPECT_EQ(nullptr, object.outline);

    object.outline = std::make_unique<RMPathMesh>(App());
    // At level 1 an object in view still needs its outline, so releasing resources must leave it
    // alone. At level 2 it goes. This agrees with Update, which builds outlines at level 1 and not
    // at level 2.
    object.viewLevel = 1;
    object.viewState = 2;
    object.ReleaseResources();
    EXPECT_NE(nullptr, object.outline);
    object.viewLevel = 2;
    object.ReleaseResources();
    EXPECT_EQ(nullptr, object.outline);
}

// Fog: the player's objects, a contained object and the visibility cells under the object.
class RMCmdObjectFog : public RMCmdObjectFixture
{
protected:
    // The game owns the patch, and m_patch is a borrowed pointer through which the tests write fog
    // cells. It must not be deleted here.
    RMCmdObjectFog() { m_patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>()); }
    // The switch is global and one test turns it off. Restoring it in the destructor works even
    // when a fatal assertion leaves the test early.
    ~RMCmdObjectFog() override { g_fogOfWar = true; }

    RMWorldPatch* m_patch = nullptr;
};

// Two separate shortcuts are checked. With the switch off even a foreign object is shown, and with
// it on the player's own object is shown without any cell being cleared for it.
TEST_F(RMCmdObjectFog, ShouldShowEverythingWithTheSwitchOffAndThePlayersOwnObjects)
{
    PlainCmdObject foreign(App());
    foreign.faction = 1;
    g_fogOfWar = false;
    foreign.UpdateFogState();
    EXPECT_EQ(0, foreign.fogHidden);
    EXPECT_EQ(1, foreign.discovered);
    EXPECT_EQ(0, foreign.fogDirty);

    g_fogOfWar = true;
    PlainCmdObject own(App());
    own.UpdateFogState();
    EXPECT_EQ(0, own.fogHidden);
    EXPECT_EQ(1, own.discovered);
    // The object went from hidden to shown, yet no change is reported. The player's own objects
    // take a path that skips the notice that a foreign object gives.
    EXPECT_EQ(0u, own.fogChanges);
}

// The object belongs to the player, so an update that ran would show it. That it stays hidden
// proves that the clean flag stopped the update before the owner was looked at.
TEST_F(RMCmdObjectFog, ShouldDoNothingUntilTheFogIsDirty)
{
    PlainCmdObject object(App());
    object.fogDirty = 0;
    object.UpdateFogState();
    EXPECT_EQ(1, object.fogHidden);
    EXPECT_EQ(0, object.discovered);
}

TEST_F(RMCmdObjectFog, ShouldTakeTheFogOfTheContainer)
{
    PlainCmdObject holder(App());
    holder.AssignID(0xFFFF, 0x10000);
    holder.fogHidden = 0;
    holder.discovered = 1;
    // A link is made from a list entry, so the holder has to stand in one of the game's lists. The
    // cargo pile list serves, although the holder is no pile.
    const auto entry = Game().GetCargoPiles().push_back(&holder);
    PlainCmdObject held(App());
    // A foreign faction rules out the shortcut for the player's own objects, so the shown state
    // can come only from the holder.
    held.faction = 2;
    held.containerLink = Link(entry);
    held.UpdateFogState();
    EXPECT_EQ(0, held.fogHidden);
    EXPECT_EQ(1, held.discovered);
    // The link is dropped before its entry is erased, so it never refers to an entry that is gone.
    // It also keeps the held object from reporting to the holder when it is destroyed.
    held.containerLink = Link();
    Game().GetCargoPiles().erase(entry);
}

TEST_F(RMCmdObjectFog, ShouldFollowTheCellUnderTheObjectAndTellOfDiscoveryAndChanges)
{
    PlainCmdObject foreign(App());
    foreign.faction = 1;
    foreign.SetPosition(VX5Vector(0.0f, 0.0f));
    foreign.UpdateFogState();
    EXPECT_EQ(1, foreign.fogHidden);
    EXPECT_EQ(0, foreign.discovered);
    EXPECT_EQ(0u, foreign.discoveries);

    // Cell 0 is the one under the position 0, 0. Writing to the cells directly does not mark any
    // object, and the update before this cleared the flag, so the test sets fogDirty by hand each
    // time.
    m_patch->GetFog()[0] = 0;
    foreign.fogDirty = 1;
    foreign.UpdateFogState();
    EXPECT_EQ(0, foreign.fogHidden);
    EXPECT_EQ(1, foreign.discovered);
    EXPECT_EQ(1u, foreign.discoveries);
    EXPECT_EQ(1u, foreign.fogChanges);

    m_patch->GetFog()[0] = RMWorldPatch::Fogged;
    foreign.fogDirty = 1;
    foreign.UpdateFogState();
    EXPECT_EQ(1, foreign.fogHidden);
    // Discovery lasts: when the fog returns, the object is hidden again but stays discovered. So
    // the count of discoveries stays at 1 while the count of changes goes on to 2.
    EXPECT_EQ(1, foreign.discovered);
    EXPECT_EQ(1u, foreign.discoveries);
    EXPECT_EQ(2u, foreign.fogChanges);
}

// Ownership alone would show this brigade. While it routs that shortcut does not apply and the fog
// of its place decides, and the patch starts out fogged. Back in the normal state it is shown
// again without any change to the cells.
TEST_F(RMCmdObjectFog, ShouldHideARoutingBrigadeOfThePlayerLikeAForeignOne)
{
    RMSelfTypedBrigade brigade(App());
    brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
    brigade.UpdateFogState();
    EXPECT_EQ(1, brigade.fogHidden);
    brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
    brigade.fogDirty = 1;
    brigade.UpdateFogState();
    EXPECT_EQ(0, brigade.fogHidden);
}

// Four updates run and four command updates are counted, whatever the view or the owner. An
// outline needs view state 2, level 1 and the player's control together: the first update lacks
// the view, the third has level 2 and the fourth a foreign owner, so just the second builds one.
TEST_F(RMCmdObjectTest, ShouldRunTheTurnsStepsAndBuildTheOutlineOnlyForThePlayersObjectInView)
{
    PlainCmdObject object(App());
    object.Update();
    EXPECT_EQ(0, object.fogDirty);
    EXPECT_EQ(1u, object.commandUpdates);
    EXPECT_EQ(0u, object.outlinesBuilt);
    object.viewState = 2;
    object.viewLevel = 1;
    object.Update();
    EXPECT_EQ(1u, object.outlinesBuilt);
    object.viewLevel = 2;
    object.Update();
    object.viewLevel = 1;
    object.faction = 1;
    object.Update();
    EXPECT_EQ(1u, object.outlinesBuilt);
    EXPECT_EQ(4u, object.commandUpdates);
}

struct CaptureCase
{
    const char* name;
    // The case holds a way to make the target and not the target itself. The table is set up
    // before a fixture exists, and the application that the target needs comes from the fixture.
    std::function<std::unique_ptr<RMCmdObject>(RMApp*)> make;
    bool capturable;
};

class RMCmdObjectCapture : public RMCmdObjectFixture, public testing::WithParamInterface<CaptureCase>
{
};

TEST_P(RMCmdObjectCapture, ShouldCaptureByTheTargetsStateAndNeverItsOwnSide)
{
    PlainCmdObject captor(App());
    const std::unique_ptr<RMCmdObject> target = GetParam().make(App());
    target->faction = 1;
    EXPECT_EQ(GetParam().capturable, captor.CanCapture(*target));
    // The owner is still faction 1, but the captor's side now controls the target. That must rule
    // out a capture in every row, including those that were allowed a moment ago, so the check has
    // to go by control and not by ownership.
    target->captorFaction = 0;
    EXPECT_FALSE(captor.CanCapture(*target));
}

// The type has to be named at the call, since it cannot be deduced from a lambda. The setter may
// take a base class, as the brigade rows do, because a reference to the made object converts to
// it.
template <class T> std::unique_ptr<RMCmdObject> Made(RMApp* application, const std::function<void(T&)>& set)
{
    auto made = std::make_unique<T>(application);
    set(*made);
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RMCmdObjectCapture,
    testing::Values(
        CaptureCase{"PlainObject", [](RMApp* a) { return Made<PlainCmdObject>(a, [](PlainCmdObject&) {}); },
                    true},
        CaptureCase{"Brigade", [](RMApp* a) { return Made<RMSelfTypedBrigade>(a, [](RMBrigade&) {}); }, false},
        CaptureCase{"SurrenderedBrigade",
                    [](RMApp* a) {
                        // The same brigade without this state cannot be taken, so it is the
                        // surrender and not the kind of object that opens it to capture.
                        return Made<RMSelfTypedBrigade>(a, [](RMBrigade& b)
                                               { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); });
                    },
                    true},
        CaptureCase{"StandingCity",
                    [](RMApp* a) { return Made<RMCity>(a, [](RMCity& c) { c.SetHitPoints(10.0f); }); },
                    false},
        CaptureCase{"FallenCity",
                    [](RMApp* a) { return Made<RMCity>(a, [](RMCity& c) { c.SetHitPoints(0.0f); }); }, true},
        CaptureCase{"StandingBuilding",
                    [](RMApp* a)
                    {
                        // A building resists only with both hit points and a finished stage. The
                        // next two rows take away one of the two each, 5 points at stage 0 and 0
                        // points at stage 1, and either is enough to make it capturable.
                        return Made<RMStandaloneBuilding>(a,
                                                          [](RMEntityBuilding& b)
                                                          {
                                                              b.SetHitPoints(5.0f);
                                                              b.SetStage(1.0f);
                                                          });
                    },
                    false},
        CaptureCase{"UnbuiltBuilding",
                    [](RMApp* a)
                    {
                        return Made<RMStandaloneBuilding>(a,
                                                          [](RMEntityBuilding& b)
                                                          {
                                                              b.SetHitPoints(5.0f);
                                                              b.SetStage(0.0f);
                                                          });
                    },
                    true},
        CaptureCase{"RuinedBuilding",
                    [](RMApp* a)
                    {
                        return Made<RMStandaloneBuilding>(a,
                                                          [](RMEntityBuilding& b)
                                                          {
                                                              b.SetHitPoints(0.0f);
                                                              b.SetStage(1.0f);
                                                          });
                    },
                    true}),
    [](const testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// A place with a reach of its own.
class ReachingCity : public RMCity
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it. The call
    // inside the constructor of RMCity is skipped when the object is a ReachingCity.
    explicit ReachingCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    float GetRangeValue() const override { return 1.0f; }
};

TEST_F(RMCmdObjectTest, ShouldBeInReachOfABrigadeWhoseFormationComesWithinSpacingAndRange)
{
    // The types outlive the brigade that holds their formations.
    OneSlotFormationType centred(App(), true);
    OneSlotFormationType behind(App(), false);
    ReachingCity city(App());
    city.SetPosition(VX5Vector(0.0f, 0.0f));
    RMSelfTypedBrigade brigade(App());
    brigade.SetPosition(VX5Vector(5.0f, 0.0f));
    // The distance of 5 is already within the bound, but a brigade without a formation has no
    // slots to measure from, so the answer is no.
    EXPECT_FALSE(city.IsInReachOf(brigade));
    brigade.SetFormation(centred.Formation());
    EXPECT_TRUE(city.IsInReachOf(brigade));
    // Beyond the quick bound of spacing and both ranges, the formation is not asked.
    brigade.SetPosition(VX5Vector(5.01f, 0.0f));
    // A distance of 5 passed and 5.01 does not, so the bound is 5 here and includes its own edge.
    EXPECT_FALSE(city.IsInReachOf(brigade));

    // Within the bound, but its one slot stands 0.24 further away.
    brigade.SetPosition(VX5Vector(0.0f, -4.9f));
    // At 4.9 the brigade passes the bound of 5, but its slot then stands at 4.9 + 0.24 = 5.14. The
    // slots decide in the end, and the bound only saves work for brigades that are clearly too far
    // off.
    brigade.SetFormation(behind.Formation());
    EXPECT_FALSE(city.IsInReachOf(brigade));
}

TEST_F(RMCmdObjectTest, ShouldHoldAPointStrictlyWithinTheAreaRadius)
{
    PlainCmdObject object(App());
    object.SetPosition(VX5Vector(1.0f, 1.0f));
    // The base radius is 20 and the object stands at 1. The first point is 19.9 away and inside,
    // while the second is 20 away and outside, because the edge itself does not count.
    EXPECT_TRUE(object.IsWithinArea(VX5Vector(20.9f, 1.0f)));
    EXPECT_FALSE(object.IsWithinArea(VX5Vector(21.0f, 1.0f)));
}

TEST_F(RMCmdObjectTest, ShouldJumpTheCameraToTheObjectKeepingItsView)
{
    RMCity city(App());
    city.SetPosition(VX5Vector(30.0f, 40.0f));
    CameraLogic& camera = Game().GetStrategyCamera();
    camera.SetZoom(250.0f);
    camera.SetAngle(0.5f);
    // The jump is left with the camera as an action in its own slot, so the test reads the target
    // from that action and not from the camera's position. The action carries a zoom and an angle
    // too, which must be taken from the camera or the view would change on arrival.
    city.JumpCameraTo();
    const auto* jump = static_cast<const CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(VX5Vector(30.0f, 40.0f), jump->GetTarget());
    // The action keeps the zoom as an exponent, so ZoomBase is raised to it to get back to 250.
    // The way there and back through floats loses a little, hence the tolerance.
    EXPECT_NEAR(250.0f, std::pow(CameraLogic::ZoomBase, jump->GetTargetZoomLinear()), 0.01f);
    EXPECT_FLOAT_EQ(0.5f, jump->GetTargetAngle());
}

// The buff icons of an object: which show and where.
class RMCmdObjectBuffIcons : public RMCmdObjectFixture
{
protected:
    RMCmdObjectBuffIcons() : m_type(App(), nullptr) {}

    // The buff is handed over as a bare pointer and put into a slot of an object. The tests do not
    // delete it, and its type lives in the fixture, which outlasts the object.
    RMEntityBuff* Buff(uint32_t state)
    {
        auto* buff = new RMEntityBuff(&m_type);
        buff->SetState(state);
        return buff;
    }

    RMEntityBuffType m_type;
};

struct IconCase
{
    uint32_t position;
    float x;
    float y;
};

class RMCmdObjectIconPlaces : public RMCmdObjectBuffIcons, public testing::WithParamInterface<IconCase>
{
};

TEST_P(RMCmdObjectIconPlaces, ShouldPutTheIconAtItsPlaceAroundTheAnchor)
{
    m_type.iconPosition = GetParam().position;
    m_type.showIcon = true;
    m_type.textureRect = {0.1f, 0.2f, 0.3f, 0.4f};
    PlainCmdObject object(App());
    // The buff sits in slot 3 in every row while the place changes with the type, so the slot
    // number plays no part in where the icon goes.
    object.buffs[3] = Buff(0);
    RMRenderList list;
    object.AddBuffIcons(list, VX5Vector(0.5f, 0.25f));
    ASSERT_EQ(1u, list.GetIconSquares().size());
    const RMRenderList::IconSquare& square = list.GetIconSquares()[0];
    EXPECT_FLOAT_EQ(0.5f + GetParam().x, square.corner.x);
    EXPECT_FLOAT_EQ(0.25f + GetParam().y, square.corner.y);
    EXPECT_FLOAT_EQ(0.01875f, square.side);
    ExpectColour(square.colour, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(0.1f, square.textureRect[0]);
    EXPECT_EQ(0.4f, square.textureRect[3]);
}

// The places form a grid of three by three around the anchor, numbered row by row with the middle
// left out. Columns and rows start at -0.00625 and are 0.021875 apart, so an icon 0.01875 wide
// leaves a gap of 0.003125. Place 4 follows 3 across the empty middle.
INSTANTIATE_TEST_SUITE_P(Places, RMCmdObjectIconPlaces,
                         testing::Values(IconCase{0, -0.00625f, -0.00625f}, IconCase{1, 0.015625f, -0.00625f},
                                         IconCase{2, 0.0375f, -0.00625f}, IconCase{3, -0.00625f, 0.015625f},
                                         IconCase{4, 0.0375f, 0.015625f}, IconCase{5, -0.00625f, 0.0375f},
                                         IconCase{6, 0.015625f, 0.0375f}, IconCase{7, 0.0375f, 0.0375f}));

TEST_F(RMCmdObjectBuffIcons, ShouldLeaveOutHiddenFadingAndPlacelessBuffsAndUseTheSecondRectangleWhenAsked)
{
    m_type.iconPosition = 2;
    m_type.showIcon = true;
    m_type.uv2default = true;
    m_type.textureRect2 = {0.5f, 0.6f, 0.7f, 0.8f};
    PlainCmdObject object(App());
    // Two buffs of one type differ just in their state, and a single square comes out. So the
    // state alone can keep an icon from being drawn.
    object.buffs[1] = Buff(1);
    object.buffs[2] = Buff(2);
    RMRenderList list;
    object.AddBuffIcons(list, VX5Vector());
    ASSERT_EQ(1u, list.GetIconSquares().size());
    EXPECT_EQ(0.5f, list.GetIconSquares()[0].textureRect[0]);

    // The list is emptied so that the next check sees just what the next call adds.
    list.Clear();
    // The places run from 0 to 7, and this value lies past the last of them, so the icon has to be
    // dropped before its position is looked up. The buffs read their type at each call, which is
    // why changing the type here affects the ones already in the object.
    m_type.iconPosition = RMEntityBuffType::IconPositions;
    object.AddBuffIcons(list, VX5Vector());
    EXPECT_TRUE(list.GetIconSquares().empty());
    // The position is made valid again, so the switched-off icon is the one reason left for
    // drawing nothing.
    m_type.iconPosition = 0;
    m_type.showIcon = false;
    object.AddBuffIcons(list, VX5Vector());
    EXPECT_TRUE(list.GetIconSquares().empty());
}

// What a commandable object gives up as it goes.
class RMCmdObjectLife : public RMCmdObjectTest
{
};

TEST_F(RMCmdObjectLife, ShouldTellItsContainerAndTakeItsCargoPilesOutOfTheGameAsItGoes)
{
    PlainCmdObject container(App());
    container.AssignID(0xFFFF, 0x10000);
    const auto containerEntry = Game().GetCargoPiles().push_back(&container);
    auto held = std::make_unique<PlainCmdObject>(App());
    held->AssignID(0xFFFF, 0x10000);
    // The number is read now because the object will be gone when the checks need it.
    const uint32_t heldId = held->GetID();
    held->containerLink = Link(containerEntry);
    auto* pile = new RMEntityCargoPile(App());
    held->cargo[RMCmdObject::CargoSupplies].pile = Game().AddCargoPile(pile);
    held->commandQueue.push_back(Command());
    held->currentCommand = Command();
    held->pendingCommand = Command();
    held->buffs[0] = new RMEntityBuff(&m_entityType);
    // The container and the pile are both in the list. Starting from exactly 2 lets the 1 checked
    // below show that the pile left and the container stayed.
    ASSERT_EQ(2u, Game().GetCargoPiles().size());

    held.reset();
    // The container hears of the loss once and by number, since the object is already being
    // destroyed and can no longer be used through a link.
    EXPECT_EQ(std::vector<uint32_t>{heldId}, container.removedGenerals);
    EXPECT_EQ(1u, Game().GetCargoPiles().size());
    EXPECT_EQ(0u, Game().GetIDRegistry().count(heldId));
    Game().GetCargoPiles().erase(containerEntry);
}

// Clearing the queue drops the orders still waiting. The order being carried out and the stored
// counts have to survive it, unlike in ResetUpdateState, which drops the current and pending
// commands too.
TEST_F(RMCmdObjectLife, ShouldEmptyOnlyTheQueueWhenTheQueueIsCleared)
{
    PlainCmdObject object(App());
    object.commandQueue.push_back(Command());
    object.commandQueue.push_back(Command());
    object.currentCommand = Command();
    object.contentCounts[0] = 3;
    object.ClearCommandQueue();
    EXPECT_TRUE(object.commandQueue.empty());
    EXPECT_NE(nullptr, object.currentCommand);
    EXPECT_EQ(3u, object.contentCounts[0]);
}

TEST_F(RMCmdObjectLife, ShouldResetSelectionFogCommandsAndHeldBrigades)
{
    PlainCmdObject object(App());
    object.selected = 1;
    object.hovered = 1;
    object.fogHidden = 0;
    object.discovered = 1;
    object.viewState = 2;
    object.SetFlags(0x400);
    // A null entry is enough here, and it also means that the reset has to drop the list without
    // following what is in it.
    object.worldPatches.push_back(nullptr);
    object.subclassValuesA.push_back(1);
    object.outline = std::make_unique<RMPathMesh>(App());
    object.currentCommand = Command();
    object.pendingCommand = Command();
    object.commandQueue.push_back(Command());
    RMSelfTypedBrigade brigade(App());
    object.contents.push_back(Link(brigade.gameListLink));
    object.contents.push_back(Link());
    const auto entry = Game().GetCargoPiles().push_back(&object);
    // Being held is recorded on both sides: the link in the contents and the brigade's link to its
    // container. The reset must undo both, or the brigade would still point to a holder that no
    // longer lists it.
    brigade.containerLink = Link(entry);

    object.ResetUpdateState();
    EXPECT_EQ(0, object.selected);
    EXPECT_EQ(0, object.hovered);
    EXPECT_EQ(1, object.fogHidden);
    EXPECT_EQ(0, object.discovered);
    // A new object starts dirty, but a reset one does not. It is hidden and stays so until
    // something marks its fog again, because an update does nothing before that.
    EXPECT_EQ(0, object.fogDirty);
    EXPECT_EQ(0u, object.viewState);
    EXPECT_EQ(0u, object.GetFlags());
    EXPECT_TRUE(object.worldPatches.empty());
    EXPECT_TRUE(object.subclassValuesA.empty());
    EXPECT_EQ(nullptr, object.outline);
    EXPECT_EQ(nullptr, object.currentCommand);
    EXPECT_EQ(nullptr, object.pendingCommand);
    EXPECT_TRUE(object.commandQueue.empty());
    // The brigade leaves, and so does the entry of an object already gone: after a game is
    // cleared nothing of it stays in the contents of a holding kept for the next.
    EXPECT_TRUE(object.contents.empty());
    EXPECT_FALSE(brigade.containerLink.IsValid());
    Game().GetBrigades().clear();
    Game().GetCargoPiles().erase(entry);
}

// Three contents show the three outcomes: the leader stays as it is, the ordinary pile stays but
// is emptied, and the self-destroying pile is put out.
TEST_F(RMCmdObjectLife, ShouldKeepItsSiegeLeadersAndEmptyTheKeptPilesOnReset)
{
    PlainCmdObject object(App());
    const auto entry = Game().GetCargoPiles().push_back(&object);
    RMSelfTypedBrigade leader(App());
    // The front line is what sets this brigade apart from the one in the test before, which had
    // none and was put out by the reset.
    leader.frontLine = std::make_unique<VX5LineSegment>();
    RMEntityCargoPileType keptType(App(), nullptr);
    RMEntityCargoPileType passingType(App(), nullptr);
    // This setting is the difference between the two piles that decides which of them leaves.
    passingType.SetAutoDestruct(true);
    keptType.IncrementUseCount();
    RMEntityCargoPile kept(&keptType);
    kept.SetAmount(40.0f);
    passingType.IncrementUseCount();
    RMEntityCargoPile passing(&passingType);
    passing.SetAmount(5.0f);
    const auto keptEntry = Game().GetCargoPiles().push_back(&kept);
    const auto passingEntry = Game().GetCargoPiles().push_back(&passing);
    for (const Link& held : {Link(leader.gameListLink), Link(keptEntry), Link(passingEntry)})
    {
        object.contents.push_back(held);
        held.Get()->containerLink = Link(entry);
    }

    object.ResetUpdateState();
    // The check is fatal because front and back are read next, and on an empty list that would be
    // undefined. The order of what stays is kept, so the leader is still first.
    ASSERT_EQ(2u, object.contents.size());
    EXPECT_EQ(&leader, object.contents.front().Get()) << "the siege leader the map gave stays";
    EXPECT_EQ(&object, leader.containerLink.Get());
    EXPECT_EQ(&kept, object.contents.back().Get());
    EXPECT_EQ(0.0f, kept.GetAmount());
    EXPECT_EQ(&object, kept.containerLink.Get());
    EXPECT_FALSE(passing.containerLink.IsValid()) << "a pile that destroys itself leaves";
    // The pile that leaves keeps its 5, so the reset empties just the piles that it keeps.
    EXPECT_EQ(5.0f, passing.GetAmount());
    // These two still point to the object through its entry, so their links are cleared before
    // that entry is erased below. The passing pile needs no such step, as the reset already
    // cleared its link.
    leader.containerLink = Link();
    kept.containerLink = Link();
    Game().GetBrigades().clear();
    Game().GetCargoPiles().erase(passingEntry);
    Game().GetCargoPiles().erase(keptEntry);
    Game().GetCargoPiles().erase(entry);
}
} // namespace
