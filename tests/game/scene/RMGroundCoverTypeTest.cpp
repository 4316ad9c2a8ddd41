// Tests of the ground-cover definitions: a "gcpatch" element's keys and defaults, the draw styles and flags, the clumps with their spacing, weights and entries, the fade bounds and the fade by distance.
#include "game/scene/RMGroundCoverType.h"

#include "game/app/RMApp.h"
#include "game/scene/RMGroundCover.h"
#include "game/scene/RMGroundCoverObject.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds ground-cover definitions from short XML texts and compares the fields, clumps, entry
// thresholds and fades that come out. Read parses the text into m_root, selects the "gcpatch"
// child and constructs the type from it; Refusal runs the same path for texts expected to throw,
// and Clump wraps a body so that its clump becomes objects[0]. A further Read in the same test
// replaces m_root, so the earlier node tree is gone while the earlier type is still held. The
// weight sharing is tested without the fixture, on an object filled by hand.
class RMGroundCoverTypeTest : public testing::Test
{
protected:
    // The type read from one "gcpatch" element's text.
    std::unique_ptr<RMGroundCoverType> Read(const std::string& element)
    {
        m_root = VX5ConfigNode::FromXMLText(&m_app, element);
        // This call also selects the child that CurrentChild returns below, so it is needed for
        // more than the check. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(m_root->FirstChild("gcpatch"));
        return std::make_unique<RMGroundCoverType>(&m_app, m_root->CurrentChild());
    }
    // The message a type's reading raises, or "" when it reads.
    std::wstring Refusal(const std::string& element)
    {
        try
        {
            // The type is dropped at once, as only the exception matters. Anything other than a
            // VX5Exception passes through and fails the test.
            Read(element);
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"";
    }
    static std::string Clump(const std::string& body) { return "<gcpatch name=\"g\"><clump>" + body + "</clump></gcpatch>"; }

    // Declared before m_root so that it is destroyed after the node tree, which was created with
    // its address.
    RMApp m_app{nullptr};
    std::unique_ptr<VX5ConfigNode> m_root;
};

TEST_F(RMGroundCoverTypeTest, ShouldKeepTheDefaultsOfAnEmptyPatch)
{
    const auto type = Read("<gcpatch/>");
    EXPECT_EQ("", type->name);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), (std::vector<float>{type->colour.r, type->colour.g, type->colour.b, type->colour.a}));
    EXPECT_EQ(RMGroundCoverType::StyleBasic, type->shaderStyle);
    EXPECT_FALSE(type->castShadows);
    EXPECT_TRUE(type->enabled);
    EXPECT_TRUE(type->objects.empty());
    // Without clumps the bounds are inverted, start 40 above end 0, so that a clump's range can
    // pull the start down and the end up.
    EXPECT_EQ(40.0f, type->minFadeStart);
    EXPECT_EQ(0.0f, type->maxFadeEnd);
    EXPECT_EQ((std::array<uint32_t, 4>{1, 1, 1, 1}), type->variantCounts);
    // Without a node the type keeps the same defaults.
    EXPECT_TRUE(RMGroundCoverType(&m_app, nullptr).objects.empty());
}

TEST_F(RMGroundCoverTypeTest, ShouldReadTheKeysWhateverTheirOrderTakingTheFirstOfEach)
{
    const auto type = Read("<gcpatch name=\"meadow\" clr=\"#f008\"><numpatches type=\"stringlist\">2, 0, 1, 3</numpatches>"
                           "<texbump>bump</texbump><shaderstyle>crops</shaderstyle><texclr>colour</texclr>"
                           "<texclr>second</texclr><castshadows>true</castshadows></gcpatch>");
    EXPECT_EQ("meadow", type->name);
    // Each hex digit is doubled: f gives 0xff = 255, and 8 gives 0x88 = 136, the alpha.
    EXPECT_EQ((std::vector<float>{1, 0, 0, 136.0f / 255.0f}),
              (std::vector<float>{type->colour.r, type->colour.g, type->colour.b, type->colour.a}));
    EXPECT_EQ("colour", type->colourTextureName);
    EXPECT_EQ("bump", type->bumpTextureName);
    EXPECT_TRUE(type->castShadows);
    EXPECT_EQ(RMGroundCoverType::StyleCrops, type->shaderStyle);
    // A count of 0 is kept as given and not replaced by the default 1.
    EXPECT_EQ((std::array<uint32_t, 4>{2, 0, 1, 3}), type->variantCounts);
    // Fewer counts leave the rest at 1; a colour that does not read is opaque black.
    const auto partial = Read("<gcpatch clr=\"green\"><numpatches>4</numpatches></gcpatch>");
    EXPECT_EQ((std::array<uint32_t, 4>{4, 1, 1, 1}), partial->variantCounts);
    EXPECT_EQ(1.0f, partial->colour.a);
    // Zero green shows that the word is not looked up as a colour name.
    EXPECT_EQ(0.0f, partial->colour.g);
}

