// Tests of VX5EntityGUISpriteType: the sprite mesh it names and that mesh's width-to-height ratio.
#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include "support/GUITestApplication.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

namespace
{
// Finds a guisprite type by name through the entity manager. The name is added to the failure
// message, since one test asks for several types.
const VX5EntityGUISpriteType& SpriteType(GUITestApplication& app, const std::string& name)
{
    const auto* type = dynamic_cast<const VX5EntityGUISpriteType*>(
        app.Entities().FindType(VX5EntitySpec{"guisprite", name}, VX5EntityGUISpriteType::ClassId));
    EXPECT_NE(nullptr, type) << name;
    return *type;
}

TEST(VX5EntityGUISpriteType, ShouldAnswerTheRatioOfTheSpriteMeshItNames)
{
    GUITestApplication app;
    app.Define(EntityXML("spritemesh", "coin") +
               EntityXML("guisprite", "icon", "<meshent><class>spritemesh</class><type>coin</type></meshent>") +
               EntityXML("guisprite", "lost", "<meshent><class>spritemesh</class><type>none</type></meshent>") +
               EntityXML("guisprite", "bare"));
    // The mesh "coin" gives no size of its own, and its ratio comes out as 1.
    EXPECT_FLOAT_EQ(1.0f, SpriteType(app, "icon").GetAspectRatio());
    EXPECT_EQ("coin", SpriteType(app, "icon").GetMeshSpec().typeName);
    // "lost" names a mesh type that is not defined and "bare" names none. Both answer 0 instead of
    // raising, so a caller that divides by the ratio has to check for 0 first.
    EXPECT_FLOAT_EQ(0.0f, SpriteType(app, "lost").GetAspectRatio());
    EXPECT_FLOAT_EQ(0.0f, SpriteType(app, "bare").GetAspectRatio());
}
} // namespace
