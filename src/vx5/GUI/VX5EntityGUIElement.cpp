// VX5EntityGUIElement: inherited colours and tints, fades, the "Params" variables and the shader values.
#include "vx5/GUI/VX5EntityGUIElement.h"

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5Matrix.h"

#include <cmath>
#include <memory>

// Works out what a widget hands the shader manager: colour and tint combined over its ancestors,
// then the parameter lists of its type and its own. Think advances the fade, lets the window
// think, then caches the type's resources if anything can be seen. DrawMesh is the complete draw
// path for a one-mesh widget, while Draw sets only the two built-in vectors. The element keeps a
// pointer to its type and uses it throughout, so the type must outlive it.
VX5EntityGUIElement::VX5EntityGUIElement(VX5EntityGUIElementType* type)
    : VX5EntityGUIWindow(type), m_elementType(type)
{
}

VX5EntityGUIElement::~VX5EntityGUIElement()
{
    // Lets go only the textures of the element's own list; the type's list is shared by its
    // elements and released by the type.
    VX5ShaderManager::ReleaseParamTextures(m_params);
}

std::array<float, 4> VX5EntityGUIElement::GetInheritedColour() const
{
    std::array<float, 4> colour = GetColour();
    // The product is taken afresh on each call, so a change in an ancestor shows at once: own
    // alpha 0.5 under a parent at 0.5 and a root at 1 gives 0.25.
    for (const VX5EntityGUIWindow* node = GetParent(); node != nullptr; node = node->GetParent())
        for (size_t i = 0; i < colour.size(); ++i)
            colour[i] *= node->GetColour()[i];
    return colour;
}

float VX5EntityGUIElement::GetInheritedTintWeight() const
{
    float weight = GetTintWeight();
    for (const VX5EntityGUIWindow* node = GetParent(); node != nullptr; node = node->GetParent())
        weight *= node->GetTintWeight();
    return weight;
}

float VX5EntityGUIElement::GetDrawTintWeight() const
{
    return IsDisabled() && m_elementType->GetTintDisabled() ? 0.0f : GetInheritedTintWeight();
}

void VX5EntityGUIElement::StepFade(float frameTime)
{
    const float rate = GetFadeRate();
    if (rate == 0.0f)
        return;
    // The sign of the step is the direction of the fade. With rate -2 and a frame of 0.1 the step
    // is -0.2: alpha 0.5 becomes 0.3, while alpha 0.1 is less than the step and ends at 0 with the
    // rate cleared.
    const float step = rate * frameTime;
    float alpha = GetAlpha();
    if (step > 0.0f)
    {
        alpha += step;
        // The test is strict, so an alpha that lands exactly on 1 keeps its rate until the next
        // Think clears it.
        if (alpha > 1.0f)
        {
            alpha = 1.0f;
            SetFadeRate(0.0f);
        }
    }
    else if (alpha < std::fabs(step))
    {
        alpha = 0.0f;
        SetFadeRate(0.0f);
    }
    else
        alpha += step;
    SetAlpha(alpha);
    // Reached only while a fade runs; without one the early return leaves visibility as others set
    // it.
    SetVisible(alpha != 0.0f);
}

void VX5EntityGUIElement::Think(float frameTime)
{
    StepFade(frameTime);
    // The window would step the fade a second time; it runs with the rate held back.
    const float rate = GetFadeRate();
    SetFadeRate(0.0f);
    VX5EntityGUIWindow::Think(frameTime);
    // A rate that is no longer 0 was set during the window's Think and is kept; otherwise the
    // held-back rate returns, which is 0 if StepFade has just ended the fade.
    if (GetFadeRate() == 0.0f)
        SetFadeRate(rate);
    if (GetAlpha() > 0.0f)
        m_elementType->CacheResources(0);
}

bool VX5EntityGUIElement::Draw()
{
    VX5ShaderManager* const shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return true;
    const std::array<float, 4> colour = GetInheritedColour();
    const float alpha[4] = {0.0f, 0.0f, 0.0f, colour[3]};
    const float tint[4] = {colour[0], colour[1], colour[2], GetDrawTintWeight()};
    shaders->SetVectorParam(VX5ShaderParamAlpha, alpha);
    shaders->SetVectorParam(VX5ShaderParamTint, tint);
    return true;
}

uint32_t VX5EntityGUIElement::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                              uint32_t mode)
{
    if (variable == nullptr || value == nullptr)
        return 0;
    if (variable->GetBuiltInId() != VX5ExpressionVar::Params)
        return VX5EntityGUIWindow::ResolveVariable(variable, value, kind, mode);
    // For "Params.TexClr.Width" the member here is "TexClr", looked up in the type's list, and its
    // own member "Width" is what the parameter resolves.
    const VX5ExpressionVar* const name = variable->GetMember();
    if (name == nullptr)
        return 0;
    VX5ShaderParam* const param = m_elementType->GetParams().Find(name->GetName());
    if (param == nullptr)
        VX5_THROW(VX5Exception, "Could not find param named '" + name->GetName() + "'.");
    return param->ResolveVariable(name->GetMember(), value, kind, mode);
}

void VX5EntityGUIElement::SetTextureParam(const std::string& name, VX5TextureResource* texture)
{
    VX5ShaderParam* param = m_params.Find(name);
    // Checked before the cast below, which has no check of its own. The throw comes before
    // AdoptTexture, so the caller still holds its use of the texture.
    if (param != nullptr && param->GetType() != VX5ShaderParamType::Texture)
        VX5_THROW(VX5Exception, "The parameter " + name + " of a GUI element is not a texture.");
    if (param == nullptr)
        param = m_params.Append(std::make_unique<VX5ShaderTextureParam>(name));
    static_cast<VX5ShaderTextureParam*>(param)->AdoptTexture(texture);
}

void VX5EntityGUIElement::SetShaderParams()
{
    VX5ShaderManager* const shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    shaders->SetParams(m_elementType->GetParams());
    shaders->SetParams(m_params);
}

VX5Matrix VX5EntityGUIElement::GetTransformMatrix() const
{
    VX5Matrix matrix;
    // The window keeps its transform as 16 values row by row: row 1, column 2 comes from index 6.
    for (size_t row = 0; row < 4; ++row)
        for (size_t column = 0; column < 4; ++column)
            matrix.m[row][column] = GetTransform()[row * 4 + column];
    return matrix;
}

void VX5EntityGUIElement::DrawMesh(VX5EntityMesh& mesh)
{
    // Must come first, since the next line copies the transform into the mesh.
    UpdateTransform(true);
    mesh.SetWorldMatrix(GetTransformMatrix());
    SetShaderParams();
    // The qualified call bypasses overriding, so a widget whose own Draw calls DrawMesh does not
    // recurse.
    VX5EntityGUIElement::Draw();
    mesh.Draw(m_elementType->GetDrawShader(), -1);
}
