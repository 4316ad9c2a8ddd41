// RMShaderParams: the names and types of the game's shader parameters.
#include "game/app/RMShaderParams.h"

namespace
{
// Short names that keep the table below readable, local to this source.
constexpr VX5ShaderParamType Vector = VX5ShaderParamType::Vector;
constexpr VX5ShaderParamType Matrix = VX5ShaderParamType::Matrix;
constexpr VX5ShaderParamType Texture = VX5ShaderParamType::Texture;

// A row's position must match its enumerator: "OverlayMat" is at index 19 and so has the id 58.
// Too many rows fail to compile, but swapped or missing ones do not.
constexpr RMShaderParamEntry Table[RMShaderParamCount] = {
    {"AmbientLightMod", Vector},  {"LineColour", Vector},         {"PortraitSlot", Vector},
    {"UnitColour", Vector},       {"ShieldOffset", Vector},       {"ShieldUVScale", Vector},
    {"ShieldTexture", Texture},   {"ShieldBumpTexture", Texture}, {"FaceTexture", Texture},
    {"UnitDirt", Vector},         {"CropLevel", Vector},          {"ForestTint", Vector},
    {"ForestTintWeight", Vector}, {"ForestOffset", Vector},       {"BurnAxes", Vector},
    {"BurnOffset", Vector},       {"FadeDist", Vector},           {"FogBlend", Vector},
    {"WinterBlend", Vector},      {"OverlayMat", Matrix},         {"OverlayProj", Vector},
    {"ObjAmbient", Vector},
};
} // namespace

std::span<const RMShaderParamEntry, RMShaderParamCount> RMShaderParamTable()
{
    // The table has static storage, so the returned view stays valid after the call.
    return Table;
}
