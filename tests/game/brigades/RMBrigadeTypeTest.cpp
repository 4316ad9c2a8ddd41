// Tests of the brigade type: its defaults, every error of its definition, the case rules of its names, formation and unit lines, and its rule constants.
#include "game/brigades/RMBrigadeType.h"

#include "game/brigades/RMBrigadeFixture.h"

#include <gtest/gtest.h>

namespace
{
using RMBrigadeTypeTest = RMBrigadeFixture;

// The empty key text still yields the article "Brigade_Test", which the fixture supplies, since a
// definition without an article is refused. Everything else checked here must come from the type's
// own defaults.
TEST_F(RMBrigadeTypeTest, ShouldKeepEveryDefaultForADefinitionWithOnlyItsArticle)
{
    const auto type = TypeFrom("");
    EXPECT_EQ(RMBrigadeType::SubclassNone, type->subclass);
    EXPECT_EQ(RMBrigadeType::SoundInfantry, type->soundstyle);
    EXPECT_EQ(RMBrigadeType::StanceStaggered, type->stancechangestyle);
    EXPECT_EQ(RMBrigadeType::MovePlain, type->movestyle);
    EXPECT_EQ(RMBrigadeType::ThreatNone, type->threatclass);
    EXPECT_EQ(10, type->basenumunits);
    EXPECT_EQ(10, type->reinforcesize);
    EXPECT_EQ(2, type->maxreinforcements);
    EXPECT_FLOAT_EQ(2.0f, type->unitcargosize);
    EXPECT_FLOAT_EQ(1.2f, type->miniatureradius);
    EXPECT_FLOAT_EQ(0.0f, type->siegeweight);
    EXPECT_FLOAT_EQ(-10.0f, type->groupposrank);
    // Number 1 is the formation "Line", as the test of the formation lines shows, so a definition
    // that names no formation still has a starting one.
    EXPECT_EQ(1, type->defaultformation);
    EXPECT_EQ("cargopile", type->supplydeathpile.className);
    EXPECT_EQ("supplybagpile", type->supplydeathpile.typeName);
    EXPECT_EQ("cargopile", type->oredeathpile.className);
    EXPECT_EQ("supplybagpile", type->oredeathpile.typeName);
    EXPECT_EQ("sprite", type->portraitsprite.className);
    EXPECT_EQ("portraitgroup", type->portraitsprite.typeName);
    EXPECT_TRUE(type->consumesupplies);
    EXPECT_TRUE(type->alwaysswarm);
    EXPECT_FALSE(type->capturable);
    EXPECT_EQ(StringIndex("Brigade_Test"), type->article);
    for (const float value : type->consts)
        EXPECT_EQ(0.0f, value);
    // A null entry means that no formation line named that kind. The default formation may point
    // to such an entry, as it does here.
    for (const VX5EntityBaseType* formation : type->formation)
        EXPECT_EQ(nullptr, formation);
    EXPECT_TRUE(type->unit.empty());
}

TEST_F(RMBrigadeTypeTest, ShouldAnswerItsClassIdAndAnyAndNothingElse)
{
    const auto type = TypeFrom("");
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("BRGD")));
    // "UNKN" is the id that stands for any kind, so the type answers yes to it as well as to its
    // own "BRGD".
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("BLDG")));
}

TEST_F(RMBrigadeTypeTest, ShouldRefuseADefinitionWithoutAnArticleOrWithOneTheTableLacks)
{
    // The second argument leaves out the article that the fixture otherwise adds; without it this
    // message could not come up.
    EXPECT_EQ("All brigades must have a valid article defined.", RefusalOf("<subclass>general</subclass>", false));
    // "(nothing thrown)" is the text the helper gives when the definition was accepted, so this
    // asks for an error without fixing its wording.
    EXPECT_NE("(nothing thrown)", RefusalOf("<article>Brigade_Unknown</article>"));
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique in the suite and
// free of blanks and punctuation.
struct RefusalCase
{
    const char* name;
    const char* keys;
    const char* message;
};

// The parameter interface is mixed in beside the fixture because the fixture is not itself a
// parameterized test, and the cases need both its helpers and GetParam().
class RMBrigadeTypeRefusal : public RMBrigadeFixture, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RMBrigadeTypeRefusal, ShouldRefuseTheDefinitionWithItsMessage)
{
    EXPECT_EQ(GetParam().message, RefusalOf(GetParam().keys));
}

