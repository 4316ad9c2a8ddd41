/*
 * Writes GLSL source for draws that lack a vertex or a pixel program. The vertex text is a
 * constant placed behind a prologue chosen by shader kind; the pixel text is put together stage by
 * stage from the texture stage states. For each stage drawn, Argument turns an argument number
 * into a GLSL expression, Operation joins the expressions, and Pixel assigns the clamped result to
 * the shader variable current or temp, which later stages can read. Nothing here calls OpenGL: the
 * results are text, with the lists of inputs and samplers that the text names.
 */
#include "platform/PlatformGLFixedFunction.h"

#include <optional>
#include <string>

namespace
{
using TSS = PlatformTextureStageState;

// In the screen branch p.w holds 1/w, so w is recovered and multiplied in, and the later
// perspective divide gives the pixel back: x 320 in a viewport of width 640 at 0 becomes 0.0, y 0
// becomes +1.0, the top. The clip distance is taken before main changes gl_Position, so the plane
// sees the untouched clip position. The z line then maps depth 0..1 to OpenGL's -1..1: z 0.5 with
// w 1 becomes 0.
const char* const VertexMain = R"(in vec4 vx5_in_0_0;
in vec4 vx5_in_9_0;
in vec4 vx5_in_10_0;
in vec4 vx5_in_10_1;
in vec4 vx5_in_5_0;
in vec4 vx5_in_5_1;
in vec4 vx5_in_5_2;
in vec4 vx5_in_5_3;
in vec4 vx5_in_5_4;
in vec4 vx5_in_5_5;
in vec4 vx5_in_5_6;
in vec4 vx5_in_5_7;
uniform mat4 vx5_transform;
uniform bool vx5_screenPositions;
uniform bool vx5_lighting;
uniform vec4 vx5_viewport; // x, y, width, height in pixels
void vx5_main()
{
    if (vx5_screenPositions)
    {
        vec4 p = vx5_in_9_0;
        float w = p.w != 0.0 ? 1.0 / p.w : 1.0;
        gl_Position = vec4(((p.x - vx5_viewport.x) / vx5_viewport.z * 2.0 - 1.0) * w,
                           (1.0 - (p.y - vx5_viewport.y) / vx5_viewport.w * 2.0) * w, p.z * w, w);
    }
    else
        gl_Position = vx5_transform * vec4(vx5_in_0_0.xyz, 1.0);
    vx5_v_COLOR0 = vx5_lighting && !vx5_screenPositions ? vec4(0.0, 0.0, 0.0, vx5_in_10_0.a) : vx5_in_10_0;
    vx5_v_COLOR1 = vx5_in_10_1;
    vx5_v_TEXCOORD0 = vx5_in_5_0;
    vx5_v_TEXCOORD1 = vx5_in_5_1;
    vx5_v_TEXCOORD2 = vx5_in_5_2;
    vx5_v_TEXCOORD3 = vx5_in_5_3;
    vx5_v_TEXCOORD4 = vx5_in_5_4;
    vx5_v_TEXCOORD5 = vx5_in_5_5;
    vx5_v_TEXCOORD6 = vx5_in_5_6;
    vx5_v_TEXCOORD7 = vx5_in_5_7;
}
void main()
{
    vx5_main();
    gl_ClipDistance[0] = dot(vx5_clipPlane, gl_Position);
    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
    gl_Position.xy += vx5_pixelOffset * gl_Position.w;
    gl_Position.y *= vx5_flipY;
}
)";

// The GLSL value of a stage argument; none for the texture of a stage without one.
std::optional<std::string> Argument(uint32_t stage, uint32_t argument, bool hasTexture)
{
    // Each expression built here is a name, an indexed name, a constructor or a bracketed term, so
    // Operation can join them with operators without adding brackets of its own.
    std::string value;
    switch (argument & PlatformTaSelectMask)
    {
    case PlatformTaDiffuse:
        value = "vx5_v_COLOR0";
        break;
    case PlatformTaCurrent:
        value = "current";
        break;
    case PlatformTaTexture:
        if (!hasTexture)
            return std::nullopt;
        value = "texel" + std::to_string(stage);
        break;
    case PlatformTaTFactor:
        value = "vx5_textureFactor";
        break;
    case PlatformTaSpecular:
        value = "vx5_v_COLOR1";
        break;
    case PlatformTaTemp:
        value = "temp";
        break;
    case PlatformTaConstant:
        value = "vx5_stageConstant[" + std::to_string(stage) + "]";
        break;
    default:
        value = "vec4(1.0)";
        break;
    }
    // The complement comes before the alpha replicate, so an argument with both flags reads one
    // minus its alpha in four channels, as in vec4((vec4(1.0) - temp).a).
    if ((argument & PlatformTaComplement) != 0)
        value = "(vec4(1.0) - " + value + ")";
    if ((argument & PlatformTaAlphaReplicate) != 0)
        value = "vec4(" + value + ".a)";
    return value;
}

