// Tests of the headless graphics device's textures and surfaces: pools and usages, kinds, locks with padded
// pitches, texture updates, stages and what a reset needs let go.
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessTexture.h"
#include "platform/PlatformHeadlessWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Texture = std::shared_ptr<PlatformGraphicsTexture>;

// Gives each test its own window and device, so pitch settings, bound stages and log entries from
// one test can't reach another.
class PlatformHeadlessGraphicsDeviceTextures : public testing::Test
{
protected:
    void SetUp() override
    {
        PlatformWindowParams windowParams;
        windowParams.width = 32;
        windowParams.height = 16;
        // The window has to exist before the device is created on it. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so tests may use the device without a null check.
        ASSERT_TRUE(window.Create(windowParams));
        ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(window, PlatformPresentParams(), device));
        // Drops whatever was logged while the device was created, so the first entry a test sees
        // comes from its own calls. The pitch test relies on this when it reads the front of the
        // log.
        device->GetCallLog().Clear();
    }

    // Uses EXPECT because ASSERT macros return without a value and so need a void function. After
    // a failed creation the test carries on with whatever the texture holds, possibly null.
    Texture Make(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, PlatformFormat format,
                 PlatformPool pool)
    {
        Texture texture;
        EXPECT_EQ(PlatformResultOk, device->CreateTexture(width, height, levels, usage, format, pool, texture));
        return texture;
    }
    // Writes texels 0xAARRGGBB into a level through its lock, at the lock's pitch.
    static void Fill(PlatformGraphicsTexture& texture, uint32_t face, uint32_t level, uint32_t width, uint32_t height,
                     uint32_t first)
    {
        PlatformLockedRect locked;
        // A failed ASSERT here leaves Fill but not the calling test, which goes on with unwritten
        // texels.
        ASSERT_EQ(PlatformResultOk, texture.LockRect(face, level, nullptr, 0, locked));
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
            {
                // Texels count up row by row from the first value, so each position has its own
                // value. In a level 4 wide, texel (3, 1) holds first + 1 * 4 + 3 = first + 7.
                const uint32_t texel = first + y * width + x;
                // Rows are stepped by the pitch in bytes, not by width * 4, since rows are padded.
                // The 4 bytes per texel limit this helper to 32-bit formats.
                std::memcpy(static_cast<uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch) + x * 4,
                            &texel, 4);
            }
        // The level must be unlocked before the texture can serve as a source, since UpdateTexture
        // refuses one that is still locked.
        ASSERT_EQ(PlatformResultOk, texture.UnlockRect(face, level));
    }
    static const PlatformTexelMemory& Memory(const Texture& texture, uint32_t face = 0, uint32_t level = 0)
    {
        // Reads the texels without a lock, so it also works while the lock rules would refuse one.
        // The cast is unchecked: pass a texture made by a headless device, and a face and level
        // that exist.
        return *static_cast<PlatformHeadlessTexture&>(*texture).GetMemory(face, level);
    }

    // Declared before the device so that it is destroyed after it; members are destroyed in
    // reverse order.
    PlatformHeadlessWindow window;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
};

struct PoolCase
{
    // Becomes the test's name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    uint32_t usage;
    PlatformFormat format;
    PlatformPool pool;
    PlatformResult made;
    // Read when creation succeeds; in rows that expect a refusal the value has no effect.
    bool lockable;
};

// The accepted rows show that managed and system-memory textures can be locked, while one in the
// default pool needs dynamic usage. The refused rows pair a usage with a pool or format that
// doesn't allow it, or ask for a depth format.
const PoolCase PoolCases[] = {
    {"Managed", 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed, PlatformResultOk, true},
    {"SystemMemory", 0, PlatformFormat::R5G6B5, PlatformPool::SystemMemory, PlatformResultOk, true},
    {"DynamicDefault", PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::Default, PlatformResultOk,
     true},
    {"DynamicSystemMemory", PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::SystemMemory,
     PlatformResultOk, true},
    {"PlainDefault", 0, PlatformFormat::A8R8G8B8, PlatformPool::Default, PlatformResultOk, false},
    {"RenderTarget", PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, PlatformPool::Default, PlatformResultOk,
     false},
    {"CompressedManaged", 0, PlatformFormat::DXT1, PlatformPool::Managed, PlatformResultOk, true},
    {"AlphaManaged", 0, PlatformFormat::A8, PlatformPool::Managed, PlatformResultOk, true},
    {"DynamicManaged", PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::Managed,
     PlatformResultInvalidCall, false},
    {"ManagedRenderTarget", PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, PlatformPool::Managed,
     PlatformResultInvalidCall, false},
    {"CompressedRenderTarget", PlatformUsageRenderTarget, PlatformFormat::DXT5, PlatformPool::Default,
     PlatformResultInvalidCall, false},
    {"DepthFormat", 0, PlatformFormat::D16, PlatformPool::Managed, PlatformResultInvalidCall, false},
};

