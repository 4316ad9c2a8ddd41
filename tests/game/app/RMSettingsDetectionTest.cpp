// Tests of fitting the settings to the machine: the rules' variables, the detection and the verification.
#include "game/app/RMSettings.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace
{
using Settings = RMSettings;

// The record's persisted members as the file would hold them, for comparing two records.
std::string Markup(const RMSettings& settings)
{
    VX5XMLTree root(L"Settings");
    settings.SaveTo(root);
    return XMLMarkup(root);
}

using Adapter = PlatformHeadlessGraphicsSystem::Adapter;

// The fake adapter changed by a test.
PlatformHeadlessGraphicsSystem Hardware(const std::function<void(Adapter&)>& change)
{
    // Starting from the fixed adapter lets a case state just what differs: pixel and vertex
    // shaders 3.0 and 256 MiB of video memory hold unless the change says otherwise. The system
    // returned has this one adapter.
    Adapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
    change(adapter);
    return PlatformHeadlessGraphicsSystem({adapter});
}

// The hardware device's highest shader models.
void PixelShader(Adapter& adapter, uint32_t major, uint32_t minor)
{
    // The vertex model is left alone, so a case that lowers the pixel model to 2.0 still has
    // vertex shaders 3.0 unless it calls VertexShader too.
    adapter.deviceCaps[PlatformDeviceTypeHAL].pixelShaderVersion = PlatformPixelShaderVersion(major, minor);
}
void VertexShader(Adapter& adapter, uint32_t major, uint32_t minor)
{
    adapter.deviceCaps[PlatformDeviceTypeHAL].vertexShaderVersion = PlatformVertexShaderVersion(major, minor);
}

// An adapter whose drawing a software rasteriser does.
void Software(Adapter& adapter)
{
    // The device capabilities stay as they are. The flag alone is enough to make hal answer 0 and
    // to leave pixelversion and vertexversion without an answer.
    adapter.identifier.softwareRenderer = true;
}

// What the resolver answers for a variable: nothing, or the value read as a float.
std::optional<float> Resolve(RMSettings::SettingsResolver& resolver, const std::string& name,
                             uint32_t mode = VX5ExpressionVarResolver::ModeRead, bool withMember = false)
{
    // The variable is marked as not built in, as a name would be that the expression parser has to
    // ask a resolver for.
    VX5ExpressionVar variable(name, VX5ExpressionVar::NotBuiltIn);
    if (withMember)
        variable.SetMember(new VX5ExpressionVar("x", VX5ExpressionVar::NotBuiltIn));
    // A value that no case expects, so an output the resolver left untouched can be told from one
    // it set to 0.
    float value = -12345.0f;
    if (resolver.ResolveVariable(&variable, &value, VX5ValueKindFloat, mode) == 0)
    {
        // A refusal must leave the caller's output as it was. This is an EXPECT because the fatal
        // ASSERT macros need a function returning void.
        EXPECT_EQ(-12345.0f, value) << name;
        return std::nullopt;
    }
    return value;
}

// The answers expected for one name on three machines. An empty optional means the resolver
// refuses the name by returning 0; a NaN means it accepts the name and hands back a NaN. The two
// must not be confused.
struct VariableCase
{
    const char* name;
    std::optional<float> fake;       // on the fixed fake adapter
    std::optional<float> software;   // on the fake adapter without acceleration
    std::optional<float> unreadable; // when the adapter cannot be read
};

// NaN is unequal to itself, so rows holding it are compared with isnan in ExpectAnswer.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The version rows hold 196608, which is 3 * 65536: major version 3 in the upper 16 bits and minor
// version 0 below. On an unreadable adapter videomem still answers, with 0, while hal, the
// versions and the ids give no answer. The rows from HAL down show that names match by exact case
// and in full, and that an empty name is refused.
const VariableCase VariableCases[] = {
    {"hal", 1.0f, 0.0f, std::nullopt},
    {"pixelversion", 196608.0f, std::nullopt, std::nullopt},
    {"vertexversion", 196608.0f, std::nullopt, std::nullopt},
    {"videomem", 256.0f, 256.0f, 0.0f},
    {"vendorid", 4660.0f, 4660.0f, std::nullopt},
    {"deviceid", 4369.0f, 4369.0f, std::nullopt},
    {"weid3d", NaN, NaN, NaN},
    {"weidwm", NaN, NaN, NaN},
    {"winsatalpha", NaN, NaN, NaN},
    {"winsatalu", NaN, NaN, NaN},
    {"winsattex", NaN, NaN, NaN},
    {"winsatdwm", NaN, NaN, NaN},
    {"winsatvideomembandwidth", NaN, NaN, NaN},
    {"HAL", std::nullopt, std::nullopt, std::nullopt},
    {"videomemory", std::nullopt, std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt, std::nullopt},
};

// Returns void because ASSERT_EQ leaves the function on failure. That check comes first so that
// both optionals are known to hold a value before they are dereferenced.
void ExpectAnswer(const std::optional<float>& expected, const std::optional<float>& actual, const char* name,
                  const char* machine)
{
    ASSERT_EQ(expected.has_value(), actual.has_value()) << name << " on " << machine;
    if (!expected)
        return;
    // EXPECT_EQ would fail for two NaNs, so the expected value chooses the kind of comparison.
    if (std::isnan(*expected))
        EXPECT_TRUE(std::isnan(*actual)) << name << " on " << machine;
    else
        EXPECT_EQ(*expected, *actual) << name << " on " << machine;
}

class RMSettingsResolverVariable : public testing::TestWithParam<VariableCase>
{
};
} // namespace

