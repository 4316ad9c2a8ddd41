// PlatformGraphicsStates: the numbers of the graphics device's render states, transforms, primitive types,
// vertex formats and lock flags, and the viewport.
#pragma once

#include <array>
#include <cstdint>

// Render states by the numbers that shader files and texts hold. Values are 32-bit words; states
// that hold a float hold its bits.
enum class PlatformRenderState : uint32_t
{
    ZEnable = 7,
    FillMode = 8,
    ShadeMode = 9,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    LastPixel = 16,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    SpecularEnable = 29,
    FogColour = 34,
    FogTableMode = 35,
    FogStart = 36,
    FogEnd = 37,
    FogDensity = 38,
    RangeFogEnable = 48,
    StencilEnable = 52,
    StencilFail = 53,
    StencilZFail = 54,
    StencilPass = 55,
    StencilFunc = 56,
    StencilRef = 57,
    StencilMask = 58,
    StencilWriteMask = 59,
    TextureFactor = 60,
    Wrap0 = 128,
    Clipping = 136,
    Lighting = 137,
    Ambient = 139,
    FogVertexMode = 140,
    ColourVertex = 141,
    LocalViewer = 142,
    NormalizeNormals = 143,
    DiffuseMaterialSource = 145,
    SpecularMaterialSource = 146,
    AmbientMaterialSource = 147,
    EmissiveMaterialSource = 148,
    VertexBlend = 151,
    ClipPlaneEnable = 152,
    PointSize = 154,
    PointSizeMin = 155,
    PointSpriteEnable = 156,
    PointScaleEnable = 157,
    PointScaleA = 158,
    PointScaleB = 159,
    PointScaleC = 160,
    MultiSampleAntialias = 161,
    MultiSampleMask = 162,
    PatchEdgeStyle = 163,
    DebugMonitorToken = 165,
    PointSizeMax = 166,
    IndexedVertexBlendEnable = 167,
    ColourWriteEnable = 168,
    TweenFactor = 170,
    BlendOp = 171,
    PositionDegree = 172,
    NormalDegree = 173,
    ScissorTestEnable = 174,
    SlopeScaleDepthBias = 175,
    AntialiasedLineEnable = 176,
    MinTessellationLevel = 178,
    MaxTessellationLevel = 179,
    AdaptiveTessX = 180,
    AdaptiveTessY = 181,
    AdaptiveTessZ = 182,
    AdaptiveTessW = 183,
    EnableAdaptiveTessellation = 184,
    TwoSidedStencilMode = 185,
    CCWStencilFail = 186,
    CCWStencilZFail = 187,
    CCWStencilPass = 188,
    CCWStencilFunc = 189,
    ColourWriteEnable1 = 190,
    ColourWriteEnable2 = 191,
    ColourWriteEnable3 = 192,
    BlendFactor = 193,
    SRGBWriteEnable = 194,
    DepthBias = 195,
    Wrap8 = 198,
    SeparateAlphaBlendEnable = 206,
    SrcBlendAlpha = 207,
    DestBlendAlpha = 208,
    BlendOpAlpha = 209,
};

// Render-state numbers lie below this.
inline constexpr uint32_t PlatformRenderStateLimit = 210;

