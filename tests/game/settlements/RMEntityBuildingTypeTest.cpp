// Tests of the building type: its definition keys and defaults, its stages and ruins, its refusals, its rule
// constants, its mesh types and the class ids of the building type classes.
#include "game/settlements/RMEntityBuildingType.h"

#include "game/settlements/RMBuildingFixture.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityOutpostType.h"
#include "game/settlements/RMEntityShrineType.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/world/RMGame.h"
#include "game/world/RMSoundKeys.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using RMEntityBuildingTypeTest = RMBuildingFixture;

// Pins the values a definition may rely on when it leaves a key out. Changing one of them changes
// each building whose definition is silent on that key. No stages are made up either, and it is
// the building that then counts as having one.
TEST_F(RMEntityBuildingTypeTest, ShouldKeepEveryDefaultForADefinitionWithoutKeys)
{
    const auto type = TypeFrom("");
    EXPECT_EQ(BlockNone, type->blockmode);
    EXPECT_EQ(2.0f, type->blockradius);
    EXPECT_TRUE(type->blockpoints.empty());
    EXPECT_EQ(0.0f, type->entranceoffset[0]);
    EXPECT_EQ(1.0f, type->entranceoffset[1]);
    EXPECT_EQ(2.0f, type->buildradius);
    EXPECT_EQ(1.5f, type->supplyradius);
    EXPECT_EQ(12.5f, type->loddist);
    EXPECT_EQ("construct", type->constructcmd);
    EXPECT_EQ("destruct", type->dismantlecmd);
    EXPECT_FALSE(type->allowconstruction);
    EXPECT_FALSE(type->dynamicshadows);
    // Index 0 means that no article was given; a key that names an unknown string is refused
    // instead.
    EXPECT_EQ(0u, type->article);
    EXPECT_EQ(TradeNodeNone, type->tradenode);
    EXPECT_EQ(0u, type->GetStageCount());
    EXPECT_TRUE(type->GetRuins().decals.empty());
    EXPECT_TRUE(type->buildingmesh.typeName.empty());
    // Walks through the messages by number, so a message added to the enumeration is covered as
    // long as the table of default names grows with it.
    for (uint32_t k = 0; k < MessageCount; ++k)
        EXPECT_EQ(StringIndex(RMEntityBuildingType::DefaultMessageNames[k]),
                  type->GetMessage(static_cast<RMBuildingMessage>(k)))
            << k;
    // The loop compares the type with its own table and would accept a wrong name in it, so one
    // entry is also checked against its text.
    EXPECT_EQ(StringIndex("MessageLogWatchtowerAbandoned"), type->GetMessage(MessageAbandoned));
}