// Each machine gets its own system, record and resolver. A record keeps the first report it reads,
// so a shared one would answer for the second and third machine with the facts of the first.
TEST_P(RMSettingsResolverVariable, ShouldAnswerFromTheAdapterReport)
{
    const VariableCase& c = GetParam();
    {
        PlatformHeadlessGraphicsSystem hardware;
        RMSettings settings;
        RMSettings::SettingsResolver resolver(hardware, settings);
        ExpectAnswer(c.fake, Resolve(resolver, c.name), c.name, "the fake adapter");
    }
    {
        PlatformHeadlessGraphicsSystem hardware = Hardware(Software);
        RMSettings settings;
        RMSettings::SettingsResolver resolver(hardware, settings);
        ExpectAnswer(c.software, Resolve(resolver, c.name), c.name, "an adapter without acceleration");
    }
    {
        PlatformHeadlessGraphicsSystem hardware;
        // Set before the resolver exists: once a report has been read, hal goes on answering from
        // it and the change would not show.
        hardware.GetAdapters().front().identifierReadable = false;
        RMSettings settings;
        RMSettings::SettingsResolver resolver(hardware, settings);
        ExpectAnswer(c.unreadable, Resolve(resolver, c.name), c.name, "an unreadable adapter");
    }
}

INSTANTIATE_TEST_SUITE_P(Variables, RMSettingsResolverVariable, testing::ValuesIn(VariableCases),
                         [](const auto& info) {
                             // GoogleTest builds the test's name from this text and refuses an
                             // empty one, so the row with the empty variable name is called Empty.
                             return info.param.name[0] != '\0' ? std::string(info.param.name)
                                                               : std::string("Empty");
                         });

TEST(RMSettingsResolver, ShouldAnswerOnlyReadsOfPlainNamesAndReadTheReportOnce)
{
    PlatformHeadlessGraphicsSystem hardware;
    RMSettings settings;
    RMSettings::SettingsResolver resolver(hardware, settings);
    // hal is a known name, so the refusals here and on the next line come from the write mode and
    // from the member access, not from the name.
    EXPECT_FALSE(Resolve(resolver, "hal", VX5ExpressionVarResolver::ModeWrite));
    EXPECT_FALSE(Resolve(resolver, "hal", VX5ExpressionVarResolver::ModeRead, true));
    float value = 0.0f;
    // A missing variable and a missing output are both answered with 0, the same as an unknown
    // name.
    EXPECT_EQ(0u, resolver.ResolveVariable(nullptr, &value, VX5ValueKindFloat, 0));
    VX5ExpressionVar variable("hal", VX5ExpressionVar::NotBuiltIn);
    EXPECT_EQ(0u, resolver.ResolveVariable(&variable, nullptr, VX5ValueKindFloat, 0));
    // Other kinds come through the value conversion.
    bool hal = false;
    // The value 1 of hal arrives as true in a bool, so the resolver converts to the kind asked for
    // and does not write a float into the output.
    EXPECT_EQ(1u, resolver.ResolveVariable(&variable, &hal, VX5ValueKindBool, 0));
    EXPECT_TRUE(hal);

    // The questions above made the record read its report. The identifier becomes unreadable after
    // that, so the 1 for hal below can come just from the kept report; a new read would give no
    // answer.
    EXPECT_TRUE(settings.GetDisplayCaps().IsRead());
    hardware.GetAdapters().front().identifierReadable = false;
    EXPECT_EQ(1.0f, Resolve(resolver, "hal"));
    // The video memory is asked of the hardware every time.
    EXPECT_EQ(0.0f, Resolve(resolver, "videomem"));
}