// Values of the fill, cull, compare, blend, blend-op and stencil-op states.
inline constexpr uint32_t PlatformFillPoint = 1;
inline constexpr uint32_t PlatformFillWireframe = 2;
inline constexpr uint32_t PlatformFillSolid = 3;
inline constexpr uint32_t PlatformCullNone = 1;
inline constexpr uint32_t PlatformCullCW = 2;
inline constexpr uint32_t PlatformCullCCW = 3;
inline constexpr uint32_t PlatformCmpNever = 1;
inline constexpr uint32_t PlatformCmpLess = 2;
inline constexpr uint32_t PlatformCmpEqual = 3;
inline constexpr uint32_t PlatformCmpLessEqual = 4;
inline constexpr uint32_t PlatformCmpGreater = 5;
inline constexpr uint32_t PlatformCmpNotEqual = 6;
inline constexpr uint32_t PlatformCmpGreaterEqual = 7;
inline constexpr uint32_t PlatformCmpAlways = 8;
inline constexpr uint32_t PlatformBlendZero = 1;
inline constexpr uint32_t PlatformBlendOne = 2;
inline constexpr uint32_t PlatformBlendSrcColour = 3;
inline constexpr uint32_t PlatformBlendInvSrcColour = 4;
inline constexpr uint32_t PlatformBlendSrcAlpha = 5;
inline constexpr uint32_t PlatformBlendInvSrcAlpha = 6;
inline constexpr uint32_t PlatformBlendDestAlpha = 7;
inline constexpr uint32_t PlatformBlendInvDestAlpha = 8;
inline constexpr uint32_t PlatformBlendDestColour = 9;
inline constexpr uint32_t PlatformBlendInvDestColour = 10;
inline constexpr uint32_t PlatformBlendSrcAlphaSat = 11;
inline constexpr uint32_t PlatformBlendBlendFactor = 14;
inline constexpr uint32_t PlatformBlendInvBlendFactor = 15;
inline constexpr uint32_t PlatformBlendOpAdd = 1;
inline constexpr uint32_t PlatformBlendOpSubtract = 2;
inline constexpr uint32_t PlatformBlendOpRevSubtract = 3;
inline constexpr uint32_t PlatformBlendOpMin = 4;
inline constexpr uint32_t PlatformBlendOpMax = 5;
inline constexpr uint32_t PlatformStencilOpKeep = 1;
inline constexpr uint32_t PlatformStencilOpZero = 2;
inline constexpr uint32_t PlatformStencilOpReplace = 3;
inline constexpr uint32_t PlatformStencilOpIncrSat = 4;
inline constexpr uint32_t PlatformStencilOpDecrSat = 5;
inline constexpr uint32_t PlatformStencilOpInvert = 6;
inline constexpr uint32_t PlatformStencilOpIncr = 7;
inline constexpr uint32_t PlatformStencilOpDecr = 8;

// The transforms of drawing without a vertex program, applied to row vectors in this order.
enum class PlatformTransformState : uint32_t
{
    View = 2,
    Projection = 3,
    World = 256,
};

// A 4 x 4 matrix in rows, for row vectors: a point p becomes p · M, the translation in the fourth row.
using PlatformMatrix = std::array<float, 16>;
inline constexpr PlatformMatrix PlatformIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What DrawPrimitive draws.
enum class PlatformPrimitiveType : uint32_t
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Vertex formats described by flags: the position (untransformed, or already in screen pixels with
// a reciprocal w), then the normal, the diffuse colour (a 32-bit 0xAARRGGBB) and texture
// coordinates, in this order in each vertex.
inline constexpr uint32_t PlatformFVFXYZ = 0x002;
inline constexpr uint32_t PlatformFVFXYZRHW = 0x004;
inline constexpr uint32_t PlatformFVFPositionMask = 0x400E;
inline constexpr uint32_t PlatformFVFNormal = 0x010;
inline constexpr uint32_t PlatformFVFDiffuse = 0x040;
inline constexpr uint32_t PlatformFVFSpecular = 0x080;
inline constexpr uint32_t PlatformFVFTexCountMask = 0xF00;
inline constexpr uint32_t PlatformFVFTexCountShift = 8;

// The bytes of one vertex of the format: 0 for a format without a position this device draws
// (XYZ or XYZRHW). Texture coordinate set n has 2 floats unless bits 16 + 2n say otherwise (3: 1
// float, 1: 3 floats, 2: 4 floats).
uint32_t PlatformFVFVertexSize(uint32_t fvf);

// Buffer usages and lock flags.
inline constexpr uint32_t PlatformUsageWriteOnly = 0x008;
inline constexpr uint32_t PlatformUsageDynamic = 0x200;
// The whole buffer's old contents are given up: the lock hands out memory whose contents are undefined.
inline constexpr uint32_t PlatformLockDiscard = 0x2000;
inline constexpr uint32_t PlatformLockNoOverwrite = 0x1000;
inline constexpr uint32_t PlatformLockReadOnly = 0x0010;

// The part of the render target that drawing and clearing reach, in pixels from the top-left
// corner, with the depth range that drawing maps to.
struct PlatformViewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;

    bool operator==(const PlatformViewport&) const = default;
};
