// Tests of VX5EntityGUIElement and its type: the colour and tint handed to the shader down the window tree,
// fades, the "Params" variables, the element keys and the caching of the type's resources.
#include "vx5/GUI/VX5EntityGUIElement.h"

#include "support/GUITestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
class VX5EntityGUIElementFixture
{
protected:
    // The shader values Draw sets are the manager's built-in parameters.
    VX5EntityGUIElementFixture() { app.GetShaderManager()->RegisterBuiltInParams(&app); }

    // An element type read from the body of a definition ("<entity>" + body + "</entity>"), kept
    // until the application (and with it every element) is gone.
    VX5EntityGUIElementType* MakeType(const std::string& body = std::string())
    {
        const std::string xml = "<entity>" + body + "</entity>";
        VX5ConfigNode root(&app, "", 0);
        root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
        root.FirstChild("entity");
        types.push_back(std::make_unique<VX5EntityGUIElementType>(&app, root.CurrentChild()));
        return types.back().get();
    }

    // A new element of the type under the parent (the root by default).
    VX5EntityGUIElement* AddElement(VX5EntityGUIElementType* type, VX5EntityGUIWindow* parent = nullptr)
    {
        auto* element = new VX5EntityGUIElement(type);
        (parent != nullptr ? parent : app.GetRootWindow())->AddChild(element, "element", 0.0f);
        return element;
    }

    // The built-in vector parameter of that id as the shader manager holds it.
    std::array<float, 4> Vector(uint32_t id)
    {
        float* value = nullptr;
        EXPECT_TRUE(app.GetShaderManager()->AccessVectorParam(id, value));
        return value != nullptr ? std::array<float, 4>{value[0], value[1], value[2], value[3]}
                                : std::array<float, 4>{};
    }

    // The value of the expression with the window as resolver.
    float Evaluate(VX5EntityGUIWindow& window, const std::string& text)
    {
        const std::unique_ptr<VX5ExpressionNode> expression(app.GetExpressionManager()->Parse(text));
        EXPECT_NE(nullptr, expression) << text;
        return expression->Evaluate(&window, nullptr);
    }

    std::vector<std::unique_ptr<VX5EntityGUIElementType>> types;
    GUITestApplication app;
};

class VX5EntityGUIElementTest : public VX5EntityGUIElementFixture, public testing::Test
{
};

// A parent window and an element under it, each with colour and tint weight, and what Draw hands the shader.
struct TintCase
{
    std::array<float, 4> parentColour;
    float parentWeight;
    std::array<float, 4> childColour;
    float childWeight;
    bool disabled;
    bool tintDisabled;
    std::array<float, 4> alpha;
    std::array<float, 4> tint;
};

class VX5EntityGUIElementTint : public VX5EntityGUIElementFixture, public testing::TestWithParam<TintCase>
{
};

