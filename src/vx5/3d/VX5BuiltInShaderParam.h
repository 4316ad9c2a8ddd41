// VX5BuiltInShaderParam: the fixed ids of the shader manager's built-in parameters.
#pragma once

#include <cstdint>

// The fixed ids of the built-in parameters; id 5 has no parameter.
enum VX5BuiltInShaderParam : uint32_t
{
    // Each value is written out, so adding or moving an entry cannot shift the id of another
    // parameter.
    VX5ShaderParamWorldMat = 0,
    VX5ShaderParamViewMat = 1,
    VX5ShaderParamProjMat = 2,
    VX5ShaderParamViewProjMat = 3,
    VX5ShaderParamWorldViewProjMat = 4,
    // Numbering resumes at 6 after the gap; without the written value this entry would become 5.
    VX5ShaderParamPosition = 6,
    VX5ShaderParamTweenFactor = 7,
    VX5ShaderParamCursor = 8,
    VX5ShaderParamAlpha = 9,
    VX5ShaderParamTint = 10,
    VX5ShaderParamAmbient = 11,
    VX5ShaderParamDiffuse = 12,
    VX5ShaderParamSpecular = 13,
    VX5ShaderParamLightDir = 14,
    VX5ShaderParamLightRight = 15,
    VX5ShaderParamObjLightDir = 16,
    VX5ShaderParamShaderLOD = 17,
    VX5ShaderParamNormal = 18,
    VX5ShaderParamTexClr = 19,
    VX5ShaderParamTexClr2 = 20,
    VX5ShaderParamTexClr3 = 21,
    VX5ShaderParamTexClr4 = 22,
    VX5ShaderParamTexAlpha = 23,
    VX5ShaderParamTexBump = 24,
    VX5ShaderParamTexBump2 = 25,
    VX5ShaderParamTexReflect = 26,
    VX5ShaderParamTexOffset = 27,
    VX5ShaderParamCamDir = 28,
    VX5ShaderParamCamUp = 29,
    VX5ShaderParamCamRight = 30,
    VX5ShaderParamCamPos = 31,
    VX5ShaderParamObjCamPos = 32,
    // The three offset parameters have consecutive ids, 33 to 35.
    VX5ShaderParamTerrainTextureOffsets1 = 33,
    VX5ShaderParamTerrainTextureOffsets2 = 34,
    VX5ShaderParamTerrainTextureOffsets3 = 35,
    VX5ShaderParamTerrainTextureScale = 36,
    VX5ShaderParamTerrainTextureSlots = 37,
    VX5ShaderParamTerrainPatchOffsets = 38,
    // One past the highest id (38 + 1), not the number of parameters: 38 are named, since the gap
    // takes up one id. An array indexed by id needs this many entries, and a new id at the end
    // must raise it.
    VX5ShaderParamBuiltInCount = 39,
};
