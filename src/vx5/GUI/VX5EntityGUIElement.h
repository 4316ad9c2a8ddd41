// VX5EntityGUIElement: the base of every drawn widget: its shader parameters, the colour and tint it hands
// the shader, its fades and the caching of its type's resources while it is visible.
#pragma once

#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <array>
#include <string>

class VX5EntityMesh;
class VX5TextureResource;
struct VX5Matrix;

/*
 A window drawn through a shader. Before a widget draws its geometry it hands the shader
 manager its type's parameter list, then its own (so the own values win), and calls Draw, which
 sets the built-in vectors "Alpha" = (0, 0, 0, alpha) and "Tint" = (red, green, blue, weight):
 the colour is the element's colour multiplied component by component with every ancestor's up
 to the root, the weight likewise the tint weights' product, or 0 for a disabled element whose
 type tints disabled ones. Draw does not draw the children: each widget draws what it owns.

 Think runs a fade started by FadeIn or FadeOut one step of rate x frame time per Think (the
 window's own step is held back for it, so a fade lasts the time it was given): a fade in ends
 with the rate at 0 once alpha would pass 1, a fade out once the step would take alpha below 0,
 which makes alpha 0. While a fade runs the element is visible exactly when its alpha is not 0.
 Then the window's Think runs, and an element whose alpha is above 0 caches its type's resources.

 Expressions may read the type's shader parameters as "Params.<name>..." (a texture parameter
 answers its texture's Width, Height and Aspect); a name no parameter bears raises "Could not
 find param named '<name>'.". Elements start at depth 0. Main thread only.
*/
class VX5EntityGUIElement : public VX5EntityGUIWindow
{
public:
    explicit VX5EntityGUIElement(VX5EntityGUIElementType* type);
    ~VX5EntityGUIElement() override;

    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    VX5EntityGUIElementType* GetType() const override { return m_elementType; }
    void Think(float frameTime) override;
    // Sets "Alpha" and "Tint" (see the class comment); true.
    bool Draw() override;

    // The colour times the parent's inherited colour, up to the root.
    std::array<float, 4> GetInheritedColour() const;
    // The tint weight times the parent's inherited tint weight, up to the root.
    float GetInheritedTintWeight() const;
    // The weight Draw hands the shader: 0 when disabled and the type tints disabled elements.
    float GetDrawTintWeight() const;

    // The own parameters, handed to the shader after the type's.
    VX5ShaderParamList& GetParams() { return m_params; }
    // Sets the own texture parameter of that name (made when missing) to the texture (none
    // allowed), taking over the use of it that the caller holds (as the resource manager hands
    // textures out); the parameter's former texture is let go.
    void SetTextureParam(const std::string& name, VX5TextureResource* texture);

protected:
    // The type's parameter list, then the own one, into the shader manager.
    void SetShaderParams();
    // The window transform as a matrix.
    VX5Matrix GetTransformMatrix() const;
    // The draw of a widget shown as one mesh: the centred transform, the mesh placed by it, the
    // parameter lists, Draw, and the mesh through every pass of the type's or the default GUI
    // shader.
    void DrawMesh(VX5EntityMesh& mesh);

private:
    // One step of a running fade (see the class comment).
    void StepFade(float frameTime);

    VX5EntityGUIElementType* m_elementType;
    VX5ShaderParamList m_params;
};