TEST_P(VX5EntityGUIElementTint, ShouldHandTheShaderTheColourAndTintMultipliedDownTheTree)
{
    const TintCase& c = GetParam();
    VX5EntityGUIElementType* const type = MakeType(c.tintDisabled ? "" : "<tintdisabled>false</tintdisabled>");
    auto* parent = new VX5EntityGUIWindow(&app);
    app.GetRootWindow()->AddChild(parent, "parent", 0.0f);
    parent->SetColour(c.parentColour);
    parent->SetTintWeight(c.parentWeight);
    VX5EntityGUIElement* element = AddElement(type, parent);
    element->SetColour(c.childColour);
    element->SetTintWeight(c.childWeight);
    element->SetDisabled(c.disabled);

    EXPECT_TRUE(element->Draw());
    const std::array<float, 4> alpha = Vector(VX5ShaderParamAlpha);
    const std::array<float, 4> tint = Vector(VX5ShaderParamTint);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(c.alpha[i], alpha[i]) << "Alpha " << i;
        EXPECT_FLOAT_EQ(c.tint[i], tint[i]) << "Tint " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5EntityGUIElementTint,
    testing::Values(
        // Colours multiply component by component; alpha goes to Alpha's fourth component.
        TintCase{{1, 0.5f, 1, 0.5f}, 1, {0.5f, 1, 1, 1}, 1, false, true, {0, 0, 0, 0.5f}, {0.5f, 0.5f, 1, 1}},
        TintCase{{1, 1, 1, 1}, 1, {1, 1, 1, 1}, 1, false, true, {0, 0, 0, 1}, {1, 1, 1, 1}},
        // Tint weights multiply too.
        TintCase{{0.5f, 0.5f, 0.5f, 1}, 0.5f, {1, 0.2f, 1, 0.25f}, 0.5f, false, true, {0, 0, 0, 0.25f},
                 {0.5f, 0.1f, 0.5f, 0.25f}},
        // A disabled element draws with weight 0 when its type tints disabled ones...
        TintCase{{1, 1, 1, 1}, 1, {0.3f, 0.6f, 0.9f, 1}, 0.8f, true, true, {0, 0, 0, 1}, {0.3f, 0.6f, 0.9f, 0}},
        // ...and with its normal weight when "tintdisabled" is false.
        TintCase{{1, 1, 1, 1}, 0.5f, {0.3f, 0.6f, 0.9f, 1}, 0.8f, true, false, {0, 0, 0, 1},
                 {0.3f, 0.6f, 0.9f, 0.4f}}));

// A fade: the rate it starts with, the alpha before, the frames thought, and alpha, rate and visibility after.
struct FadeCase
{
    const char* name;
    float startAlpha;
    bool fadeIn;
    float fadeTime;
    int frames;
    float frameTime;
    float alpha;
    bool rateLeft;
    bool visible;
};

class VX5EntityGUIElementFade : public VX5EntityGUIElementFixture, public testing::TestWithParam<FadeCase>
{
};

