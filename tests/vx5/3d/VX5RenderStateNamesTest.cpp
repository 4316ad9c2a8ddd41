// Tests of the word tables: every word of each vocabulary, letter case, the defaults and the reverse
// usage lookup.
#include "vx5/3d/VX5RenderStateNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
using Lookup = uint32_t (*)(const std::string&);

struct NameCase
{
    Lookup lookup;
    const char* word;
    uint32_t value;
};

class VX5RenderStateNamesWord : public testing::TestWithParam<NameCase>
{
};

TEST_P(VX5RenderStateNamesWord, ShouldAnswerTheValueOfTheWord)
{
    EXPECT_EQ(GetParam().value, GetParam().lookup(GetParam().word)) << GetParam().word;
}

TEST_P(VX5RenderStateNamesWord, ShouldIgnoreLetterCase)
{
    std::string upper = GetParam().word;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(GetParam().value, GetParam().lookup(upper)) << upper;
}

std::vector<NameCase> Cases(Lookup lookup, std::initializer_list<std::pair<const char*, uint32_t>> words)
{
    std::vector<NameCase> cases;
    for (const auto& [word, value] : words)
        cases.push_back({lookup, word, value});
    return cases;
}

// Each table ends with words outside it (near misses and the empty word), which give its default.
INSTANTIATE_TEST_SUITE_P(CullMode, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseCullMode, {{"false", 1},
                                                                    {"none", 1},
                                                                    {"off", 1},
                                                                    {"no", 1},
                                                                    {"true", 3},
                                                                    {"on", 3},
                                                                    {"ccw", 3},
                                                                    {"cw", 2},
                                                                    {"clockwise", 1},
                                                                    {"", 1}})));

INSTANTIATE_TEST_SUITE_P(Blend, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseBlend, {{"zero", 1},
                                                                 {"one", 2},
                                                                 {"srccolor", 3},
                                                                 {"invsrccolor", 4},
                                                                 {"srcalpha", 5},
                                                                 {"invsrcalpha", 6},
                                                                 {"destalpha", 7},
                                                                 {"invdestalpha", 8},
                                                                 {"destcolor", 9},
                                                                 {"invdestcolor", 10},
                                                                 {"blendfactor", 14},
                                                                 {"invblendfactor", 15},
                                                                 {"srcalphasat", 2},
                                                                 {"", 2}})));

INSTANTIATE_TEST_SUITE_P(CompareFunc, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseCompareFunc, {{"never", 1},
                                                                       {"less", 2},
                                                                       {"equal", 3},
                                                                       {"lessequal", 4},
                                                                       {"greater", 5},
                                                                       {"notequal", 6},
                                                                       {"greaterequal", 7},
                                                                       {"always", 8},
                                                                       {"sometimes", 8},
                                                                       {"", 8}})));

INSTANTIATE_TEST_SUITE_P(StencilOp, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseStencilOp, {{"keep", 1},
                                                                     {"zero", 2},
                                                                     {"replace", 3},
                                                                     {"incrsat", 4},
                                                                     {"decrsat", 5},
                                                                     {"invert", 6},
                                                                     {"incr", 7},
                                                                     {"decr", 8},
                                                                     {"increment", 1},
                                                                     {"", 1}})));

INSTANTIATE_TEST_SUITE_P(TextureOp, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseTextureOp, {{"disable", 1},
                                                                     {"selectarg1", 2},
                                                                     {"selectarg2", 3},
                                                                     {"modulate", 4},
                                                                     {"modulate2x", 5},
                                                                     {"modulate4x", 6},
                                                                     {"add", 7},
                                                                     {"addsigned", 8},
                                                                     {"blenddiffusealpha", 12},
                                                                     {"blendtexturealpha", 13},
                                                                     {"blendfactoralpha", 14},
                                                                     {"blendcurrentalpha", 16},
                                                                     {"subtract", 2},
                                                                     {"", 2}})));

INSTANTIATE_TEST_SUITE_P(TextureArg, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseTextureArg, {{"constant", 6},
                                                                      {"current", 1},
                                                                      {"diffuse", 0},
                                                                      {"specular", 4},
                                                                      {"texture", 2},
                                                                      {"texfactor", 3},
                                                                      {"temp", 1},
                                                                      {"", 1}})));

INSTANTIATE_TEST_SUITE_P(TextureAddress, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseTextureAddress, {{"wrap", 1},
                                                                          {"true", 1},
                                                                          {"on", 1},
                                                                          {"mirror", 2},
                                                                          {"clamp", 3},
                                                                          {"false", 3},
                                                                          {"off", 3},
                                                                          {"border", 4},
                                                                          {"mirroronce", 5},
                                                                          {"repeat", 1},
                                                                          {"", 1}})));

INSTANTIATE_TEST_SUITE_P(TextureFilter, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseTextureFilter, {{"none", 0},
                                                                         {"point", 1},
                                                                         {"linear", 2},
                                                                         {"anisotropic", 3},
                                                                         {"pyramidalquad", 6},
                                                                         {"guassianquad", 7},
                                                                         {"gaussianquad", 2},
                                                                         {"", 2}})));

