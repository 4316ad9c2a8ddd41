// Tests of the texture parameter's expression variables.
#include "vx5/3d/VX5ShaderTextureParam.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
class VX5ShaderTextureParamTest : public testing::Test
{
protected:
    void SetUp() override { manager.Initialize(nullptr); }

    std::unique_ptr<VX5ExpressionNode> Variable(const char* path) const
    {
        return std::unique_ptr<VX5ExpressionNode>(manager.ParseToken(path, true));
    }
    const VX5ExpressionVar* AsVar(const std::unique_ptr<VX5ExpressionNode>& node) const
    {
        return dynamic_cast<const VX5ExpressionVar*>(node.get());
    }

    VX5ExpressionManager manager;
    VX5ShaderTextureParam param;
};

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerTheAspectOfItsTexture)
{
    param.SetTexture(512, 256);
    const auto aspect = Variable("Aspect");
    float value = 0.0f;
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat,
                                        VX5ExpressionVarResolver::ModeRead));
    EXPECT_EQ(2.0f, value);

    std::string text;
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(aspect), &text, VX5ValueKindString,
                                        VX5ExpressionVarResolver::ModeRead));
    EXPECT_EQ("2.000000", text);

    const std::unique_ptr<VX5ExpressionNode> chain(manager.Parse("aspect 2 *"));
    EXPECT_EQ(4.0f, chain->Evaluate(&param, nullptr));
}

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerAnAspectOfZeroForATextureWithoutWidth)
{
    param.SetTexture(0, 0);
    float value = 5.0f;
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Aspect")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0.0f, value);
    param.SetTexture(4, 0);
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Aspect")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), value);
}

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerTheTextureSizeInTexels)
{
    param.SetTexture(640, 480);
    uint32_t width = 0;
    float height = 0.0f;
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Width")), &width, VX5ValueKindUInt, 0));
    EXPECT_EQ(640u, width);
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("height")), &height, VX5ValueKindFloat, 0));
    EXPECT_EQ(480.0f, height);
}

TEST_F(VX5ShaderTextureParamTest, ShouldRefuseEverythingElse)
{
    float value = 7.0f;
    const auto aspect = Variable("Aspect");
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat, 0)) << "no texture";
    param.SetTexture(2, 1);
    EXPECT_EQ(0u, param.ResolveVariable(nullptr, &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), nullptr, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat,
                                        VX5ExpressionVarResolver::ModeWrite));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(Variable("Alpha")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, 10, 0)) << "a code that names no kind";
    EXPECT_EQ(7.0f, value);
    param.ClearTexture();
    EXPECT_FALSE(param.HasTexture());
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat, 0));
}
} // namespace