TEST_P(VX5EntityGUIElementFade, ShouldStepTheFadeOncePerThinkAndSetTheVisibility)
{
    const FadeCase& c = GetParam();
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement* element = AddElement(type);
    element->SetAlpha(c.startAlpha);
    if (c.fadeIn)
        element->FadeIn(c.fadeTime);
    else
        element->FadeOut(c.fadeTime);
    for (int frame = 0; frame < c.frames; ++frame)
        element->Think(c.frameTime);
    EXPECT_NEAR(c.alpha, element->GetAlpha(), 1e-5f);
    EXPECT_EQ(c.rateLeft, element->GetFadeRate() != 0.0f);
    EXPECT_EQ(c.visible, element->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5EntityGUIElementFade,
    testing::Values(
        // One step of rate x frame time per Think: a fade in over 100 ms is 40% done after 40 ms.
        FadeCase{"InHalfway", 0.0f, true, 100.0f, 4, 10.0f, 0.4f, true, true},
        // It lasts the time it was given: after 100 ms alpha is (about) 1 and the rate still runs
        // until alpha would pass 1; the next Think ends it.
        FadeCase{"InEnds", 0.0f, true, 100.0f, 11, 10.0f, 1.0f, false, true},
        FadeCase{"OutHalfway", 1.0f, false, 100.0f, 5, 10.0f, 0.5f, true, true},
        // A last step larger than what is left: alpha 0, rate 0 and invisible in the same Think.
        FadeCase{"OutEnds", 1.0f, false, 100.0f, 3, 40.0f, 0.0f, false, false},
        FadeCase{"OutStartedLow", 0.1f, false, 10.0f, 1, 20.0f, 0.0f, false, false}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityGUIElementTest, ShouldLeaveTheVisibilityAloneWhileNoFadeRuns)
{
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement* element = AddElement(type);
    element->SetVisible(false);
    element->SetAlpha(0.5f);
    element->Think(16.0f);
    EXPECT_FALSE(element->IsVisible());
    EXPECT_FLOAT_EQ(0.5f, element->GetAlpha());
}

TEST_F(VX5EntityGUIElementTest, ShouldShowAnElementThatFadesInFromNothing)
{
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement* element = AddElement(type);
    element->SetVisible(false);
    element->FadeIn(100.0f);
    element->Think(10.0f);
    EXPECT_TRUE(element->IsVisible());
    EXPECT_NEAR(0.1f, element->GetAlpha(), 1e-6f);
}

TEST_F(VX5EntityGUIElementTest, ShouldAnswerTheParamsOfItsTypeAndRefuseNamesItHasNot)
{
    VX5EntityGUIElementType* const type = MakeType("<vectorparam type=\"stringlist\">Glow, 1, 2, 3, 4</vectorparam>");
    VX5EntityGUIElement* element = AddElement(type);
    ASSERT_EQ(1u, type->GetParams().GetCount());
    // A vector has no variables of its own: it answers nothing, which reads as 0.
    EXPECT_FLOAT_EQ(0.0f, Evaluate(*element, "Params.Glow.Width"));
    EXPECT_EQ(L"Could not find param named 'Shine'.", ThrownMessage([&] { Evaluate(*element, "Params.Shine"); }));
}

TEST_F(VX5EntityGUIElementTest, ShouldAlwaysRefuseParamsOfATypeWithoutParameters)
{
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement* element = AddElement(type);
    EXPECT_EQ(L"Could not find param named 'TexClr'.", ThrownMessage([&] { Evaluate(*element, "Params.TexClr.Width"); }));
    EXPECT_EQ(L"Programmer error: VX5ExprettionManager::Scene is deprecated.  Consider VX5ExpressionManager::Parent, "
              L"VX5ExpressionManager::Root, or VX5ExpressionManager::Self",
              ThrownMessage([&] { Evaluate(*element, "Scene.Width"); }));
    EXPECT_FLOAT_EQ(1.0f, Evaluate(*element, "Height"));
}

TEST_F(VX5EntityGUIElementTest, ShouldReadTheElementKeysOfItsDefinition)
{
    VX5EntityGUIElementType* const plain = MakeType();
    EXPECT_EQ(nullptr, plain->GetShader());
    EXPECT_TRUE(plain->GetTintDisabled());
    EXPECT_EQ(0u, plain->GetParams().GetCount());
    VX5EntityGUIElementType* const keyed = MakeType("<tintdisabled>false</tintdisabled><floatparam type=\"stringlist\">Speed, 2</floatparam>");
    EXPECT_FALSE(keyed->GetTintDisabled());
    EXPECT_EQ(1u, keyed->GetParams().GetCount());
    EXPECT_NE(std::wstring::npos,
              ThrownMessage([&] { MakeType("<shader>Missing.shd</shader>"); }).find(L"Shader file not found: Missing.shd"));
    const VX5EntityGUIElementType none(&app, nullptr);
    EXPECT_TRUE(none.GetTintDisabled());
    EXPECT_EQ(nullptr, none.GetDrawShader());
}

TEST_F(VX5EntityGUIElementTest, ShouldCacheItsTypeWhileVisibleAndForgetOnRelease)
{
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement* element = AddElement(type);
    element->SetVisible(false);
    element->Think(16.0f);
    EXPECT_FALSE(type->AreResourcesCached());
    element->SetVisible(true);
    element->Think(16.0f);
    EXPECT_TRUE(type->AreResourcesCached());
    EXPECT_TRUE(type->ReleaseResources());
    EXPECT_FALSE(type->AreResourcesCached());
}

TEST_F(VX5EntityGUIElementTest, ShouldKeepItsOwnTextureParameterByName)
{
    VX5EntityGUIElementType* const type = MakeType();
    VX5EntityGUIElement element(type);
    element.SetTextureParam("TexClr", nullptr);
    element.SetTextureParam("TexClr", nullptr);
    EXPECT_EQ(1u, element.GetParams().GetCount());
    EXPECT_EQ("TexClr", element.GetParams().GetAt(0)->GetName());
}
} // namespace
