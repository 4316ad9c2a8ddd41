// PlatformGraphicsCaps: what a graphics device can do, member by member, with the flag values its fields
// hold.
#pragma once

#include <cstdint>

/*
 The capabilities of a device type on an adapter: limits, shader versions and flag words, one
 member for each the engine reads or reports. Flag words combine the flags below; the numbers are
 those the capability words of the engine's texts and reports have always held, so they keep
 them. A backend fills what it has: the headless one a fixed record (or a test's), the OpenGL one
 from the limits and version of its context. Plain data.
*/
struct PlatformGraphicsCaps
{
    // 1 the hardware device, 2 the reference rasteriser.
    int32_t deviceType = 1;
    // Defaults to the first adapter; PlatformStandardGraphicsCaps leaves it so.
    uint32_t adapterOrdinal = 0;
    // Flags of the first capability word; the standard record leaves it 0, so it does not report
    // PlatformCapsReadScanline.
    uint32_t caps = 0;
    uint32_t caps2 = 0;
    uint32_t caps3 = 0;
    // A set of PlatformPresentInterval bits, not a number of refreshes, so several intervals can
    // be reported together.
    uint32_t presentationIntervals = 0;
    uint32_t cursorCaps = 0;
    uint32_t devCaps = 0;
    uint32_t primitiveMiscCaps = 0;
    uint32_t rasterCaps = 0;
    // Uses the PlatformCmpCaps flags, as alphaCmpCaps does; 0 reports no comparison at all.
    uint32_t zCmpCaps = 0;
    // Shares the PlatformBlendCaps flags with destBlendCaps. The words are separate so that a
    // factor can be reported for one side only.
    uint32_t srcBlendCaps = 0;
    uint32_t destBlendCaps = 0;
    uint32_t alphaCmpCaps = 0;
    uint32_t shadeCaps = 0;
    // Holds both the kinds of texture on offer and the limits on their sides, so a set bit is not
    // always a gain: PlatformTextureCapsPow2 and PlatformTextureCapsSquareOnly restrict.
    uint32_t textureCaps = 0;
    // This word, the two after it, stretchRectFilterCaps and vertexTextureFilterCaps all use the
    // PlatformFilterCaps flags.
    uint32_t textureFilterCaps = 0;
    uint32_t cubeTextureFilterCaps = 0;
    uint32_t volumeTextureFilterCaps = 0;
    uint32_t textureAddressCaps = 0;
    uint32_t volumeTextureAddressCaps = 0;
    uint32_t lineCaps = 0;
    // The two sides start at 4096 while most other limits start at 0, so a record that was not
    // filled in still reports a usable 2-D size.
    uint32_t maxTextureWidth = 4096;
    uint32_t maxTextureHeight = 4096;
    // Limits the sides of a volume texture apart from the 2-D limits: the standard record has 2048
    // here against 4096.
    uint32_t maxVolumeExtent = 0;
    uint32_t maxTextureRepeat = 0;
    // The longer side divided by the shorter: 1024 x 256 has the ratio 4.
    uint32_t maxTextureAspectRatio = 0;
    uint32_t maxAnisotropy = 0;
    float maxVertexW = 0.0f;
    // The guard band is a rectangle round the origin: left and top are negative, right and bottom
    // positive, as the standard record's -1e8 and 1e8 show.
    float guardBandLeft = 0.0f;
    float guardBandTop = 0.0f;
    float guardBandRight = 0.0f;
    float guardBandBottom = 0.0f;
    float extentsAdjust = 0.0f;
    uint32_t stencilCaps = 0;
    // A count and flags in one word; mask it with PlatformFVFCapsTexCoordCountMask before
    // comparing the count.
    uint32_t fvfCaps = 0;
    uint32_t textureOpCaps = 0;
    // Blend stages and textures bound at once are separate limits and can differ, though the
    // standard record has 8 for both.
    uint32_t maxTextureBlendStages = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t vertexProcessingCaps = 0;
    uint32_t maxActiveLights = 0;
    uint32_t maxUserClipPlanes = 0;
    uint32_t maxVertexBlendMatrices = 0;
    // A highest index, not a number of matrices, unlike maxVertexBlendMatrices.
    uint32_t maxVertexBlendMatrixIndex = 0;
    float maxPointSize = 0.0f;
    // Limits one draw call; maxVertexIndex limits the values its indices may take.
    uint32_t maxPrimitiveCount = 0;
    uint32_t maxVertexIndex = 0;
    // A count, so 16 streams are numbered 0 to 15.
    uint32_t maxStreams = 0;
    // The largest distance in bytes from one vertex to the next within a stream.
    uint32_t maxStreamStride = 0;
    // Major version in bits 8 to 15, minor in bits 0 to 7 (see PlatformShaderVersion).
    uint32_t vertexShaderVersion = 0xFFFE0300u;
    // A count of constant registers: 256 allows numbers 0 to 255.
    uint32_t maxVertexShaderConst = 0;
    // Built as the vertex word is, but with 0xFFFF on top; the default is version 3.0.
    uint32_t pixelShaderVersion = 0xFFFF0300u;
    float pixelShader1xMaxValue = 0.0f;
    uint32_t devCaps2 = 0;
    float maxNpatchTessellationLevel = 0.0f;
    // This and the next two place the adapter in a group. The defaults, ordinal 0 and one adapter,
    // describe an adapter that is alone in its group.
    uint32_t masterAdapterOrdinal = 0;
    uint32_t adapterOrdinalInGroup = 0;
    uint32_t numberOfAdaptersInGroup = 1;
    // One PlatformDeclTypeCaps bit for each optional vertex element type; 0 reports none of them.
    uint32_t declTypes = 0;
    // Render targets that may be set at once (indices 0 to this - 1).
    uint32_t numSimultaneousRTs = 4;
    uint32_t stretchRectFilterCaps = 0;
    // Vertex shader 2.0 extras: caps flags, then the depths and temporaries.
    uint32_t vs20Caps = 0;
    // The depths, temporaries and slot counts are signed, unlike the flag words beside them, so
    // mind mixed comparisons.
    int32_t vs20DynamicFlowControlDepth = 0;
    int32_t vs20NumTemps = 0;
    int32_t vs20StaticFlowControlDepth = 0;
    // Pixel shader 2.0 extras.
    uint32_t ps20Caps = 0;
    int32_t ps20DynamicFlowControlDepth = 0;
    int32_t ps20NumTemps = 0;
    int32_t ps20StaticFlowControlDepth = 0;
    // Exists for pixel shaders only; the vertex group has no such member.
    int32_t ps20NumInstructionSlots = 0;
    uint32_t vertexTextureFilterCaps = 0;
    // Counts instructions as they run, so one inside a loop counts on each pass; the slot members
    // below count program length.
    uint32_t maxVShaderInstructionsExecuted = 0;
    uint32_t maxPShaderInstructionsExecuted = 0;
    uint32_t maxVertexShader30InstructionSlots = 0;
    uint32_t maxPixelShader30InstructionSlots = 0;
};