// The GLSL value of an operation on its arguments (all four channels; the caller takes its part).
std::string Operation(uint32_t op, uint32_t stage, const std::optional<std::string>& a0,
                      const std::optional<std::string>& a1, const std::optional<std::string>& a2,
                      bool hasTexture)
{
    // A missing texture argument: the other argument alone.
    if (!a1 && !a2)
        return "current";
    // The two select operations are kept out of the fallback below because they name the argument
    // they want: when that one is absent they pass current on, not the other argument.
    const bool twoArguments = op != PlatformTopSelectArg1 && op != PlatformTopSelectArg2;
    if (twoArguments && (!a1 || !a2))
        return a1 ? *a1 : *a2;
    if (op == PlatformTopSelectArg1)
        return a1 ? *a1 : "current";
    if (op == PlatformTopSelectArg2)
        return a2 ? *a2 : "current";
    // Both arguments exist from here on, since the returns above took the cases with one absent.
    // The third argument, a0, may still be empty and is then read as current.
    const std::string x = *a1;
    const std::string y = *a2;
    const std::string texel = hasTexture ? "texel" + std::to_string(stage) : "vec4(1.0)";
    // mix(y, x, a) gives x at a = 1, so the alpha weighs the first argument and its complement the
    // second.
    const auto blend = [&](const std::string& alpha) { return "mix(" + y + ", " + x + ", " + alpha + ")"; };
    switch (op)
    {
    case PlatformTopModulate:
        return x + " * " + y;
    case PlatformTopModulate2x:
        return x + " * " + y + " * 2.0";
    case PlatformTopModulate4x:
        return x + " * " + y + " * 4.0";
    case PlatformTopAdd:
        return x + " + " + y;
    case PlatformTopAddSigned:
        return x + " + " + y + " - vec4(0.5)";
    case PlatformTopAddSigned2x:
        return "(" + x + " + " + y + " - vec4(0.5)) * 2.0";
    case PlatformTopSubtract:
        return x + " - " + y;
    // Adds without passing 1: 0.5 and 0.5 give 0.5 + 0.5 - 0.25 = 0.75.
    case PlatformTopAddSmooth:
        return x + " + " + y + " - " + x + " * " + y;
    case PlatformTopBlendDiffuseAlpha:
        return blend("vx5_v_COLOR0.a");
    case PlatformTopBlendTextureAlpha:
        return blend(texel + ".a");
    case PlatformTopBlendFactorAlpha:
        return blend("vx5_textureFactor.a");
    // The first argument is added at full strength, as its colour is taken to be multiplied by
    // alpha already; the alpha fades the second argument alone.
    case PlatformTopBlendTextureAlphaPM:
        return x + " + " + y + " * (1.0 - " + texel + ".a)";
    case PlatformTopBlendCurrentAlpha:
        return blend("current.a");
    case PlatformTopModulateAlphaAddColour:
        return "vec4(" + x + ".rgb + " + x + ".a * " + y + ".rgb, " + x + ".a)";
    case PlatformTopModulateColourAddAlpha:
        return "vec4(" + x + ".rgb * " + y + ".rgb + vec3(" + x + ".a), " + x + ".a)";
    case PlatformTopModulateInvAlphaAddColour:
        return "vec4((1.0 - " + x + ".a) * " + y + ".rgb + " + x + ".rgb, " + x + ".a)";
    case PlatformTopModulateInvColourAddAlpha:
        return "vec4((vec3(1.0) - " + x + ".rgb) * " + y + ".rgb + vec3(" + x + ".a), " + x + ".a)";
    // Channels 0..1 stand for vector parts -0.5..0.5, and the factor 4 brings the product back to
    // unit range: (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1. The scalar fills all four
    // channels, which Pixel relies on for alpha.
    case PlatformTopDotProduct3:
        return "vec4(clamp(4.0 * dot(" + x + ".rgb - vec3(0.5), " + y + ".rgb - vec3(0.5)), 0.0, 1.0))";
    case PlatformTopMultiplyAdd:
        return (a0 ? *a0 : "current") + " + " + x + " * " + y;
    case PlatformTopLerp:
        return "mix(" + y + ", " + x + ", " + (a0 ? *a0 : "current") + ")";
    default:
        // Premodulate and the bump-mapping operations are not drawn: the stage passes current on.
        return "current";
    }
}
} // namespace

