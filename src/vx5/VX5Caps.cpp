// VX5Caps: enumerating the adapters, the mode query and the report's text tree.
#include "vx5/VX5Caps.h"

#include "platform/PlatformGraphicsSystem.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstring>

namespace
{
// Tells WriteDeviceCaps which extra lines follow a group's flag lines. The DeviceCaps constructor
// ignores it, because it fills only the flags, so a new kind needs a case in the writer's switch
// and its own source of values.
enum class GroupKind
{
    // Nothing follows the flag lines; the switch in WriteDeviceCaps just breaks.
    Flags,
    // The flags, then the texture coordinate count of the low 16 bits.
    FlagsAndTexCoordCount,
    // The group has no flag lines in the table. Its body is four VS20 values that DeviceCaps holds
    // as separate fields.
    VertexShader20,
    // Works like the vertex shader kind, but with the PS20 fields and a fifth line for the number
    // of instruction slots.
    PixelShader20,
};

// One row of the report: the text to print and the mask that decides whether it reads true or
// false.
struct FlagLine
{
    // Printed as it stands. The text takes no part in any lookup, so changing it alters the report
    // but not the stored flags.
    const char* label;
    // Tested with a bitwise and against the group's field, and the result counts as set when it is
    // not zero. A mask of several bits would therefore read true as soon as one of them is set.
    uint32_t flag;
};

// One heading of the report together with the capability field its flags come from. Both the
// DeviceCaps constructor and WriteDeviceCaps walk these groups, so a single entry drives how the
// bits are read and how they are printed.
struct FlagGroup
{
    // Written one level above the group's own lines: the heading is at depth 4, the lines at depth
    // 5.
    const char* heading;
    // A pointer to member, so the table can name a field before there is any caps object. It may
    // be null only when lines is empty, because the constructor dereferences it once per line
    // without a check.
    uint32_t PlatformGraphicsCaps::*member;
    // Held by value, so groups that share a list, such as the two compare groups, have their own
    // copies. The order of the lines sets their positions in DeviceCaps::flags.
    std::vector<FlagLine> lines;
    // Chooses the extra values that are written after the flag lines.
    GroupKind kind;
};

// The comparison functions, as the depth and alpha compare groups both list them.
const std::vector<FlagLine>& CompareLines()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. FlagGroups copies the list into two groups while it builds its own table.
    static const std::vector<FlagLine> lines = {
        {"Always", PlatformCmpCapsAlways},   {"Equal", PlatformCmpCapsEqual},
        {"Greater", PlatformCmpCapsGreater}, {"Greater Equal", PlatformCmpCapsGreaterEqual},
        {"Less", PlatformCmpCapsLess},       {"Less Equal", PlatformCmpCapsLessEqual},
        {"Never", PlatformCmpCapsNever},     {"Not Equal", PlatformCmpCapsNotEqual}};
    return lines;
}

// The blend factors, as the source and destination blend groups both list them.
const std::vector<FlagLine>& BlendLines()
{
    // Built once like the comparison list, and likewise copied into two groups. An extra line here
    // adds one flag to both the source and the destination group, and so moves the positions of
    // all flags that come after them.
    static const std::vector<FlagLine> lines = {{"Blend Factor", PlatformBlendCapsBlendFactor},
                                                {"Both Inv Src Alpha", PlatformBlendCapsBothInvSrcAlpha},
                                                {"Both Src Alpha", PlatformBlendCapsBothSrcAlpha},
                                                {"Dest Alpha", PlatformBlendCapsDestAlpha},
                                                {"Dest Color", PlatformBlendCapsDestColour},
                                                {"Inv Dest Alpha", PlatformBlendCapsInvDestAlpha},
                                                {"Inv Dest Color", PlatformBlendCapsInvDestColour},
                                                {"Inv Src Alpha", PlatformBlendCapsInvSrcAlpha},
                                                {"Inv Src Color", PlatformBlendCapsInvSrcColour},
                                                {"One", PlatformBlendCapsOne},
                                                {"Src Alpha", PlatformBlendCapsSrcAlpha},
                                                {"Src Alpha Sat", PlatformBlendCapsSrcAlphaSat},
                                                {"Src Color", PlatformBlendCapsSrcColour},
                                                {"Zero", PlatformBlendCapsZero}};
    return lines;
}