TEST_F(RMGroundCoverTypeTest, ShouldTakeTheThreeStylesWithoutCaseAndRefuseAnyOther)
{
    struct Case
    {
        const char* text;
        uint32_t style;
    };
    // The styles are compared as plain numbers, so renumbering the constants fails here.
    for (const Case& c : {Case{"Trees", 1}, Case{"TREES", 1}, Case{"basic", 0}, Case{"Crops", 2}})
        EXPECT_EQ(c.style, Read(std::string("<gcpatch><shaderstyle>") + c.text + "</shaderstyle></gcpatch>")->shaderStyle)
            << c.text;
    for (const char* text : {"Tree", "clump"})
    {
        // The message quotes the style in lower case, so "Tree" is expected as "tree". It also
        // shows that a name one letter short of "trees" is not accepted.
        const std::string lowered = std::string(text) == "Tree" ? "tree" : text;
        EXPECT_EQ(L"Unrecognized groundcover shader style (" + std::wstring(lowered.begin(), lowered.end()) + L") in moss.",
                  Refusal(std::string("<gcpatch name=\"moss\"><shaderstyle>") + text + "</shaderstyle></gcpatch>"));
    }
}

TEST_F(RMGroundCoverTypeTest, ShouldReadTheShadowFlagByTheNodesTextRule)
{
    struct Case
    {
        const char* text;
        bool casts;
    };
    // False is the default too, so it is the true rows that prove the text is read; the last row
    // is an element with no text.
    for (const Case& c : {Case{"yes", true}, Case{"True", true}, Case{"1", true}, Case{"no", false}, Case{"0", false},
                          Case{"", false}})
        EXPECT_EQ(c.casts, Read(std::string("<gcpatch><castshadows>") + c.text + "</castshadows></gcpatch>")->castShadows)
            << '"' << c.text << '"';
}

TEST_F(RMGroundCoverTypeTest, ShouldReadAClumpWithItsDefaultsAndRaiseItsSpacingToTheLeast)
{
    // A clump with no keys still adds an object.
    const auto defaults = Read(Clump(""));
    ASSERT_EQ(1u, defaults->objects.size());
    const RMGroundCoverObject& empty = *defaults->objects[0];
    EXPECT_EQ(0.1f, empty.spacing);
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.01f, 8.0f, 10.0f}), empty.fadeRange);
    EXPECT_EQ((std::array<float, 2>{1.0f, 1.0f}), empty.uvScale);
    EXPECT_TRUE(empty.entries.empty());
    const auto read = Read(Clump("<pos type=\"stringlist\">1.5, -2</pos><radius>3</radius><spacing>0.05</spacing>"
                                 "<jitter>0.25</jitter><seed>4000000000</seed><uvoffset type=\"stringlist\">0.5, 0.25</uvoffset>"
                                 "<uvscale type=\"stringlist\">2, 3</uvscale><faderange type=\"stringlist\">5, 6</faderange>"));
    const RMGroundCoverObject& clump = *read->objects[0];
    EXPECT_EQ((std::array<float, 2>{1.5f, -2.0f}), clump.position);
    EXPECT_EQ(3.0f, clump.radius);
    // The 0.05 given lies below the least spacing and is raised to 0.1.
    EXPECT_EQ(0.1f, clump.spacing);
    EXPECT_EQ(0.25f, clump.jitter);
    // This seed is above 2147483647, the largest signed 32-bit value, so it must be read as
    // unsigned.
    EXPECT_EQ(4000000000u, clump.seed);
    EXPECT_EQ((std::array<float, 2>{0.5f, 0.25f}), clump.uvOffset);
    EXPECT_EQ((std::array<float, 2>{2.0f, 3.0f}), clump.uvScale);
    // Two of the four fade values given; the others keep theirs.
    EXPECT_EQ((std::array<float, 4>{5.0f, 6.0f, 8.0f, 10.0f}), clump.fadeRange);
    // A spacing exactly at the least stays as it is.
    EXPECT_EQ(0.1f, Read(Clump("<spacing>0.1</spacing>"))->objects[0]->spacing);
}

