// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the outline of a brigade's formation, built into the outline staging and drawn in one
// batch with the sample game's outline shader and texture, seen from straight above: its band white round the
// formation on open land and nothing beside it, and red once a side of the formation leaves the land.
#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathRegion.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Shader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// 12.8 map units over 256 pixels: 20 pixels a unit, so the band of 0.1 is two pixels wide.
constexpr int32_t Size = 256;
constexpr float Span = 12.8f;
constexpr RMMapPixels PixelOf{Size, Span};

// The formation: 8 wide and 4 deep, its front at (6.4, 8.4) facing +y, so it covers x 2.4 to 10.4
// and y 4.4 to 8.4.
const VX5Vector Front(6.4f, 8.4f);
constexpr float Width = 8.0f;
constexpr float Depth = 4.0f;

class RMBrigadeOutlineOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFlatSlotShaders();
        m_folder.Write("resources/images/brigade outline.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/brigade outline.tga"));
        shader = LoadSampleShader("BrigadeOutlines.shd");
        ASSERT_NE(nullptr, shader);
        scene = AddReadyWorldScene();
        ASSERT_NE(nullptr, scene);
        ASSERT_NE(nullptr, scene->GetBrigadeOutlineVB());
        ASSERT_NE(nullptr, scene->GetBrigadeOutlineIB());
        grid = std::make_unique<RMPatchGrid>(Game());

        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        brigade = std::make_unique<RMSelfTypedBrigade>(App());
        brigade->SetPosition(Front);
        brigade->dir = VX5Vector(0.0f, 1.0f);
        std::unique_ptr<RMEntityFormation> formation(m_line->CreateFormation(12));
        formation->SetMeasurements(Width, Depth, 1.0f, 1.0f);
        brigade->SetFormation(std::move(formation), RMFormationManager::Current);
    }
    void TearDown() override
    {
        brigade.reset();
        m_line.reset();
    }
    // Open land from the map's corner to x, in the first patch.
    void AddLand(float x)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(0x03);
        region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(x, 0.0f), VX5Vector(x, RMPatchGrid::PatchSize),
                            VX5Vector(0.0f, RMPatchGrid::PatchSize)});
        Game().FindGridCell(0, 0)->GetPathRegions().push_back(Game().AddPathRegion(std::move(region)));
    }
    // The formation's outline built into the staging and drawn from above over black.
    PlatformImage DrawOutline()
    {
        RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
        RMBrigade::OutlineWriter writer{staging.vertices.data(), RMBrigade::OutlineVertexLimit,
                                        staging.indices.data(), RMBrigade::OutlineIndexLimit};
        EXPECT_TRUE(brigade->BuildFormationOutline(writer, RMFormationManager::Current, 0, 1, false, 0.0f, 0.0f,
                                                   nullptr, nullptr));
        EXPECT_TRUE(shader->SelectMethod());
        return DrawFromAbove(Span, [&] {
            EXPECT_TRUE(RMBrigade::DrawOutlineBatch(App(), *scene->GetBrigadeOutlineVB(),
                                                    *scene->GetBrigadeOutlineIB(), *shader, staging,
                                                    writer.vertexCount, writer.indexCount));
        });
    }
    // The pixel at the map point.
    static PlatformRGBA At(const PlatformImage& frame, float x, float y)
    {
        return frame.GetPixel(PixelOf(x), PixelOf(y));
    }

    VX5Shader* shader = nullptr;
    RMEntityWorldScene* scene = nullptr;
    std::unique_ptr<RMPatchGrid> grid;
    std::unique_ptr<RMSelfTypedBrigade> brigade;

private:
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
};

bool IsWhite(const PlatformRGBA& pixel)
{
    return pixel.r > 160 && pixel.g > 160 && pixel.b > 160;
}
bool IsRed(const PlatformRGBA& pixel)
{
    return pixel.r > 160 && pixel.g < 60 && pixel.b < 60;
}
bool IsBlack(const PlatformRGBA& pixel)
{
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}

TEST_F(RMBrigadeOutlineOnDisplay, ShouldDrawTheBandWhiteRoundTheFormationOnOpenLand)
{
    AddLand(RMPatchGrid::PatchSize);
    const PlatformImage frame = DrawOutline();
    for (const auto& [x, y] : {std::pair{6.4f, 8.35f}, std::pair{6.4f, 4.45f}, std::pair{2.45f, 6.4f},
                               std::pair{10.35f, 6.4f}})
    {
        const PlatformRGBA pixel = At(frame, x, y);
        EXPECT_TRUE(IsWhite(pixel)) << "the band at (" << x << ", " << y << "): " << int(pixel.r) << " "
                                    << int(pixel.g) << " " << int(pixel.b);
    }
    for (const auto& [x, y] : {std::pair{1.5f, 6.4f}, std::pair{11.3f, 6.4f}, std::pair{6.4f, 9.3f},
                               std::pair{6.4f, 3.5f}})
        EXPECT_TRUE(IsBlack(At(frame, x, y))) << "nothing beside it at (" << x << ", " << y << ")";
}

TEST_F(RMBrigadeOutlineOnDisplay, ShouldDrawTheBandRedOnceASideOfTheFormationLeavesTheLand)
{
    AddLand(9.0f);
    const PlatformImage frame = DrawOutline();
    for (const auto& [x, y] : {std::pair{6.4f, 8.35f}, std::pair{2.45f, 6.4f}})
    {
        const PlatformRGBA pixel = At(frame, x, y);
        EXPECT_TRUE(IsRed(pixel)) << "the band at (" << x << ", " << y << "): " << int(pixel.r) << " "
                                  << int(pixel.g) << " " << int(pixel.b);
    }
}
} // namespace

TEST(RMBrigadeOutlineOnVirtualDisplay, ShouldPassTheOutlineDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the outline drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Outlines are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMBrigadeOutlineOnDisplay.*"));
}
