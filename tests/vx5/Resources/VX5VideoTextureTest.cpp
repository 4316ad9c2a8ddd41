// Tests of the video textures: AVI and Ogg Theora files played through the resource manager into the device texture, frame by frame.
#include "vx5/Resources/VX5AVITexture.h"
#include "vx5/Resources/VX5TheoraTexture.h"

#include "platform/PlatformHeadlessTexture.h"
#include "support/TextureTestApplication.h"
#include "support/VideoFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Video files are written into the test application's folder, turned into textures by its resource
// manager, and played by calling Update with milliseconds. Shown reads the result back from the
// headless device texture, so the checks cover the whole path from file to texel. Init must
// succeed before a test touches the manager, which SetUp asserts. The expected AVI texels come
// from the same function that describes the test file, packed as ARGB with full alpha.
class VX5VideoTextureTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    static uint32_t Shown(const VX5DynamicTextureResource& texture, uint32_t x, uint32_t y)
    {
        return static_cast<const PlatformHeadlessTexture&>(*texture.GetTexture()).GetMemory(0, 0)->ReadTexel(x, y);
    }
    static uint32_t AVITexelValue(uint32_t frame, uint32_t x, uint32_t y)
    {
        const VideoTexel texel = AVITestTexel(frame, x, y);
        return 0xFF000000u | static_cast<uint32_t>(texel.r) << 16 | static_cast<uint32_t>(texel.g) << 8 | texel.b;
    }
    // Every texel of the device texture shows that frame of the test AVI.
    static void ExpectAVIFrame(const VX5DynamicTextureResource& texture, uint32_t frame)
    {
        // The assertion stops at the first wrong texel, so one bad frame does not print a failure
        // for each of its texels. It leaves only this helper; the calling test goes on.
        for (uint32_t y = 0; y < texture.GetTextureHeight(); ++y)
            for (uint32_t x = 0; x < texture.GetTextureWidth(); ++x)
                ASSERT_EQ(AVITexelValue(frame, x, y), Shown(texture, x, y)) << x << ", " << y << " of frame " << frame;
    }
    // Compares the whole message, not just its beginning, and reports a call that returns normally
    // as a failure.
    void ExpectThrows(const std::function<void()>& call, const std::string& text)
    {
        try
        {
            call();
            ADD_FAILURE() << "no exception";
        }
        catch (const VX5Exception& error)
        {
            EXPECT_EQ(text, error.what());
        }
    }

    TextureTestApplication app;
};

AVIFileSpec ThreeFrames()
{
    AVIFileSpec spec;
    // Five texels take 15 bytes, and rows are padded to a multiple of 4, so each takes 16. A
    // reader that skips the padding wrongly would shift the later rows.
    spec.width = 5; // padded 24-bit rows
    spec.frames = 3;
    return spec;
}
} // namespace

TEST_F(VX5VideoTextureTest, ShouldBeMadeCachedAtTheSizeOfTheVideo)
{
    app.Write("videos/clip.avi", MakeAVIFile(ThreeFrames()));
    VX5AVITexture* texture = Resources().CreateAVITexture("videos\\clip.avi", 1);
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->IsCached());
    EXPECT_TRUE(texture->IsStreaming());
    EXPECT_EQ(VX5Resource::TypeDynamicTexture, texture->GetType());
    EXPECT_EQ(VX5Resource::PoolDefault, texture->GetPool());
    EXPECT_EQ(1, texture->GetReferenceCount());
    EXPECT_EQ(PlatformFormat::A8R8G8B8, texture->GetFormat());
    EXPECT_EQ(", Width 5, Height 4, Levels 1", texture->GetDescription());
}

TEST_F(VX5VideoTextureTest, ShouldShowTheFirstFrameAtOnceThenOneFrameForEachPeriodPassed)
{
    app.Write("clip.avi", MakeAVIFile(ThreeFrames()));
    VX5AVITexture* texture = Resources().CreateAVITexture("clip.avi", 1);
    // No time passes, yet the first frame must appear: it does not wait for a period to end.
    texture->Update(0.0f);
    ExpectAVIFrame(*texture, 0);
    texture->Update(66.666664f); // not more than one period
    ExpectAVIFrame(*texture, 0);
    // Taking two periods from 136.67 leaves 3.33 ms, which the next step builds on. Frame 1 is
    // passed over and only frame 2 remains visible.
    texture->Update(70.0f); // 136.67 ms: two periods
    ExpectAVIFrame(*texture, 2);
    texture->Update(70.0f); // 73.33 ms: after the last frame the first comes again
    ExpectAVIFrame(*texture, 0);
    EXPECT_NEAR(6.667f, texture->GetClock().GetClock(), 0.001f);
}

TEST_F(VX5VideoTextureTest, ShouldCloseItsFileOnFlushStandStillAndStartAgainOnTheNextCache)
{
    app.Write("clip.avi", MakeAVIFile(ThreeFrames()));
    VX5AVITexture* texture = Resources().CreateAVITexture("clip.avi", 1);
    // Moves on to frame 1, so that frame 0 after the next Cache proves a new start and not a
    // texture left as it was.
    texture->Update(70.0f);
    ASSERT_TRUE(texture->Flush());
    EXPECT_FALSE(texture->IsCached());
    EXPECT_FALSE(texture->IsStreaming());
    // If these 500 ms were kept in the clock, they would amount to seven periods, and the Update
    // after Cache would not end on frame 0.
    texture->Update(500.0f); // nothing to read from: nothing happens
    ASSERT_TRUE(texture->Cache());
    EXPECT_TRUE(texture->IsCached());
    texture->Update(0.0f);
    ExpectAVIFrame(*texture, 0);
}

