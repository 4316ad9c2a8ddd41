// Tests of the shader manager's device-state caches: only changes reach the device, failures keep the
// old entry, a reset forgets everything, textures and programs.
#include "vx5/3d/VX5ShaderManager.h"

#include "support/ShaderTestApplication.h"
#include "vx5/3d/VX5ShaderConstant.h"
#include "vx5/3d/VX5ShaderVectorParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests judge the caches by the device's call log: a state that is already current must leave
// no entry, and a change must leave one. Expected texts therefore list the calls that reached the
// device, not the calls made on the manager.
class VX5ShaderManagerStates : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // Drops whatever Init sent to the device, so that the first comparison sees the test's own
        // calls.
        Log().Clear();
    }

    VX5ShaderManager& Shaders() { return app.Shaders(); }
    PlatformGraphicsCallLog& Log() { return app.Device().GetCallLog(); }
    // Reading empties the log, so each result covers the time since the previous read. Calling it
    // without using the result discards what came before.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> texts = Log().GetTexts();
        Log().Clear();
        return texts;
    }
    // Creating the texture must not show up in the log. The whole log is cleared, so calls not yet
    // read are lost too; make textures before the calls to be checked.
    std::shared_ptr<PlatformGraphicsTexture> Texture()
    {
        std::shared_ptr<PlatformGraphicsTexture> texture;
        EXPECT_EQ(PlatformResultOk,
                  app.Device().CreateTexture(4, 4, 1, 0, PlatformFormat::A8R8G8B8, texture));
        Log().Clear();
        return texture;
    }
    // Assembles the text and creates the shader from the resulting code. Like Texture, it clears
    // the log afterwards.
    std::shared_ptr<PlatformGraphicsShader> VertexProgram(const std::string& text)
    {
        PlatformCompiledShader compiled;
        EXPECT_EQ(PlatformResultOk, app.Device().GetShaderCompiler().Assemble(text, 0, compiled));
        std::shared_ptr<PlatformGraphicsShader> shader;
        EXPECT_EQ(PlatformResultOk, app.Device().CreateVertexShader(compiled.code, shader));
        Log().Clear();
        return shader;
    }

    ShaderTestApplication app;
};

TEST_F(VX5ShaderManagerStates, ShouldSendARenderStateOnlyWhenItChanges)
{
    // Three sets make two calls, because the second repeats the value already cached.
    EXPECT_TRUE(Shaders().SetRenderState(22, 1));
    EXPECT_TRUE(Shaders().SetRenderState(22, 1));
    EXPECT_TRUE(Shaders().SetRenderState(22, 3));
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 22 1", "SetRenderState 22 3"}), Calls());
    // The value is still 3 on the device, but the cache no longer knows it, so the next set has to
    // be sent.
    Shaders().ResetStateCache();
    EXPECT_TRUE(Shaders().SetRenderState(22, 3));
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 22 3"}), Calls()) << "forgotten by the reset";
}

TEST_F(VX5ShaderManagerStates, ShouldForgetTheStatesWhenTheDeviceIsReset)
{
    Shaders().SetRenderState(22, 1);
    app.OnDeviceReset();
    // Throws away anything logged by the first set and by the reset itself.
    Calls();
    EXPECT_TRUE(Shaders().SetRenderState(22, 1));
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 22 1"}), Calls());
}

TEST_F(VX5ShaderManagerStates, ShouldSendEveryValueOfAnUnknownState)
{
    // Every bit pattern is a legal value: an unknown state is told apart by its own flag.
    EXPECT_TRUE(Shaders().SetRenderState(60, 0xFFFFFFFFu));
    EXPECT_TRUE(Shaders().SetSamplerState(0, 4, 0xFFFFFFFFu));
    EXPECT_TRUE(Shaders().SetTextureStageState(0, 32, 0xFFFFFFFFu));
    // The log prints values in decimal, and 0xFFFFFFFF is 4294967295.
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 60 4294967295", "SetSamplerState 0 4 4294967295",
                                        "SetTextureStageState 0 32 4294967295"}),
              Calls());
}