namespace PlatformGLFixedFunction
{
PlatformGLShaderTranslation Vertex()
{
    PlatformGLShaderTranslation translation;
    translation.kind = PlatformShaderKind::Vertex;
    translation.source =
        "#version 330 core\n" + PlatformGLShaderPrologue(PlatformShaderKind::Vertex) + VertexMain;
    // The usage and index pairs must match the input names written out in VertexMain: 0 is the
    // position, 9 the screen position, 10 the two colours and 5 the texture coordinate sets.
    translation.inputs = {{PlatformGLInputName(0, 0), 0, 0},
                          {PlatformGLInputName(9, 0), 9, 0},
                          {PlatformGLInputName(10, 0), 10, 0},
                          {PlatformGLInputName(10, 1), 10, 1}};
    for (uint8_t set = 0; set < 8; ++set)
        translation.inputs.push_back({PlatformGLInputName(5, set), 5, set});
    return translation;
}

// Equal states and texture kinds must give equal text, because PlatformGLDrawPipeline uses the
// source of a stage program as part of its key for linked programs.
PlatformGLShaderTranslation Pixel(const PlatformGraphicsShaderStateBlock& state,
                                  const std::array<char, PlatformMaxTextureStages>& textures)
{
    PlatformGLShaderTranslation translation;
    translation.kind = PlatformShaderKind::Pixel;
    // The first stage finds the diffuse colour in current, so a draw whose stage 0 is disabled
    // shows the plain diffuse colour.
    std::string body = "    vec4 current = vx5_v_COLOR0;\n    vec4 temp = vec4(0.0);\n";
    std::string declarations = "uniform vec4 vx5_textureFactor;\nuniform vec4 vx5_stageConstant[8];\n"
                               "uniform bool vx5_specularEnable;\n"
                               "layout(location = 0) out vec4 vx5_f_COLOR0;\n";
    for (uint32_t stage = 0; stage < PlatformMaxTextureStages; ++stage)
    {
        const auto get = [&](TSS type)
        { return state.GetTextureStageState(stage, static_cast<uint32_t>(type)); };
        const uint32_t colourOp = get(TSS::ColourOp);
        if (colourOp == PlatformTopDisable)
            break;
        const char kind = textures[stage];
        const bool hasTexture = kind == '2' || kind == 'C' || kind == '3';
        const std::string index = std::to_string(stage);
        if (hasTexture)
        {
            // The low 16 bits hold the set number and the high bits are dropped: 0x00020001 reads
            // set 1. A number of 8 or more falls back to set 0 below, as the shader has eight
            // sets.
            const uint32_t set = get(TSS::TexCoordIndex) & 0xFFFFu;
            const char* const type = kind == '2' ? "sampler2D" : kind == 'C' ? "samplerCube" : "sampler3D";
            declarations += std::string("uniform ") + type + " vx5_stage" + index + ";\n";
            translation.samplers.push_back({"vx5_stage" + index, stage});
            body += "    vec4 texel" + index + " = texture(vx5_stage" + index + ", vx5_v_TEXCOORD" +
                    std::to_string(set < 8 ? set : 0) + (kind == '2' ? ".xy" : ".xyz") + ");\n";
        }
        const std::string colour =
            Operation(colourOp, stage, Argument(stage, get(TSS::ColourArg0), hasTexture),
                      Argument(stage, get(TSS::ColourArg1), hasTexture),
                      Argument(stage, get(TSS::ColourArg2), hasTexture), hasTexture);
        const uint32_t alphaOp = get(TSS::AlphaOp);
        std::string alpha = "current.a";
        // The dot product writes its scalar to alpha as well, so the stage's own alpha operation
        // is passed over.
        if (colourOp == PlatformTopDotProduct3)
            alpha = "(" + colour + ").a";
        else if (alphaOp != PlatformTopDisable)
            alpha = "(" +
                    Operation(alphaOp, stage, Argument(stage, get(TSS::AlphaArg0), hasTexture),
                              Argument(stage, get(TSS::AlphaArg1), hasTexture),
                              Argument(stage, get(TSS::AlphaArg2), hasTexture), hasTexture) +
                    ").a";
        const std::string target = get(TSS::ResultArg) == PlatformTaTemp ? "temp" : "current";
        // Colour and alpha are evaluated in a single assignment, so both read the value of current
        // from before this stage. Clamping here keeps an overbright result from reaching the next
        // stage.
        body += "    " + target + " = clamp(vec4((" + colour + ").rgb, " + alpha + "), 0.0, 1.0);\n";
    }
    // The output is current even when the last stage wrote to temp. Specular is added to the
    // colour after the stages and leaves alpha alone, so the alpha test in main sees the stages'
    // alpha.
    body += "    vx5_f_COLOR0 = current;\n"
            "    if (vx5_specularEnable)\n        vx5_f_COLOR0.rgb = clamp(vx5_f_COLOR0.rgb + "
            "vx5_v_COLOR1.rgb, 0.0, 1.0);\n";
    // The version directive has to come first in GLSL, so the prologue follows it, and the
    // declarations follow the prologue.
    translation.source = "#version 330 core\n" + PlatformGLShaderPrologue(PlatformShaderKind::Pixel) +
                         declarations + "void vx5_main()\n{\n" + body +
                         "}\nvoid main()\n{\n    vx5_main();\n    if (!vx5_AlphaPasses(vx5_f_COLOR0.a))\n"
                         "        discard;\n}\n";
    return translation;
}
} // namespace PlatformGLFixedFunction
