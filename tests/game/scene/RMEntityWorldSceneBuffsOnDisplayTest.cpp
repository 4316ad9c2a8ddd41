// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a buff's icon queued over a unit is drawn by the world scene through the sample game's
// "Buffs.shd" and icon sheet, read back at the unit's projected place, and leaves the frame black elsewhere and
// once the buff has faded.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int32_t Size = 64;
// The unit the icon stands over, at world (5, 1, 5), seen from 3 units away along x: the icons lie
// across the camera controller's heading, which starts along the map's -v (world -z), so they face
// this camera.
const VX5Vector3D UnitPoint(5.0f, 1.0f, 5.0f);

class RMBuffIconsOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        m_folder.Write("resources/images/gui/guiicons1.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/gui/guiicons1.tga"));
        WriteFlatSlotShaders();
        ASSERT_NE(nullptr, LoadSampleShader("Buffs.shd"));
        m_scene = AddReadyWorldScene();
        ASSERT_NE(nullptr, m_scene);
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(0.5f);
        camera.SetPosition(VX5Vector3D(2.0f, 1.0f, 5.0f));
        camera.LookAt(UnitPoint.x, UnitPoint.y, UnitPoint.z);
        camera.Update();
        m_buffType = std::make_unique<RMEntityBuffType>(App(), nullptr);
        m_buff = std::make_unique<RMEntityBuff>(m_buffType.get());
    }
    void TearDown() override
    {
        if (m_scene != nullptr)
            m_scene->ClearBuffIcons();
        m_buff.reset();
    }

    // The buff's icon queued over the unit.
    void QueueOverUnit() const
    {
        RMEntityWorldScene::BuffIconRequest request;
        request.buff = m_buff.get();
        request.position = UnitPoint;
        m_scene->QueueBuffIcon(request);
    }
    // The frame with the scene's buff icons drawn.
    PlatformImage Draw() const
    {
        return DrawFromAbove(1.0f, [&] { m_scene->DrawBuffs(); });
    }
    // The pixels of the sheet's red and blue discs in the area.
    static int32_t IconPixels(const PlatformImage& frame, const PixelArea& area)
    {
        return CountPixelsIn(frame, area,
                             [](const PlatformRGBA& pixel)
                             { return pixel.g < 90 && (pixel.r > 120 || pixel.b > 120) && pixel.a > 0; });
    }

    RMEntityWorldScene* m_scene = nullptr;
    std::unique_ptr<RMEntityBuffType> m_buffType;
    std::unique_ptr<RMEntityBuff> m_buff;
};

TEST_F(RMBuffIconsOnDisplay, ShouldShowTheIconAtTheUnitsProjectedPlaceOnly)
{
    m_buff->Think(1000.0f);
    ASSERT_GT(m_buff->GetAlpha(), 0.0f);
    QueueOverUnit();
    const PlatformImage frame = Draw();
    const int32_t middle = IconPixels(frame, PixelArea{Size / 2 - 12, Size / 2 - 12, 24, 24});
    EXPECT_GT(middle, 4) << "the icon over the unit";
    EXPECT_EQ(middle, IconPixels(frame, PixelArea{0, 0, Size, Size})) << "nothing away from it";
}

TEST_F(RMBuffIconsOnDisplay, ShouldShowNothingForABuffThatHasNotFadedIn)
{
    QueueOverUnit();
    EXPECT_EQ(0, IconPixels(Draw(), PixelArea{0, 0, Size, Size}));
}
} // namespace

TEST(RMBuffIconsOnVirtualDisplay, ShouldPassTheBuffIconDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the buff icon drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The buff icons are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMBuffIconsOnDisplay.*"));
}