TEST_F(RMGroundCoverTypeTest, ShouldReadTheEntriesInOrderWithTheirDefaultsAndThresholds)
{
    // The items of a list are the mesh name, weight, least scale, greatest scale and the two
    // colour flags; items left off the end keep their defaults.
    const auto type = Read(Clump("<obj type=\"stringlist\">tuft, 1, 0.5, 2, false, no</obj>"
                                 "<obj type=\"stringlist\">bush, 1</obj><obj>stone</obj>"
                                 "<obj type=\"stringlist\">rock, 2</obj>"));
    const std::vector<RMGroundCoverObjectEntry>& entries = type->objects[0]->entries;
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("tuft", entries[0].meshName);
    EXPECT_EQ("objectmesh", entries[0].className);
    EXPECT_EQ(nullptr, entries[0].meshType);
    EXPECT_EQ((std::vector<float>{0.5f, 2.0f}), (std::vector<float>{entries[0].minScale, entries[0].maxScale}));
    EXPECT_FALSE(entries[0].colourFlag1);
    EXPECT_FALSE(entries[0].colourFlag2);
    // A name alone: weight 0, scales 1, both flags.
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f}), (std::vector<float>{entries[2].minScale, entries[2].maxScale}));
    EXPECT_TRUE(entries[2].colourFlag1 && entries[2].colourFlag2);
    // Weights 1, 1, 0, 2 of 4.
    std::vector<float> thresholds;
    for (const RMGroundCoverObjectEntry& entry : entries)
        thresholds.push_back(entry.threshold);
    // Running sums over the total: 1/4, 2/4, 2/4, 4/4. The entry of weight 0 repeats its
    // predecessor's threshold and so has no share. Quarters are exact in a float, so plain
    // equality holds.
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.5f, 1.0f}), thresholds);
    EXPECT_EQ(L"Ground cover object name must not be empty.", Refusal(Clump("<obj type=\"stringlist\">, 1</obj>")));
}

TEST(RMGroundCoverObjectTest, ShouldShareTheThresholdsByWeightOrEquallyWithoutAny)
{
    struct Case
    {
        std::vector<float> weights;
        std::vector<float> thresholds;
    };
    // Weights 1, 1, 2 sum to 4 and give 1/4, 2/4, 4/4. When the total is not positive, as with
    // three zeros or -1 + 0.5 = -0.5, the entries share equally: thirds or halves. An empty list
    // stays empty.
    for (const Case& c : {Case{{1, 1, 2}, {0.25f, 0.5f, 1.0f}}, Case{{0, 0, 0}, {1.0f / 3.0f, 2.0f / 3.0f, 1.0f}},
                          Case{{-1, 0.5f}, {0.5f, 1.0f}}, Case{{}, {}}})
    {
        RMGroundCoverObject object;
        for (float weight : c.weights)
            object.entries.push_back({.meshName = "m", .threshold = weight});
        // Works in place: threshold holds the entry's weight before the call and its cumulative
        // share after it.
        object.NormaliseWeights();
        // Stops the test before the loop below could index past the entries.
        ASSERT_EQ(c.thresholds.size(), object.entries.size());
        for (size_t i = 0; i < c.thresholds.size(); ++i)
            EXPECT_FLOAT_EQ(c.thresholds[i], object.entries[i].threshold) << i;
    }
}

TEST_F(RMGroundCoverTypeTest, ShouldWidenItsFadeBoundsByItsClumpsAndFadeEachByDistance)
{
    const auto type = Read("<gcpatch><clump><faderange type=\"stringlist\">0, 0.01, 8, 10</faderange></clump>"
                           "<clump><faderange type=\"stringlist\">2, 4, 20, 30</faderange></clump></gcpatch>");
    // The bounds span both clumps: the lower start, 0 of 0 and 2, and the higher end, 30 of 10 and
    // 30.
    EXPECT_EQ(0.0f, type->minFadeStart);
    EXPECT_EQ(30.0f, type->maxFadeEnd);
    struct Case
    {
        uint32_t object;
        float distance;
        float fade;
    };
    // The four range values are where fading in starts and ends, then where fading out starts and
    // ends, linear between. Clump 0 at 9 gives (10 - 9) / (10 - 8) = 0.5 and at 0.005 gives 0.005
    // / 0.01 = 0.5; clump 1 at 3 gives (3 - 2) / (4 - 2) = 0.5. Index 2 is past the two clumps and
    // gives 0.
    for (const Case& c : {Case{0, 9.0f, 0.5f}, Case{0, 10.0f, 0.0f}, Case{0, 11.0f, 0.0f}, Case{0, 0.005f, 0.5f},
                          Case{0, 5.0f, 1.0f}, Case{1, 1.0f, 0.0f}, Case{1, 3.0f, 0.5f}, Case{1, 25.0f, 0.5f},
                          Case{2, 5.0f, 0.0f}})
        EXPECT_NEAR(c.fade, type->GetFade(c.object, c.distance), 1e-5f) << c.object << " at " << c.distance;
}
} // namespace
