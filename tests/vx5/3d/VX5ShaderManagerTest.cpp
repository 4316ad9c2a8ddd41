// Tests of the shader manager's parameter registry: built-in ids, registration, attached ids and version
// limits.
#include "vx5/3d/VX5ShaderManager.h"

#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// Exercises the parameter registry through its lookups by id, by name and by count. Most tests
// bring up a headless application, build a manager on it and then call RegisterBuiltInParams,
// which needs a device to read capabilities from and fills the list. Further names go in through
// RegisterParam, and AttachParamTable makes a caller's table reachable through the same GetParam.
// The last test uses the parameter list without a manager.
struct BuiltInCase
{
    uint32_t id;
    const char* name;
    VX5ShaderParamType type;
};

// The ends of the table, the ids whose registration order differs from their numbering, and each
// type.
const BuiltInCase BuiltIns[] = {
    {0, "WorldMat", VX5ShaderParamType::Matrix},
    {4, "WorldViewProjMat", VX5ShaderParamType::Matrix},
    {6, "Position", VX5ShaderParamType::Vector},
    {7, "TweenFactor", VX5ShaderParamType::Vector},
    {8, "Cursor", VX5ShaderParamType::Vector},
    {19, "TexClr", VX5ShaderParamType::Texture},
    {23, "TexAlpha", VX5ShaderParamType::Texture},
    {26, "TexReflect", VX5ShaderParamType::Texture},
    {27, "TexOffset", VX5ShaderParamType::Vector},
    {28, "CamDir", VX5ShaderParamType::Vector},
    {31, "CamPos", VX5ShaderParamType::Vector},
    {32, "ObjCamPos", VX5ShaderParamType::Vector},
    {38, "TerrainPatchOffsets", VX5ShaderParamType::Vector},
};

class VX5ShaderManagerBuiltIns : public testing::TestWithParam<BuiltInCase>
{
};

TEST_P(VX5ShaderManagerBuiltIns, ShouldRegisterTheBuiltInParameterUnderItsId)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    VX5ShaderManager shaders(&app);
    ASSERT_TRUE(shaders.RegisterBuiltInParams(&app));
    const VX5ShaderParam* param = shaders.GetParam(GetParam().id);
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(GetParam().name, param->GetName());
    EXPECT_EQ(GetParam().type, param->GetType());
    // Both lookups must lead to one object, so that a value set through the id is seen by code
    // that found the parameter by name.
    EXPECT_EQ(param, shaders.FindParam(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Ids, VX5ShaderManagerBuiltIns, testing::ValuesIn(BuiltIns));

TEST(VX5ShaderManager, ShouldHaveNoParameterUnderIdFiveAndNoneBeforeTheBuiltInsAreRegistered)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    VX5ShaderManager shaders(&app);
    EXPECT_EQ(nullptr, shaders.GetParam(0));
    shaders.RegisterBuiltInParams(&app);
    EXPECT_EQ(nullptr, shaders.GetParam(5));
    // The ids run from 0 to 38, which is 39 numbers, and 5 is a hole, so 38 parameters exist. The
    // count is therefore not the next free id.
    EXPECT_EQ(38u, shaders.GetParams().GetCount());
    EXPECT_EQ(L"resources\\shaders", shaders.GetShaderDirectory());
    EXPECT_EQ(nullptr, shaders.GetParam(39)) << "no table attached";
}

TEST(VX5ShaderManager, ShouldFindARegisteredNameAndRefuseItWithAnotherType)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    VX5ShaderManager shaders(&app);
    shaders.RegisterBuiltInParams(&app);
    VX5ShaderParam* colour = shaders.RegisterParam("LineColour", VX5ShaderParamType::Vector);
    ASSERT_NE(nullptr, dynamic_cast<VX5ShaderVectorParam*>(colour));
    // Registering a name again with the same type hands back the existing object, so several users
    // can share one parameter.
    EXPECT_EQ(colour, shaders.RegisterParam("LineColour", VX5ShaderParamType::Vector));
    // An empty name gives null instead of an exception, and adds no entry.
    EXPECT_EQ(nullptr, shaders.RegisterParam("", VX5ShaderParamType::Float));
    try
    {
        shaders.RegisterParam("TexClr", VX5ShaderParamType::Vector);
        // Reached only if nothing was thrown; the failure returns from the test at once instead of
        // passing through the handler below.
        FAIL() << "a type clash was accepted";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Cannot register the same shader parameter with different types: TexClr", error.what());
    }
    // 38 built-ins plus LineColour: the repeated, the empty and the clashing registration added
    // nothing.
    EXPECT_EQ(39u, shaders.GetParams().GetCount());
    EXPECT_NE(nullptr, dynamic_cast<VX5ShaderTextureParam*>(shaders.FindParam("TexClr")));
}

TEST(VX5ShaderManager, ShouldGiveAnAttachedTableTheIdsFrom39)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    VX5ShaderManager shaders(&app);
    shaders.RegisterBuiltInParams(&app);
    const std::array<VX5ShaderParam*, 2> table = {
        shaders.RegisterParam("OverlayMat", VX5ShaderParamType::Matrix),
        shaders.RegisterParam("ObjAmbient", VX5ShaderParamType::Vector)};
    // Entry n of the table answers to id 39 + n, so the two entries take 39 and 40, and 41 is past
    // the end and gives null.
    shaders.AttachParamTable(table.data(), static_cast<uint32_t>(table.size()));
    EXPECT_EQ(table[0], shaders.GetParam(39));
    EXPECT_EQ(table[1], shaders.GetParam(40));
    EXPECT_EQ(nullptr, shaders.GetParam(41));
    EXPECT_NE(nullptr, dynamic_cast<VX5ShaderMatrixParam*>(shaders.GetParam(39)));

    // Releasing drops the attached table along with the parameters, so id 39 gives null again. The
    // pointers in the local table must not be followed after this.
    shaders.ReleaseAll();
    EXPECT_EQ(nullptr, shaders.GetParam(0));
    EXPECT_EQ(nullptr, shaders.GetParam(39));
    EXPECT_EQ(0u, shaders.GetParams().GetCount());
}

