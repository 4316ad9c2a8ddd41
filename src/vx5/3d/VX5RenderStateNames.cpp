// VX5RenderStateNames: the word tables and their lookups.
#include "vx5/3d/VX5RenderStateNames.h"

#include "vx5/VX5StringUtils.h"

#include <initializer_list>

namespace
{
// One row of a lookup table; several rows may share a value, which is how synonyms are made.
struct Word
{
    const char* word;
    uint32_t value;
};

// Scans the table from the front and stops at the first match. The braced tables are temporaries
// that live until the call returns, so results are handed back by value and no pointer into a
// table is kept.
uint32_t Lookup(const std::string& word, std::initializer_list<Word> table, uint32_t fallback)
{
    for (const Word& entry : table)
    {
        if (VX5StringEqualsNoCase(word, entry.word))
            return entry.value;
    }
    return fallback;
}

// The declaration usages in value order, so that a usage's word is its position.
constexpr const char* UsageWords[] = {"position", "blendweight", "blendindices", "normal",     "psize",
                                      "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                      "color",    "fog",         "depth",        "sample"};
// Derived from the array, so the search in VX5ParseVertexSemantic and the bounds test in
// VX5VertexUsageName follow any change to the table.
constexpr uint32_t UsageCount = sizeof(UsageWords) / sizeof(UsageWords[0]);

// Being constexpr, it lets the type table in VX5ParseVertexType be built at compile time.
constexpr uint32_t DeclType(PlatformDeclType type)
{
    return static_cast<uint32_t>(type);
}
} // namespace

uint32_t VX5ParseCullMode(const std::string& word)
{
    return Lookup(
        word,
        {{"false", 1}, {"none", 1}, {"off", 1}, {"no", 1}, {"true", 3}, {"on", 3}, {"ccw", 3}, {"cw", 2}}, 1);
}

// The values 11 to 13 have no word here, so no text can select them; an unlisted word gives 2, the
// same as "one".
uint32_t VX5ParseBlend(const std::string& word)
{
    return Lookup(word,
                  {{"zero", 1},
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
                   {"invblendfactor", 15}},
                  2);
}

// An unlisted word gives 8, so a mistyped function makes the comparison pass rather than hide what
// is drawn.
uint32_t VX5ParseCompareFunc(const std::string& word)
{
    return Lookup(word,
                  {{"never", 1},
                   {"less", 2},
                   {"equal", 3},
                   {"lessequal", 4},
                   {"greater", 5},
                   {"notequal", 6},
                   {"greaterequal", 7},
                   {"always", 8}},
                  8);
}

// Whole words are compared, so "incr" (7, wrapping round) is not taken for "incrsat" (4, stopping
// at the limit).
uint32_t VX5ParseStencilOp(const std::string& word)
{
    return Lookup(word,
                  {{"keep", 1},
                   {"zero", 2},
                   {"replace", 3},
                   {"incrsat", 4},
                   {"decrsat", 5},
                   {"invert", 6},
                   {"incr", 7},
                   {"decr", 8}},
                  1);
}

// The numbering has gaps at 9 to 11 and at 15. The default is 2 and not 1, so a stage is turned
// off only by the word "disable" itself.
uint32_t VX5ParseTextureOp(const std::string& word)
{
    return Lookup(word,
                  {{"disable", 1},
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
                   {"blendcurrentalpha", 16}},
                  2);
}

// "diffuse" is a real result of 0, so a caller cannot read 0 as a word that was not found; that
// case gives 1.
uint32_t VX5ParseTextureArg(const std::string& word)
{
    return Lookup(
        word,
        {{"constant", 6}, {"current", 1}, {"diffuse", 0}, {"specular", 4}, {"texture", 2}, {"texfactor", 3}},
        1);
}

// The switch words map to two modes, on to wrap and off to clamp. An unlisted word gives wrap, and
// so acts like "on", not like "off".
uint32_t VX5ParseTextureAddress(const std::string& word)
{
    return Lookup(word,
                  {{"wrap", 1},
                   {"true", 1},
                   {"on", 1},
                   {"mirror", 2},
                   {"clamp", 3},
                   {"false", 3},
                   {"off", 3},
                   {"border", 4},
                   {"mirroronce", 5}},
                  1);
}

// 0 is the answer for "none" and not a sign of failure; an unlisted word gives 2.
uint32_t VX5ParseTextureFilter(const std::string& word)
{
    return Lookup(word,
                  {{"none", 0},
                   {"point", 1},
                   {"linear", 2},
                   {"anisotropic", 3},
                   {"pyramidalquad", 6},
                   {"guassianquad", 7}},
                  2);
}

// No listed state has the value 0, so here 0 does tell the caller that no state was named.
uint32_t VX5ParseSamplerState(const std::string& word)
{
    return Lookup(word,
                  {{"addressu", 1},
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
                   {"dmapoffset", 13}},
                  0);
}

// "none" is not in the table; it gives VX5ShaderLanguageNone through the default, as does a
// missing word.
uint32_t VX5ParseShaderLanguage(const std::string& word)
{
    return Lookup(word, {{"asm", VX5ShaderLanguageAsm}, {"hlsl", VX5ShaderLanguageHLSL}},
                  VX5ShaderLanguageNone);
}

// These ids start at 1, so the first fourteen words lie one above the usages of
// VX5ParseVertexSemantic: "normal" is 4 here and 3 there. The two numberings must not be mixed.
// The defaults differ as well: an unlisted word means position here and a texture coordinate
// there.
uint32_t VX5ParseVertexUsage(const std::string& word)
{
    return Lookup(word,
                  {{"position", 1},
                   {"blendweight", 2},
                   {"blendindices", 3},
                   {"normal", 4},
                   {"psize", 5},
                   {"texcoord", 6},
                   {"tangent", 7},
                   {"binormal", 8},
                   {"tessfactor", 9},
                   {"positiont", 10},
                   {"color", 11},
                   {"fog", 12},
                   {"depth", 13},
                   {"sample", 14},
                   {"shadownormal", 15},
                   {"texcoord2", 16},
                   {"texcoord3", 17},
                   {"texcoord4", 18}},
                  1);
}

// The answer is the word's index in UsageWords, so "tangent" gives 6; reordering that table would
// change the usages put into vertex declarations. "texcoord2" is not in it and falls to the
// default.
uint32_t VX5ParseVertexSemantic(const std::string& word)
{
    for (uint32_t usage = 0; usage < UsageCount; ++usage)
    {
        if (VX5StringEqualsNoCase(word, UsageWords[usage]))
            return usage;
    }
    return static_cast<uint32_t>(PlatformDeclUsage::TexCoord);
}

// The reverse of VX5ParseVertexSemantic over the same table: 3 gives "normal" and 14 gives
// "unknown". The way back is not exact for "unknown", which parses as a texture coordinate.
std::string VX5VertexUsageName(uint32_t usage)
{
    return usage < UsageCount ? UsageWords[usage] : "unknown";
}

// The type and its count are chosen together because the count gives the element's size at 4 bytes
// each: float3 takes 12 bytes, while a packed colour takes 4 and so counts as 1. Both spellings of
// colour give the same pair.
VX5VertexType VX5ParseVertexType(const std::string& word)
{
    struct TypeWord
    {
        const char* word;
        VX5VertexType type;
    };
    static constexpr TypeWord Types[] = {
        {"float", {DeclType(PlatformDeclType::Float1), 1}},
        {"float1", {DeclType(PlatformDeclType::Float1), 1}},
        {"float2", {DeclType(PlatformDeclType::Float2), 2}},
        {"float3", {DeclType(PlatformDeclType::Float3), 3}},
        {"float4", {DeclType(PlatformDeclType::Float4), 4}},
        {"color", {DeclType(PlatformDeclType::Colour), 1}},
        {"colour", {DeclType(PlatformDeclType::Colour), 1}},
    };
    for (const TypeWord& entry : Types)
    {
        if (VX5StringEqualsNoCase(word, entry.word))
            return entry.type;
    }
    return {DeclType(PlatformDeclType::Float3), 3};
}
