// RMShaderParams: the game's 22 shader parameters, their fixed ids and the table they are registered from.
#pragma once

#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderParam.h"

#include <cstdint>
#include <span>

// The game's parameters follow the shader manager's built-in ones, so parameter k of this list
// has the id 39 + k. The game's drawing code addresses them by these ids, so the order never
// changes.
enum RMShaderParam : uint32_t
{
    RMShaderParamAmbientLightMod = VX5ShaderParamBuiltInCount,
    RMShaderParamLineColour,
    RMShaderParamPortraitSlot,
    RMShaderParamUnitColour,
    RMShaderParamShieldOffset,
    RMShaderParamShieldUVScale,
    RMShaderParamShieldTexture,
    RMShaderParamShieldBumpTexture,
    RMShaderParamFaceTexture,
    RMShaderParamUnitDirt,
    RMShaderParamCropLevel,
    RMShaderParamForestTint,
    RMShaderParamForestTintWeight,
    RMShaderParamForestOffset,
    RMShaderParamBurnAxes,
    RMShaderParamBurnOffset,
    RMShaderParamFadeDist,
    RMShaderParamFogBlend,
    RMShaderParamWinterBlend,
    RMShaderParamOverlayMat,
    RMShaderParamOverlayProj,
    RMShaderParamObjAmbient,
    RMShaderParamEnd,
};

constexpr uint32_t RMShaderParamCount = RMShaderParamEnd - RMShaderParamAmbientLightMod;

struct RMShaderParamEntry
{
    const char* name;
    VX5ShaderParamType type;
};

// The 22 parameters in registration order.
std::span<const RMShaderParamEntry, RMShaderParamCount> RMShaderParamTable();