// A shader version word: 0xFFFE (vertex) or 0xFFFF (pixel) in the high half, then major and minor.
inline constexpr uint32_t PlatformVertexShaderVersion(uint32_t major, uint32_t minor)
{
    // Version 3.0 gives 0xFFFE0000 | 0x0300 = 0xFFFE0300. The masks keep the numbers out of the
    // high half, so a major of 256 becomes 0 and does not disturb the marker.
    return 0xFFFE0000u | ((major & 0xFF) << 8) | (minor & 0xFF);
}
inline constexpr uint32_t PlatformPixelShaderVersion(uint32_t major, uint32_t minor)
{
    // The marker makes any pixel word greater than any vertex word, so compare versions as whole
    // words only within one kind.
    return 0xFFFF0000u | ((major & 0xFF) << 8) | (minor & 0xFF);
}
inline constexpr uint32_t PlatformShaderVersionMajor(uint32_t version)
{
    // For 0xFFFE0300 the shift gives 0x00FFFE03 and the mask leaves 3. The marker is dropped, so
    // this serves vertex and pixel words alike.
    return (version >> 8) & 0xFF;
}
inline constexpr uint32_t PlatformShaderVersionMinor(uint32_t version)
{
    // The low byte alone: 0xFFFF0201 gives 1.
    return version & 0xFF;
}

