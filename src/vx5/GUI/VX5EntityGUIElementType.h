// VX5EntityGUIElementType: the base of the GUI element types: class id "GUIE", the shader and the shader
// parameters its elements draw with, and the disabled tint.
#pragma once

#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"

#include <string>

class VX5Shader;

/*
 Besides the window keys an element type reads "shader" (a shader file, loaded through the
 shader manager at construction: a file that cannot be found fails the construction),
 "tintdisabled" (bool, true by default: a disabled element draws with tint weight 0) and the
 shader parameter declarations "floatparam", "vectorparam", "matrixparam" and "textureparam"
 into the type's parameter list. A type made without a definition has no shader, an empty list
 and tintdisabled true.

 Elements whose type names no shader draw with the default GUI shader, "GUIBasic.shd", loaded
 once through the application's shader manager by the first element type made with one; a
 program without that file has no default (the trace says so) and such elements draw nothing.

 CacheResources loads the textures of the texture parameters once (until ReleaseResources);
 a texture that cannot be loaded leaves the type cached and its parameter without a texture.
 Main thread only.
*/
class VX5EntityGUIElementType : public VX5EntityGUIWindowType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GUIE");
    static constexpr const char* DefaultShaderName = "GUIBasic.shd";

    VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityGUIElementType() override;

    // A new VX5EntityGUIElement of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // With a non-zero argument releases first; loads the parameters' textures unless cached,
    // then marks the type cached. True.
    bool CacheResources(uint32_t force) override;
    // Lets the parameters' textures go and clears the cached mark. True.
    bool ReleaseResources() override;

    // The shader the definition names, or none.
    VX5Shader* GetShader() const { return m_shader; }
    // The shader of a type built in code (one of the shader manager's).
    void SetShader(VX5Shader* shader) { m_shader = shader; }
    // The type's shader, else the default GUI shader; none when neither is there.
    VX5Shader* GetDrawShader() const;
    VX5ShaderParamList& GetParams() { return m_params; }
    bool GetTintDisabled() const { return m_tintDisabled; }

private:
    void ReadKeys(VX5ConfigNode& node);
    void LoadDefaultShader();

    VX5Shader* m_shader = nullptr;
    VX5Shader* m_defaultShader = nullptr;
    VX5ShaderParamList m_params;
    bool m_tintDisabled = true;
};