// Adds WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class PlatformHeadlessGraphicsDevicePools : public PlatformHeadlessGraphicsDeviceTextures,
                                            public testing::WithParamInterface<PoolCase>
{
};
} // namespace

TEST_P(PlatformHeadlessGraphicsDevicePools, ShouldMakeTexturesThePoolAndUsageAllowAndLockThoseItLets)
{
    const PoolCase& c = GetParam();
    Texture texture;
    ASSERT_EQ(c.made, device->CreateTexture(8, 8, 1, c.usage, c.format, c.pool, texture));
    if (c.made != PlatformResultOk)
    {
        // A refused creation must leave the caller's pointer null.
        EXPECT_EQ(nullptr, texture);
        return;
    }
    EXPECT_EQ(c.pool, texture->GetPool());
    EXPECT_EQ(PlatformTextureKind::Texture2D, texture->GetKind());
    PlatformLockedRect locked;
    EXPECT_EQ(c.lockable ? PlatformResultOk : PlatformResultInvalidCall,
              texture->LockRect(0, 0, nullptr, 0, locked));
    // Where the lock was refused nothing is locked, so the unlock must be refused as well.
    EXPECT_EQ(c.lockable ? PlatformResultOk : PlatformResultInvalidCall, texture->UnlockRect(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Pools, PlatformHeadlessGraphicsDevicePools, testing::ValuesIn(PoolCases),
                         [](const testing::TestParamInfo<PoolCase>& info) { return info.param.name; });

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldPadThePitchSoThatRowsAreNotTightAndLogThePool)
{
    const Texture texture = Make(10, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed);
    PlatformLockedRect locked;
    ASSERT_EQ(PlatformResultOk, texture->LockRect(0, 0, nullptr, 0, locked));
    // Ten texels of 4 bytes take 40 bytes, padded here to 64. Code that assumes tight rows would
    // therefore write to the wrong place.
    EXPECT_EQ(64, locked.pitch);
    EXPECT_EQ(PlatformResultOk, texture->UnlockRect(0, 0));
    // Set before the second texture is made, whose 40-byte rows then pad to 128.
    device->SetPitchAlignment(128);
    const Texture wider = Make(10, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed);
    ASSERT_EQ(PlatformResultOk, wider->LockRect(0, 0, nullptr, 0, locked));
    EXPECT_EQ(128, locked.pitch);
    // The front entry belongs to the first texture. Format and pool are logged as numbers, here 21
    // for A8R8G8B8 and 1 for Managed.
    EXPECT_EQ("CreateTexture 10x4 levels 1 usage 0 format 21 pool 1", device->GetCallLog().GetTexts().front());
}

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldMakeCubesOfSixFacesAndVolumesOfSlicesWithTheirChains)
{
    Texture cube;
    // Zero levels asks for the full chain: edges of 8, 4, 2 and 1 give four levels.
    ASSERT_EQ(PlatformResultOk,
              device->CreateCubeTexture(8, 0, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed, cube));
    EXPECT_EQ(PlatformTextureKind::Cube, cube->GetKind());
    EXPECT_EQ(4u, cube->GetLevelCount());
    EXPECT_EQ(nullptr, cube->GetSurfaceLevel(0));
    PlatformLockedRect locked;
    // Face 5 and level 3 are the last valid ones, so face 6 below is one past the end.
    EXPECT_EQ(PlatformResultOk, cube->LockRect(5, 3, nullptr, 0, locked));
    EXPECT_EQ(PlatformResultInvalidCall, cube->LockRect(6, 0, nullptr, 0, locked));
    PlatformLockedBox box;
    EXPECT_EQ(PlatformResultInvalidCall, cube->LockBox(0, 0, box));

    Texture volume;
    // Depth counts towards the chain too: 4x4x8, 2x2x4, 1x1x2 and 1x1x1 make four levels, where
    // width and height alone would give three.
    ASSERT_EQ(PlatformResultOk, device->CreateVolumeTexture(4, 4, 8, 0, 0, PlatformFormat::A8R8G8B8,
                                                            PlatformPool::Managed, volume));
    EXPECT_EQ(PlatformTextureKind::Volume, volume->GetKind());
    EXPECT_EQ(8u, volume->GetDepth());
    EXPECT_EQ(4u, volume->GetLevelCount());
    // Level 1 is 2x2x4. Its 8-byte rows pad to 64, and two such rows make a slice of 128 bytes.
    ASSERT_EQ(PlatformResultOk, volume->LockBox(1, 0, box));
    EXPECT_EQ(64, box.rowPitch);
    EXPECT_EQ(128, box.slicePitch);
    EXPECT_EQ(PlatformResultOk, volume->UnlockBox(1));
    EXPECT_EQ(PlatformResultInvalidCall, volume->LockRect(0, 0, nullptr, 0, locked));

    Texture refused;
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateTexture(0, 4, 1, 0, PlatformFormat::A8, PlatformPool::Managed,
                                                               refused));
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateVolumeTexture(4, 4, 4096, 1, 0, PlatformFormat::A8,
                                                                     PlatformPool::Managed, refused));
}

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldCopyASystemMemoryTextureIntoADefaultOneLevelByLevel)
{
    const Texture source = Make(4, 2, 0, PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::SystemMemory);
    const Texture target = Make(4, 2, 0, PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::Default);
    Fill(*source, 0, 0, 4, 2, 0xFF000000u);
    // A 4x2 chain has levels 4x2, 2x1 and 1x1, so level 2 is a single texel. Its distinct value
    // shows that the copy goes beyond the top level.
    Fill(*source, 0, 2, 1, 1, 0xFF00FF00u);
    ASSERT_EQ(PlatformResultOk, device->UpdateTexture(source, target));
    EXPECT_EQ(0xFF000007u, Memory(target).ReadTexel(3, 1));
    EXPECT_EQ(0xFF00FF00u, Memory(target, 0, 2).ReadTexel(0, 0));

    // A render target takes the texels too.
    const Texture renderTarget = Make(4, 2, 1, PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, PlatformPool::Default);
    // The source has three levels and the target one, and the update is still accepted. Texel (1,
    // 1) is number 1 * 4 + 1 = 5.
    ASSERT_EQ(PlatformResultOk, device->UpdateTexture(source, renderTarget));
    EXPECT_EQ(0xFF000005u, device->AsHeadless(renderTarget->GetSurfaceLevel(0))->GetTexel(1, 1));

    const Texture other = Make(4, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::SystemMemory);
    const Texture managed = Make(4, 2, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed);
    // Refused in turn are a source of another size and chain length, a managed source and a
    // managed target.
    EXPECT_EQ(PlatformResultInvalidCall, device->UpdateTexture(other, target));
    EXPECT_EQ(PlatformResultInvalidCall, device->UpdateTexture(managed, target));
    EXPECT_EQ(PlatformResultInvalidCall, device->UpdateTexture(source, managed));
    PlatformLockedRect locked;
    // Keeps the source locked across the next call, which turns an update that succeeded earlier
    // into a refused one.
    ASSERT_EQ(PlatformResultOk, source->LockRect(0, 0, nullptr, 0, locked));
    EXPECT_EQ(PlatformResultInvalidCall, device->UpdateTexture(source, target));
}

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldBindTexturesOfItsOwnToStagesAndForgetThemAtAReset)
{
    const Texture texture = Make(4, 4, 1, 0, PlatformFormat::DXT1, PlatformPool::Managed);
    const Texture system = Make(4, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::SystemMemory);
    ASSERT_EQ(PlatformResultOk, device->SetTexture(7, texture));
    EXPECT_EQ(texture, device->GetTexture(7));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetTexture(PlatformTextureStageCount, texture));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetTexture(0, system));
    PlatformHeadlessWindow otherWindow;
    // A second device is needed to get a texture that is valid in itself but foreign to the device
    // under test.
    ASSERT_TRUE(otherWindow.Create(PlatformWindowParams()));
    std::unique_ptr<PlatformHeadlessGraphicsDevice> other;
    ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(otherWindow, PlatformPresentParams(), other));
    Texture foreign;
    ASSERT_EQ(PlatformResultOk, other->CreateTexture(4, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed, foreign));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetTexture(1, foreign));
    EXPECT_EQ(nullptr, device->GetTexture(1));

    // Managed and system-memory textures survive a reset; a bound one is unbound by it.
    device->SetCooperativeLevel(PlatformHeadlessGraphicsDevice::CooperativeLevel::NotReset);
    // Both textures are still held here, so success shows that their pools don't block a reset.
    ASSERT_EQ(PlatformResultOk, device->Reset(PlatformPresentParams()));
    EXPECT_EQ(nullptr, device->GetTexture(7));
    const std::vector<std::string> texts = device->GetCallLog().GetTexts();
    // The format is logged as a number; for DXT1 that is its four characters read as a
    // little-endian integer, 0x31545844. The entry is still there after the reset.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "SetTexture 7 4x4 format 827611204"));
}

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldNotResetWhileADefaultTextureOrPlainSurfaceIsHeld)
{
    // Not const, unlike the textures in other tests, because the test has to release it before the
    // reset can succeed.
    Texture dynamic = Make(4, 4, 1, PlatformUsageDynamic, PlatformFormat::A8R8G8B8, PlatformPool::Default);
    std::shared_ptr<PlatformGraphicsSurface> plain;
    ASSERT_EQ(PlatformResultOk,
              device->CreateOffscreenPlainSurface(4, 4, PlatformFormat::A8R8G8B8, PlatformPool::Default, plain));
    device->SetCooperativeLevel(PlatformHeadlessGraphicsDevice::CooperativeLevel::NotReset);
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(PlatformPresentParams()));
    // Dropping the test's pointer frees the texture, but the plain surface alone still blocks the
    // reset. The refused resets leave the device able to try again without setting the cooperative
    // level anew.
    dynamic = nullptr;
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(PlatformPresentParams()));
    plain = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(PlatformPresentParams()));
}

