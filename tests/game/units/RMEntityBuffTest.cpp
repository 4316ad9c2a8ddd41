// Tests of buffs: the kind names, the buff type's keys and defaults, the alpha over time with its
// flashing, and the icon quad.
#include "game/units/RMEntityBuff.h"

#include "game/RMGameTestSupport.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <memory>
#include <string>

namespace
{
// Builds buff types from short pieces of XML and buffs from those types, then checks the results:
// kind numbers, display fields, the alpha after a run of updates, and the four vertices written to
// a buffer. TypeOf wraps the keys of a test in a node and returns the finished type. A buff is
// given the address of its type, so a test declares the type first and it outlives the buff. Time
// goes in through Think in milliseconds, and the state changes one update after the alpha has
// reached its end.
class RMEntityBuffTest : public RMGameFixture
{
protected:
    std::unique_ptr<RMEntityBuffType> TypeOf(const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), "<class>buff</class>" + keys);
        // The node is destroyed when this function returns, so the tests later read only what the
        // constructor took from it.
        return std::make_unique<RMEntityBuffType>(App(), node.get());
    }
};

struct KindCase
{
    const char* name;
    int32_t kind;
};

// Needs no game fixture, because the lookup is a static function of the name.
class RMEntityBuffKindTest : public testing::TestWithParam<KindCase>
{
};

TEST_P(RMEntityBuffKindTest, ShouldFindTheKindByItsExactName)
{
    EXPECT_EQ(GetParam().kind, RMEntityBuff::GetBuffType(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Cases, RMEntityBuffKindTest,
                         testing::Values(KindCase{"shipbeached", 0}, KindCase{"sprinting", 3},
                                         KindCase{"traderouteblocked", 16}, KindCase{"forest", 29},
                                         KindCase{"fire", 31}));

TEST(RMEntityBuffKind, ShouldRefuseANameOfAnotherCaseOrNone)
{
    // Letter case counts: fire is kind 31 in the table above, while Fire throws, and the message
    // repeats the name as it was given.
    EXPECT_EQ(L"Unknown buff type: Fire", ThrownMessage([] { RMEntityBuff::GetBuffType("Fire"); }));
    EXPECT_EQ(L"Unknown buff type: ", ThrownMessage([] { RMEntityBuff::GetBuffType(""); }));
}

TEST_F(RMEntityBuffTest, ShouldTakeTheDefaultsOfKeysNotGiven)
{
    const auto type = TypeOf("<type>forest</type>");
    EXPECT_EQ(29u, type->kind);
    EXPECT_TRUE(type->showPortrait);
    EXPECT_TRUE(type->showInWorld);
    EXPECT_TRUE(type->showOnMap);
    EXPECT_TRUE(type->showTitle);
    EXPECT_FALSE(type->showRemote);
    EXPECT_TRUE(type->showRollover);
    EXPECT_FALSE(type->showTooltip);
    EXPECT_FALSE(type->uv2default);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}), type->textureRect);
    EXPECT_EQ(type->textureRect, type->textureRect2);
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}), type->wipeTextureRect);
    EXPECT_FLOAT_EQ(0.0f, type->flashRate);
    // Without portraitpos the field holds the constant IconPositions, not a position such as the 4
    // read in the next test.
    EXPECT_EQ(RMEntityBuffType::IconPositions, type->iconPosition);
}

TEST_F(RMEntityBuffTest, ShouldReadTheDisplayKeys)
{
    // A rectangle lists left, top, right and bottom, the order on which the quad test below
    // relies. The value of portraitpos ends up in iconPosition.
    const auto type = TypeOf("<type>crowded</type><showportrait>0</showportrait><showremote>1</showremote>"
                             "<showrollover>0</showrollover><uv2default>1</uv2default>"
                             "<texturerect type=\"stringlist\">0.5, 0, 0.75, 0.25</texturerect>"
                             "<texturerect2 type=\"stringlist\">0, 0.5, 0.25, 0.75</texturerect2>"
                             "<wipetexturerect type=\"stringlist\">0.1, 0.2, 0.3, 0.4</wipetexturerect>"
                             "<flashrate>2.0</flashrate><portraitpos>4</portraitpos>");
    EXPECT_EQ(30u, type->kind);
    EXPECT_FALSE(type->showPortrait);
    EXPECT_TRUE(type->showRemote);
    EXPECT_FALSE(type->showRollover);
    EXPECT_TRUE(type->uv2default);
    EXPECT_EQ((std::array<float, 4>{0.5f, 0.0f, 0.75f, 0.25f}), type->textureRect);
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.5f, 0.25f, 0.75f}), type->textureRect2);
    EXPECT_EQ((std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}), type->wipeTextureRect);
    EXPECT_FLOAT_EQ(2.0f, type->flashRate);
    EXPECT_EQ(4u, type->iconPosition);
}