TEST(VX5ShaderManager, ShouldStoreTheVersionLimitsUnchanged)
{
    // A manager can be built without an application; its limits read 0 until they are set or the
    // built-ins are registered.
    VX5ShaderManager shaders(nullptr);
    EXPECT_EQ(0u, shaders.GetPixelShaderMajor());
    shaders.SetPixelShaderVersion(1, 4);
    // Nothing is clamped: 9.9 is kept although it is above the 3.0 that the headless device yields
    // in the next test.
    shaders.SetVertexShaderVersion(9, 9);
    EXPECT_EQ(1u, shaders.GetPixelShaderMajor());
    EXPECT_EQ(4u, shaders.GetPixelShaderMinor());
    EXPECT_EQ(9u, shaders.GetVertexShaderMajor());
    EXPECT_EQ(9u, shaders.GetVertexShaderMinor());
}

TEST(VX5ShaderManager, ShouldTakeTheDevicesCapabilitiesAndShaderVersionsAsTheFirstLimits)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    VX5ShaderManager shaders(&app);
    // This call is what fills in the limits and capabilities, so the settings further down are
    // applied after it.
    ASSERT_TRUE(shaders.RegisterBuiltInParams(&app));
    EXPECT_EQ(3u, shaders.GetPixelShaderMajor());
    EXPECT_EQ(0u, shaders.GetPixelShaderMinor());
    EXPECT_EQ(3u, shaders.GetVertexShaderMajor());
    EXPECT_EQ(app.Device().GetCaps().textureCaps, shaders.GetCaps().textureCaps);
    // The settings may allow less, or more, than the device: stored as given.
    shaders.SetPixelShaderVersion(1, 4);
    EXPECT_EQ(1u, shaders.GetPixelShaderMajor());
    EXPECT_EQ(4u, shaders.GetPixelShaderMinor());
    shaders.SetVertexShaderVersion(4, 0);
    EXPECT_EQ(4u, shaders.GetVertexShaderMajor());
}

TEST(VX5ShaderManager, ShouldReadTheVersionsOfAnOlderDevice)
{
    VX5App app;
    auto window = std::make_unique<PlatformHeadlessWindow>();
    PlatformWindowParams params;
    ASSERT_TRUE(window->Create(params));
    // The device is put together by hand because its capabilities have to be lowered before it is
    // created.
    PlatformGraphicsCaps caps = PlatformStandardGraphicsCaps();
    caps.pixelShaderVersion = PlatformPixelShaderVersion(1, 4);
    caps.vertexShaderVersion = PlatformVertexShaderVersion(1, 1);
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    ASSERT_EQ(PlatformResultOk,
              PlatformHeadlessGraphicsDevice::Create(*window, PlatformPresentParams(), device, caps));
    auto* display = new VX5Display(&app);
    app.SetDisplay(display);
    // The window is moved only after Create has used it; moving the pointer leaves the window
    // object itself where it was.
    display->SetDevice(std::move(window), std::move(device));
    VX5ShaderManager shaders(&app);
    ASSERT_TRUE(shaders.RegisterBuiltInParams(&app));
    EXPECT_EQ(1u, shaders.GetPixelShaderMajor());
    EXPECT_EQ(4u, shaders.GetPixelShaderMinor());
    EXPECT_EQ(1u, shaders.GetVertexShaderMajor());
    EXPECT_EQ(1u, shaders.GetVertexShaderMinor());
}

TEST(VX5ShaderManager, ShouldFailToStartWithoutADeviceToReadTheCapabilitiesOf)
{
    VX5ShaderManager shaders(nullptr);
    EXPECT_FALSE(shaders.RegisterBuiltInParams(nullptr));
    EXPECT_EQ(0u, shaders.GetParams().GetCount());
    // This application was never given a display, so there is no device behind it, and
    // registration fails as it does for a null application.
    VX5App app;
    EXPECT_FALSE(shaders.RegisterBuiltInParams(&app));
    EXPECT_EQ(nullptr, shaders.GetParam(0));
}

TEST(VX5ShaderParamList, ShouldKeepParametersInPlaceAndFindTheFirstOfAName)
{
    VX5ShaderParamList list;
    VX5ShaderParam* first = list.Append(std::make_unique<VX5ShaderVectorParam>("Tint"));
    // A hundred more entries make a growing container move its storage; the pointer from the first
    // Append must still be the one at index 0.
    for (int32_t k = 0; k < 100; ++k)
        list.Append(std::make_unique<VX5ShaderVectorParam>("P" + std::to_string(k)));
    // The list itself accepts a second entry of the same name, even of another type. Refusing
    // duplicates is the work of the manager's RegisterParam.
    list.Append(std::make_unique<VX5ShaderMatrixParam>("Tint"));
    EXPECT_EQ(first, list.Find("Tint"));
    EXPECT_EQ(first, list.GetAt(0));
    EXPECT_EQ(nullptr, list.Find("tint")) << "names compare with their case";
    // One Tint, the hundred numbered entries and the second Tint.
    EXPECT_EQ(102u, list.GetCount());
}
} // namespace
