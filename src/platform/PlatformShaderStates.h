// PlatformShaderStates: the numbers of the texture-stage states, sampler states, vertex-declaration
// elements and shader-constant registers of the graphics device.
#pragma once

#include <cstdint>

// Texture stages of drawing without a pixel program.
inline constexpr uint32_t PlatformMaxTextureStages = 8;
// Samplers a pixel program (or a texture stage) reads.
inline constexpr uint32_t PlatformMaxSamplers = 16;

// Texture-stage states by the numbers that shader files and texts hold.
enum class PlatformTextureStageState : uint32_t
{
    ColourOp = 1,
    ColourArg1 = 2,
    ColourArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    BumpEnvMat00 = 7,
    BumpEnvMat01 = 8,
    BumpEnvMat10 = 9,
    BumpEnvMat11 = 10,
    TexCoordIndex = 11,
    BumpEnvLScale = 22,
    BumpEnvLOffset = 23,
    TextureTransformFlags = 24,
    ColourArg0 = 26,
    AlphaArg0 = 27,
    ResultArg = 28,
    Constant = 32,
};
// Texture-stage state numbers lie below this.
inline constexpr uint32_t PlatformTextureStageStateLimit = 33;

// The operations of a texture stage's colour and alpha.
inline constexpr uint32_t PlatformTopDisable = 1;
inline constexpr uint32_t PlatformTopSelectArg1 = 2;
inline constexpr uint32_t PlatformTopSelectArg2 = 3;
inline constexpr uint32_t PlatformTopModulate = 4;
inline constexpr uint32_t PlatformTopModulate2x = 5;
inline constexpr uint32_t PlatformTopModulate4x = 6;
inline constexpr uint32_t PlatformTopAdd = 7;
inline constexpr uint32_t PlatformTopAddSigned = 8;
inline constexpr uint32_t PlatformTopAddSigned2x = 9;
inline constexpr uint32_t PlatformTopSubtract = 10;
inline constexpr uint32_t PlatformTopAddSmooth = 11;
inline constexpr uint32_t PlatformTopBlendDiffuseAlpha = 12;
inline constexpr uint32_t PlatformTopBlendTextureAlpha = 13;
inline constexpr uint32_t PlatformTopBlendFactorAlpha = 14;
inline constexpr uint32_t PlatformTopBlendTextureAlphaPM = 15;
inline constexpr uint32_t PlatformTopBlendCurrentAlpha = 16;
inline constexpr uint32_t PlatformTopPremodulate = 17;
inline constexpr uint32_t PlatformTopModulateAlphaAddColour = 18;
inline constexpr uint32_t PlatformTopModulateColourAddAlpha = 19;
inline constexpr uint32_t PlatformTopModulateInvAlphaAddColour = 20;
inline constexpr uint32_t PlatformTopModulateInvColourAddAlpha = 21;
inline constexpr uint32_t PlatformTopBumpEnvMap = 22;
inline constexpr uint32_t PlatformTopBumpEnvMapLuminance = 23;
inline constexpr uint32_t PlatformTopDotProduct3 = 24;
inline constexpr uint32_t PlatformTopMultiplyAdd = 25;
inline constexpr uint32_t PlatformTopLerp = 26;

// The arguments of a texture stage: one source, with the modifier flags added.
inline constexpr uint32_t PlatformTaDiffuse = 0;
inline constexpr uint32_t PlatformTaCurrent = 1;
inline constexpr uint32_t PlatformTaTexture = 2;
inline constexpr uint32_t PlatformTaTFactor = 3;
inline constexpr uint32_t PlatformTaSpecular = 4;
inline constexpr uint32_t PlatformTaTemp = 5;
inline constexpr uint32_t PlatformTaConstant = 6;
inline constexpr uint32_t PlatformTaSelectMask = 0x0F;
inline constexpr uint32_t PlatformTaComplement = 0x10;
inline constexpr uint32_t PlatformTaAlphaReplicate = 0x20;