TEST_F(VX5VideoTextureTest, ShouldPlayTheRawSamplesOfATheoraVideo)
{
    app.Write("clip.ogg", MakeTheoraFile(32, 32, 2));
    VX5TheoraTexture* texture = Resources().CreateTheoraTexture("clip.ogg", 1);
    ASSERT_TRUE(texture->IsCached());
    EXPECT_EQ(", Width 32, Height 32, Levels 1", texture->GetDescription());
    for (uint32_t frame : {0u, 1u, 0u})
    {
        // Only the first round has a clock at zero and passes no time. The later rounds pass 70
        // ms, one period each, and leave 3.33 and then 6.67 ms, so the last round takes the 70 ms
        // branch although it expects frame 0 again.
        texture->Update(frame == 0 && texture->GetClock().GetClock() == 0.0f ? 0.0f : 70.0f);
        const uint32_t texel = Shown(*texture, 5, 3);
        EXPECT_EQ(0xFFu, texel >> 24);
        // The samples are stored without conversion to RGB: Y in the low byte, Cb in the next, Cr
        // in the third, with alpha on top. Texel (5, 3) uses chroma sample (2, 1).
        EXPECT_LE(std::abs(static_cast<int>(texel & 0xFF) - TheoraTestLuma(frame, 5, 3)), 4) << "frame " << frame;
        EXPECT_LE(std::abs(static_cast<int>((texel >> 8) & 0xFF) - TheoraTestCb(2, 1)), 4);
        EXPECT_LE(std::abs(static_cast<int>((texel >> 16) & 0xFF) - TheoraTestCr(2, 1)), 4);
    }
}

TEST_F(VX5VideoTextureTest, ShouldRefuseAMissingFileAndAStreamThatCannotPlay)
{
    ExpectThrows([&] { Resources().CreateAVITexture("missing.avi", 1); }, "Cannot open file for AVI texture: missing.avi");
    ExpectThrows([&] { Resources().CreateTheoraTexture("missing.ogg", 1); },
                 "Cannot open file for theora texture: missing.ogg");
    app.Write("noise.ogg", VideoBytes(5000, 'n'));
    ExpectThrows([&] { Resources().CreateTheoraTexture("noise.ogg", 1); },
                 "Error caching theora texture. Stream could not be initialized.");
    AVIFileSpec spec;
    // The rest of the file keeps the spec's defaults, so the bit count is what gets it refused.
    spec.bitCount = 16;
    app.Write("deep.avi", MakeAVIFile(spec));
    ExpectThrows([&] { Resources().CreateAVITexture("deep.avi", 1); }, "Don't know how to decode this bitcount.");
}

TEST_F(VX5VideoTextureTest, ShouldFailEveryCacheUntilTheStreamPlaysInsteadOfAnsweringTrueOverIt)
{
    // The tag alone, with no size or form type behind it, is too short to count as a RIFF file.
    app.Write("broken.avi", VideoBytes{'R', 'I', 'F', 'F'});
    // Built by hand because CreateAVITexture throws for a file it cannot play and would give the
    // test no pointer to try again with. AddResource then registers it with the manager, and the
    // test does not delete it.
    auto* texture = new VX5AVITexture();
    texture->SetName("broken.avi");
    texture->SetReferenceCount(1);
    Resources().AddResource(texture);
    // The second attempt matters most: a first failure that left the texture half set up could
    // make the next Cache return true without a playable stream.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ExpectThrows([&] { texture->Cache(); }, "Error loading AVI File. File is not in RIFF format.");
        EXPECT_FALSE(texture->IsStreaming());
        EXPECT_FALSE(texture->IsCached());
        texture->Update(100.0f); // nothing to play: nothing happens
    }
    // Replaces the file under the same name, so the same texture object has to open it anew to
    // succeed.
    app.Write("broken.avi", MakeAVIFile(ThreeFrames()));
    EXPECT_TRUE(texture->Cache());
    texture->Update(0.0f);
    ExpectAVIFrame(*texture, 0);
}

TEST_F(VX5VideoTextureTest, ShouldReadATheoraVideoFromItsStartAgainAfterAFlush)
{
    app.Write("clip.ogg", MakeTheoraFile(16, 16, 3));
    VX5TheoraTexture* texture = Resources().CreateTheoraTexture("clip.ogg", 1);
    texture->Update(70.0f); // frame 1
    ASSERT_TRUE(texture->Flush());
    EXPECT_FALSE(texture->IsCached());
    // Passes while the texture is flushed. Kept in the clock, the time would be enough for one
    // period and would show frame 1 after the Cache below.
    texture->Update(70.0f);
    ASSERT_TRUE(texture->Cache());
    texture->Update(0.0f);
    EXPECT_LE(std::abs(static_cast<int>(Shown(*texture, 4, 4) & 0xFF) - TheoraTestLuma(0, 4, 4)), 4);
}

// There is no application here, hence no resource manager or device. Cache must report that by
// returning false, not by throwing, even though neither file exists.
TEST(VX5VideoTexture, ShouldAnswerFalseFromCacheWithoutADevice)
{
    VX5AVITexture avi;
    avi.SetName("clip.avi");
    EXPECT_FALSE(avi.Cache());
    VX5TheoraTexture theora;
    theora.SetName("clip.ogg");
    EXPECT_FALSE(theora.Cache());
    EXPECT_FALSE(theora.IsStreaming());
}