// The capability groups of a device type, in the report's order.
const std::vector<FlagGroup>& FlagGroups()
{
    // The position of a line, counted across all groups, is its index in DeviceCaps::flags. "Read
    // Scanline" is 0, the five lines of "Caps 2" take 1 to 5, the four of "Caps 3" take 6 to 9,
    // and so "Immediate" is 10. Adding, removing or moving a line shifts the later indices, and
    // flags must have room for the total number of lines.
    static const std::vector<FlagGroup> groups = {
        {"Caps",
         &PlatformGraphicsCaps::caps,
         {{"Read Scanline", PlatformCapsReadScanline}},
         GroupKind::Flags},
        {"Caps 2",
         &PlatformGraphicsCaps::caps2,
         {{"Can Auto Gen Mip Map", PlatformCaps2CanAutoGenMipMap},
          {"Can Calibrate Gamme", PlatformCaps2CanCalibrateGamma},
          {"Can Manage Resource", PlatformCaps2CanManageResource},
          {"Dynamic Textures", PlatformCaps2DynamicTextures},
          {"Fullscreen Gammae", PlatformCaps2FullScreenGamma}},
         GroupKind::Flags},
        {"Caps 3",
         &PlatformGraphicsCaps::caps3,
         {{"Alpha Fullscreen Flip or Discard", PlatformCaps3AlphaFullScreenFlipOrDiscard},
          {"Copy to Vid Mem", PlatformCaps3CopyToVidMem},
          {"Copy to System Mem", PlatformCaps3CopyToSystemMem},
          {"Linear to SRGB Presentation", PlatformCaps3LinearToSRGBPresentation}},
         GroupKind::Flags},
        {"Presentation Intervals",
         &PlatformGraphicsCaps::presentationIntervals,
         {{"Immediate", PlatformPresentIntervalImmediate},
          {"One", PlatformPresentIntervalOne},
          {"Two", PlatformPresentIntervalTwo},
          {"Three", PlatformPresentIntervalThree},
          {"Four", PlatformPresentIntervalFour}},
         GroupKind::Flags},
        {"Cursor Caps",
         &PlatformGraphicsCaps::cursorCaps,
         {{"Color High Res", PlatformCursorCapsColour}, {"Color Low Res", PlatformCursorCapsLowRes}},
         GroupKind::Flags},
        {"Dev Caps",
         &PlatformGraphicsCaps::devCaps,
         {{"Can Blt Sys To Non Local", PlatformDevCapsCanBltSysToNonLocal},
          {"Can Render After Flip", PlatformDevCapsCanRenderAfterFlip},
          {"Draw Primitives 2", PlatformDevCapsDrawPrimitives2},
          {"Draw Primitives 2 Ex", PlatformDevCapsDrawPrimitives2Ex},
          {"Draw Prim TL Vertex", PlatformDevCapsDrawPrimTLVertex},
          {"Execute System Memory", PlatformDevCapsExecuteSystemMemory},
          {"Execute Video Memory", PlatformDevCapsExecuteVideoMemory},
          {"HW Rasterization", PlatformDevCapsHWRasterization},
          {"HW Transform and Light", PlatformDevCapsHWTransformAndLight},
          {"N Patches", PlatformDevCapsNPatches},
          {"Pure Device", PlatformDevCapsPureDevice},
          {"Quintic RT Patches", PlatformDevCapsQuinticRTPatches},
          {"RT Patches", PlatformDevCapsRTPatches},
          {"RT Patch Handle Zero", PlatformDevCapsRTPatchHandleZero},
          {"Serarate Texture Memories", PlatformDevCapsSeparateTextureMemories},
          {"Texture on Local Vid Mem", PlatformDevCapsTextureNonLocalVidMem},
          {"Texture System Memory", PlatformDevCapsTextureSystemMemory},
          {"Texture Video Memory", PlatformDevCapsTextureVideoMemory},
          {"TL Vertex System Memory", PlatformDevCapsTLVertexSystemMemory},
          {"TL Vertex Video Memory", PlatformDevCapsTLVertexVideoMemory}},
         GroupKind::Flags},
        {"Primitive Misc Caps",
         &PlatformGraphicsCaps::primitiveMiscCaps,
         {{"Mask Z", PlatformMiscCapsMaskZ},
          {"Cull None", PlatformMiscCapsCullNone},
          {"Cull CW", PlatformMiscCapsCullCW},
          {"Cull CCW", PlatformMiscCapsCullCCW},
          {"Color Write Enable", PlatformMiscCapsColourWriteEnable},
          {"Clip Plane Scaled Points", PlatformMiscCapsClipPlaneScaledPoints},
          {"Clip TL Verts", PlatformMiscCapsClipTLVerts},
          {"TSS Arg Temp", PlatformMiscCapsTSSArgTemp},
          {"Blend Op", PlatformMiscCapsBlendOp},
          {"Null Reference", PlatformMiscCapsNullReference},
          {"Independent Write Masks", PlatformMiscCapsIndependentWriteMasks},
          {"Per Stage Constant", PlatformMiscCapsPerStageConstant},
          {"Fog and Specular Alpha", PlatformMiscCapsFogAndSpecularAlpha},
          {"Separate Alpha Blend", PlatformMiscCapsSeparateAlphaBlend},
          {"MRT Independent Bit Depths", PlatformMiscCapsMRTIndependentBitDepths},
          {"MRT Post Pixel Shader Blending", PlatformMiscCapsMRTPostPixelShaderBlending},
          {"Fog Vertex Clamped", PlatformMiscCapsFogVertexClamped}},
         GroupKind::Flags},
        {"Raster Caps",
         &PlatformGraphicsCaps::rasterCaps,
         {{"Anisotropy", PlatformRasterCapsAnisotropy},
          {"Color Perspective", PlatformRasterCapsColourPerspective},
          {"Dither", PlatformRasterCapsDither},
          {"Depth Bias", PlatformRasterCapsDepthBias},
          {"Fog Range", PlatformRasterCapsFogRange},
          {"Fog Table", PlatformRasterCapsFogTable},
          {"Fog Vertex", PlatformRasterCapsFogVertex},
          {"MipMap LOD Bias", PlatformRasterCapsMipMapLODBias},
          {"Multi Sample Toggle", PlatformRasterCapsMultiSampleToggle},
          {"Scissor Test", PlatformRasterCapsScissorTest},
          {"Slope Scale Depth Bias", PlatformRasterCapsSlopeScaleDepthBias},
          {"W Buffer", PlatformRasterCapsWBuffer},
          {"W Fog", PlatformRasterCapsWFog},
          {"Z Bufferless", PlatformRasterCapsZBufferLessHSR},
          {"Z Fog", PlatformRasterCapsZFog},
          {"Z Test", PlatformRasterCapsZTest}},
         GroupKind::Flags},
        {"Z Compare Caps", &PlatformGraphicsCaps::zCmpCaps, CompareLines(), GroupKind::Flags},
        {"Src Blend Caps", &PlatformGraphicsCaps::srcBlendCaps, BlendLines(), GroupKind::Flags},
        {"Dest Blend Caps", &PlatformGraphicsCaps::destBlendCaps, BlendLines(), GroupKind::Flags},
        {"Alpha Compare Caps", &PlatformGraphicsCaps::alphaCmpCaps, CompareLines(), GroupKind::Flags},
        {"Shade Caps",
         &PlatformGraphicsCaps::shadeCaps,
         {{"Alpha Gourad Blend", PlatformShadeCapsAlphaGouraudBlend},
          {"Color Gourad RGB", PlatformShadeCapsColourGouraudRGB},
          {"Fog Gourad", PlatformShadeCapsFogGouraud},
          {"Specular Gourad RGB", PlatformShadeCapsSpecularGouraudRGB}},
         GroupKind::Flags},
        {"Texture Caps",
         &PlatformGraphicsCaps::textureCaps,
         {{"Alpha", PlatformTextureCapsAlpha},
          {"Alpha Palette", PlatformTextureCapsAlphaPalette},
          {"Cube Map", PlatformTextureCapsCubeMap},
          {"Cube Map Pow 2", PlatformTextureCapsCubeMapPow2},
          {"Mip Cube Map", PlatformTextureCapsMipCubeMap},
          {"MipMap", PlatformTextureCapsMipMap},
          {"Mip Volume Map", PlatformTextureCapsMipVolumeMap},
          {"Non Pow2 Conditional", PlatformTextureCapsNonPow2Conditional},
          {"Non Projected Bump Env", PlatformTextureCapsNoProjectedBumpEnv},
          {"Perspective", PlatformTextureCapsPerspective},
          {"Pow2", PlatformTextureCapsPow2},
          {"Projected", PlatformTextureCapsProjected},
          {"Square Only", PlatformTextureCapsSquareOnly},
          {"Tex Repeat Not Scaled By Size", PlatformTextureCapsTexRepeatNotScaledBySize},
          {"Volume Map", PlatformTextureCapsVolumeMap},
          {"Volume Map Pow 2", PlatformTextureCapsVolumeMapPow2}},
         GroupKind::Flags},
        {"Texture Filter Caps",
         &PlatformGraphicsCaps::textureFilterCaps,
         {{"Mag F Point", PlatformFilterCapsMagFPoint},
          {"Mag F Linear", PlatformFilterCapsMagFLinear},
          {"Mag Fan Isotropic", PlatformFilterCapsMagFAnisotropic},
          {"Mag F Pyramidal Quad", PlatformFilterCapsMagFPyramidalQuad},
          {"Mag F Gaussian Quad", PlatformFilterCapsMagFGaussianQuad},
          {"Min F Point", PlatformFilterCapsMinFPoint},
          {"Min F Linear", PlatformFilterCapsMinFLinear},
          {"Min Fan Isotropic", PlatformFilterCapsMinFAnisotropic},
          {"Min F PyramidalQuad", PlatformFilterCapsMinFPyramidalQuad},
          {"Min F GaussianQuad", PlatformFilterCapsMinFGaussianQuad},
          {"Mip F Point", PlatformFilterCapsMipFPoint},
          {"Mip F Linear", PlatformFilterCapsMipFLinear}},
         GroupKind::Flags},
        {"Cube Texture Filter Caps",
         &PlatformGraphicsCaps::cubeTextureFilterCaps,
         {{"Mag F Point", PlatformFilterCapsMagFPoint},
          {"Mag F Linear", PlatformFilterCapsMagFLinear},
          {"Mag Fan Isotropic", PlatformFilterCapsMagFAnisotropic},
          {"Mag F PyramidalQuad", PlatformFilterCapsMagFPyramidalQuad},
          {"Mag F GaussianQuad", PlatformFilterCapsMagFGaussianQuad},
          {"Min F Point", PlatformFilterCapsMinFPoint},
          {"Min F Linear", PlatformFilterCapsMinFLinear},
          {"Min Fan Isotropic", PlatformFilterCapsMinFAnisotropic},
          {"Min F PyramidalQuad", PlatformFilterCapsMinFPyramidalQuad},
          {"Min F GaussianQuad", PlatformFilterCapsMinFGaussianQuad},
          {"Mip F Point", PlatformFilterCapsMipFPoint},
          {"Mip F Linear", PlatformFilterCapsMipFLinear}},
         GroupKind::Flags},
        {"Volume Texture Filter Caps",
         &PlatformGraphicsCaps::volumeTextureFilterCaps,
         {{"Mag F Point", PlatformFilterCapsMagFPoint},
          {"Mag F Linear", PlatformFilterCapsMagFLinear},
          {"Mag Fan Isotropic", PlatformFilterCapsMagFAnisotropic},
          {"Mag F PyramidalQuad", PlatformFilterCapsMagFPyramidalQuad},
          {"Mag F GaussianQuad", PlatformFilterCapsMagFGaussianQuad},
          {"Min F Point", PlatformFilterCapsMinFPoint},
          {"Min F Linear", PlatformFilterCapsMinFLinear},
          {"Min Fan Isotropic", PlatformFilterCapsMinFAnisotropic},
          {"Min F PyramidalQuad", PlatformFilterCapsMinFPyramidalQuad},
          {"Min F GaussianQuad", PlatformFilterCapsMinFGaussianQuad},
          {"Mip F Point", PlatformFilterCapsMipFPoint},
          {"Mip F Linear", PlatformFilterCapsMipFLinear}},
         GroupKind::Flags},
        {"Texture Address Caps",
         &PlatformGraphicsCaps::textureAddressCaps,
         {{"Border", PlatformAddressCapsBorder},
          {"Clamp", PlatformAddressCapsClamp},
          {"Independent UV", PlatformAddressCapsIndependentUV},
          {"Mirror", PlatformAddressCapsMirror},
          {"Mirror Once", PlatformAddressCapsMirrorOnce},
          {"Wrap", PlatformAddressCapsWrap}},
         GroupKind::Flags},
        {"Volume Texture Address Caps",
         &PlatformGraphicsCaps::volumeTextureAddressCaps,
         {{"Border", PlatformAddressCapsBorder},
          {"Clamp", PlatformAddressCapsClamp},
          {"Independent UV", PlatformAddressCapsIndependentUV},
          {"Mirror", PlatformAddressCapsMirror},
          {"Mirror Once", PlatformAddressCapsMirrorOnce},
          {"Wrap", PlatformAddressCapsWrap}},
         GroupKind::Flags},
        {"Line Caps",
         &PlatformGraphicsCaps::lineCaps,
         {{"Alpha Cmp", PlatformLineCapsAlphaCmp},
          {"AntiAlias", PlatformLineCapsAntiAlias},
          {"Blend", PlatformLineCapsBlend},
          {"Fog", PlatformLineCapsFog},
          {"Texture", PlatformLineCapsTexture},
          {"Z Test", PlatformLineCapsZTest}},
         GroupKind::Flags},
        {"Stencil Caps",
         &PlatformGraphicsCaps::stencilCaps,
         {{"Keep", PlatformStencilCapsKeep},
          {"Zero", PlatformStencilCapsZero},
          {"Replace", PlatformStencilCapsReplace},
          {"Incr SAT", PlatformStencilCapsIncrSat},
          {"Decr SAT", PlatformStencilCapsDecrSat},
          {"Invert", PlatformStencilCapsInvert},
          {"Incr", PlatformStencilCapsIncr},
          {"Decr", PlatformStencilCapsDecr},
          {"Two Sided", PlatformStencilCapsTwoSided}},
         GroupKind::Flags},
        {"FVF Caps",
         &PlatformGraphicsCaps::fvfCaps,
         {{"Do Not Strip Elements", PlatformFVFCapsDoNotStripElements}, {"P Size", PlatformFVFCapsPSize}},
         GroupKind::FlagsAndTexCoordCount},
        {"Texture Op Caps",
         &PlatformGraphicsCaps::textureOpCaps,
         {{"Add", PlatformTexOpCapsAdd},
          {"Add Signed", PlatformTexOpCapsAddSigned},
          {"Add Signed 2X", PlatformTexOpCapsAddSigned2X},
          {"Add Smooth", PlatformTexOpCapsAddSmooth},
          {"Blend Current Alpha", PlatformTexOpCapsBlendCurrentAlpha},
          {"Blend Diff Use Alpha", PlatformTexOpCapsBlendDiffuseAlpha},
          {"Blend Factor Alpha", PlatformTexOpCapsBlendFactorAlpha},
          {"Blend Texture Alpha", PlatformTexOpCapsBlendTextureAlpha},
          {"Blend Texture Alpha PM", PlatformTexOpCapsBlendTextureAlphaPM},
          {"Bump Env Map", PlatformTexOpCapsBumpEnvMap},
          {"Bump Env Map Luminance", PlatformTexOpCapsBumpEnvMapLuminance},
          {"Disable", PlatformTexOpCapsDisable},
          {"Dot Product 3", PlatformTexOpCapsDotProduct3},
          {"Lerp", PlatformTexOpCapsLerp},
          {"Modulate", PlatformTexOpCapsModulate},
          {"Modulate 2X", PlatformTexOpCapsModulate2X},
          {"Modulate 4X", PlatformTexOpCapsModulate4X},
          {"Add Color", PlatformTexOpCapsModulateAlphaAddColour},
          {"Modulate Color Add Alpha", PlatformTexOpCapsModulateColourAddAlpha},
          {"Modulate Inv Alpha Add Color", PlatformTexOpCapsModulateInvAlphaAddColour},
          {"Modulate Inv Color Alpha", PlatformTexOpCapsModulateInvColourAddAlpha},
          {"Multiple Add", PlatformTexOpCapsMultiplyAdd},
          {"Pre Modulate", PlatformTexOpCapsPreModulate},
          {"Select Arg 1", PlatformTexOpCapsSelectArg1},
          {"Select Arg 2", PlatformTexOpCapsSelectArg2},
          {"Subtract", PlatformTexOpCapsSubtract}},
         GroupKind::Flags},
        {"Vertex Processing Caps",
         &PlatformGraphicsCaps::vertexProcessingCaps,
         {{"Directional Lights", PlatformVtxPCapsDirectionalLights},
          {"Local Viewer", PlatformVtxPCapsLocalViewer},
          {"Material Source 7", PlatformVtxPCapsMaterialSource7},
          {"No Tex Gen Non Local Viewer", PlatformVtxPCapsNoTexGenNonLocalViewer},
          {"Positional Lights", PlatformVtxPCapsPositionalLights},
          {"Tex Gen", PlatformVtxPCapsTexGen},
          {"Tex Gen Sphere Map", PlatformVtxPCapsTexGenSphereMap},
          {"Tweening", PlatformVtxPCapsTweening}},
         GroupKind::Flags},
        {"Dev Caps 2",
         &PlatformGraphicsCaps::devCaps2,
         {{"Adaptive Tess RT-Patch", PlatformDevCaps2AdaptiveTessRTPatch},
          {"Adaptive Tess N-Patch", PlatformDevCaps2AdaptiveTessNPatch},
          {"Can Stretch Rect From Textures", PlatformDevCaps2CanStretchRectFromTextures},
          {"D-Map N-Patch", PlatformDevCaps2DMapNPatch},
          {"Presampled D-Map N-Patch", PlatformDevCaps2PresampledDMapNPatch},
          {"Stream Offset", PlatformDevCaps2StreamOffset},
          {"Vertex Elements Can Share Stream Offset", PlatformDevCaps2VertexElementsCanShareStreamOffset}},
         GroupKind::Flags},
        {"Decl Types",
         &PlatformGraphicsCaps::declTypes,
         {{"UByte4", PlatformDeclTypeCapsUByte4},
          {"UByte4N", PlatformDeclTypeCapsUByte4N},
          {"Short2N", PlatformDeclTypeCapsShort2N},
          {"Short4N", PlatformDeclTypeCapsShort4N},
          {"UShort2N", PlatformDeclTypeCapsUShort2N},
          {"UShort4N", PlatformDeclTypeCapsUShort4N},
          {"UDec3", PlatformDeclTypeCapsUDec3},
          {"Dec3N", PlatformDeclTypeCapsDec3N},
          {"Float16_2", PlatformDeclTypeCapsFloat16x2},
          {"Float16_4", PlatformDeclTypeCapsFloat16x4}},
         GroupKind::Flags},
        {"Stretch Rect Filter Caps",
         &PlatformGraphicsCaps::stretchRectFilterCaps,
         {{"Min F Point", PlatformFilterCapsMinFPoint},
          {"Mag F Point", PlatformFilterCapsMagFPoint},
          {"Min F Linear", PlatformFilterCapsMinFLinear},
          {"Mag F Linear", PlatformFilterCapsMagFLinear}},
         GroupKind::Flags},
        {"VS 2.0 Caps", nullptr, {}, GroupKind::VertexShader20},
        {"PS 2.0 Caps", nullptr, {}, GroupKind::PixelShader20},
        {"Vertex Texture Filter Caps",
         &PlatformGraphicsCaps::vertexTextureFilterCaps,
         {{"Mag F Point", PlatformFilterCapsMagFPoint},
          {"Mag F Linear", PlatformFilterCapsMagFLinear},
          {"Mag Fan Isotropic", PlatformFilterCapsMagFAnisotropic},
          {"Mag F Pyramidal Quad", PlatformFilterCapsMagFPyramidalQuad},
          {"Mag F Gaussian Quad", PlatformFilterCapsMagFGaussianQuad},
          {"Min F Point", PlatformFilterCapsMinFPoint},
          {"Min F Linear", PlatformFilterCapsMinFLinear},
          {"Min Fan Isotropic", PlatformFilterCapsMinFAnisotropic},
          {"Min F Pyramidal Quad", PlatformFilterCapsMinFPyramidalQuad},
          {"Min F Gaussian Quad", PlatformFilterCapsMinFGaussianQuad},
          {"Mip F Point", PlatformFilterCapsMipFPoint},
          {"Mip F Linear", PlatformFilterCapsMipFLinear}},
         GroupKind::Flags},

    };
    // The table does not change after it is built, which is what lets a DeviceCaps filled earlier
    // be printed later with the same indices.
    return groups;
}