// The messages also fix the case rules. "Dragon" is reported as "dragon", so a threat class is
// lower-cased before it is looked up, while "General" is refused and quoted as written, so a
// subclass must match exactly. "None" is refused as a formation even when its entity exists.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RMBrigadeTypeRefusal,
    testing::Values(
        RefusalCase{"FormationEntityMissing", "<formation>Line formationbox square</formation>",
                    "Formation entity not found (formationbox, square)"},
        // The entity comes first: "None" with a missing entity type names the entity.
        RefusalCase{"NoneWithoutEntity", "<formation>None formationbox square</formation>",
                    "Formation entity not found (formationbox, square)"},
        RefusalCase{"NoneWithEntity", "<formation>None formationbox line</formation>", "Unrecognized formation None"},
        RefusalCase{"UnknownFormation", "<formation>Phalanx formationbox line</formation>",
                    "Unrecognized formation Phalanx"},
        RefusalCase{"UnknownDefaultFormation", "<defaultformation>Phalanx</defaultformation>",
                    "Unrecognized default formation Phalanx"},
        RefusalCase{"NoneDefaultFormation", "<defaultformation>none</defaultformation>",
                    "Unrecognized default formation none"},
        RefusalCase{"UnknownSoundStyle", "<soundstyle>trumpet</soundstyle>", "Unrecognized brigade sound style: trumpet"},
        RefusalCase{"UnknownThreatClass", "<threatclass>Dragon</threatclass>", "Unknown threat class dragon"},
        RefusalCase{"SubclassInCapitals", "<subclass>General</subclass>", "Unknown brigade subclass: General"},
        RefusalCase{"UnknownSubclass", "<subclass>admiral</subclass>", "Unknown brigade subclass: admiral"},
        RefusalCase{"UnknownUnit", "<unit>hoplite, 1, 0, 0.5</unit>",
                    "Unknown unit type in brigade composition: hoplite."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

struct NameCase
{
    const char* name;
    const char* keys;
    // The pointer to member lets one test body read whichever integer field the case is about.
    int32_t RMBrigadeType::*field;
    int32_t expected;
};

class RMBrigadeTypeNames : public RMBrigadeFixture, public testing::WithParamInterface<NameCase>
{
};

TEST_P(RMBrigadeTypeNames, ShouldReadTheNamedValueUnderItsCaseRule)
{
    const auto type = TypeFrom(GetParam().keys);
    // GetParam().field is evaluated before the .* operator applies it to the type. For
    // "SubclassExact" this reads the subclass and expects 9.
    EXPECT_EQ(GetParam().expected, (*type).*GetParam().field);
}

// The expected values are plain numbers, so renumbering an enumeration fails here. Two keys accept
// unknown names: a move style falls back to 0, and a stance change style keeps its default of 1.
// "Camp" is accepted as the default formation, number 14, although no formation line defines it.
INSTANTIATE_TEST_SUITE_P(
    Enumerations, RMBrigadeTypeNames,
    testing::Values(
        NameCase{"SubclassExact", "<subclass>slave</subclass>", &RMBrigadeType::subclass, 9},
        NameCase{"SoundStyleLowerCased", "<soundstyle>Cavalry</soundstyle>", &RMBrigadeType::soundstyle, 1},
        NameCase{"SoundStyleShip", "<soundstyle>SHIP</soundstyle>", &RMBrigadeType::soundstyle, 5},
        NameCase{"ThreatClassLowerCased", "<threatclass>HeavyCavalry</threatclass>", &RMBrigadeType::threatclass, 7},
        NameCase{"ThreatClassLast", "<threatclass>trireme</threatclass>", &RMBrigadeType::threatclass, 9},
        NameCase{"MoveStyleWithoutCase", "<movestyle>Phalangite</movestyle>", &RMBrigadeType::movestyle, 3},
        NameCase{"MoveStyleUnknownIsPlain", "<movestyle>infantry</movestyle>", &RMBrigadeType::movestyle, 0},
        NameCase{"StanceUnison", "<stancechangestyle>UNISON</stancechangestyle>", &RMBrigadeType::stancechangestyle, 0},
        NameCase{"StanceRows", "<stancechangestyle>Rows</stancechangestyle>", &RMBrigadeType::stancechangestyle, 2},
        NameCase{"StanceOtherKept", "<stancechangestyle>ranks</stancechangestyle>",
                 &RMBrigadeType::stancechangestyle, 1},
        NameCase{"DefaultFormationWithoutCase", "<defaultformation>column</defaultformation>",
                 &RMBrigadeType::defaultformation, 2},
        NameCase{"DefaultFormationNeedsNoLine", "<defaultformation>Camp</defaultformation>",
                 &RMBrigadeType::defaultformation, 14}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(RMBrigadeTypeTest, ShouldLetALaterFormationLineForTheSameKindWin)
{
    // "Line" and "line" are the same kind, number 1, so the second entry replaces the first and
    // leaves the column entity there. "Column" fills number 2 with the line entity, and number 3
    // stays null because no entry names it.
    const auto type = TypeFrom("<formation>Line formationbox line</formation>"
                               "<formation>line formationbox column</formation>"
                               "<formation>Column formationbox line</formation>");
    EXPECT_EQ(EntityType("formationbox", "column"), type->formation[1]);
    EXPECT_EQ(EntityType("formationbox", "line"), type->formation[2]);
    EXPECT_EQ(nullptr, type->formation[3]);
    // Without "defaultformation" the brigades start in "Line".
    EXPECT_EQ(1, type->defaultformation);
}

TEST_F(RMBrigadeTypeTest, ShouldReadUnitLinesWithAndWithoutBlanksInFileOrder)
{
    // The three lines differ in their blanks: one after each comma, none at all, and uneven ones
    // around the values and the name. All must read alike, since a blank left in the name would
    // make the unit type unknown.
    const auto type = TypeFrom("<unit>spearman, 4, 0, 0.5</unit><unit>archer,2,6,0.25</unit>"
                               "<unit>  spearman ,1 , 3 ,  0.125 </unit>");
    ASSERT_EQ(3u, type->unit.size());
    // The two spearman lines stay separate entries in file order and are not merged. A maximum of
    // 0 beside a minimum of 4 is kept as written, and the shares add up to 0.875, so the reader
    // does not demand a sum of 1.
    const struct
    {
        const char* unitType;
        int32_t minimum;
        int32_t maximum;
        float share;
    } expected[] = {{"spearman", 4, 0, 0.5f}, {"archer", 2, 6, 0.25f}, {"spearman", 1, 3, 0.125f}};
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(EntityType("unit", expected[k].unitType), type->unit[k].unitType) << k;
        EXPECT_EQ(expected[k].minimum, type->unit[k].minimum) << k;
        EXPECT_EQ(expected[k].maximum, type->unit[k].maximum) << k;
        EXPECT_FLOAT_EQ(expected[k].share, type->unit[k].share) << k;
    }
}

TEST_F(RMBrigadeTypeTest, ShouldReadTheTypedKeysAndTheTwoIntegersOfTheFaceSlot)
{
    // The keys that hold several values carry the "stringlist" type, and their parts are separated
    // by commas. For the face slot the two parts become integers in the order written.
    const auto type = TypeFrom("<basenumunits>16</basenumunits><carrytroops>true</carrytroops>"
                               "<waterunit>true</waterunit><faceslot type=\"stringlist\">3, 7</faceslot><portraitslot>12</portraitslot>"
                               "<supplydeathpile type=\"stringlist\">cargopile, cratepile</supplydeathpile>"
                               "<miniatureent type=\"stringlist\">objectmesh, banner</miniatureent><miniatureradius>2.5</miniatureradius>"
                               "<siegeweight>0.75</siegeweight>");
    EXPECT_EQ(16, type->basenumunits);
    EXPECT_TRUE(type->carrytroops);
    EXPECT_TRUE(type->waterunit);
    EXPECT_EQ(3, type->faceslot[0]);
    EXPECT_EQ(7, type->faceslot[1]);
    EXPECT_EQ(12, type->portraitslot);
    EXPECT_EQ("cratepile", type->supplydeathpile.typeName);
    // Naming the supply pile must not touch the ore pile, which keeps its default although both
    // defaults are the same type.
    EXPECT_EQ("supplybagpile", type->oredeathpile.typeName);
    EXPECT_EQ("banner", type->miniatureent.typeName);
    EXPECT_FLOAT_EQ(2.5f, type->miniatureradius);
    EXPECT_FLOAT_EQ(0.75f, type->siegeweight);
}

TEST_F(RMBrigadeTypeTest, ShouldMakeBrigadesOfItself)
{
    RMBrigadeType& type = KeptType();
    // The use count is raised by hand before the type makes an entity.
    type.IncrementUseCount();
    const std::unique_ptr<VX5EntityBase> entity(type.CreateEntity());
    const auto* brigade = dynamic_cast<const RMBrigade*>(entity.get());
    // The test stops here if the cast fails, because the next check reads through the pointer.
    ASSERT_NE(nullptr, brigade);
    EXPECT_EQ(&type, brigade->GetType());
}

// Reads a "brigadeconst" element of the keys into the type.
void LoadConstants(RMBrigadeType& type, VX5App* application, const std::string& keys)
{
    // The node lives just for this call and is freed on return, so the type may keep values from
    // it but no reference into it.
    const std::unique_ptr<VX5ConfigNode> node =
        VX5ConfigNode::FromXMLText(application, keys);
    type.LoadConstants(*node);
}

TEST_F(RMBrigadeTypeTest, ShouldReadConstantsAsExpressionsAndKeepThoseTheElementLacks)
{
    RMBrigadeType& type = KeptType();
    // Values are expressions with the operator last, so "6 2 *" gives 12.
    LoadConstants(type, App(), "<constwalkspeed>6</constwalkspeed><construnspeed>6 2 *</construnspeed>");
    // The second element changes the walk speed from 6 to 5 and adds heroics, but does not name
    // the run speed, which must stay at 12. Loading therefore merges into the constants and does
    // not reset them first.
    LoadConstants(type, App(), "<constheroics>2.5</constheroics><constwalkspeed>5</constwalkspeed>");
    EXPECT_FLOAT_EQ(5.0f, type.GetConstant(RMBrigadeType::ConstWalkSpeed));
    EXPECT_FLOAT_EQ(12.0f, type.GetConstant(RMBrigadeType::ConstRunSpeed));
    EXPECT_FLOAT_EQ(2.5f, type.GetConstant(RMBrigadeType::ConstHeroics));
    EXPECT_EQ(0.0f, type.GetConstant(RMBrigadeType::ConstHitPoints));
}

// The limit lies halfway above the top level: 4.49 is accepted and 4.5 is refused, although the
// message gives the top as 4. This fits a level rounded to the nearest whole number, 4 in the
// first case and 5 in the second.
TEST_F(RMBrigadeTypeTest, ShouldRefuseAStartingSkillAboveTheTopLevelAndChangeNothing)
{
    RMBrigadeType& type = KeptType();
    EXPECT_EQ(ErrorOf([&] { LoadConstants(type, App(), "<constlogistics>4.49</constlogistics>"); }),
              "(nothing thrown)");
    // The valid hit points stand before the faulty skill, so a reader that stored values as it
    // went would leave 9 behind. The message has two blanks after "type" because the name of this
    // type is empty.
    EXPECT_EQ(ErrorOf([&] { LoadConstants(type, App(), "<consthitpoints>9</consthitpoints>"
                                                       "<constlogistics>4.5</constlogistics>"); }),
              "The starting skill \"constlogistics\" of the brigade type  is 4.5, above the top skill level 4.");
    EXPECT_EQ(0.0f, type.GetConstant(RMBrigadeType::ConstHitPoints));
    // The value from the first, accepted element must survive the refused one.
    EXPECT_FLOAT_EQ(4.49f, type.GetConstant(RMBrigadeType::ConstLogistics));
}

// A type that no "brigadeconst" element names: its brigades' speeds by their state and move style.
struct UnnamedSpeedCase
{
    const char* name;
    RMBrigade::BrigadeCaptiveState state;
    const char* movestyle;
    // True expects the fixed speeds, 6 for walking and 12 for running; false expects CalcSpeeds to
    // refuse the zero constants.
    bool fixedSpeeds;
};

class RMBrigadeTypeWithoutConstants : public RMBrigadeFixture, public testing::WithParamInterface<UnnamedSpeedCase>
{
};

TEST_P(RMBrigadeTypeWithoutConstants, ShouldKeepEveryConstantAtZeroAndGiveSpeedsOnlyToFleeingFootmen)
{
    RMBrigadeType& type = KeptType(std::string("<movestyle>") + GetParam().movestyle + "</movestyle>");
    for (const float value : type.consts)
        EXPECT_EQ(0.0f, value);
    RMBrigade& brigade = BrigadeOf(type);
    for (const uint32_t level : brigade.skillLevels)
        EXPECT_EQ(0u, level);
    // The state has to be set before CalcSpeeds, because it decides whether the zero constants
    // matter.
    brigade.SetCaptiveState(GetParam().state);
    // The error is caught as text, so both outcomes can be compared below; the speeds are read
    // just in the case where nothing was thrown.
    const std::string error = ErrorOf([&] { brigade.CalcSpeeds(); });
    if (GetParam().fixedSpeeds)
    {
        EXPECT_EQ("(nothing thrown)", error);
        EXPECT_EQ(6.0f, brigade.walkSpeed);
        EXPECT_EQ(12.0f, brigade.runSpeed);
    }
    else
        EXPECT_EQ("Brigade's walk and run speed cannot be zero. (" + brigade.GetTypeName() + ")", error);
}

// The routing infantry and the routing cavalry differ in nothing but the move style, and one gets
// speeds while the other is refused. The normal and slave cases show that being on foot is not
// enough: the brigade must also be routing or surrendered.
INSTANTIATE_TEST_SUITE_P(
    States, RMBrigadeTypeWithoutConstants,
    testing::Values(UnnamedSpeedCase{"Normal", RMBrigade::CaptiveNormal, "infantry", false},
                    UnnamedSpeedCase{"Routing", RMBrigade::CaptiveRouting, "infantry", true},
                    UnnamedSpeedCase{"Surrendered", RMBrigade::CaptiveSurrendered, "vehicle", true},
                    UnnamedSpeedCase{"RoutingCavalry", RMBrigade::CaptiveRouting, "cavalry", false},
                    UnnamedSpeedCase{"Slave", RMBrigade::CaptiveSlave, "infantry", false}),
    [](const testing::TestParamInfo<UnnamedSpeedCase>& info) { return info.param.name; });
} // namespace
