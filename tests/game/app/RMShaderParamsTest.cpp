// Tests of the game's shader parameter table: its order, ids and types.
#include "game/app/RMShaderParams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// One expected row: the table entry for the id must carry this name and type. The rows are only a
// sample, and the tests that walk the whole table look at the entries not listed here.
struct ParamCase
{
    RMShaderParam id;
    const char* name;
    VX5ShaderParamType type;
};

// The ids that the game's drawing code relies on, at the edges of the table and at every
// parameter that is not a vector.
const ParamCase Cases[] = {
    {RMShaderParamAmbientLightMod, "AmbientLightMod", VX5ShaderParamType::Vector},
    {RMShaderParamLineColour, "LineColour", VX5ShaderParamType::Vector},
    {RMShaderParamShieldTexture, "ShieldTexture", VX5ShaderParamType::Texture},
    {RMShaderParamShieldBumpTexture, "ShieldBumpTexture", VX5ShaderParamType::Texture},
    {RMShaderParamFaceTexture, "FaceTexture", VX5ShaderParamType::Texture},
    {RMShaderParamFogBlend, "FogBlend", VX5ShaderParamType::Vector},
    {RMShaderParamOverlayMat, "OverlayMat", VX5ShaderParamType::Matrix},
    {RMShaderParamObjAmbient, "ObjAmbient", VX5ShaderParamType::Vector},
};

class RMShaderParamsTable : public testing::TestWithParam<ParamCase>
{
};

TEST_P(RMShaderParamsTable, ShouldNameEachIdWithItsNameAndType)
{
    const ParamCase& c = GetParam();
    // Ids do not start at zero, so the first parameter's id is taken off to get the index:
    // OverlayMat, id 58, is entry 58 - 39 = 19, and ObjAmbient, id 60, is the last one, entry 21.
    const RMShaderParamEntry& entry = RMShaderParamTable()[c.id - RMShaderParamAmbientLightMod];
    EXPECT_STREQ(c.name, entry.name);
    EXPECT_EQ(c.type, entry.type);
}

INSTANTIATE_TEST_SUITE_P(Ids, RMShaderParamsTable, testing::ValuesIn(Cases));

TEST(RMShaderParams, ShouldFollowTheBuiltInIdsWithTwentyTwoParameters)
{
    EXPECT_EQ(39u, RMShaderParamAmbientLightMod);
    EXPECT_EQ(58u, RMShaderParamOverlayMat);
    EXPECT_EQ(60u, RMShaderParamObjAmbient);
    // Ids 39 to 60 include both ends, so 60 - 39 + 1 = 22. A parameter added to the table shifts
    // these numbers.
    EXPECT_EQ(22u, RMShaderParamCount);
    EXPECT_EQ(22u, RMShaderParamTable().size());
}

TEST(RMShaderParams, ShouldNameEveryParameterOnceWithOnlyThreeTexturesAndOneMatrix)
{
    std::set<std::string> names;
    int32_t textures = 0;
    int32_t matrices = 0;
    for (const RMShaderParamEntry& entry : RMShaderParamTable())
    {
        // insert gives false for a name already in the set, so a repeated name fails here and is
        // printed.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        textures += entry.type == VX5ShaderParamType::Texture;
        matrices += entry.type == VX5ShaderParamType::Matrix;
        EXPECT_NE(VX5ShaderParamType::Float, entry.type) << entry.name;
    }
    EXPECT_EQ(3, textures);
    EXPECT_EQ(1, matrices);
}
} // namespace