// Takes the format as the plain number that DisplayMode stores, not as the enum, hence the cast in
// the comparison.
uint32_t BitsPerPixel(uint32_t format)
{
    // Only X8R8G8B8 gives 32. The two other formats the Adapter constructor asks for, R5G6B5 and
    // X1R5G5B5, both take 16 bits per pixel in memory, and any further format would also be given
    // as 16.
    return format == static_cast<uint32_t>(PlatformFormat::X8R8G8B8) ? 32 : 16;
}

// The start of a node line at a depth of the tree.
std::ostream& Node(std::ostream& stream, int depth)
{
    // Two spaces per level, then the branch mark: depth 4 gives eight spaces and "+-". The depth
    // must not be negative, since the cast to size_t would turn it into a huge length. The stream
    // is returned so that the caller can go on with the rest of the line.
    return stream << std::string(static_cast<size_t>(depth) * 2, ' ') << "+-";
}

// Writes whatever type the stream can print. An eight-bit integer would come out as a character,
// so callers widen such values first, and a bool follows the stream's boolalpha setting.
template <class T> void Value(std::ostream& stream, int depth, const char* label, const T& value)
{
    // With depth 4, label "Max Streams" and value 16 the line is eight spaces followed by "+-Max
    // Streams = 16".
    Node(stream, depth) << label << " = " << value << '\n';
}