TEST(RMSettingsResolver, VideoMemoryShouldBeWholeMebibytesAndZeroWhenUnknown)
{
    // Bytes are divided by 1048576 and the rest dropped: 1048575 gives 0, 1048576 gives 1 and 3 <<
    // 30 gives 3 * 1024 = 3072. A size of -1 stands for unknown and reads as 0. The last row would
    // be 2^42 mebibytes and is held at the largest 32-bit signed number, whose nearest float is
    // 2147483648.
    const struct
    {
        int64_t bytes;
        float mebibytes;
    } cases[] = {{-1, 0.0f},
                 {0, 0.0f},
                 {1048575, 0.0f},
                 {1048576, 1.0f},
                 {int64_t{3} << 30, 3072.0f},
                 {int64_t{1} << 62, 2147483647.0f}};
    for (const auto& c : cases)
    {
        PlatformHeadlessGraphicsSystem hardware =
            Hardware([&c](auto& a) { a.identifier.dedicatedVideoMemory = c.bytes; });
        RMSettings settings;
        RMSettings::SettingsResolver resolver(hardware, settings);
        // Comparing a float with the optional also fails when the optional is empty, so this
        // checks that the variable was answered at all.
        EXPECT_EQ(c.mebibytes, Resolve(resolver, "videomem")) << c.bytes;
    }
}

namespace
{
// A game folder of the test's own, with the game's strings.
class RMSettingsAutodetect : public testing::Test
{
protected:
    // The order of declaration matters: m_folder comes before m_current, so its path exists here,
    // and m_current is destroyed before the folder it refers to.
    RMSettingsAutodetect() : m_current(m_folder.Path()) {}

    void Write(const std::string& name, const std::string& text) const { m_folder.Write(name, text); }
    // A record away from what the detection sets.
    static RMSettings Before()
    {
        // Windowed mode, 800x600 and detail 1 differ from the results the tests expect, so a value
        // the detection failed to set would show as left over.
        RMSettings settings;
        settings.windowed = true;
        settings.resolution = VX5Point(800, 600);
        settings.SetOverallDetailChoice(1);
        // The volume is no business of the detection; a value away from the default 0 shows that
        // it is left alone.
        settings.masterVolume = -20.0f;
        return settings;
    }

    ScopedSampleGameStrings m_strings;
    TempFolder m_folder;
    ScopedCurrentFolder m_current;
    VX5ExpressionManager m_expressions;
    PlatformHeadlessGraphicsSystem m_hardware;
};
} // namespace

TEST_F(RMSettingsAutodetect, AnEmptyRootShouldGiveHighDetailAtTheDesktopResolutionInFullScreen)
{
    // Without a strategy nothing limits the detail, so it ends at the highest preset, 3, and the
    // resolution becomes (0, 0), which stands for the desktop's.
    Write("autodetect.xml", "<autodetect/>");
    RMSettings settings = Before();
    settings.LoadAutodetect(m_expressions, m_hardware);
    EXPECT_EQ(3, settings.GetOverallDetailChoice());
    EXPECT_EQ(VX5Point(0, 0), settings.resolution);
    EXPECT_FALSE(settings.windowed);
    EXPECT_EQ(-20.0f, settings.masterVolume);
}

TEST_F(RMSettingsAutodetect, ShouldSelectTheHighestDetailAllowedAndTheResolutionForThePixelLimit)
{
    // hal is 1 on the fake adapter, so this strategy applies and caps the detail at medium, 2. The
    // included file asks for at least high, 3, and applies as well because the vendor id is 4660.
    // The cap wins over the minimum, so 2 is expected. The limit of 1000 brings the resolution to
    // 1280x720, which has 921,600 pixels.
    Write("autodetect.xml",
          "<autodetect><strategy test='hal'><detailmax>medium</detailmax><mpmax>1000</mpmax>"
          "</strategy><include file='more/rules.xml'/></autodetect>");
    // The include names a file in a subfolder, by a path relative to the folder that holds
    // autodetect.xml.
    Write("more/rules.xml",
          "<more><strategy test='vendorid == 4660'><detailmin>high</detailmin></strategy></more>");
    RMSettings settings = Before();
    settings.LoadAutodetect(m_expressions, m_hardware);
    EXPECT_EQ(2, settings.GetOverallDetailChoice());
    EXPECT_EQ(VX5Point(1280, 720), settings.resolution);
    EXPECT_FALSE(settings.windowed);
}