// Device types.
inline constexpr int32_t PlatformDeviceTypeHAL = 1;
// A value of deviceType, which is a plain number and not a set of bits: compare it, do not mask
// it.
inline constexpr int32_t PlatformDeviceTypeRef = 2;

// caps
inline constexpr uint32_t PlatformCapsReadScanline = 0x00020000;
// caps2
inline constexpr uint32_t PlatformCaps2FullScreenGamma = 0x00020000;
// Flag values repeat from word to word: 0x00020000 is PlatformCapsReadScanline in caps and
// PlatformCaps2FullScreenGamma in caps2. Test a flag only against the word its heading names.
inline constexpr uint32_t PlatformCaps2CanCalibrateGamma = 0x00100000;
inline constexpr uint32_t PlatformCaps2CanManageResource = 0x10000000;
// Set in the standard record together with the next flag and PlatformCaps2FullScreenGamma; the two
// flags above this one are not.
inline constexpr uint32_t PlatformCaps2DynamicTextures = 0x20000000;
inline constexpr uint32_t PlatformCaps2CanAutoGenMipMap = 0x40000000;
// caps3
inline constexpr uint32_t PlatformCaps3AlphaFullScreenFlipOrDiscard = 0x00000020;
// The only caps3 flag here that the standard record does not set.
inline constexpr uint32_t PlatformCaps3LinearToSRGBPresentation = 0x00000080;
// Copies towards video memory and towards system memory are reported apart, as a device may offer
// one direction only.
inline constexpr uint32_t PlatformCaps3CopyToVidMem = 0x00000100;
inline constexpr uint32_t PlatformCaps3CopyToSystemMem = 0x00000200;
// presentationIntervals
inline constexpr uint32_t PlatformPresentIntervalOne = 0x00000001;
// The values are bits, not refresh counts: three refreshes are 0x4 and four are 0x8.
inline constexpr uint32_t PlatformPresentIntervalTwo = 0x00000002;
inline constexpr uint32_t PlatformPresentIntervalThree = 0x00000004;
inline constexpr uint32_t PlatformPresentIntervalFour = 0x00000008;
// The top bit of the word, so it needs an unsigned type, and it can be combined with the counted
// intervals.
inline constexpr uint32_t PlatformPresentIntervalImmediate = 0x80000000;
// cursorCaps
inline constexpr uint32_t PlatformCursorCapsColour = 0x00000001;
inline constexpr uint32_t PlatformCursorCapsLowRes = 0x00000002;
// devCaps
inline constexpr uint32_t PlatformDevCapsExecuteSystemMemory = 0x00000010;
// System and video memory have a flag each for executing, for transformed vertices and for
// textures; the standard record sets all six.
inline constexpr uint32_t PlatformDevCapsExecuteVideoMemory = 0x00000020;
inline constexpr uint32_t PlatformDevCapsTLVertexSystemMemory = 0x00000040;
inline constexpr uint32_t PlatformDevCapsTLVertexVideoMemory = 0x00000080;
inline constexpr uint32_t PlatformDevCapsTextureSystemMemory = 0x00000100;
inline constexpr uint32_t PlatformDevCapsTextureVideoMemory = 0x00000200;
inline constexpr uint32_t PlatformDevCapsDrawPrimTLVertex = 0x00000400;
inline constexpr uint32_t PlatformDevCapsCanRenderAfterFlip = 0x00000800;
// Not set in the standard record, nor are PlatformDevCapsSeparateTextureMemories and
// PlatformDevCapsCanBltSysToNonLocal.
inline constexpr uint32_t PlatformDevCapsTextureNonLocalVidMem = 0x00001000;
inline constexpr uint32_t PlatformDevCapsDrawPrimitives2 = 0x00002000;
inline constexpr uint32_t PlatformDevCapsSeparateTextureMemories = 0x00004000;
inline constexpr uint32_t PlatformDevCapsDrawPrimitives2Ex = 0x00008000;
// Transforming and lighting on the hardware; separate from PlatformDevCapsHWRasterization, so test
// the one that is needed.
inline constexpr uint32_t PlatformDevCapsHWTransformAndLight = 0x00010000;
inline constexpr uint32_t PlatformDevCapsCanBltSysToNonLocal = 0x00020000;
// The bit 0x00040000 just below has no name here, so the sequence cannot be continued by doubling.
inline constexpr uint32_t PlatformDevCapsHWRasterization = 0x00080000;
inline constexpr uint32_t PlatformDevCapsPureDevice = 0x00100000;
// The patch flags from here to PlatformDevCapsNPatches are clear in the standard record.
inline constexpr uint32_t PlatformDevCapsQuinticRTPatches = 0x00200000;
inline constexpr uint32_t PlatformDevCapsRTPatches = 0x00400000;
inline constexpr uint32_t PlatformDevCapsRTPatchHandleZero = 0x00800000;
inline constexpr uint32_t PlatformDevCapsNPatches = 0x01000000;
// primitiveMiscCaps
inline constexpr uint32_t PlatformMiscCapsMaskZ = 0x00000002;
// One bit for each cull mode; PlatformMiscCapsCullNone says that drawing both sides is possible,
// not that culling is missing.
inline constexpr uint32_t PlatformMiscCapsCullNone = 0x00000010;
inline constexpr uint32_t PlatformMiscCapsCullCW = 0x00000020;
inline constexpr uint32_t PlatformMiscCapsCullCCW = 0x00000040;
inline constexpr uint32_t PlatformMiscCapsColourWriteEnable = 0x00000080;
// This flag and the two after it are clear in the standard record.
inline constexpr uint32_t PlatformMiscCapsClipPlaneScaledPoints = 0x00000100;
inline constexpr uint32_t PlatformMiscCapsClipTLVerts = 0x00000200;
inline constexpr uint32_t PlatformMiscCapsTSSArgTemp = 0x00000400;
inline constexpr uint32_t PlatformMiscCapsBlendOp = 0x00000800;
inline constexpr uint32_t PlatformMiscCapsNullReference = 0x00001000;
// Each render target can have its own colour write mask; without the flag one mask has to serve
// all targets.
inline constexpr uint32_t PlatformMiscCapsIndependentWriteMasks = 0x00004000;
inline constexpr uint32_t PlatformMiscCapsPerStageConstant = 0x00008000;
inline constexpr uint32_t PlatformMiscCapsFogAndSpecularAlpha = 0x00010000;
// Alpha can be blended with factors and an operation of its own, apart from the colour.
inline constexpr uint32_t PlatformMiscCapsSeparateAlphaBlend = 0x00020000;
// Render targets set together may differ in bits per texel; without the flag their depths must
// match.
inline constexpr uint32_t PlatformMiscCapsMRTIndependentBitDepths = 0x00040000;
// Blending and the other steps after the pixel shader also work while several render targets are
// set.
inline constexpr uint32_t PlatformMiscCapsMRTPostPixelShaderBlending = 0x00080000;
inline constexpr uint32_t PlatformMiscCapsFogVertexClamped = 0x00100000;
// rasterCaps
inline constexpr uint32_t PlatformRasterCapsDither = 0x00000001;
inline constexpr uint32_t PlatformRasterCapsZTest = 0x00000010;
// The fog flags of this word are spread out: vertex, table and range here, W and Z fog at
// 0x00100000 and 0x00200000. The standard record sets none of them.
inline constexpr uint32_t PlatformRasterCapsFogVertex = 0x00000080;
inline constexpr uint32_t PlatformRasterCapsFogTable = 0x00000100;
inline constexpr uint32_t PlatformRasterCapsMipMapLODBias = 0x00002000;
inline constexpr uint32_t PlatformRasterCapsZBufferLessHSR = 0x00008000;
inline constexpr uint32_t PlatformRasterCapsFogRange = 0x00010000;
// Goes with maxAnisotropy, which gives the highest degree; the standard record sets the flag and
// 16.
inline constexpr uint32_t PlatformRasterCapsAnisotropy = 0x00020000;
inline constexpr uint32_t PlatformRasterCapsWBuffer = 0x00040000;
inline constexpr uint32_t PlatformRasterCapsWFog = 0x00100000;
inline constexpr uint32_t PlatformRasterCapsZFog = 0x00200000;
inline constexpr uint32_t PlatformRasterCapsColourPerspective = 0x00400000;
// Needed for drawing limited to a scissor rectangle.
inline constexpr uint32_t PlatformRasterCapsScissorTest = 0x01000000;
// Bias by the slope of a polygon and the constant bias of the next flag are reported apart; the
// standard record has both.
inline constexpr uint32_t PlatformRasterCapsSlopeScaleDepthBias = 0x02000000;
inline constexpr uint32_t PlatformRasterCapsDepthBias = 0x04000000;
inline constexpr uint32_t PlatformRasterCapsMultiSampleToggle = 0x08000000;
// zCmpCaps, alphaCmpCaps
inline constexpr uint32_t PlatformCmpCapsNever = 0x00000001;
// The eight flags follow one another without a gap: the nth comparison is 1 << (n - 1), so
// PlatformCmpCapsLessEqual, the fourth, is 0x08, and all together are 0xFF.
inline constexpr uint32_t PlatformCmpCapsLess = 0x00000002;
inline constexpr uint32_t PlatformCmpCapsEqual = 0x00000004;
inline constexpr uint32_t PlatformCmpCapsLessEqual = 0x00000008;
inline constexpr uint32_t PlatformCmpCapsGreater = 0x00000010;
inline constexpr uint32_t PlatformCmpCapsNotEqual = 0x00000020;
inline constexpr uint32_t PlatformCmpCapsGreaterEqual = 0x00000040;
inline constexpr uint32_t PlatformCmpCapsAlways = 0x00000080;
// srcBlendCaps, destBlendCaps
inline constexpr uint32_t PlatformBlendCapsZero = 0x00000001;
// The blend flags also run without a gap, up to 0x2000; a full word is 0x3FFF.
inline constexpr uint32_t PlatformBlendCapsOne = 0x00000002;
inline constexpr uint32_t PlatformBlendCapsSrcColour = 0x00000004;
inline constexpr uint32_t PlatformBlendCapsInvSrcColour = 0x00000008;
inline constexpr uint32_t PlatformBlendCapsSrcAlpha = 0x00000010;
inline constexpr uint32_t PlatformBlendCapsInvSrcAlpha = 0x00000020;
inline constexpr uint32_t PlatformBlendCapsDestAlpha = 0x00000040;
inline constexpr uint32_t PlatformBlendCapsInvDestAlpha = 0x00000080;
inline constexpr uint32_t PlatformBlendCapsDestColour = 0x00000100;
inline constexpr uint32_t PlatformBlendCapsInvDestColour = 0x00000200;
// The source alpha saturate factor; the standard record reports it for the destination as well.
inline constexpr uint32_t PlatformBlendCapsSrcAlphaSat = 0x00000400;
inline constexpr uint32_t PlatformBlendCapsBothSrcAlpha = 0x00000800;
inline constexpr uint32_t PlatformBlendCapsBothInvSrcAlpha = 0x00001000;
// Blending by a constant factor set on the device instead of one taken from a texel or the target.
inline constexpr uint32_t PlatformBlendCapsBlendFactor = 0x00002000;
// shadeCaps
inline constexpr uint32_t PlatformShadeCapsColourGouraudRGB = 0x00000008;
// The shading flags leave gaps between their bits, so a full word has to be built from the names.
inline constexpr uint32_t PlatformShadeCapsSpecularGouraudRGB = 0x00000200;
inline constexpr uint32_t PlatformShadeCapsAlphaGouraudBlend = 0x00004000;
inline constexpr uint32_t PlatformShadeCapsFogGouraud = 0x00080000;
// textureCaps
inline constexpr uint32_t PlatformTextureCapsPerspective = 0x00000001;
// A restriction: sides must be powers of two. PlatformTexturesNeedPowerOfTwo reads it together
// with PlatformTextureCapsNonPow2Conditional.
inline constexpr uint32_t PlatformTextureCapsPow2 = 0x00000002;
inline constexpr uint32_t PlatformTextureCapsAlpha = 0x00000004;
// Also a restriction: width and height must be equal.
inline constexpr uint32_t PlatformTextureCapsSquareOnly = 0x00000020;
inline constexpr uint32_t PlatformTextureCapsTexRepeatNotScaledBySize = 0x00000040;
inline constexpr uint32_t PlatformTextureCapsAlphaPalette = 0x00000080;
// Has a meaning only beside PlatformTextureCapsPow2, which it softens: other sides are then taken
// under conditions.
inline constexpr uint32_t PlatformTextureCapsNonPow2Conditional = 0x00000100;
inline constexpr uint32_t PlatformTextureCapsProjected = 0x00000400;
inline constexpr uint32_t PlatformTextureCapsCubeMap = 0x00000800;
inline constexpr uint32_t PlatformTextureCapsVolumeMap = 0x00002000;
inline constexpr uint32_t PlatformTextureCapsMipMap = 0x00004000;
inline constexpr uint32_t PlatformTextureCapsMipVolumeMap = 0x00008000;
inline constexpr uint32_t PlatformTextureCapsMipCubeMap = 0x00010000;
// This and the next restrict cube and volume textures; PlatformTexturesNeedPowerOfTwo does not
// look at them.
inline constexpr uint32_t PlatformTextureCapsCubeMapPow2 = 0x00020000;
inline constexpr uint32_t PlatformTextureCapsVolumeMapPow2 = 0x00040000;
// Reports something missing, so the bit being clear is the better case.
inline constexpr uint32_t PlatformTextureCapsNoProjectedBumpEnv = 0x00200000;
// the texture filter words
inline constexpr uint32_t PlatformFilterCapsMinFPoint = 0x00000100;
// Each enlarging (Mag) flag is the shrinking (Min) flag of the same name shifted left by 16:
// 0x00000200 becomes 0x02000000.
inline constexpr uint32_t PlatformFilterCapsMinFLinear = 0x00000200;
inline constexpr uint32_t PlatformFilterCapsMinFAnisotropic = 0x00000400;
inline constexpr uint32_t PlatformFilterCapsMinFPyramidalQuad = 0x00000800;
inline constexpr uint32_t PlatformFilterCapsMinFGaussianQuad = 0x00001000;
// Filtering between mip levels has only point and linear, in bits 16 and 17.
inline constexpr uint32_t PlatformFilterCapsMipFPoint = 0x00010000;
inline constexpr uint32_t PlatformFilterCapsMipFLinear = 0x00020000;
inline constexpr uint32_t PlatformFilterCapsMagFPoint = 0x01000000;
inline constexpr uint32_t PlatformFilterCapsMagFLinear = 0x02000000;
inline constexpr uint32_t PlatformFilterCapsMagFAnisotropic = 0x04000000;
inline constexpr uint32_t PlatformFilterCapsMagFPyramidalQuad = 0x08000000;
inline constexpr uint32_t PlatformFilterCapsMagFGaussianQuad = 0x10000000;
// textureAddressCaps, volumeTextureAddressCaps
inline constexpr uint32_t PlatformAddressCapsWrap = 0x00000001;
// The address modes are bits here, so these values are for testing the capability words, not for
// choosing a mode.
inline constexpr uint32_t PlatformAddressCapsMirror = 0x00000002;
inline constexpr uint32_t PlatformAddressCapsClamp = 0x00000004;
inline constexpr uint32_t PlatformAddressCapsBorder = 0x00000008;
// Not a mode of its own: u and v may use different modes.
inline constexpr uint32_t PlatformAddressCapsIndependentUV = 0x00000010;
inline constexpr uint32_t PlatformAddressCapsMirrorOnce = 0x00000020;
// lineCaps
inline constexpr uint32_t PlatformLineCapsTexture = 0x00000001;
inline constexpr uint32_t PlatformLineCapsZTest = 0x00000002;
inline constexpr uint32_t PlatformLineCapsBlend = 0x00000004;
inline constexpr uint32_t PlatformLineCapsAlphaCmp = 0x00000008;
inline constexpr uint32_t PlatformLineCapsFog = 0x00000010;
// The only line flag the standard record leaves out; its word is 0x1F.
inline constexpr uint32_t PlatformLineCapsAntiAlias = 0x00000020;
// stencilCaps
inline constexpr uint32_t PlatformStencilCapsKeep = 0x00000001;
inline constexpr uint32_t PlatformStencilCapsZero = 0x00000002;
inline constexpr uint32_t PlatformStencilCapsReplace = 0x00000004;
// Saturating operations stop at the limits; PlatformStencilCapsIncr and PlatformStencilCapsDecr
// wrap instead, so in an 8-bit stencil 255 plus 1 gives 0.
inline constexpr uint32_t PlatformStencilCapsIncrSat = 0x00000008;
inline constexpr uint32_t PlatformStencilCapsDecrSat = 0x00000010;
inline constexpr uint32_t PlatformStencilCapsInvert = 0x00000020;
inline constexpr uint32_t PlatformStencilCapsIncr = 0x00000040;
inline constexpr uint32_t PlatformStencilCapsDecr = 0x00000080;
// Not an operation: front and back faces may have stencil settings of their own in one pass.
inline constexpr uint32_t PlatformStencilCapsTwoSided = 0x00000100;
// fvfCaps: the texture coordinate count in the low 16 bits, then flags.
inline constexpr uint32_t PlatformFVFCapsTexCoordCountMask = 0x0000FFFF;
// The flags lie above the 16 bits of the count, so the two never overlap.
inline constexpr uint32_t PlatformFVFCapsDoNotStripElements = 0x00080000;
inline constexpr uint32_t PlatformFVFCapsPSize = 0x00100000;
// textureOpCaps
inline constexpr uint32_t PlatformTexOpCapsDisable = 0x00000001;
// The operation flags fill bits 0 to 25 without a gap, which makes the full word 0x03FFFFFF.
inline constexpr uint32_t PlatformTexOpCapsSelectArg1 = 0x00000002;
inline constexpr uint32_t PlatformTexOpCapsSelectArg2 = 0x00000004;
inline constexpr uint32_t PlatformTexOpCapsModulate = 0x00000008;
// Doubles the product, and the next flag's operation multiplies it by four; each needs its own bit
// set.
inline constexpr uint32_t PlatformTexOpCapsModulate2X = 0x00000010;
inline constexpr uint32_t PlatformTexOpCapsModulate4X = 0x00000020;
inline constexpr uint32_t PlatformTexOpCapsAdd = 0x00000040;
inline constexpr uint32_t PlatformTexOpCapsAddSigned = 0x00000080;
inline constexpr uint32_t PlatformTexOpCapsAddSigned2X = 0x00000100;
inline constexpr uint32_t PlatformTexOpCapsSubtract = 0x00000200;
inline constexpr uint32_t PlatformTexOpCapsAddSmooth = 0x00000400;
// The blend operations differ in where the alpha comes from: diffuse colour, texture, constant
// factor or the current result.
inline constexpr uint32_t PlatformTexOpCapsBlendDiffuseAlpha = 0x00000800;
inline constexpr uint32_t PlatformTexOpCapsBlendTextureAlpha = 0x00001000;
inline constexpr uint32_t PlatformTexOpCapsBlendFactorAlpha = 0x00002000;
inline constexpr uint32_t PlatformTexOpCapsBlendTextureAlphaPM = 0x00004000;
inline constexpr uint32_t PlatformTexOpCapsBlendCurrentAlpha = 0x00008000;
inline constexpr uint32_t PlatformTexOpCapsPreModulate = 0x00010000;
inline constexpr uint32_t PlatformTexOpCapsModulateAlphaAddColour = 0x00020000;
inline constexpr uint32_t PlatformTexOpCapsModulateColourAddAlpha = 0x00040000;
inline constexpr uint32_t PlatformTexOpCapsModulateInvAlphaAddColour = 0x00080000;
inline constexpr uint32_t PlatformTexOpCapsModulateInvColourAddAlpha = 0x00100000;
// Bump mapping through an environment map; the next flag adds luminance to it.
inline constexpr uint32_t PlatformTexOpCapsBumpEnvMap = 0x00200000;
inline constexpr uint32_t PlatformTexOpCapsBumpEnvMapLuminance = 0x00400000;
inline constexpr uint32_t PlatformTexOpCapsDotProduct3 = 0x00800000;
inline constexpr uint32_t PlatformTexOpCapsMultiplyAdd = 0x01000000;
// The highest operation bit; a further one would need the mask in PlatformStandardGraphicsCaps
// widened.
inline constexpr uint32_t PlatformTexOpCapsLerp = 0x02000000;
// vertexProcessingCaps
inline constexpr uint32_t PlatformVtxPCapsTexGen = 0x00000001;
inline constexpr uint32_t PlatformVtxPCapsMaterialSource7 = 0x00000002;
inline constexpr uint32_t PlatformVtxPCapsDirectionalLights = 0x00000008;
inline constexpr uint32_t PlatformVtxPCapsPositionalLights = 0x00000010;
inline constexpr uint32_t PlatformVtxPCapsLocalViewer = 0x00000020;
// Clear in the standard record, like PlatformVtxPCapsNoTexGenNonLocalViewer below.
inline constexpr uint32_t PlatformVtxPCapsTweening = 0x00000040;
inline constexpr uint32_t PlatformVtxPCapsTexGenSphereMap = 0x00000100;
// Names a limitation, so set means less: no texture coordinate generation without a local viewer.
inline constexpr uint32_t PlatformVtxPCapsNoTexGenNonLocalViewer = 0x00000200;
// devCaps2
inline constexpr uint32_t PlatformDevCaps2StreamOffset = 0x00000001;
// The three patch flags here and PlatformDevCaps2PresampledDMapNPatch are clear in the standard
// record.
inline constexpr uint32_t PlatformDevCaps2DMapNPatch = 0x00000002;
inline constexpr uint32_t PlatformDevCaps2AdaptiveTessRTPatch = 0x00000004;
inline constexpr uint32_t PlatformDevCaps2AdaptiveTessNPatch = 0x00000008;
// A texture can be the source of a stretching copy; which filters that copy may use is in
// stretchRectFilterCaps.
inline constexpr uint32_t PlatformDevCaps2CanStretchRectFromTextures = 0x00000010;
inline constexpr uint32_t PlatformDevCaps2PresampledDMapNPatch = 0x00000020;
// Several vertex elements may read from the same offset in a stream.
inline constexpr uint32_t PlatformDevCaps2VertexElementsCanShareStreamOffset = 0x00000040;
// declTypes
inline constexpr uint32_t PlatformDeclTypeCapsUByte4 = 0x00000001;
// One bit for each element type, bits 0 to 9 without a gap.
inline constexpr uint32_t PlatformDeclTypeCapsUByte4N = 0x00000002;
inline constexpr uint32_t PlatformDeclTypeCapsShort2N = 0x00000004;
inline constexpr uint32_t PlatformDeclTypeCapsShort4N = 0x00000008;
inline constexpr uint32_t PlatformDeclTypeCapsUShort2N = 0x00000010;
inline constexpr uint32_t PlatformDeclTypeCapsUShort4N = 0x00000020;
inline constexpr uint32_t PlatformDeclTypeCapsUDec3 = 0x00000040;
inline constexpr uint32_t PlatformDeclTypeCapsDec3N = 0x00000080;
inline constexpr uint32_t PlatformDeclTypeCapsFloat16x2 = 0x00000100;
// The last of the ten; with it the full word is 0x3FF.
inline constexpr uint32_t PlatformDeclTypeCapsFloat16x4 = 0x00000200;
// vs20Caps, ps20Caps
inline constexpr uint32_t PlatformShader20CapsPredication = 0x00000001;

// The capabilities of a device of shader model 3.0 that draws what the OpenGL backend draws: the
// base both backends start from (the OpenGL one then takes its limits from its context).
PlatformGraphicsCaps PlatformStandardGraphicsCaps();
// Whether the device takes only textures whose sides are powers of two: it says so, and does not
// take other sides even under conditions.
bool PlatformTexturesNeedPowerOfTwo(const PlatformGraphicsCaps& caps);
