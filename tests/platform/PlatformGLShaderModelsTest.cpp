// Tests of the shader models that OpenGL versions and extensions stand for, and of the version texts.
#include "platform/PlatformGLShaderModels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
struct VersionCase
{
    const char* text;
    // When false, the two numbers of the row are not compared at all.
    bool parsed;
    uint32_t major;
    uint32_t minor;
};

// The minor number is read as a whole, so "1.20" gives 20 and not 2. Digits are needed on both
// sides of the dot, and the "OpenGL ES" prefix is skipped while a mere "v" is not.
const VersionCase VersionCases[] = {
    {"4.6 (Compatibility Profile) Mesa 24.0.5", true, 4, 6},
    {"3.3.0 NVIDIA 535.104.05", true, 3, 3},
    {"2.1 Mesa 7.11", true, 2, 1},
    {"1.20 NVIDIA via Cg compiler", true, 1, 20},
    {"4.60", true, 4, 60},
    {"OpenGL ES 3.2 Mesa 23.0", true, 3, 2},
    {"", false, 0, 0},
    {"4", false, 0, 0},
    {"4.", false, 0, 0},
    {"v4.6", false, 0, 0},
    {".6", false, 0, 0},
};

class PlatformParseGLVersionTest : public testing::TestWithParam<VersionCase>
{
};

struct ModelsCase
{
    const char* name;
    const char* version;
    const char* shadingLanguage;
    // The extensions that the made-up context claims to have; any other name is answered with no.
    std::set<std::string> extensions;
    // Major and minor of the highest model; {0, 0} means that the context runs no such shaders.
    PlatformShaderModel pixel;
    PlatformShaderModel vertex;
};

// Either version text can raise the models: 2.1 with shading language 1.30 already gives 3.0.
// Extensions count for each stage by itself, so a 2.0 context with GL_NV_fragment_program2 alone
// gets pixel 3.0 but vertex 2.0.
const ModelsCase ModelsCases[] = {
    {"ModernContext", "4.6 (Core Profile) Mesa 24.0", "4.60", {}, {3, 0}, {3, 0}},
    {"OpenGL30", "3.0 Mesa 10.0", "1.30", {}, {3, 0}, {3, 0}},
    {"OldVersionTextNewShadingLanguage", "2.1 Mesa", "1.30", {}, {3, 0}, {3, 0}},
    {"OpenGL21", "2.1 Mesa 7.0", "1.20", {}, {2, 0}, {2, 0}},
    {"OpenGL21WithShaderModel3Programs",
     "2.1.2 NVIDIA 96.43",
     "1.20 NVIDIA via Cg compiler",
     {"GL_NV_fragment_program2", "GL_NV_vertex_program3"},
     {3, 0},
     {3, 0}},
    {"OpenGL20WithPixelOnly", "2.0", "1.10", {"GL_NV_fragment_program2"}, {3, 0}, {2, 0}},
    {"OpenGL15FragmentAndVertexPrograms",
     "1.5",
     "",
     {"GL_ARB_fragment_program", "GL_ARB_vertex_program"},
     {2, 0},
     {1, 1}},
    {"OpenGL14FragmentShaderOfItsVendor",
     "1.4",
     "",
     {"GL_ATI_fragment_shader", "GL_ARB_vertex_program"},
     {1, 4},
     {1, 1}},
    {"OpenGL13RegisterCombiners",
     "1.3",
     "",
     {"GL_NV_register_combiners", "GL_NV_vertex_program2"},
     {1, 1},
     {2, 0}},
    {"OpenGL13TextureShader", "1.3", "", {"GL_NV_texture_shader"}, {1, 1}, {0, 0}},
    {"OpenGL12WithoutPrograms", "1.2", "", {}, {0, 0}, {0, 0}},
    {"UnreadableVersion", "", "", {}, {0, 0}, {0, 0}},
};

class PlatformShaderModelsFromGLTest : public testing::TestWithParam<ModelsCase>
{
};
} // namespace

TEST_P(PlatformParseGLVersionTest, ShouldReadTheLeadingMajorAndMinor)
{
    // A value that no row expects, so that a failed parse can be seen to leave both numbers
    // untouched.
    uint32_t major = 99;
    uint32_t minor = 99;
    EXPECT_EQ(GetParam().parsed, PlatformParseGLVersion(GetParam().text, major, minor));
    EXPECT_EQ(GetParam().parsed ? GetParam().major : 99u, major);
    EXPECT_EQ(GetParam().parsed ? GetParam().minor : 99u, minor);
}

// No names are generated here, because the texts hold spaces and dots, which test names may not;
// GoogleTest numbers the cases instead.
INSTANTIATE_TEST_SUITE_P(Texts, PlatformParseGLVersionTest, testing::ValuesIn(VersionCases));

TEST_P(PlatformShaderModelsFromGLTest, ShouldGiveTheHighestModelsTheContextRuns)
{
    const ModelsCase& c = GetParam();
    PlatformGLFacts facts;
    facts.version = c.version;
    facts.shadingLanguageVersion = c.shadingLanguage;
    // Captures the case by reference, which holds because facts is used only within this test.
    facts.hasExtension = [&c](const char* name) { return c.extensions.count(name) != 0; };
    const PlatformGLShaderModels models = PlatformShaderModelsFromGL(facts);
    EXPECT_EQ(c.pixel, models.pixelShader);
    EXPECT_EQ(c.vertex, models.vertexShader);
}

INSTANTIATE_TEST_SUITE_P(Contexts, PlatformShaderModelsFromGLTest, testing::ValuesIn(ModelsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformShaderModelsFromGL, ShouldAskNoExtensionsWhenItHasNoWayTo)
{
    PlatformGLFacts facts;
    // In the table above, a 1.5 context gets its models from extensions alone. With hasExtension
    // left unset the answer must be no models, and the unset function must not be called.
    facts.version = "1.5";
    const PlatformGLShaderModels models = PlatformShaderModelsFromGL(facts);
    EXPECT_EQ((PlatformShaderModel{0, 0}), models.pixelShader);
    EXPECT_EQ((PlatformShaderModel{0, 0}), models.vertexShader);
}

TEST(PlatformIsSoftwareRenderer, ShouldKnowMesasSoftwareRasterisersOnly)
{
    for (const char* software :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "swrast"})
        EXPECT_TRUE(PlatformIsSoftwareRenderer(software)) << software;
    // The first name contains "LLVM 15.0.6" just as llvmpipe's does, so looking for LLVM alone
    // would take a hardware driver for software. An empty name does not count as software either.
    for (const char* hardware :
         {"AMD Radeon RX 6900 XT (radeonsi, navi21, LLVM 15.0.6, DRM 3.49)",
          "NVIDIA GeForce RTX 3070/PCIe/SSE2", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""})
        EXPECT_FALSE(PlatformIsSoftwareRenderer(hardware)) << hardware;
}