// A node without a value, whose children the caller writes afterwards at a greater depth. The
// label is a std::string so that both literals and an adapter's description can be passed.
void Heading(std::ostream& stream, int depth, const std::string& label)
{
    Node(stream, depth) << label << '\n';
}

// Writes the body of one device type: first the plain values at depth 4, then the flag groups with
// their lines at depth 5. It relies on WriteAdapter having switched the stream to boolalpha,
// otherwise the flags would print as 1 and 0.
void WriteDeviceCaps(std::ostream& stream, const VX5Caps::DeviceCaps& caps)
{
    Value(stream, 4, "Device Type", caps.DeviceType);
    Value(stream, 4, "Adapter Ordinal", caps.AdapterOrdinal);
    Value(stream, 4, "Max Texture Width", caps.MaxTextureWidth);
    Value(stream, 4, "Max Texture Height", caps.MaxTextureHeight);
    Value(stream, 4, "Max Volume Extent", caps.MaxVolumeExtent);
    Value(stream, 4, "Max Texture Repeat", caps.MaxTextureRepeat);
    Value(stream, 4, "Max Texture Aspect Ratio", caps.MaxTextureAspectRatio);
    Value(stream, 4, "Max Anistropy", caps.MaxAnisotropy);
    Value(stream, 4, "Max Vertex W", caps.MaxVertexW);
    Value(stream, 4, "Guard Band Left", caps.GuardBandLeft);
    Value(stream, 4, "Guard Band Top", caps.GuardBandTop);
    Value(stream, 4, "Guard Band Right", caps.GuardBandRight);
    Value(stream, 4, "Guard Band Bottom", caps.GuardBandBottom);
    Value(stream, 4, "Extents Adjust", caps.ExtentsAdjust);
    Value(stream, 4, "Max Texture Blend Stages", caps.MaxTextureBlendStages);
    Value(stream, 4, "Max Simultaneous Textures", caps.MaxSimultaneousTextures);
    Value(stream, 4, "Max Active Lights", caps.MaxActiveLights);
    Value(stream, 4, "Max User Clip Planes", caps.MaxUserClipPlanes);
    Value(stream, 4, "Max Vertex Blend Matrices", caps.MaxVertexBlendMatrices);
    Value(stream, 4, "Max Vertex Blend Matrix Indes", caps.MaxVertexBlendMatrixIndex);
    Value(stream, 4, "Max Point Size", caps.MaxPointSize);
    Value(stream, 4, "Max Primitive Count", caps.MaxPrimitiveCount);
    Value(stream, 4, "Max Vertex Index", caps.MaxVertexIndex);
    Value(stream, 4, "Max Streams", caps.MaxStreams);
    Value(stream, 4, "Max Stride", caps.MaxStreamStride);
    // The minor number was narrowed to eight bits in the constructor and is widened here so that
    // it prints as digits and not as a character. The major number was narrowed to 16 bits and
    // needs no cast.
    Node(stream, 4) << "Vertex Shader Version = " << caps.VertexShaderMajor << '.'
                    << static_cast<uint32_t>(caps.VertexShaderMinor) << '\n';
    Value(stream, 4, "Max Vertex Shader Const", caps.MaxVertexShaderConst);
    // Here both parts were narrowed to eight bits, so both are widened. Major 3 and minor 0 give
    // "3.0".
    Node(stream, 4) << "Pixel Shader Version = " << static_cast<uint32_t>(caps.PixelShaderMajor) << '.'
                    << static_cast<uint32_t>(caps.PixelShaderMinor) << '\n';
    Value(stream, 4, "Pixel Shader 1x Max Value", caps.PixelShader1xMaxValue);
    Value(stream, 4, "Max N-Patch Tessellation Level", caps.MaxNpatchTessellationLevel);
    Value(stream, 4, "Master Adapter Ordinal", caps.MasterAdapterOrdinal);
    Value(stream, 4, "AdapterOrdinalInGroup", caps.AdapterOrdinalInGroup);
    Value(stream, 4, "Number of Adapters in Group", caps.NumberOfAdaptersInGroup);
    Value(stream, 4, "Number of Simultaneous RTs", caps.NumSimultaneousRTs);
    Value(stream, 4, "Max VShader Instructions Executed", caps.MaxVShaderInstructionsExecuted);
    Value(stream, 4, "Max PShader Instructions Executed", caps.MaxPShaderInstructionsExecuted);
    Value(stream, 4, "Max Vertex Shader 3.0 Instruction Slots", caps.MaxVertexShader30InstructionSlots);
    Value(stream, 4, "Max Pixel Shader 3.0 Instruction Slots", caps.MaxPixelShader30InstructionSlots);

    // Runs on across all groups and must not be reset per group, because the constructor numbers
    // the flags in the same way.
    size_t flag = 0;
    for (const FlagGroup& group : FlagGroups())
    {
        Heading(stream, 4, group.heading);
        // The index moves on by one for each line printed, in step with the table. Leaving out a
        // line here without advancing the index would put the wrong value beside all later labels.
        for (const FlagLine& line : group.lines)
            Value(stream, 5, line.label, caps.flags[flag++]);
        // The extra values come after the flag lines and do not touch the flag index, since they
        // have fields of their own.
        switch (group.kind)
        {
        case GroupKind::Flags:
            break;
        case GroupKind::FlagsAndTexCoordCount:
            Value(stream, 5, "Tex Coord Count", caps.TexCoordCount);
            break;
        // The shader groups have no lines in the table, so these values are all that stands under
        // the heading. The first is a bool that is true when vs20Caps has any bit set, while the
        // others are numbers copied from the platform's caps.
        case GroupKind::VertexShader20:
            Value(stream, 5, "Prediction", caps.VS20Predication);
            Value(stream, 5, "Dynamic Flow Control Depth", caps.VS20DynamicFlowControlDepth);
            Value(stream, 5, "Num Temps", caps.VS20NumTemps);
            Value(stream, 5, "Static Flow Control Depth", caps.VS20StaticFlowControlDepth);
            break;
        // The first value is again a bool, taken from ps20Caps not being zero. The instruction
        // slot count has no counterpart in the vertex shader group.
        case GroupKind::PixelShader20:
            Value(stream, 5, "Prediction", caps.PS20Predication);
            Value(stream, 5, "Dynamic Flow Control Depth", caps.PS20DynamicFlowControlDepth);
            Value(stream, 5, "Num Temps", caps.PS20NumTemps);
            Value(stream, 5, "Static Flow Control Depth", caps.PS20StaticFlowControlDepth);
            Value(stream, 5, "Num Instruction Slots", caps.PS20NumInstructionSlots);
            break;
        }
    }
}