// Sampler states by the numbers that shader files and texts hold.
enum class PlatformSamplerState : uint32_t
{
    AddressU = 1,
    AddressV = 2,
    AddressW = 3,
    BorderColour = 4,
    MagFilter = 5,
    MinFilter = 6,
    MipFilter = 7,
    MipMapLODBias = 8,
    MaxMipLevel = 9,
    MaxAnisotropy = 10,
    SRGBTexture = 11,
    ElementIndex = 12,
    DMapOffset = 13,
};
// Sampler state numbers lie below this.
inline constexpr uint32_t PlatformSamplerStateLimit = 14;

// Texture addressing and filters.
inline constexpr uint32_t PlatformAddressWrap = 1;
inline constexpr uint32_t PlatformAddressMirror = 2;
inline constexpr uint32_t PlatformAddressClamp = 3;
inline constexpr uint32_t PlatformAddressBorder = 4;
inline constexpr uint32_t PlatformAddressMirrorOnce = 5;
inline constexpr uint32_t PlatformFilterNone = 0;
inline constexpr uint32_t PlatformFilterPoint = 1;
inline constexpr uint32_t PlatformFilterLinear = 2;
inline constexpr uint32_t PlatformFilterAnisotropic = 3;
inline constexpr uint32_t PlatformFilterPyramidalQuad = 6;
inline constexpr uint32_t PlatformFilterGaussianQuad = 7;

// The value types of a vertex element.
enum class PlatformDeclType : uint8_t
{
    Float1 = 0,
    Float2 = 1,
    Float3 = 2,
    Float4 = 3,
    Colour = 4, // 0xAARRGGBB, read as four values from 0 to 1 (red, green, blue, alpha)
    UByte4 = 5,
    Short2 = 6,
    Short4 = 7,
    UByte4N = 8,
    Short2N = 9,
    Short4N = 10,
    UShort2N = 11,
    UShort4N = 12,
    UDec3 = 13,
    Dec3N = 14,
    Float16x2 = 15,
    Float16x4 = 16,
    Unused = 17, // only in the end marker
};
// How a vertex element is processed; only Default is drawn.
inline constexpr uint8_t PlatformDeclMethodDefault = 0;
inline constexpr uint8_t PlatformDeclMethodLimit = 7;

// What a vertex element means to the program that reads it.
enum class PlatformDeclUsage : uint8_t
{
    Position = 0,
    BlendWeight = 1,
    BlendIndices = 2,
    Normal = 3,
    PointSize = 4,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    TessFactor = 8,
    PositionT = 9,
    Colour = 10,
    Fog = 11,
    Depth = 12,
    Sample = 13,
};
inline constexpr uint8_t PlatformDeclUsageLimit = 14;
// Usage indices lie below this.
inline constexpr uint8_t PlatformDeclUsageIndexLimit = 16;

// One element of a vertex declaration: where in which stream a value lies and what it means.
struct PlatformVertexElement
{
    uint16_t stream = 0;
    uint16_t offset = 0;
    PlatformDeclType type = PlatformDeclType::Float3;
    uint8_t method = PlatformDeclMethodDefault;
    PlatformDeclUsage usage = PlatformDeclUsage::Position;
    uint8_t usageIndex = 0;

    bool operator==(const PlatformVertexElement&) const = default;
};
// The element that ends a declaration's list: stream 0xFF, type Unused.
inline constexpr PlatformVertexElement PlatformVertexElementEnd = {
    0xFF, 0, PlatformDeclType::Unused, 0, PlatformDeclUsage::Position, 0};
// Elements a declaration holds at most, besides the end marker.
inline constexpr uint32_t PlatformMaxVertexElements = 64;
// The bytes one value of the type takes in its stream (0 for Unused).
uint32_t PlatformDeclTypeSize(PlatformDeclType type);

// The register files of the programs: float4 constants, int4 constants and bools.
inline constexpr uint32_t PlatformMaxVertexShaderConstantsF = 256;
inline constexpr uint32_t PlatformMaxPixelShaderConstantsF = 224;
inline constexpr uint32_t PlatformMaxShaderConstantsI = 16;
inline constexpr uint32_t PlatformMaxShaderConstantsB = 16;
