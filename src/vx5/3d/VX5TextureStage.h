// VX5TextureStage: one fixed-function texture stage of a shader pass, and how it is read and applied.
#pragma once

#include <cstdint>

class VX5ConfigNode;
class VX5ShaderParam;
class VX5ShaderPass;

// The operations and arguments of one stage (0 unless given); texture is a texture parameter
// of the shader manager, or null to leave the stage's texture as it is. colourArg3 and
// alphaArg3 are kept but never sent to the device.
struct VX5TextureStage
{
    VX5ShaderPass* pass = nullptr;
    uint32_t coordIndex = 0;
    uint32_t colourOp = 0;
    uint32_t colourArg1 = 0;
    uint32_t colourArg2 = 0;
    uint32_t colourArg3 = 0;
    uint32_t alphaOp = 0;
    uint32_t alphaArg1 = 0;
    uint32_t alphaArg2 = 0;
    uint32_t alphaArg3 = 0;
    VX5ShaderParam* texture = nullptr;
};

// Reads the "stage" entry into the stage: "texture" (a parameter
// name, registered in the manager as a texture when missing), "colourop", "colourarg1" to "3",
// "alphaop", "alphaarg1" to "3" (words) and "coordindex" (an integer). Answers true.
bool VX5LoadTextureStage(VX5TextureStage& stage, VX5ConfigNode& entry);
// Binds the stage's texture (when it has one) on stage n and sets its coordinate index,
// operations and first two arguments through the manager's caches. False, nothing set, when the
// stage names a texture that cannot be had on the device.
bool VX5ApplyTextureStage(VX5TextureStage& stage, uint32_t n);
