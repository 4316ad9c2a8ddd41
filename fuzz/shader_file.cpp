// Fuzz target: any bytes read as a shader file must load into a shader or be refused, and every pass
// of the method selected must then apply on the headless device, declaring its streams, compiling or
// assembling its programs and setting its states, with no failure but VX5Exception.
#include "HeadlessFuzzApp.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HeadlessFuzzApp app("quendral-shader-fuzz-");
    VX5ShaderManager& shaders = *app.GetShaderManager();
    app.WriteShaderFile("fuzz.shd", data, size);
    shaders.ReloadShaders();
    shaders.ResetStateCache();
    try
    {
        VX5Shader* shader = shaders.LoadShader("fuzz.shd");
        if (shader == nullptr || !shader->SelectMethod())
            return 0;
        shaders.SetParams(shader->GetParams());
        shader->ApplyVertexDeclaration();
        for (size_t k = 0; k < shader->GetPassCount(); ++k)
        {
            VX5ShaderPass* pass = shader->GetPass(k);
            pass->ApplyRenderStates();
            pass->ApplyRenderStates();
            pass->End();
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