TEST_F(RMEntityBuffTest, ShouldRefuseASecondTypeOfOneKindAndKeepTheFirst)
{
    // Kept alive to the end of the test, so that the later constructions and the lookup by kind
    // meet a type that still exists.
    const auto first = TypeOf("");
    EXPECT_EQ(0u, first->kind);
    EXPECT_EQ(L"Buff type already defined: shipbeached", ThrownMessage([&] { TypeOf(""); }));
    // The refused construction must not have replaced or removed the entry of the first type.
    EXPECT_EQ(first.get(), RMEntityBuffType::FindKind(0));
    // A type key that is present without text is looked up like a name and refused.
    EXPECT_EQ(L"Unknown buff type: ", ThrownMessage([&] { TypeOf("<type/>"); }));
}

TEST_F(RMEntityBuffTest, ShouldBeOfTheBuffClassAndOfAnyClass)
{
    // A null node is accepted, which lets the timing tests below do without XML.
    const RMEntityBuffType type(App(), nullptr);
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("BUFF")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("PSYS")));
}

TEST_F(RMEntityBuffTest, ShouldFadeInInHalfASecondAndShowOnTheNextUpdate)
{
    RMEntityBuffType type(App(), nullptr);
    RMEntityBuff buff(&type);
    EXPECT_EQ(RMEntityBuff::FadingIn, buff.GetState());
    EXPECT_FLOAT_EQ(0.4f, buff.GetSize());
    // Five updates of 100 ms add 0.2 each and bring the alpha to 1.0 at 500 ms.
    for (int step = 0; step < 5; ++step)
        buff.Think(100.0f);
    EXPECT_FLOAT_EQ(1.0f, buff.GetAlpha());
    EXPECT_EQ(RMEntityBuff::FadingIn, buff.GetState());
    // Reaching full alpha does not end the fade by itself; the following update switches the
    // state.
    buff.Think(100.0f);
    EXPECT_EQ(RMEntityBuff::Shown, buff.GetState());
    buff.Think(100.0f);
    EXPECT_FLOAT_EQ(1.0f, buff.GetAlpha()) << "without a flash rate";

    buff.FadeOut();
    // Fading out takes 500 ms as well, so 250 ms leave 1.0 - 250 / 500 = 0.5.
    buff.Think(250.0f);
    EXPECT_FLOAT_EQ(0.5f, buff.GetAlpha());
    buff.Think(250.0f);
    EXPECT_FLOAT_EQ(0.0f, buff.GetAlpha());
    EXPECT_EQ(RMEntityBuff::FadingOut, buff.GetState());
    buff.Think(10.0f);
    EXPECT_EQ(RMEntityBuff::Gone, buff.GetState());
    // Gone is final for Think: even a long update neither restarts a fade nor changes the alpha.
    buff.Think(1000.0f);
    EXPECT_EQ(RMEntityBuff::Gone, buff.GetState());
    EXPECT_FLOAT_EQ(0.0f, buff.GetAlpha());
}

TEST_F(RMEntityBuffTest, ShouldFlashBetweenFullAndHalfOncePerPeriod)
{
    RMEntityBuffType type(App(), nullptr);
    // The rate acts as a period in seconds: the timer runs from 0 to 2 and then wraps.
    type.flashRate = 2.0f;
    RMEntityBuff buff(&type);
    buff.Think(500.0f);
    // An update of no length switches to Shown without moving the flash timer, so the table below
    // starts at 0.
    buff.Think(0.0f);
    ASSERT_EQ(RMEntityBuff::Shown, buff.GetState());
    // The steps add up, since one buff runs through them in order. The last one takes the timer
    // from 1.5 to 2.5, which wraps to 0.5, and the alpha is again half way between 1.0 and 0.5.
    const struct
    {
        float step;
        float timer;
        float alpha;
    } steps[] = {{0.0f, 0.0f, 1.0f}, {1000.0f, 1.0f, 0.5f}, {500.0f, 1.5f, 0.75f}, {1000.0f, 0.5f, 0.75f}};
    for (const auto& s : steps)
    {
        buff.Think(s.step);
        EXPECT_NEAR(s.timer, buff.GetFlashTimer(), 1e-5f);
        EXPECT_NEAR(s.alpha, buff.GetAlpha(), 1e-5f);
    }
}