TEST_F(RMSettingsAutodetect, ShouldChangeNothingWhenTheRulesCannotBeRead)
{
    // In the first and third case valid rules for low detail come before the fault. An
    // implementation that applied rules while still reading would leave the record half changed,
    // and the comparison below would catch it.
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"AnUnknownElementAfterValidRules",
         "<r><strategy test='1'><detail>low</detail><mp>100</mp><shadows>off</shadows></strategy></r>"},
        {"ABadDetail", "<r><strategy test='1'><detail>ultra</detail></strategy></r>"},
        {"AMissingInclude",
         "<r><strategy test='1'><detail>low</detail></strategy><include file='none.xml'/></r>"},
        {"NotXML", "<r><strategy test='1'>"},
    };
    for (const auto& c : cases)
    {
        // Each round overwrites the same file, so the order of the cases does not matter.
        Write("autodetect.xml", c.text);
        RMSettings settings = Before();
        // The exception's type is left open for faulty content; for a missing rules file the check
        // after the loop asks for VX5Exception.
        EXPECT_ANY_THROW(settings.LoadAutodetect(m_expressions, m_hardware)) << c.name;
        EXPECT_EQ(Markup(Before()), Markup(settings)) << c.name;
    }
    // autodetect.xml from the last round still exists, but the third argument names another file,
    // so what fails here is opening it.
    RMSettings settings = Before();
    EXPECT_THROW(settings.LoadAutodetect(m_expressions, m_hardware, L"missing.xml"), VX5Exception);
    EXPECT_EQ(Markup(Before()), Markup(settings));
}

namespace
{
// One machine and what the sample game's own rules should choose for it. A resolution of (0, 0)
// means the desktop's.
struct SampleCase
{
    const char* name;
    std::function<void(Adapter&)> adapter;
    int32_t overall;
    VX5Point resolution;
};

// With shader model 3.0, 256 MiB gives medium detail at 1600x900 and 1 GiB gives high detail at
// the desktop resolution. Unknown memory is expected to give the same as plenty, although videomem
// answers 0 for it, so the rules have to tell 0 from a small amount. A change to the sample rules
// has to be matched here.
const SampleCase SampleCases[] = {
    {"TheFakeAdapter", [](auto&) {}, 2, {1600, 900}},
    {"NoHardwareRendering", Software, 0, {0, 0}},
    {"ShaderModel2WithLittleMemory",
     [](auto& a)
     {
         PixelShader(a, 2, 0);
         VertexShader(a, 2, 0);
         a.identifier.dedicatedVideoMemory = int64_t{128} << 20;
     },
     1,
     {1280, 720}},
    {"PlentyOfMemory", [](auto& a) { a.identifier.dedicatedVideoMemory = int64_t{1} << 30; }, 3, {0, 0}},
    {"MemoryUnknown", [](auto& a) { a.identifier.dedicatedVideoMemory = -1; }, 3, {0, 0}},
};

class RMSettingsSampleAutodetect : public testing::TestWithParam<SampleCase>
{
protected:
    ScopedSampleGameStrings m_strings;
};
} // namespace

TEST_P(RMSettingsSampleAutodetect, TheSampleGamesRulesShouldFitTheMachine)
{
    // LoadAutodetect is called without a file name and looks in the current folder, so this must
    // be in place before the call.
    const ScopedCurrentFolder current(SampleGameDir());
    const VX5ExpressionManager expressions;
    PlatformHeadlessGraphicsSystem hardware = Hardware(GetParam().adapter);
    RMSettings settings;
    // A fresh record is already in full screen; starting windowed makes the last check prove that
    // the detection switched it.
    settings.windowed = true;
    settings.LoadAutodetect(expressions, hardware);
    EXPECT_EQ(GetParam().overall, settings.GetOverallDetailChoice());
    EXPECT_EQ(GetParam().resolution, settings.resolution)
        << settings.resolution.x << "x" << settings.resolution.y;
    EXPECT_FALSE(settings.windowed);
}