TEST_F(PlatformHeadlessGraphicsDeviceTextures, ShouldLockSystemMemoryPlainSurfacesAndReadThemBack)
{
    std::shared_ptr<PlatformGraphicsSurface> surface;
    ASSERT_EQ(PlatformResultOk,
              device->CreateOffscreenPlainSurface(3, 2, PlatformFormat::X8R8G8B8, PlatformPool::SystemMemory, surface));
    // The fields are left, top, right and bottom, with the last two exclusive: this covers texels
    // (1, 1) and (2, 1) of the 3x2 surface.
    const PlatformRect area{1, 1, 3, 2};
    PlatformLockedRect locked;
    ASSERT_EQ(PlatformResultOk, surface->LockRect(&area, 0, locked));
    EXPECT_EQ(64, locked.pitch);
    const uint32_t texel = 0x00123456u;
    // The locked bits start at the area's corner, not the surface's, so this writes texel (1, 1).
    std::memcpy(locked.bits, &texel, 4);
    ASSERT_EQ(PlatformResultOk, surface->UnlockRect());
    PlatformImage image;
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(surface, image));
    // The X byte was written as 00 yet alpha reads back as FF, since the format has no alpha. The
    // extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ((PlatformRGBA{0x12, 0x34, 0x56, 0xFF}), image.GetPixel(1, 1));
    // Texels outside the written one read as black, so a new surface starts zeroed.
    EXPECT_EQ((PlatformRGBA{0, 0, 0, 0xFF}), image.GetPixel(0, 0));

    std::shared_ptr<PlatformGraphicsSurface> unlockable;
    ASSERT_EQ(PlatformResultOk,
              device->CreateOffscreenPlainSurface(3, 2, PlatformFormat::A8R8G8B8, PlatformPool::Default, unlockable));
    EXPECT_EQ(PlatformResultInvalidCall, unlockable->LockRect(nullptr, 0, locked));
    EXPECT_EQ(PlatformResultInvalidCall, device->GetBackBuffer()->LockRect(nullptr, 0, locked));
    std::shared_ptr<PlatformGraphicsSurface> refused;
    EXPECT_EQ(PlatformResultInvalidCall,
              device->CreateOffscreenPlainSurface(0, 2, PlatformFormat::A8R8G8B8, PlatformPool::SystemMemory, refused));
    EXPECT_EQ(PlatformResultInvalidCall,
              device->CreateOffscreenPlainSurface(2, 2, PlatformFormat::D24S8, PlatformPool::SystemMemory, refused));
}