// Writes one adapter as a subtree: its name at depth 1, its properties at depth 2, then the
// display modes and device types at depth 3 under their own headings.
void WriteAdapter(std::ostream& stream, const VX5Caps::Adapter& adapter)
{
    // A failed adapter was left without its data, as its constructor returned early, so a single
    // "Error" node stands for it. The node keeps its place among the others, so the report still
    // shows one entry per ordinal.
    if (adapter.failed)
    {
        Heading(stream, 1, "Error");
        return;
    }
    Heading(stream, 1, adapter.sDescription);
    Value(stream, 2, "sDeviceID", adapter.sDeviceID);
    Value(stream, 2, "sDriver", adapter.sDriver);
    // The four version parts are joined with dots by DriverVersion::ToString.
    Value(stream, 2, "rDriverVersion", adapter.rDriverVersion.ToString());
    Value(stream, 2, "iVendorID", adapter.iVendorID);
    Value(stream, 2, "iDeviceID", adapter.iDeviceID);
    Value(stream, 2, "iSubSysID", adapter.iSubSysID);
    Value(stream, 2, "iRevision", adapter.iRevision);
    // Serves as the output argument of the conversion in the next step and is then printed like
    // any other value.
    std::string guid;
    VX5GUIDToString(adapter.guid, guid);
    Value(stream, 2, "guid", guid);
    // Written even when there are no modes, in which case nothing stands beneath it.
    Heading(stream, 2, "Display Modes");
    // A mode of 1024 by 768 with 32 bits at 60 Hz begins "1024x768x32@60Hz", followed by the
    // number of its pixel format. The modes appear in the order in which the constructor stored
    // them, repeats included.
    for (const VX5Caps::DisplayMode& mode : adapter.displayModes)
        Node(stream, 3) << mode.width << 'x' << mode.height << 'x' << mode.bitsPerPixel << '@'
                        << mode.refreshRate << "Hz (Pixel format: " << static_cast<int32_t>(mode.format)
                        << ")\n";
    Heading(stream, 2, "Device Types");
    // Only device types whose caps query succeeded have an entry, so zero, one or two subtrees
    // follow.
    for (const auto& [type, caps] : adapter.deviceTypes)
    {
        // Flags read "true" or "false" from the first device type on.
        stream << std::boolalpha;
        // Anything other than HAL is named "Reference". That is enough because the Adapter
        // constructor stores only the HAL and Ref types; a third type would need its own name
        // here.
        Heading(stream, 3, type == PlatformDeviceTypeHAL ? "HAL" : "Reference");
        WriteDeviceCaps(stream, caps);
    }
}
} // namespace