TEST_F(VX5ShaderManagerStates, ShouldKeepTheOldEntryWhenTheDeviceRefuses)
{
    Shaders().SetRenderState(22, 1);
    // Makes the device refuse this call until Unforce, while the cache holds 1.
    Log().Force(PlatformGraphicsCall::SetRenderState, PlatformResultInvalidCall);
    EXPECT_FALSE(Shaders().SetRenderState(22, 2));
    Log().Unforce(PlatformGraphicsCall::SetRenderState);
    Calls();
    // Sent because the refused 2 was never stored. Had it been, this call would be skipped and the
    // device would stay at 1.
    EXPECT_TRUE(Shaders().SetRenderState(22, 2));
    // Sent as well, since the cache now holds 2.
    EXPECT_TRUE(Shaders().SetRenderState(22, 1));
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 22 2", "SetRenderState 22 1"}), Calls());
}

// Six sets make four calls. The repeats on sampler 1 and stage 0 are dropped, but the same type
// and value on another sampler or stage is a separate entry and must be sent.
TEST_F(VX5ShaderManagerStates, ShouldCacheSamplerAndStageStatesPerSamplerAndStage)
{
    EXPECT_TRUE(Shaders().SetSamplerState(1, 5, 1));
    EXPECT_TRUE(Shaders().SetSamplerState(1, 5, 1));
    EXPECT_TRUE(Shaders().SetSamplerState(2, 5, 1));
    EXPECT_TRUE(Shaders().SetTextureStageState(0, 1, 4));
    EXPECT_TRUE(Shaders().SetTextureStageState(0, 1, 4));
    EXPECT_TRUE(Shaders().SetTextureStageState(1, 1, 4));
    EXPECT_EQ((std::vector<std::string>{"SetSamplerState 1 5 1", "SetSamplerState 2 5 1",
                                        "SetTextureStageState 0 1 4", "SetTextureStageState 1 1 4"}),
              Calls());
}

// One call with a number beyond a cache's range, and the text that names it in a failure.
struct OutOfRangeCase
{
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*set)(VX5ShaderManager&);
};

class VX5ShaderManagerStatesOutOfRange : public VX5ShaderManagerStates,
                                         public testing::WithParamInterface<OutOfRangeCase>
{
};

TEST_P(VX5ShaderManagerStatesOutOfRange, ShouldRefuseNumbersOutsideTheCaches)
{
    EXPECT_FALSE(GetParam().set(Shaders())) << GetParam().what;
    // The refusal must come from the manager before the device is called, hence the empty log.
    EXPECT_TRUE(Calls().empty()) << GetParam().what;
}

// In each row one number is out of range and the rest are small, so the refusal can be traced to
// that number. The texture row passes null, which a valid stage accepts without a device call, so
// there the false result is what shows the refusal.
INSTANTIATE_TEST_SUITE_P(
    Numbers, VX5ShaderManagerStatesOutOfRange,
    testing::Values(
        OutOfRangeCase{"render state 500", [](VX5ShaderManager& m) { return m.SetRenderState(500, 1); }},
        OutOfRangeCase{"sampler 16", [](VX5ShaderManager& m) { return m.SetSamplerState(16, 1, 1); }},
        OutOfRangeCase{"sampler type 20", [](VX5ShaderManager& m) { return m.SetSamplerState(0, 20, 1); }},
        OutOfRangeCase{"stage 16", [](VX5ShaderManager& m) { return m.SetTextureStageState(16, 1, 1); }},
        OutOfRangeCase{"stage type 50", [](VX5ShaderManager& m) { return m.SetTextureStageState(0, 50, 1); }},
        OutOfRangeCase{"texture stage 8", [](VX5ShaderManager& m) { return m.SetTexture(8, nullptr); }}));

TEST_F(VX5ShaderManagerStates, ShouldBindATextureOnlyWhenItChanges)
{
    const auto texture = Texture();
    // Null equals what the cache holds at the start, so the call succeeds without reaching the
    // device.
    EXPECT_TRUE(Shaders().SetTexture(3, nullptr)) << "nothing bound after a reset";
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Shaders().SetTexture(3, texture));
    EXPECT_TRUE(Shaders().SetTexture(3, texture));
    EXPECT_EQ((std::vector<std::string>{"SetTexture 3 4x4 format 21"}), Calls());
}

