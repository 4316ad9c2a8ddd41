// Tests of the texture parameter's expression variables and its texture reference.
#include "vx5/3d/VX5ShaderTextureParam.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/PlatformGraphicsTexture.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
// A device texture that answers a size and nothing else, so that any size can be tried.
class SizeOnlyTexture final : public PlatformGraphicsTexture
{
public:
    // No device takes part, so even a size of 0 can be given.
    SizeOnlyTexture(uint32_t width, uint32_t height) : m_width(width), m_height(height) {}
    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    PlatformFormat GetFormat() const override { return PlatformFormat::A8R8G8B8; }
    uint32_t GetLevelCount() const override { return 1; }
    uint32_t GetUsage() const override { return 0; }
    std::shared_ptr<PlatformGraphicsSurface> GetSurfaceLevel(uint32_t) override { return nullptr; }
    PlatformTextureKind GetKind() const override { return PlatformTextureKind::Texture2D; }
    uint32_t GetDepth() const override { return 1; }
    PlatformPool GetPool() const override { return PlatformPool::Default; }
    // Locking is refused, so code that tried to read texels would get an error and not an unfilled
    // rectangle.
    PlatformResult LockRect(uint32_t, uint32_t, const PlatformRect*, uint32_t, PlatformLockedRect&) override
    {
        return PlatformResultInvalidCall;
    }
    PlatformResult UnlockRect(uint32_t, uint32_t) override { return PlatformResultInvalidCall; }
    PlatformResult LockBox(uint32_t, uint32_t, PlatformLockedBox&) override
    {
        return PlatformResultInvalidCall;
    }
    PlatformResult UnlockBox(uint32_t) override { return PlatformResultInvalidCall; }

private:
    uint32_t m_width;
    uint32_t m_height;
};

// A texture resource whose device texture has the given size.
class SizedTexture : public VX5TextureResource
{
public:
    SizedTexture(uint32_t width, uint32_t height)
    {
        // Puts the device texture straight into the base class's member; no image file is loaded.
        m_texture = std::make_shared<SizeOnlyTexture>(width, height);
    }
};

// The parameter is tested alone as a variable resolver, with expression nodes parsed by a manager
// that has no application.
class VX5ShaderTextureParamTest : public testing::Test
{
protected:
    void SetUp() override { manager.Initialize(nullptr); }

    std::unique_ptr<VX5ExpressionNode> Variable(const char* path) const
    {
        // The parser returns a raw pointer that the caller has to delete; the unique_ptr takes it
        // over at once.
        return std::unique_ptr<VX5ExpressionNode>(manager.ParseToken(path, true));
    }
    const VX5ExpressionVar* AsVar(const std::unique_ptr<VX5ExpressionNode>& node) const
    {
        // Gives null if the token did not parse to a variable. ResolveVariable answers 0 for null,
        // so the checks for 1 would then fail.
        return dynamic_cast<const VX5ExpressionVar*>(node.get());
    }

    // Gives the parameter a texture of that size.
    void SetTexture(uint32_t width, uint32_t height)
    {
        // The order matters: the parameter must let go of the old texture while that still exists.
        // Assigning to the member first would destroy it under the parameter's reference.
        auto replacement = std::make_unique<SizedTexture>(width, height);
        param.SetTexture(replacement.get());
        texture = std::move(replacement);
    }

    VX5ExpressionManager manager;
    std::unique_ptr<SizedTexture> texture;
    // Declared after the texture and so destroyed before it, which lets the parameter release its
    // reference to a living object.
    VX5ShaderTextureParam param;
};

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerTheAspectOfItsTexture)
{
    SetTexture(512, 256);
    const auto aspect = Variable("Aspect");
    float value = 0.0f;
    // The result counts as answered or not, 1 or 0; the value itself, 512 / 256 = 2, goes through
    // the pointer, whose type must fit the kind passed.
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat,
                                        VX5ExpressionVarResolver::ModeRead));
    EXPECT_EQ(2.0f, value);

    std::string text;
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(aspect), &text, VX5ValueKindString,
                                        VX5ExpressionVarResolver::ModeRead));
    // A string gets the float with six decimals.
    EXPECT_EQ("2.000000", text);

    // Postfix notation: the aspect 2 is pushed, then 2, and the product is 4. The parameter serves
    // as resolver, and the lower-case name is found too.
    const std::unique_ptr<VX5ExpressionNode> chain(manager.Parse("aspect 2 *"));
    EXPECT_EQ(4.0f, chain->Evaluate(&param, nullptr));
}

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerAnAspectOfZeroForATextureWithoutWidth)
{
    // A width of 0 is answered with 0 and no division; 0 / 0 would give a NaN, which compares
    // unequal to everything.
    SetTexture(0, 0);
    float value = 5.0f;
    // The node is a temporary that lives to the end of this statement, long enough for the call to
    // use the raw pointer.
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Aspect")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0.0f, value);
    // Only the width is tested, so 4 / 0 is carried out as a float division and gives infinity.
    SetTexture(4, 0);
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Aspect")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), value);
}

TEST_F(VX5ShaderTextureParamTest, ShouldAnswerTheTextureSizeInTexels)
{
    SetTexture(640, 480);
    uint32_t width = 0;
    float height = 0.0f;
    // The same kind of variable can be asked for as an integer or as a float; the value is
    // converted to the kind requested.
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("Width")), &width, VX5ValueKindUInt, 0));
    EXPECT_EQ(640u, width);
    EXPECT_EQ(1u, param.ResolveVariable(AsVar(Variable("height")), &height, VX5ValueKindFloat, 0));
    EXPECT_EQ(480.0f, height);
}

TEST_F(VX5ShaderTextureParamTest, ShouldRefuseEverythingElse)
{
    // A marker that no refused call may overwrite; it is compared at the end of the refusals.
    float value = 7.0f;
    const auto aspect = Variable("Aspect");
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat, 0)) << "no texture";
    // From here on a texture is present, so each refusal below has its own single cause: no
    // variable, no target, write mode, an unknown name, an unknown kind.
    SetTexture(2, 1);
    EXPECT_EQ(0u, param.ResolveVariable(nullptr, &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), nullptr, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat,
                                        VX5ExpressionVarResolver::ModeWrite));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(Variable("Alpha")), &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, 10, 0)) << "a code that names no kind";
    EXPECT_EQ(7.0f, value);
    param.SetTexture(nullptr);
    EXPECT_FALSE(param.HasTexture());
    EXPECT_EQ(0u, param.ResolveVariable(AsVar(aspect), &value, VX5ValueKindFloat, 0));
}
TEST_F(VX5ShaderTextureParamTest, ShouldHoldOneReferenceToItsTexture)
{
    // Made directly and not through a manager, the textures start with no references, so the
    // counts below are the parameters' own. A count back at 0 does not delete the object.
    SizedTexture first(4, 4);
    SizedTexture second(8, 8);
    param.SetTexture(&first);
    EXPECT_EQ(1, first.GetReferenceCount());
    // Replacing gives back the old reference and takes one on the new texture.
    param.SetTexture(&second);
    EXPECT_EQ(0, first.GetReferenceCount());
    EXPECT_EQ(1, second.GetReferenceCount());
    {
        // The inner parameter adds a second reference and returns it in its destructor at the end
        // of the block.
        VX5ShaderTextureParam other("other");
        other.SetTexture(&second);
        EXPECT_EQ(2, second.GetReferenceCount());
    }
    EXPECT_EQ(1, second.GetReferenceCount());
    param.SetTexture(nullptr);
    EXPECT_EQ(0, second.GetReferenceCount());
}
} // namespace