std::string VX5Caps::DriverVersion::ToString() const
{
    // Parts 9, 18, 13 and 2702 give "9.18.13.2702". The parts are written in decimal without
    // padding, so comparing two such texts as strings does not order them by version.
    return std::to_string(product) + "." + std::to_string(version) + "." + std::to_string(subversion) + "." +
           std::to_string(build);
}

// Copies only the fields the mask selects and leaves the others as a new DisplayMode has them. Two
// modes projected with the same mask therefore compare equal when their selected fields agree,
// which is how GetDisplayModes matches and removes duplicates. This needs the defaults of
// DisplayMode to be fixed values.
VX5Caps::DisplayMode VX5Caps::DisplayMode::Project(uint32_t mask) const
{
    // With mask 0 this object is returned untouched, so all modes project to the same value.
    DisplayMode projected;
    // Bit 1 covers width and height together; a mask cannot select one without the other.
    if ((mask & 1) != 0)
    {
        projected.width = width;
        projected.height = height;
    }
    // Bit 2 selects the pixel format number.
    if ((mask & 2) != 0)
        projected.format = format;
    // Bit 4 selects the colour depth. It is separate from the format because R5G6B5 and X1R5G5B5
    // share the depth 16 while their format numbers differ.
    if ((mask & 4) != 0)
        projected.bitsPerPixel = bitsPerPixel;
    // Bit 8 selects the refresh rate. The bits add up, so mask 9 keeps width, height and refresh
    // rate.
    if ((mask & 8) != 0)
        projected.refreshRate = refreshRate;
    return projected;
}