// The values differ from the defaults tested above, so a key that is not read shows up as a
// failure. The mixed case of the blocking mode and the trade node shows that case does not matter
// there, and the two switches are written once as a word and once as a digit.
TEST_F(RMEntityBuildingTypeTest, ShouldReadEverySingleKey)
{
    const auto type = TypeFrom(
        "<blockmode>Collision</blockmode><blockradius>3.5</blockradius><entranceoffset "
        "type=\"stringlist\">1.5, -2</entranceoffset>"
        "<buildradius>4</buildradius><supplyradius>6</supplyradius><splatname>mud</splatname>"
        "<splatradius>2.5</splatradius><maxsplatslope>0.3</maxsplatslope>"
        "<ruinsmesh><class>objectmesh</class><type>ruins</type></ruinsmesh>"
        "<buildingmesh><class>objectmesh</class><type>house</type></buildingmesh>"
        "<buildingmeshlow><class>objectmesh</class><type>houselow</type></buildingmeshlow>"
        "<loddist>30</loddist><allowconstruction>true</allowconstruction><constructcmd>raise</constructcmd>"
        "<dismantlecmd>razebuilding</dismantlecmd><dynamicshadows>1</dynamicshadows><flagcoord "
        "type=\"stringlist\">1, 2, 3, 4</flagcoord>"
        "<flagstage>2</flagstage><spritesize type=\"stringlist\">5, 6</spritesize><spriteuvs "
        "type=\"stringlist\">0.1, 0.2, 0.3, 0.4</spriteuvs>"
        "<article>Building_Test</article><msglost>Message_Test</msglost>"
        "<portraitslot>7</portraitslot><numportraits>3</numportraits><tradenode>WATER</tradenode>");
    EXPECT_EQ(BlockCollision, type->blockmode);
    EXPECT_EQ(3.5f, type->blockradius);
    EXPECT_EQ(1.5f, type->entranceoffset[0]);
    EXPECT_EQ(-2.0f, type->entranceoffset[1]);
    EXPECT_EQ(4.0f, type->buildradius);
    EXPECT_EQ(6.0f, type->supplyradius);
    EXPECT_EQ("mud", type->splatname);
    EXPECT_EQ(2.5f, type->splatradius);
    EXPECT_FLOAT_EQ(0.3f, type->maxsplatslope);
    EXPECT_EQ("ruins", type->ruinsmesh.typeName);
    EXPECT_EQ("house", type->buildingmesh.typeName);
    // A mesh key is a pair of class and type name. Reading the definition just stores the names;
    // the mesh type itself is looked up later by CreateMeshes.
    EXPECT_EQ("objectmesh", type->buildingmesh.className);
    EXPECT_EQ("houselow", type->buildingmeshlow.typeName);
    EXPECT_EQ(30.0f, type->loddist);
    EXPECT_TRUE(type->allowconstruction);
    EXPECT_EQ("raise", type->constructcmd);
    EXPECT_EQ("razebuilding", type->dismantlecmd);
    EXPECT_TRUE(type->dynamicshadows);
    EXPECT_EQ(3.0f, type->flagcoord[2]);
    EXPECT_EQ(2, type->flagstage);
    EXPECT_EQ(6.0f, type->spritesize[1]);
    EXPECT_FLOAT_EQ(0.4f, type->spriteuvs[3]);
    EXPECT_EQ(StringIndex("Building_Test"), type->article);
    // Guards the line above, which would also hold if both lookups had given 0.
    EXPECT_NE(0u, type->article);
    EXPECT_EQ(StringIndex("Message_Test"), type->GetMessage(MessageLost));
    // Replacing one message leaves the others at their defaults.
    EXPECT_EQ(StringIndex("MessageLogBuildingCaptured"), type->GetMessage(MessageCaptured));
    EXPECT_EQ(7, type->portraitslot);
    EXPECT_EQ(3, type->numportraits);
    EXPECT_EQ(TradeNodeWater, type->tradenode);
}

// A value of one key and what the type makes of it.
struct KeyCase
{
    const char* name;
    const char* keys;
    // The cases look at different members, so each brings its own check. An ASSERT inside it
    // leaves the check alone and not the test around it, which does no harm because nothing
    // follows the call.
    std::function<void(const RMEntityBuildingType&)> check;
};

class RMEntityBuildingTypeKeys : public RMBuildingFixture, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(RMEntityBuildingTypeKeys, ShouldReadTheKeyAsItsTableSays)
{
    // The type is a temporary that lives until the end of this statement, so a check must not keep
    // a reference to it.
    GetParam().check(*TypeFrom(GetParam().keys));
}

using Points = std::vector<std::pair<float, float>>;

