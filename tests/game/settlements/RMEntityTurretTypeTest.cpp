// Tests of the turret type's definition keys and their defaults.
#include "game/settlements/RMBuildingFixture.h"
#include "game/settlements/RMEntityTurretType.h"

#include <gtest/gtest.h>

class RMEntityTurretTypeTest : public RMBuildingFixture
{
};

TEST_F(RMEntityTurretTypeTest, ShouldReadEveryKeyOfItsDefinition)
{
    // The numbers for the pivot offset and base height differ from the defaults (0.3 against 0.2,
    // 2.5 against 2), so a key that was not read would be noticed.
    const auto type = TypeFrom<RMEntityTurretType>(
        "<scale>1.5</scale><pivotoffset>0.3</pivotoffset><baseheight>2.5</baseheight>"
        "<missileent type=\"stringlist\">missile, catapultstone</missileent>"
        "<basemeshent type=\"stringlist\">objectmesh, turretbase</basemeshent>"
        "<basemeshlowent type=\"stringlist\">objectmesh, turretbaselow</basemeshlowent>"
        "<bowmeshent type=\"stringlist\">objectmesh, turretbow</bowmeshent>"
        "<bowmeshlowent type=\"stringlist\">objectmesh, turretbowlow</bowmeshlowent>"
        "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>"
        "<firesound>catapultfire</firesound><rewindsound>catapultrewind</rewindsound>");
    EXPECT_FLOAT_EQ(1.5f, type->scale);
    EXPECT_FLOAT_EQ(0.3f, type->pivotoffset);
    EXPECT_FLOAT_EQ(2.5f, type->baseheight);
    // A stringlist value is split at the comma: the first item is the class name and the second
    // the type name, without the space between them.
    EXPECT_EQ("missile", type->missileent.className);
    EXPECT_EQ("catapultstone", type->missileent.typeName);
    // The four mesh keys differ only by "bow" or "base" and by "low", so each has its own type
    // name here to show up a mix-up between them.
    EXPECT_EQ("turretbase", type->basemeshent.typeName);
    EXPECT_EQ("turretbaselow", type->basemeshlowent.typeName);
    EXPECT_EQ("turretbow", type->bowmeshent.typeName);
    EXPECT_EQ("turretbowlow", type->bowmeshlowent.typeName);
    EXPECT_EQ("skeleton", type->skeletonent.className);
    EXPECT_EQ("turretbones", type->skeletonent.typeName);
    EXPECT_EQ("catapultfire", type->firesound);
    EXPECT_EQ("catapultrewind", type->rewindsound);
}

// A missing key is not an error when the type is read. Names stay empty, and it is the turret's
// construction that refuses a type without a skeleton.
TEST_F(RMEntityTurretTypeTest, ShouldKeepTheDefaultsOfMissingKeys)
{
    const auto type = TypeFrom<RMEntityTurretType>("<scale>2</scale>");
    EXPECT_FLOAT_EQ(2.0f, type->scale);
    EXPECT_FLOAT_EQ(0.2f, type->pivotoffset);
    EXPECT_FLOAT_EQ(2.0f, type->baseheight);
    EXPECT_TRUE(type->missileent.className.empty());
    EXPECT_TRUE(type->skeletonent.typeName.empty());
    EXPECT_TRUE(type->firesound.empty());
}