// Takes a snapshot of the platform's caps in fields of its own. Shader versions are split into
// major and minor and narrowed, the texture coordinate count is masked out of fvfCaps, and the two
// predication flags become true when any bit of vs20Caps or ps20Caps is set. The body then unpacks
// the bit fields into single flags.
VX5Caps::DeviceCaps::DeviceCaps(const PlatformGraphicsCaps& caps)
    : DeviceType(caps.deviceType), AdapterOrdinal(caps.adapterOrdinal), MaxTextureWidth(caps.maxTextureWidth),
      MaxTextureHeight(caps.maxTextureHeight), MaxVolumeExtent(caps.maxVolumeExtent),
      MaxTextureRepeat(caps.maxTextureRepeat), MaxTextureAspectRatio(caps.maxTextureAspectRatio),
      MaxAnisotropy(caps.maxAnisotropy), MaxVertexW(caps.maxVertexW), GuardBandLeft(caps.guardBandLeft),
      GuardBandTop(caps.guardBandTop), GuardBandRight(caps.guardBandRight),
      GuardBandBottom(caps.guardBandBottom), ExtentsAdjust(caps.extentsAdjust),
      MaxTextureBlendStages(caps.maxTextureBlendStages),
      MaxSimultaneousTextures(caps.maxSimultaneousTextures), MaxActiveLights(caps.maxActiveLights),
      MaxUserClipPlanes(caps.maxUserClipPlanes), MaxVertexBlendMatrices(caps.maxVertexBlendMatrices),
      MaxVertexBlendMatrixIndex(caps.maxVertexBlendMatrixIndex), MaxPointSize(caps.maxPointSize),
      MaxPrimitiveCount(caps.maxPrimitiveCount), MaxVertexIndex(caps.maxVertexIndex),
      MaxStreams(caps.maxStreams), MaxStreamStride(caps.maxStreamStride),
      VertexShaderMajor(static_cast<uint16_t>(PlatformShaderVersionMajor(caps.vertexShaderVersion))),
      VertexShaderMinor(static_cast<uint8_t>(PlatformShaderVersionMinor(caps.vertexShaderVersion))),
      MaxVertexShaderConst(caps.maxVertexShaderConst),
      PixelShaderMajor(static_cast<uint8_t>(PlatformShaderVersionMajor(caps.pixelShaderVersion))),
      PixelShaderMinor(static_cast<uint8_t>(PlatformShaderVersionMinor(caps.pixelShaderVersion))),
      PixelShader1xMaxValue(caps.pixelShader1xMaxValue),
      MaxNpatchTessellationLevel(caps.maxNpatchTessellationLevel),
      MasterAdapterOrdinal(caps.masterAdapterOrdinal), AdapterOrdinalInGroup(caps.adapterOrdinalInGroup),
      NumberOfAdaptersInGroup(caps.numberOfAdaptersInGroup), NumSimultaneousRTs(caps.numSimultaneousRTs),
      MaxVShaderInstructionsExecuted(caps.maxVShaderInstructionsExecuted),
      MaxPShaderInstructionsExecuted(caps.maxPShaderInstructionsExecuted),
      MaxVertexShader30InstructionSlots(caps.maxVertexShader30InstructionSlots),
      MaxPixelShader30InstructionSlots(caps.maxPixelShader30InstructionSlots),
      TexCoordCount(static_cast<uint16_t>(caps.fvfCaps & PlatformFVFCapsTexCoordCountMask)),
      VS20Predication(caps.vs20Caps != 0), VS20DynamicFlowControlDepth(caps.vs20DynamicFlowControlDepth),
      VS20NumTemps(caps.vs20NumTemps), VS20StaticFlowControlDepth(caps.vs20StaticFlowControlDepth),
      PS20Predication(caps.ps20Caps != 0), PS20DynamicFlowControlDepth(caps.ps20DynamicFlowControlDepth),
      PS20NumTemps(caps.ps20NumTemps), PS20StaticFlowControlDepth(caps.ps20StaticFlowControlDepth),
      PS20NumInstructionSlots(caps.ps20NumInstructionSlots)
{
    // Counts through all groups without a restart, the same numbering WriteDeviceCaps uses to find
    // the values again.
    size_t flag = 0;
    // The member pointer picks the field to test, and it binds tighter than the bitwise and. The
    // second line of "Caps 2", for example, tests caps2 and lands in index 2, after the one line
    // of "Caps". The two shader groups have a null member but no lines, so the inner loop never
    // dereferences it.
    for (const FlagGroup& group : FlagGroups())
        for (const FlagLine& line : group.lines)
            flags[flag++] = (caps.*group.member & line.flag) != 0;
}