TEST_F(RMEntityBuffTest, ShouldWriteTheIconQuadInStripOrder)
{
    const auto type = TypeOf("<type>fire</type><texturerect type=\"stringlist\">0.5, 0, 0.75, 0.25</texturerect>"
                             "<wipetexturerect type=\"stringlist\">0.1, 0.2, 0.3, 0.4</wipetexturerect>");
    RMEntityBuff buff(type.get());
    // Half of the fade-in, which gives the buff an alpha of 0.5.
    buff.Think(250.0f);
    buff.SetStrength(0.625f);
    // Room for two quads, zeroed so that the end of the test can tell an untouched fifth vertex
    // from a written one.
    std::array<RMQuadVertex, 8> vertices{};
    RMQuadVertex* cursor = vertices.data();
    // Counts quads, not vertices: one call takes it from 1 to 0 while the cursor moves on by four.
    int32_t remaining = 1;
    // Right along x, up along y; the icon's half side is 0.4 x 0.5 x 2 = 0.4.
    buff.AddBillboard(VX5Vector3D(10.0f, 5.0f, 20.0f), VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f),
                      0.5f, 2.0f, cursor, remaining);
    EXPECT_EQ(vertices.data() + 4, cursor);
    // Four vertices of 44 bytes: 12 for the position, 4 for the colour, 24 for six floats and 4
    // for the last word.
    EXPECT_EQ(176, reinterpret_cast<const char*>(cursor) - reinterpret_cast<const char*>(vertices.data()));
    EXPECT_EQ(0, remaining);
    // The centre (10, 5) plus and minus 0.4, in the order upper left, upper right, lower left,
    // lower right.
    const float corners[4][2] = {{9.6f, 5.4f}, {10.4f, 5.4f}, {9.6f, 4.6f}, {10.4f, 4.6f}};
    const float uv[4][2] = {{0.5f, 0.0f}, {0.75f, 0.0f}, {0.5f, 0.25f}, {0.75f, 0.25f}};
    const float wipe[4][2] = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.1f, 0.4f}, {0.3f, 0.4f}};
    for (int k = 0; k < 4; ++k)
    {
        const RMQuadVertex& v = vertices[k];
        EXPECT_NEAR(corners[k][0], v.position[0], 1e-5f) << k;
        EXPECT_NEAR(corners[k][1], v.position[1], 1e-5f) << k;
        EXPECT_FLOAT_EQ(20.0f, v.position[2]);
        EXPECT_EQ(VX5Colour(1.0f, 1.0f, 1.0f, 0.25f).ToARGB(), v.word12) << "alpha 0.5 x 0.5";
        EXPECT_FLOAT_EQ(uv[k][0], v.values[0]);
        EXPECT_FLOAT_EQ(uv[k][1], v.values[1]);
        EXPECT_FLOAT_EQ(uv[k][0], v.values[2]) << "the second rectangle copies the first";
        EXPECT_FLOAT_EQ(uv[k][1], v.values[3]);
        EXPECT_FLOAT_EQ(wipe[k][0], v.values[4]);
        EXPECT_FLOAT_EQ(wipe[k][1], v.values[5]);
        // The strength is stored as the bit pattern of the float, not converted to an integer.
        EXPECT_EQ(std::bit_cast<uint32_t>(0.625f), v.word40);
    }

    // No room left: nothing written, the cursor stays.
    buff.AddBillboard(VX5Vector3D(), VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f), 1.0f, 1.0f, cursor,
                      remaining);
    EXPECT_EQ(vertices.data() + 4, cursor);
    EXPECT_EQ(0, remaining);
    EXPECT_FLOAT_EQ(0.0f, vertices[4].position[0]);
}
} // namespace