TEST_F(VX5ShaderManagerStates, ShouldUnbindATextureFromEveryStageThatHoldsIt)
{
    const auto texture = Texture();
    const auto other = Texture();
    Shaders().SetTexture(0, texture);
    // A different texture between the two uses, which must stay bound.
    Shaders().SetTexture(1, other);
    Shaders().SetTexture(5, texture);
    Calls();
    EXPECT_TRUE(Shaders().UnbindTexture(texture));
    EXPECT_EQ((std::vector<std::string>{"SetTexture 0 none", "SetTexture 5 none"}), Calls());
    // Null is accepted and does nothing; it does not count as a match for the empty stages.
    EXPECT_TRUE(Shaders().UnbindTexture(nullptr));
    // No call is made, which shows that unbinding also updated the cache entry of stage 0.
    EXPECT_TRUE(Shaders().SetTexture(0, nullptr));
    EXPECT_TRUE(Calls().empty());
}

// True from SetVertexShader means the program changed, and false means it was already current. A
// change puts the counts back to 0; with the same program they are kept, so the 1 from the second
// set survives.
TEST_F(VX5ShaderManagerStates, ShouldResetTheChangeCountsWhenTheProgramChanges)
{
    const auto program = VertexProgram("vs_1_1\nmov oPos, v0\n");
    const float tint[4] = {1, 1, 1, 1};
    Shaders().SetVectorParam(VX5ShaderParamTint, tint);
    EXPECT_TRUE(Shaders().SetVertexShader(program));
    EXPECT_EQ(0u, Shaders().GetParam(VX5ShaderParamTint)->GetChangeCount());
    Shaders().SetVectorParam(VX5ShaderParamTint, tint);
    EXPECT_FALSE(Shaders().SetVertexShader(program)) << "already current";
    EXPECT_EQ(1u, Shaders().GetParam(VX5ShaderParamTint)->GetChangeCount());
    EXPECT_FALSE(Shaders().SetPixelShader(nullptr)) << "none is current after a reset";
    const std::vector<std::string> calls = Calls();
    // Three attempts to set a program leave one device call, as the repeated one and the null
    // pixel shader are both already current.
    ASSERT_EQ(1u, calls.size());
    // A position of 0 means the text starts with the call's name. What follows the name is not
    // compared.
    EXPECT_EQ(0u, calls[0].find("SetVertexShader "));
}

// A constant names a parameter and gives the first register and the number of registers; the value
// comes from the registry under that name. Each register takes four floats, as the log texts show.
TEST_F(VX5ShaderManagerStates, ShouldUploadAVectorOrAMatrixByRegister)
{
    VX5ShaderConstant tint;
    tint.name = "Tint";
    tint.registerIndex = 4;
    tint.count = 1;
    const float value[4] = {1, 0.5f, 0.25f, 0};
    Shaders().SetVectorParam(VX5ShaderParamTint, value);
    EXPECT_TRUE(Shaders().SetVertexShaderConstant(tint));
    // Sent again with the same value, so the expected log has the line twice.
    EXPECT_TRUE(Shaders().SetVertexShaderConstant(tint)) << "no change test by register";
    VX5ShaderConstant world;
    world.name = "WorldMat";
    world.registerIndex = 0;
    // A matrix has sixteen floats, which fill four registers, so a fifth would have nothing to
    // read.
    world.count = 5;
    EXPECT_FALSE(Shaders().SetPixelShaderConstant(world)) << "more than four registers";
    // Two registers take the first eight floats, all 0 here because the test never sets WorldMat.
    world.count = 2;
    EXPECT_TRUE(Shaders().SetPixelShaderConstant(world));
    VX5ShaderConstant missing;
    // No parameter has this name, so the upload fails and adds nothing to the log.
    missing.name = "Nothing";
    missing.count = 1;
    EXPECT_FALSE(Shaders().SetVertexShaderConstant(missing));
    EXPECT_EQ((std::vector<std::string>{"SetVertexShaderConstantF 4 1 : 1 0.5 0.25 0",
                                        "SetVertexShaderConstantF 4 1 : 1 0.5 0.25 0",
                                        "SetPixelShaderConstantF 0 2 : 0 0 0 0 0 0 0 0"}),
              Calls());
}
} // namespace