// Gathers everything about one adapter in a fixed order: identity, display modes, device types.
// The system is only used during construction, and later calls work on the stored copies.
VX5Caps::Adapter::Adapter(const PlatformGraphicsSystem& system, uint32_t ordinal)
{
    PlatformAdapterIdentifier identifier;
    // Without an identifier the remaining queries are skipped too, so a failed adapter has no
    // modes and no device types. Later failures of a single mode or device type do not mark the
    // adapter as failed.
    if (!PlatformSucceeded(system.GetAdapterIdentifier(ordinal, identifier)))
    {
        failed = true;
        return;
    }
    sDriver = identifier.driver;
    sDescription = identifier.description;
    // The version packs four 16-bit parts into 64 bits, highest part first. Each cast keeps the
    // low 16 bits of the shifted value and so drops the parts above. For 0x00090012000D0A8E the
    // results are 9, 18, 13 and 2702.
    rDriverVersion.product = static_cast<uint16_t>(identifier.driverVersion >> 48);
    rDriverVersion.version = static_cast<uint16_t>(identifier.driverVersion >> 32);
    rDriverVersion.subversion = static_cast<uint16_t>(identifier.driverVersion >> 16);
    rDriverVersion.build = static_cast<uint16_t>(identifier.driverVersion);
    iVendorID = identifier.vendorId;
    iDeviceID = identifier.deviceId;
    iSubSysID = identifier.subSysId;
    iRevision = identifier.revision;
    guid.Data1 = identifier.guidData1;
    guid.Data2 = identifier.guidData2;
    guid.Data3 = identifier.guidData3;
    // The length comes from the destination array, so guidData4 must hold at least that many
    // bytes.
    std::memcpy(guid.Data4, identifier.guidData4.data(), sizeof guid.Data4);
    // Both numbers are written in decimal: vendor 100 and device 7 give "Ven100_Dev7". The ids
    // must already be set at this point, as the text is built from the members.
    sDeviceID = "Ven" + std::to_string(iVendorID) + "_Dev" + std::to_string(iDeviceID);
    // This value and the software renderer mark below are kept for callers; the text report does
    // not print them.
    videoMemoryBytes = identifier.dedicatedVideoMemory;
    softwareRenderer = identifier.softwareRenderer;

    // The platform lists modes per pixel format, so the number of modes is asked for one format at
    // a time. A count of 0 means the format is left out.
    const uint32_t desktopCount = system.GetAdapterModeCount(ordinal, PlatformFormat::X8R8G8B8);
    const uint32_t count565 = system.GetAdapterModeCount(ordinal, PlatformFormat::R5G6B5);
    const uint32_t count555 = system.GetAdapterModeCount(ordinal, PlatformFormat::X1R5G5B5);
    // Holds the formats to enumerate with their counts, two at most: the 32-bit one first, then
    // one of the 16-bit ones. This order is also the order of displayModes.
    std::vector<std::pair<PlatformFormat, uint32_t>> listed;
    if (desktopCount != 0)
        listed.emplace_back(PlatformFormat::X8R8G8B8, desktopCount);
    // Only one 16-bit format is listed, so that modes offered in both do not appear twice.
    if (count565 != 0 || count555 != 0)
    {
        // The format with more modes wins, and a tie goes to R5G6B5. Counts of 0 and 12 choose
        // X1R5G5B5, while 20 and 20 choose R5G6B5.
        if (count565 < count555)
            listed.emplace_back(PlatformFormat::X1R5G5B5, count555);
        else
            listed.emplace_back(PlatformFormat::R5G6B5, count565);
    }
    for (const auto& [format, count] : listed)
        for (uint32_t index = 0; index < count; ++index)
        {
            // A mode that cannot be read is skipped and the loop goes on, so displayModes can be
            // shorter than the sum of the counts.
            PlatformAdapterMode mode;
            if (!PlatformSucceeded(system.EnumAdapterModes(ordinal, format, index, mode)))
                continue;
            // Taken from the mode the platform returned and not from the format asked for, and the
            // bit depth is derived from the same number so that the two agree.
            const auto number = static_cast<uint32_t>(mode.format);
            displayModes.push_back(DisplayMode{static_cast<int32_t>(mode.width),
                                               static_cast<int32_t>(mode.height), number,
                                               BitsPerPixel(number), mode.refreshRate});
        }

    // The two types are queried independently, so an adapter can end up with one of them, both or
    // neither.
    for (const int32_t type : {PlatformDeviceTypeHAL, PlatformDeviceTypeRef})
    {
        PlatformGraphicsCaps caps;
        // A type whose query fails gets no entry, so the presence of a key in deviceTypes tells
        // whether that type is available.
        if (PlatformSucceeded(system.GetDeviceCaps(ordinal, type, caps)))
            deviceTypes.emplace(type, DeviceCaps(caps));
    }
}

// Appends to out the modes that agree with key in the fields of matchMask, reduced to the fields
// of keepMask and without repeats. With keepMask 1, modes of 800x600 at 60 and 75 Hz and 1024x768
// at 60 Hz give two entries. The list is not cleared first, so results of several adapters can be
// collected in one vector.
std::vector<VX5Caps::DisplayMode>& VX5Caps::Adapter::GetDisplayModes(std::vector<DisplayMode>& out,
                                                                     const DisplayMode& key,
                                                                     uint32_t matchMask,
                                                                     uint32_t keepMask) const
{
    // Projected once before the loop, since it does not depend on the mode. Fields of key outside
    // matchMask are ignored, and a matchMask of 0 lets all modes through.
    const DisplayMode wanted = key.Project(matchMask);
    for (const DisplayMode& mode : displayModes)
    {
        if (!(mode.Project(matchMask) == wanted))
            continue;
        // Fields outside keepMask return to their defaults, so callers should read only the fields
        // they asked to keep.
        const DisplayMode kept = mode.Project(keepMask);
        // Searches everything already in out, including entries from before the call, so those
        // count as duplicates only if they were reduced with the same mask. The search is linear
        // and keeps the order of first appearance.
        if (std::find(out.begin(), out.end(), kept) == out.end())
            out.push_back(kept);
    }
    // The same vector that was passed in, returned so that the call can be used inside an
    // expression.
    return out;
}

// Rebuilds the whole list from the platform's adapters. The system pointer is not stored, so the
// object stays usable after the call without it.
void VX5Caps::Enumerate(const PlatformGraphicsSystem* system)
{
    // A null system only sets failed. The return comes before Clear, so adapters and populated
    // keep what an earlier call left there.
    if (system == nullptr)
    {
        failed = true;
        return;
    }
    // Drops the previous result first; otherwise a second call would append the adapters again.
    Clear();
    const uint32_t count = system->GetAdapterCount();
    // Makes room for all adapters at once, so the vector does not have to move those already built
    // while it grows.
    adapters.reserve(count);
    // An adapter that fails is still added with its own failed mark, so the index in adapters
    // equals the ordinal given to the platform.
    for (uint32_t ordinal = 0; ordinal < count; ++ordinal)
        adapters.emplace_back(*system, ordinal);
    // Set even when the count is 0 or when single adapters failed. These two members describe the
    // enumeration as a whole, and errors of one adapter are found in Adapter::failed.
    populated = true;
    failed = false;
}

// Returns to the state before any enumeration. It also resets failed, so the result of an earlier
// null call is forgotten.
void VX5Caps::Clear()
{
    adapters.clear();
    populated = false;
    failed = false;
}

// Writes the report as a text tree from the stored data without asking the platform again. Once a
// device type has been written, the stream stays in boolalpha mode after the return, which also
// affects bools the caller prints later.
std::ostream& operator<<(std::ostream& stream, const VX5Caps& caps)
{
    // Looks at populated and not at failed. After Clear, or before the first successful Enumerate,
    // this one line without a line break is the whole output.
    if (!caps.populated)
        return stream << "Error: VX5Caps was not populated.";
    // The root of the tree, written without a branch mark. With no adapters it is the only line of
    // the report.
    stream << "Graphics Adapters\n";
    for (const VX5Caps::Adapter& adapter : caps.adapters)
        WriteAdapter(stream, adapter);
    return stream;
}
