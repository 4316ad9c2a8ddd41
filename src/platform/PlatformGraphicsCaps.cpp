// PlatformGraphicsCaps: the capabilities of the standard shader model 3.0 device.
#include "platform/PlatformGraphicsCaps.h"

PlatformGraphicsCaps PlatformStandardGraphicsCaps()
{
    // One bit for each of the eight comparisons, PlatformCmpCapsNever (0x01) to
    // PlatformCmpCapsAlways (0x80).
    constexpr uint32_t allCompares = 0xFF;
    // Point, linear and anisotropic filtering for shrinking and enlarging, point and linear
    // between levels. The pyramidal and Gaussian flags are left out.
    constexpr uint32_t filters = PlatformFilterCapsMinFPoint | PlatformFilterCapsMinFLinear |
                                 PlatformFilterCapsMinFAnisotropic | PlatformFilterCapsMipFPoint |
                                 PlatformFilterCapsMipFLinear | PlatformFilterCapsMagFPoint |
                                 PlatformFilterCapsMagFLinear | PlatformFilterCapsMagFAnisotropic;
    // With all six address flags set the word is 0x3F.
    constexpr uint32_t addresses = PlatformAddressCapsWrap | PlatformAddressCapsMirror |
                                   PlatformAddressCapsClamp | PlatformAddressCapsBorder |
                                   PlatformAddressCapsIndependentUV | PlatformAddressCapsMirrorOnce;
    // The fourteen blend flags from PlatformBlendCapsZero (0x0001) to PlatformBlendCapsBlendFactor
    // (0x2000) together.
    constexpr uint32_t blends = 0x3FFF;

    // Starts from the member defaults. Fields not assigned below, such as the adapter numbers,
    // caps and extentsAdjust, keep them, so changing a default in the struct changes this record
    // too.
    PlatformGraphicsCaps caps;
    caps.deviceType = PlatformDeviceTypeHAL;
    caps.caps2 = PlatformCaps2CanAutoGenMipMap | PlatformCaps2DynamicTextures | PlatformCaps2FullScreenGamma;
    caps.caps3 =
        PlatformCaps3AlphaFullScreenFlipOrDiscard | PlatformCaps3CopyToVidMem | PlatformCaps3CopyToSystemMem;
    // Presenting at once or on each refresh; the intervals of two, three and four refreshes are
    // not offered.
    caps.presentationIntervals = PlatformPresentIntervalImmediate | PlatformPresentIntervalOne;
    caps.cursorCaps = PlatformCursorCapsColour;
    // The patch flags and PlatformDevCapsPureDevice are absent, so code that tests for them takes
    // its other path.
    caps.devCaps = PlatformDevCapsExecuteSystemMemory | PlatformDevCapsExecuteVideoMemory |
                   PlatformDevCapsTLVertexSystemMemory | PlatformDevCapsTLVertexVideoMemory |
                   PlatformDevCapsTextureSystemMemory | PlatformDevCapsTextureVideoMemory |
                   PlatformDevCapsDrawPrimTLVertex | PlatformDevCapsCanRenderAfterFlip |
                   PlatformDevCapsDrawPrimitives2 | PlatformDevCapsDrawPrimitives2Ex |
                   PlatformDevCapsHWTransformAndLight | PlatformDevCapsHWRasterization;
    // All three cull flags are set. Independent write masks and the two MRT flags go with the
    // several render targets reported in numSimultaneousRTs.
    caps.primitiveMiscCaps = PlatformMiscCapsMaskZ | PlatformMiscCapsCullNone | PlatformMiscCapsCullCW |
                             PlatformMiscCapsCullCCW | PlatformMiscCapsColourWriteEnable |
                             PlatformMiscCapsBlendOp | PlatformMiscCapsIndependentWriteMasks |
                             PlatformMiscCapsSeparateAlphaBlend | PlatformMiscCapsMRTIndependentBitDepths |
                             PlatformMiscCapsMRTPostPixelShaderBlending;
    // No fog flag and no W-buffer flag is set in this word, although shadeCaps does report
    // PlatformShadeCapsFogGouraud.
    caps.rasterCaps = PlatformRasterCapsZTest | PlatformRasterCapsMipMapLODBias |
                      PlatformRasterCapsAnisotropy | PlatformRasterCapsColourPerspective |
                      PlatformRasterCapsScissorTest | PlatformRasterCapsSlopeScaleDepthBias |
                      PlatformRasterCapsDepthBias;
    caps.zCmpCaps = allCompares;
    // Source and destination get the same set, so no factor is reported for one side only.
    caps.srcBlendCaps = blends;
    caps.destBlendCaps = blends;
    caps.alphaCmpCaps = allCompares;
    caps.shadeCaps = PlatformShadeCapsColourGouraudRGB | PlatformShadeCapsSpecularGouraudRGB |
                     PlatformShadeCapsAlphaGouraudBlend | PlatformShadeCapsFogGouraud;
    // Neither PlatformTextureCapsPow2 nor PlatformTextureCapsSquareOnly is set, so
    // PlatformTexturesNeedPowerOfTwo answers false for this record. Cube and volume textures are
    // reported with mip levels.
    caps.textureCaps = PlatformTextureCapsPerspective | PlatformTextureCapsAlpha |
                       PlatformTextureCapsProjected | PlatformTextureCapsCubeMap |
                       PlatformTextureCapsVolumeMap | PlatformTextureCapsMipMap |
                       PlatformTextureCapsMipVolumeMap | PlatformTextureCapsMipCubeMap;
    // The same filters are reported for 2-D, cube and volume textures; a change to the shared
    // constant reaches all three.
    caps.textureFilterCaps = filters;
    caps.cubeTextureFilterCaps = filters;
    caps.volumeTextureFilterCaps = filters;
    caps.textureAddressCaps = addresses;
    caps.volumeTextureAddressCaps = addresses;
    // Every line flag except PlatformLineCapsAntiAlias.
    caps.lineCaps = PlatformLineCapsTexture | PlatformLineCapsZTest | PlatformLineCapsBlend |
                    PlatformLineCapsAlphaCmp | PlatformLineCapsFog;
    caps.maxTextureWidth = 4096;
    caps.maxTextureHeight = 4096;
    caps.maxVolumeExtent = 2048;
    caps.maxTextureRepeat = 8192;
    // Equal to the largest side, so even a 4096 x 1 texture keeps within the ratio.
    caps.maxTextureAspectRatio = 4096;
    caps.maxAnisotropy = 16;
    caps.maxVertexW = 1e10f;
    caps.guardBandLeft = -1e8f;
    caps.guardBandTop = -1e8f;
    caps.guardBandRight = 1e8f;
    caps.guardBandBottom = 1e8f;
    // Nine bits: the eight stencil operations and PlatformStencilCapsTwoSided (0x100).
    caps.stencilCaps = 0x1FF;
    // The 8 is a count of texture coordinate sets in the low 16 bits, not a flag; the whole word
    // is 0x00100008.
    caps.fvfCaps = 8 | PlatformFVFCapsPSize;
    // All 26 operation bits, PlatformTexOpCapsDisable (bit 0) to PlatformTexOpCapsLerp (bit 25).
    caps.textureOpCaps = 0x03FFFFFF;
    caps.maxTextureBlendStages = 8;
    caps.maxSimultaneousTextures = 8;
    caps.vertexProcessingCaps = PlatformVtxPCapsTexGen | PlatformVtxPCapsMaterialSource7 |
                                PlatformVtxPCapsDirectionalLights | PlatformVtxPCapsPositionalLights |
                                PlatformVtxPCapsLocalViewer | PlatformVtxPCapsTexGenSphereMap;
    caps.maxActiveLights = 8;
    caps.maxUserClipPlanes = 6;
    caps.maxVertexBlendMatrices = 4;
    caps.maxVertexBlendMatrixIndex = 8;
    caps.maxPointSize = 64.0f;
    // The largest 24-bit number, 16777215, here and for the vertex index.
    caps.maxPrimitiveCount = 0x00FFFFFF;
    caps.maxVertexIndex = 0x00FFFFFF;
    caps.maxStreams = 16;
    caps.maxStreamStride = 255;
    // Gives 0xFFFE0300; the pixel version below gives 0xFFFF0300. Both equal the defaults of the
    // struct.
    caps.vertexShaderVersion = PlatformVertexShaderVersion(3, 0);
    caps.maxVertexShaderConst = 256;
    caps.pixelShaderVersion = PlatformPixelShaderVersion(3, 0);
    caps.pixelShader1xMaxValue = 65504.0f;
    caps.devCaps2 = PlatformDevCaps2StreamOffset | PlatformDevCaps2CanStretchRectFromTextures |
                    PlatformDevCaps2VertexElementsCanShareStreamOffset;
    // Ten bits, one for each PlatformDeclTypeCaps flag, from 0x001 to 0x200.
    caps.declTypes = 0x3FF;
    caps.numSimultaneousRTs = 4;
    // Point and linear only: no mip flags are set for stretching one surface onto another.
    caps.stretchRectFilterCaps = PlatformFilterCapsMinFPoint | PlatformFilterCapsMagFPoint |
                                 PlatformFilterCapsMinFLinear | PlatformFilterCapsMagFLinear;
    caps.vs20Caps = PlatformShader20CapsPredication;
    caps.vs20DynamicFlowControlDepth = 24;
    caps.vs20NumTemps = 32;
    caps.vs20StaticFlowControlDepth = 4;
    caps.ps20Caps = PlatformShader20CapsPredication;
    caps.ps20DynamicFlowControlDepth = 24;
    caps.ps20NumTemps = 32;
    caps.ps20StaticFlowControlDepth = 4;
    caps.ps20NumInstructionSlots = 512;
    // Vertex shaders are offered point sampling only, unlike the three texture filter words above.
    caps.vertexTextureFilterCaps = PlatformFilterCapsMinFPoint | PlatformFilterCapsMagFPoint;
    caps.maxVShaderInstructionsExecuted = 65535;
    caps.maxPShaderInstructionsExecuted = 65535;
    // Slots limit the length of a program; the executed counts above limit what runs, which loops
    // can make larger than the length.
    caps.maxVertexShader30InstructionSlots = 32768;
    caps.maxPixelShader30InstructionSlots = 32768;
    return caps;
}

bool PlatformTexturesNeedPowerOfTwo(const PlatformGraphicsCaps& caps)
{
    // PlatformTextureCapsPow2 alone (0x002) gives true. With PlatformTextureCapsNonPow2Conditional
    // as well (0x102) other sides are allowed under conditions, so the answer is false, as it is
    // with neither flag.
    return (caps.textureCaps & PlatformTextureCapsPow2) != 0 &&
           (caps.textureCaps & PlatformTextureCapsNonPow2Conditional) == 0;
}