INSTANTIATE_TEST_SUITE_P(SamplerState, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseSamplerState, {{"addressu", 1},
                                                                        {"addressv", 2},
                                                                        {"addressw", 3},
                                                                        {"bordercolor", 4},
                                                                        {"magfilter", 5},
                                                                        {"minfilter", 6},
                                                                        {"mipfilter", 7},
                                                                        {"mipmaplodbias", 8},
                                                                        {"maxmiplevel", 9},
                                                                        {"maxanisotropy", 10},
                                                                        {"srgbtexture", 11},
                                                                        {"elementindex", 12},
                                                                        {"dmapoffset", 13},
                                                                        {"address", 0},
                                                                        {"", 0}})));

INSTANTIATE_TEST_SUITE_P(ShaderLanguage, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseShaderLanguage,
                                                 {{"asm", 1}, {"hlsl", 2}, {"glsl", 0}, {"", 0}})));

INSTANTIATE_TEST_SUITE_P(
    VertexUsage, VX5RenderStateNamesWord,
    testing::ValuesIn(Cases(
        VX5ParseVertexUsage,
        {{"position", 1},   {"blendweight", 2}, {"blendindices", 3}, {"normal", 4},     {"psize", 5},
         {"texcoord", 6},   {"tangent", 7},     {"binormal", 8},     {"tessfactor", 9}, {"positiont", 10},
         {"color", 11},     {"fog", 12},        {"depth", 13},       {"sample", 14},    {"shadownormal", 15},
         {"texcoord2", 16}, {"texcoord3", 17},  {"texcoord4", 18},   {"uv", 1},         {"", 1}})));

INSTANTIATE_TEST_SUITE_P(VertexSemantic, VX5RenderStateNamesWord,
                         testing::ValuesIn(Cases(VX5ParseVertexSemantic, {{"position", 0},
                                                                          {"blendweight", 1},
                                                                          {"blendindices", 2},
                                                                          {"normal", 3},
                                                                          {"psize", 4},
                                                                          {"texcoord", 5},
                                                                          {"tangent", 6},
                                                                          {"binormal", 7},
                                                                          {"tessfactor", 8},
                                                                          {"positiont", 9},
                                                                          {"color", 10},
                                                                          {"fog", 11},
                                                                          {"depth", 12},
                                                                          {"sample", 13},
                                                                          {"texcoord1", 5},
                                                                          {"colour", 5},
                                                                          {"", 5}})));

struct UsageNameCase
{
    uint32_t usage;
    const char* word;
};

class VX5RenderStateNamesUsageName : public testing::TestWithParam<UsageNameCase>
{
};

TEST_P(VX5RenderStateNamesUsageName, ShouldAnswerTheWordOfTheUsage)
{
    EXPECT_EQ(GetParam().word, VX5VertexUsageName(GetParam().usage));
}

INSTANTIATE_TEST_SUITE_P(
    VertexUsageName, VX5RenderStateNamesUsageName,
    testing::Values(UsageNameCase{0, "position"}, UsageNameCase{1, "blendweight"},
                    UsageNameCase{2, "blendindices"}, UsageNameCase{3, "normal"}, UsageNameCase{4, "psize"},
                    UsageNameCase{5, "texcoord"}, UsageNameCase{6, "tangent"}, UsageNameCase{7, "binormal"},
                    UsageNameCase{8, "tessfactor"}, UsageNameCase{9, "positiont"}, UsageNameCase{10, "color"},
                    UsageNameCase{11, "fog"}, UsageNameCase{12, "depth"}, UsageNameCase{13, "sample"},
                    UsageNameCase{14, "unknown"}, UsageNameCase{0xFFFFFFFFu, "unknown"}));

TEST(VX5RenderStateNames, ShouldReverseEveryDeclarationUsage)
{
    for (uint32_t usage = 0; usage < 14; ++usage)
        EXPECT_EQ(usage, VX5ParseVertexSemantic(VX5VertexUsageName(usage)));
}

struct TypeCase
{
    const char* word;
    VX5VertexType type;
};

class VX5RenderStateNamesVertexType : public testing::TestWithParam<TypeCase>
{
};

TEST_P(VX5RenderStateNamesVertexType, ShouldAnswerTheTypeAndItsFloatCount)
{
    const VX5VertexType type = VX5ParseVertexType(GetParam().word);
    EXPECT_EQ(GetParam().type.type, type.type);
    EXPECT_EQ(GetParam().type.floatCount, type.floatCount);
}

INSTANTIATE_TEST_SUITE_P(VertexType, VX5RenderStateNamesVertexType,
                         testing::Values(TypeCase{"float", {0, 1}}, TypeCase{"float1", {0, 1}},
                                         TypeCase{"float2", {1, 2}}, TypeCase{"float3", {2, 3}},
                                         TypeCase{"float4", {3, 4}}, TypeCase{"color", {4, 1}},
                                         TypeCase{"colour", {4, 1}}, TypeCase{"FLOAT2", {1, 2}},
                                         TypeCase{"float5", {2, 3}}, TypeCase{"", {2, 3}}));
} // namespace