INSTANTIATE_TEST_SUITE_P(Machines, RMSettingsSampleAutodetect, testing::ValuesIn(SampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// The shader models before and after Verify. A model of {0, 0} before means that none was chosen.
// With error set to nullptr Verify must return true; otherwise it must throw, and the after values
// are still checked.
struct VerifyCase
{
    const char* name;
    std::function<void(Adapter&)> adapter;
    Settings::ShaderVersion pixelBefore;
    Settings::ShaderVersion vertexBefore;
    Settings::ShaderVersion pixelAfter;
    Settings::ShaderVersion vertexAfter;
    // The water preset afterwards (the record starts at High).
    int32_t water;
    // The text of the shader error, when there is one.
    const wchar_t* error;
};

// Models are first brought within the device and then tested against 2.0, so 1.4 is in the record
// when the error is raised. A chosen vertex model of 1.1 stops the start even on a 3.0 device. For
// vendor 0x1002 two models of 3.0 both drop to 2.0, but a pixel model of 3.0 stays when the vertex
// model is 2.0. Water falls to preset 0 at 127 MiB, stays at 128 MiB, and stays when the memory is
// unknown.
const VerifyCase VerifyCases[] = {
    {"ModelsNotChosenBecomeTheHighest", [](auto&) {}, {0, 0}, {0, 0}, {3, 0}, {3, 0}, 3, nullptr},
    {"AModelAboveTheDevicesIsLowered",
     [](auto& a) { PixelShader(a, 2, 0); },
     {3, 0},
     {3, 0},
     {2, 0},
     {3, 0},
     3,
     nullptr},
    {"ALowerModelIsKept", [](auto&) {}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, 3, nullptr},
    {"ShaderModel3OfTheVendorBecomes2",
     [](auto& a) { a.identifier.vendorId = 0x1002; },
     {0, 0},
     {0, 0},
     {2, 0},
     {2, 0},
     3,
     nullptr},
    {"ShaderModel2OfTheVendorStays",
     [](auto& a)
     {
         a.identifier.vendorId = 0x1002;
         VertexShader(a, 2, 0);
     },
     {3, 0},
     {0, 0},
     {3, 0},
     {2, 0},
     3,
     nullptr},
    {"LittleVideoMemoryLowersTheWater",
     [](auto& a) { a.identifier.dedicatedVideoMemory = int64_t{127} << 20; },
     {0, 0},
     {0, 0},
     {3, 0},
     {3, 0},
     0,
     nullptr},
    {"EnoughVideoMemoryKeepsIt",
     [](auto& a) { a.identifier.dedicatedVideoMemory = int64_t{128} << 20; },
     {0, 0},
     {0, 0},
     {3, 0},
     {3, 0},
     3,
     nullptr},
    {"UnknownVideoMemoryKeepsIt",
     [](auto& a) { a.identifier.dedicatedVideoMemory = -1; },
     {0, 0},
     {0, 0},
     {3, 0},
     {3, 0},
     3,
     nullptr},
    {"APixelShader14DeviceStopsTheStart",
     [](auto& a)
     {
         PixelShader(a, 1, 4);
         VertexShader(a, 2, 0);
     },
     {0, 0},
     {0, 0},
     {1, 4},
     {2, 0},
     3,
     L"Your graphics card supports pixel shaders 1.4 and vertex shaders 2.0.\nQuendral needs version 2.0 of "
     L"both."},
    {"AChosenVertexShader11StopsTheStart",
     [](auto&) {},
     {0, 0},
     {1, 1},
     {3, 0},
     {1, 1},
     3,
     L"Your graphics card supports pixel shaders 3.0 and vertex shaders 1.1.\nQuendral needs version 2.0 of "
     L"both."},
};

// The expected error texts are those of the sample game's strings, so the strings must be loaded
// before Verify builds its message.
class RMSettingsVerify : public testing::TestWithParam<VerifyCase>
{
protected:
    ScopedSampleGameStrings m_strings;
};
} // namespace

TEST_P(RMSettingsVerify, ShouldBringTheRecordWithinTheAdapter)
{
    const VerifyCase& c = GetParam();
    PlatformHeadlessGraphicsSystem hardware = Hardware(c.adapter);
    RMSettings settings;
    settings.pixelShader = c.pixelBefore;
    settings.vertexShader = c.vertexBefore;
    if (c.error == nullptr)
    {
        EXPECT_TRUE(settings.Verify(hardware));
    }
    else
    {
        // Written out instead of EXPECT_THROW because the message is compared too.
        try
        {
            settings.Verify(hardware);
            // Reached if Verify returned. ADD_FAILURE lets the test go on, so the models below are
            // still reported.
            ADD_FAILURE() << "no error";
        }
        catch (const VX5Exception& error)
        {
            // Just the beginning is compared, cut to the length of the expected text; what may
            // follow it is left open.
            EXPECT_EQ(std::wstring(c.error), error.GetMessage().substr(0, std::wcslen(c.error)));
        }
    }
    // These hold after an exception too, since Verify changes the record before it throws.
    EXPECT_EQ(c.pixelAfter, settings.pixelShader);
    EXPECT_EQ(c.vertexAfter, settings.vertexShader);
    EXPECT_EQ(c.water, settings.GetWaterChoice());
    EXPECT_EQ(3, settings.GetShadowChoice());
}

INSTANTIATE_TEST_SUITE_P(Adapters, RMSettingsVerify, testing::ValuesIn(VerifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMSettingsVerifyAdapter, WithoutAnAdapterShouldAnswerFalseAndWithoutHardwareRenderingTheLowestDetail)
{
    PlatformHeadlessGraphicsSystem unreadable;
    unreadable.GetAdapters().front().identifierReadable = false;
    RMSettings settings;
    // Without an adapter there is nothing to fit the record to: the answer is false and the detail
    // stays at its default of 3.
    EXPECT_FALSE(settings.Verify(unreadable));
    EXPECT_EQ(3, settings.GetOverallDetailChoice());

    PlatformHeadlessGraphicsSystem software = Hardware(Software);
    RMSettings lowest;
    // Above full volume on purpose: a complete run of Verify would lower it to 0, so a 5 left in
    // place proves the early return.
    lowest.masterVolume = 5.0f;
    EXPECT_TRUE(lowest.Verify(software));
    EXPECT_EQ(0, lowest.GetOverallDetailChoice());
    EXPECT_EQ((Settings::ShaderVersion{0, 0}), lowest.pixelShader);
    // The steps after the device check do not run.
    EXPECT_EQ(5.0f, lowest.masterVolume);
}

TEST(RMSettingsVerifyAdapter, ShouldLowerEveryVolumeAboveFullAndKeepTheOthers)
{
    PlatformHeadlessGraphicsSystem hardware;
    RMSettings settings;
    // Full volume is 0 and lower volumes are negative. 5, 0.5 and 100 drop to 0, while -50, -100
    // and 0 itself must stay.
    settings.masterVolume = 5.0f;
    settings.atmosVolume = 0.5f;
    settings.effectsVolume = -50.0f;
    settings.guiVolume = 100.0f;
    settings.musicVolume = -100.0f;
    settings.cutsceneVolume = 0.0f;
    EXPECT_TRUE(settings.Verify(hardware));
    EXPECT_EQ(0.0f, settings.masterVolume);
    EXPECT_EQ(0.0f, settings.atmosVolume);
    EXPECT_EQ(-50.0f, settings.effectsVolume);
    EXPECT_EQ(0.0f, settings.guiVolume);
    EXPECT_EQ(-100.0f, settings.musicVolume);
    EXPECT_EQ(0.0f, settings.cutsceneVolume);
}

TEST(RMSettingsVerifyAdapter, TheShaderErrorShouldTellTheModelsWithoutTheGameStringsToo)
{
    // With the game table empty the message cannot come from the game's strings, yet it still has
    // to name both models.
    const ScopedLanguageTables empty({VX5LanguageGameTable});
    PlatformHeadlessGraphicsSystem hardware = Hardware([](auto& a) { PixelShader(a, 1, 4); });
    RMSettings settings;
    try
    {
        settings.Verify(hardware);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The wording around the models is not fixed here, so the text is searched for instead of
        // compared from the start.
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"pixel shaders 1.4 and vertex shaders 3.0"))
            << error.what();
    }
}

TEST(RMSettingsVerifyAdapter, ShouldReadTheAdapterOnceAndKeepTheReport)
{
    PlatformHeadlessGraphicsSystem hardware;
    RMSettings settings;
    EXPECT_TRUE(settings.Verify(hardware));
    // A second enumeration would now make Verify answer false, so the second true shows that the
    // kept report was used.
    hardware.GetAdapters().front().identifierReadable = false;
    EXPECT_TRUE(settings.Verify(hardware));
    // A copied record carries the report along and need not ask the system again.
    const RMSettings copy = settings;
    EXPECT_EQ(1u, copy.GetDisplayCaps().GetAdapters().size());
}