// Most unknown words are forgiven here: an unknown blocking mode or trade node reads as none, and
// an unknown sound gets the value for a sound not found. A stage without a sound key is compared
// with a separate constant.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityBuildingTypeKeys,
    testing::Values(
        KeyCase{"FivePointValuesGiveTwoPoints",
                "<blockpoints type=\"stringlist\">1, 2, 3, 4, 5</blockpoints>",
                [](const RMEntityBuildingType& t) {
                    // Values are taken in pairs, so the fifth has no partner and is dropped. The
                    // extra parentheses keep the commas of the list from splitting the macro's
                    // arguments.
                    EXPECT_EQ((Points{{1, 2}, {3, 4}}), t.blockpoints);
                }},
        KeyCase{"OnePointValueGivesNoPoint", "<blockpoints>1</blockpoints>",
                [](const RMEntityBuildingType& t) { EXPECT_TRUE(t.blockpoints.empty()); }},
        KeyCase{"NoPointValueGivesNoPoint", "<blockpoints></blockpoints>",
                [](const RMEntityBuildingType& t) { EXPECT_TRUE(t.blockpoints.empty()); }},
        KeyCase{"RegionBlocking", "<blockmode>region</blockmode>",
                [](const RMEntityBuildingType& t) { EXPECT_EQ(BlockRegion, t.blockmode); }},
        KeyCase{"UnknownBlocking", "<blockmode>wall</blockmode>",
                [](const RMEntityBuildingType& t) { EXPECT_EQ(BlockNone, t.blockmode); }},
        KeyCase{"LandNodeInAnyCase", "<tradenode>Land</tradenode>",
                [](const RMEntityBuildingType& t) { EXPECT_EQ(TradeNodeLand, t.tradenode); }},
        KeyCase{"RiverIsNoNode", "<tradenode>river</tradenode>",
                [](const RMEntityBuildingType& t) { EXPECT_EQ(TradeNodeNone, t.tradenode); }},
        KeyCase{"LayerRangesFollowEachOther",
                "<buildingstage><meshlayer>3</meshlayer></buildingstage>"
                "<buildingstage><meshlayer>7</meshlayer></buildingstage>",
                [](const RMEntityBuildingType& t)
                {
                    // Stops the check before it asks for a stage that is not there.
                    ASSERT_EQ(2u, t.GetStageCount());
                    EXPECT_EQ(0, t.GetStage(0).firstMeshLayer);
                    EXPECT_EQ(3, t.GetStage(0).lastMeshLayer);
                    // A stage begins at the layer where the one before it ended, so a definition
                    // gives just the last layer: 3 and 7 become 0 to 3 and 3 to 7.
                    // GetStageMeshLayer of the building interpolates within this range, so a gap
                    // would make the model jump between stages.
                    EXPECT_EQ(3, t.GetStage(1).firstMeshLayer);
                    EXPECT_EQ(7, t.GetStage(1).lastMeshLayer);
                }},
        KeyCase{"BareRuinsDecal", "<ruinsdecal>rubble.png</ruinsdecal>",
                [](const RMEntityBuildingType& t)
                {
                    ASSERT_EQ(1u, t.GetRuins().decals.size());
                    const RMBuildingDecal& decal = t.GetRuins().decals[0];
                    EXPECT_EQ("rubble.png", decal.textureName);
                    // A decal given by name alone gets size 2 and shows the whole texture, from 0
                    // to 1 both ways.
                    EXPECT_EQ(2.0f, decal.size);
                    EXPECT_EQ(0.0f, decal.left);
                    EXPECT_EQ(0.0f, decal.top);
                    EXPECT_EQ(1.0f, decal.right);
                    EXPECT_EQ(1.0f, decal.bottom);
                    EXPECT_FALSE(decal.flag);
                }},
        KeyCase{"DecalRectangleFromItsCornerAndSize",
                "<ruinsdecal type=\"stringlist\">rubble.png, 3, 0.25, 0.5, 0.25, 0.5</ruinsdecal>",
                [](const RMEntityBuildingType& t)
                {
                    ASSERT_EQ(1u, t.GetRuins().decals.size());
                    const RMBuildingDecal& decal = t.GetRuins().decals[0];
                    EXPECT_EQ(3.0f, decal.size);
                    EXPECT_EQ(0.25f, decal.left);
                    EXPECT_EQ(0.5f, decal.top);
                    // The key gives a corner and an extent, while the record keeps the edges: 0.25
                    // plus 0.25 ends at 0.5, and 0.5 plus 0.5 ends at 1. Written as edges, the
                    // same four numbers would give an empty width.
                    EXPECT_EQ(0.5f, decal.right);
                    EXPECT_EQ(1.0f, decal.bottom);
                }},
        KeyCase{"DecalWithoutNameSkipped", "<ruinsdecal></ruinsdecal><ruinsdecal>a.png</ruinsdecal>",
                [](const RMEntityBuildingType& t) { EXPECT_EQ(1u, t.GetRuins().decals.size()); }},
        KeyCase{"MissingSoundIsNoSound", "<buildingstage><sound>thunder</sound></buildingstage>",
                [](const RMEntityBuildingType& t)
                { EXPECT_EQ(ObjectSoundTypeNotFound, t.GetStage(0).sound); }},
        KeyCase{"StageWithoutSoundIsNoSound", "<buildingstage></buildingstage>",
                [](const RMEntityBuildingType& t)
                { EXPECT_EQ(RMBuildingStage::NoSound, t.GetStage(0).sound); }},
        KeyCase{"StageRecords",
                "<buildingstage><meshlayer>2</meshlayer>"
                "<particles type=\"stringlist\">Construction, psys, dust, 1, 2, 3, 0.5</particles><particles "
                "type=\"stringlist\">active, psys, smoke</particles>"
                "<terraindecal type=\"stringlist\">yard.png, 4</terraindecal><sound>Construction</sound>"
                "<buff type=\"stringlist\">moralebuff, 0.25</buff><buff>HealingBuff</buff></buildingstage>",
                [](const RMEntityBuildingType& t)
                {
                    // The lists are read by position: kind, class, type, three offsets and the
                    // burn threshold. Entries left off the end read as 0, as the second particle
                    // system and the second buff show.
                    const RMBuildingStage& stage = t.GetStage(0);
                    ASSERT_EQ(2u, stage.particles.size());
                    EXPECT_EQ(ParticleConstruction, stage.particles[0].kind);
                    EXPECT_EQ("psys", stage.particles[0].system.className);
                    EXPECT_EQ("dust", stage.particles[0].system.typeName);
                    EXPECT_EQ(3.0f, stage.particles[0].offset[2]);
                    EXPECT_EQ(0.5f, stage.particles[0].burnThreshold);
                    EXPECT_EQ(ParticleActive, stage.particles[1].kind);
                    EXPECT_EQ(0.0f, stage.particles[1].offset[0]);
                    EXPECT_EQ(0.0f, stage.particles[1].burnThreshold);
                    ASSERT_EQ(1u, stage.decals.size());
                    EXPECT_EQ(4.0f, stage.decals[0].size);
                    // The definition writes the sound with a capital and the lookup here without,
                    // so the two meet just when case is ignored.
                    EXPECT_EQ(RMObjectSoundTypeFromName("construction"), stage.sound);
                    ASSERT_EQ(2u, stage.buffs.size());
                    EXPECT_EQ(0.25f, stage.buffs[0].value);
                    // Compares the two kinds with each other, so that a lookup giving one kind for
                    // both names would fail.
                    EXPECT_NE(stage.buffs[0].kind, stage.buffs[1].kind);
                    EXPECT_EQ(0.0f, stage.buffs[1].value);
                }}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A definition that the type refuses, and the exact message.
struct RefusalCase
{
    const char* name;
    const char* keys;
    // Compared in full, including the name that was not recognised, since this text is what tells
    // the writer of a definition which word to correct.
    const char* message;
};

class RMEntityBuildingTypeRefusals : public RMBuildingFixture, public testing::WithParamInterface<RefusalCase>
{
};

// RefusalOf gives the message with which reading the definition was refused, so a definition that
// is accepted fails here as well.
TEST_P(RMEntityBuildingTypeRefusals, ShouldRefuseTheDefinitionWithItsMessage)
{
    EXPECT_EQ(GetParam().message, RefusalOf(GetParam().keys));
}

// Unlike blocking modes, trade nodes and sounds, an unknown particle kind or buff stops the
// reading of the type. So does a string key missing from the string table, for the article as for
// a message, although leaving the key out is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityBuildingTypeRefusals,
    testing::Values(
        RefusalCase{
            "ParticleKind",
            "<buildingstage><particles type=\"stringlist\">explosion, psys, fire</particles></buildingstage>",
            "Unrecognized building particle type: explosion"},
        RefusalCase{"Buff", "<buildingstage><buff type=\"stringlist\">luck, 2</buff></buildingstage>",
                    "Unknown buff type: luck"},
        RefusalCase{"Article", "<article>Building_Missing</article>", "Could not find the specified string."},
        RefusalCase{"Message", "<msgdestroyed>Message_Missing</msgdestroyed>",
                    "Could not find the specified string."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A stage owns the values above the previous whole number up to its own: 0.5 and 1.0 find the
// first record, 1.2 and 2.0 the second. The value 0 finds the ruins.
TEST_F(RMEntityBuildingTypeTest, ShouldFindTheStageRecordOfAStageValue)
{
    const auto type = TypeFrom("<buildingstage><meshlayer>1</meshlayer></buildingstage>"
                               "<buildingstage><meshlayer>2</meshlayer></buildingstage>");
    EXPECT_EQ(&type->GetRuins(), type->GetStageRecord(0.0f));
    EXPECT_EQ(&type->GetStage(0), type->GetStageRecord(0.5f));
    EXPECT_EQ(&type->GetStage(0), type->GetStageRecord(1.0f));
    EXPECT_EQ(&type->GetStage(1), type->GetStageRecord(1.2f));
    EXPECT_EQ(&type->GetStage(1), type->GetStageRecord(2.0f));
    // Outside the range from 0 to the number of stages there is no record, so callers must check
    // for null. The building's GetStageEntry differs: it holds such values to an entry of the
    // list.
    EXPECT_EQ(nullptr, type->GetStageRecord(2.5f));
    EXPECT_EQ(nullptr, type->GetStageRecord(-1.0f));
}

// Constants are written with the operator after its operands, so "2 3 *" gives 6 and "1 4 /" gives
// 0.25. A plain number stands for itself.
TEST_F(RMEntityBuildingTypeTest, ShouldEvaluateEachConstantOnceAndZeroTheAbsentOnes)
{
    const auto type = TypeFrom("");
    // Set beforehand to show that loading overwrites: a constant absent from the block becomes 0
    // and does not keep its earlier value.
    type->constviewrange = 9.0f;
    const auto block = VX5ConfigNode::FromXMLText(
        App(), "<constxpcapture>2 3 *</constxpcapture><consthitpoints>250</consthitpoints>"
               "<constcapturedays>1 4 /</constcapturedays>");
    type->LoadConstants(*block);
    EXPECT_EQ(6.0f, type->constxpcapture);
    EXPECT_EQ(250.0f, type->consthitpoints);
    EXPECT_EQ(0.25f, type->constcapturedays);
    EXPECT_EQ(0.0f, type->constviewrange);
    EXPECT_EQ(0.0f, type->constconstructmandays);
}

// The type is defined through the entity manager so that it has the name hut, which the message
// must quote along with the key and the value.
TEST_F(RMEntityBuildingTypeTest, ShouldRefuseAConstantThatIsNoFiniteNumber)
{
    App()->GetEntityManager()->DefineType({.className = "building", .typeName = "hut"});
    // The manager answers with the base class of entity types, so the cast is needed to reach the
    // constants, and it gives null for a type of another class.
    auto* type = dynamic_cast<RMEntityBuildingType*>(App()->GetEntityManager()->FindType(
        {.className = "building", .typeName = "hut"}, RMEntityBuildingType::ClassId));
    ASSERT_NE(nullptr, type);
    // Dividing 1 by 0 in floating point gives infinity without an error, so the loader has to look
    // at the result itself. Let through, the value would spread into whatever is computed from it.
    const auto block = VX5ConfigNode::FromXMLText(App(), "<constcapturedays>1 0 /</constcapturedays>");
    EXPECT_EQ(
        L"Bad value inf of \"constcapturedays\" in the constants of the building type hut: it must be a "
        L"finite number.",
        ThrownMessage([&] { type->LoadConstants(*block); }));
}

// The block names its type by class and type name, so the type has to be defined first and the
// rules written before LoadGlobals reads them. The constant "10 2 +" arrives as 12, and one that
// the block does not name is 0.
TEST_F(RMEntityBuildingTypeTest, ShouldTakeItsConstantsFromTheBuildingBlockOfTheRulesFile)
{
    App()->GetEntityManager()->DefineType({.className = "farm", .typeName = "hut"});
    WriteGlobals("<buildingconst buildingclass=\"farm\" buildingtype=\"hut\">"
                 "<constconstructmandays>10 2 +</constconstructmandays><constviewrange>7</constviewrange>"
                 "</buildingconst>");
    Game().LoadGlobals();
    // Asks with the id of the building class although the type is a farm, because a farm type
    // answers to that id too.
    auto* type = dynamic_cast<RMEntityFarmType*>(App()->GetEntityManager()->FindType(
        {.className = "farm", .typeName = "hut"}, RMEntityBuildingType::ClassId));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(12.0f, type->constconstructmandays);
    EXPECT_EQ(7.0f, type->constviewrange);
    EXPECT_EQ(0.0f, type->constxpcapture);
}

// At the default detail offset both mesh types are made. At an offset of -100 the high one is left
// out, so code that asks for it must be ready for null and use the low one.
TEST_F(RMEntityBuildingTypeTest, ShouldMakeOnlyTheLowDetailMeshTypeAtTheLowestDetailOffset)
{
    VX5EntityManager& entities = *App()->GetEntityManager();
    entities.DefineType({.className = "objectmesh", .typeName = "house"});
    entities.DefineType({.className = "objectmesh", .typeName = "houselow"});
    const std::string keys =
        "<buildingmesh><class>objectmesh</class><type>house</type></buildingmesh>"
        "<buildingmeshlow><class>objectmesh</class><type>houselow</type></buildingmeshlow>";
    const auto both = TypeFrom(keys);
    EXPECT_TRUE(both->CreateMeshes(nullptr));
    // The type hands out the manager's own mesh type and makes none for itself, which is why two
    // building types with the same keys share it.
    EXPECT_EQ(entities.FindType(both->buildingmesh, VX5EntityObjectMeshType::ClassId),
              both->GetMeshType(RMEntityBuildingType::HighDetail));
    // Both sides of the comparison above could be null and still agree, so the presence is checked
    // separately.
    EXPECT_NE(nullptr, both->GetMeshType(RMEntityBuildingType::HighDetail));
    EXPECT_NE(nullptr, both->GetMeshType(RMEntityBuildingType::LowDetail));

    // The offset is read when the meshes are made, so it must be set before the second type's
    // CreateMeshes. The first type already has its meshes and keeps them.
    App()->SetLodOffset(-100.0f);
    const auto lowOnly = TypeFrom(keys);
    EXPECT_TRUE(lowOnly->CreateMeshes(nullptr));
    EXPECT_EQ(nullptr, lowOnly->GetMeshType(RMEntityBuildingType::HighDetail));
    EXPECT_EQ(both->GetMeshType(RMEntityBuildingType::LowDetail),
              lowOnly->GetMeshType(RMEntityBuildingType::LowDetail));
}

// The named type exists but is of another class, so the search by the object mesh id does not
// accept it. CreateMeshes still answers true, and the missing mesh shows just as a null mesh type.
TEST_F(RMEntityBuildingTypeTest, ShouldLeaveAMeshTypeThatIsNoObjectMeshAbsent)
{
    App()->GetEntityManager()->DefineType({.className = "guiwindow", .typeName = "house"});
    const auto type = TypeFrom("<buildingmesh><class>guiwindow</class><type>house</type></buildingmesh>");
    EXPECT_TRUE(type->CreateMeshes(nullptr));
    EXPECT_EQ(nullptr, type->GetMeshType(RMEntityBuildingType::HighDetail));
}

// A building type class and the class ids it answers.
struct ClassCase
{
    const char* className;
    // The four-character id of the class itself. Such ids tell upper and lower case apart.
    uint32_t ownId;
};

class RMBuildingTypeClasses : public RMBuildingFixture, public testing::WithParamInterface<ClassCase>
{
};

// Three ids must be answered: the class's own, that of buildings and the one for any class. The
// plain building's own id is the building id, so the first two are the same for it.
TEST_P(RMBuildingTypeClasses, ShouldAnswerItsOwnIdTheBuildingIdAndAnyClass)
{
    VX5EntityManager& entities = *App()->GetEntityManager();
    entities.DefineType({.className = GetParam().className, .typeName = "sample"});
    // A lookup by the building id is how other code finds a type without knowing its special
    // class, as the rules test above does with a farm.
    VX5EntityBaseType* type = entities.FindType({.className = GetParam().className, .typeName = "sample"},
                                                RMEntityBuildingType::ClassId);
    ASSERT_NE(nullptr, type) << "a look-up by the building id finds every kind of building";
    EXPECT_TRUE(type->IsKindOf(GetParam().ownId));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("BLDG")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    // Holds both "Fort" and "FORT", which are different ids: the fort type answers the first and
    // must refuse the second.
    for (uint32_t other : {VX5FourCC("FARM"), VX5FourCC("Fort"), VX5FourCC("MINE"), VX5FourCC("OPST"),
                           VX5FourCC("SHRN"), VX5FourCC("VILA"), VX5FourCC("FORT"), VX5FourCC("UNIT")})
    {
        // Leaves out the class's own id. The building id is not in the list, so the plain building
        // is tried against the whole of it.
        if (other != GetParam().ownId)
        {
            EXPECT_FALSE(type->IsKindOf(other)) << other;
        }
    }
}

// The class names are the ones that definitions use, so a class registered under another name
// fails at the lookup. They also serve as test names and must stay plain words.
INSTANTIATE_TEST_SUITE_P(
    Classes, RMBuildingTypeClasses,
    testing::Values(ClassCase{"building", VX5FourCC("BLDG")}, ClassCase{"farm", VX5FourCC("FARM")},
                    ClassCase{"fort", VX5FourCC("Fort")}, ClassCase{"mine", VX5FourCC("MINE")},
                    ClassCase{"outpost", VX5FourCC("OPST")}, ClassCase{"shrine", VX5FourCC("SHRN")},
                    ClassCase{"villa", VX5FourCC("VILA")}),
    [](const testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.className); });
} // namespace
