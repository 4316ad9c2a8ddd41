// Tests of the graphics adapter report: enumeration from fixed adapters, the mode query and the exact text,
// with the headless adapter's report as a golden file.
#include "vx5/VX5Caps.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using Adapter = PlatformHeadlessGraphicsSystem::Adapter;
using Mode = VX5Caps::DisplayMode;

// Streams the report through its operator<<, the one path that writes the text, so the comparisons
// below cover each space and line end.
std::string Report(const VX5Caps& caps)
{
    std::ostringstream text;
    text << caps;
    return text.str();
}

// The system lives only until this function returns, while the report is handed back by value. The
// records must therefore hold their own copies of what they read and never point into the system.
VX5Caps Enumerated(std::vector<Adapter> adapters)
{
    const PlatformHeadlessGraphicsSystem system(std::move(adapters));
    VX5Caps caps;
    caps.Enumerate(&system);
    return caps;
}

// Only the description is set. The other fields keep their defaults, which some tests rely on:
// unset ids give "Ven0_Dev0" and unset memory gives -1.
Adapter Named(const std::string& description)
{
    Adapter adapter;
    adapter.identifier.description = description;
    return adapter;
}

PlatformAdapterMode AdapterMode(uint32_t width, uint32_t height, uint32_t refresh, PlatformFormat format)
{
    return PlatformAdapterMode{width, height, refresh, format};
}
} // namespace

TEST(VX5Caps, ShouldWriteTheHeadlessAdaptersReportAsTheGoldenFile)
{
    const PlatformHeadlessGraphicsSystem system;
    VX5Caps caps;
    caps.Enumerate(&system);
    const std::string expected = ReadWholeFile(TestDataDir() / "graphics" / "headless-adapter-report.txt");
    // Stops at an empty golden text, so that the comparison below always runs against real
    // content.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, Report(caps));
}

TEST(VX5Caps, ShouldReportANeverEnumeratedOrFailedReportAsNotPopulatedWithoutLineEnd)
{
    VX5Caps caps;
    EXPECT_FALSE(caps.populated);
    EXPECT_FALSE(caps.failed);
    EXPECT_EQ("Error: VX5Caps was not populated.", Report(caps));
    // A null system is the way these tests make enumeration fail. It sets failed but leaves
    // populated false, and the text depends on the latter, so both states print the same sentence.
    caps.Enumerate(nullptr);
    EXPECT_TRUE(caps.failed);
    EXPECT_FALSE(caps.populated);
    EXPECT_EQ("Error: VX5Caps was not populated.", Report(caps));
}

TEST(VX5Caps, ShouldKeepTheOldRecordsWhenTheSystemCannotBeStarted)
{
    VX5Caps caps = Enumerated({Named("First")});
    // The failure comes after a good enumeration and must not touch its result: failed and
    // populated are then both true, and the one old record stays readable.
    caps.Enumerate(nullptr);
    EXPECT_TRUE(caps.failed);
    EXPECT_TRUE(caps.populated);
    EXPECT_EQ(1u, caps.adapters.size());
}

// An empty adapter list is a success, unlike a null system: the report counts as populated and
// gives its heading with a line end instead of the error sentence.
TEST(VX5Caps, ShouldWriteOnlyTheHeadingForAMachineWithoutAdapters)
{
    EXPECT_EQ("Graphics Adapters\n", Report(Enumerated({})));
}

TEST(VX5Caps, ShouldHoldOneRecordPerAdapterAfterEnumeratingTwice)
{
    const PlatformHeadlessGraphicsSystem system({Named("First"), Named("Second")});
    VX5Caps caps;
    caps.Enumerate(&system);
    // The second run must replace the records. If it appended, the two adapters would be held as
    // four.
    caps.Enumerate(&system);
    EXPECT_EQ(2u, caps.adapters.size());
    caps.Clear();
    EXPECT_TRUE(caps.adapters.empty());
    EXPECT_FALSE(caps.populated);
}

TEST(VX5Caps, ShouldBuildTheIdentityOfTheAdapter)
{
    Adapter adapter = Named("Example Display Adapter");
    adapter.identifier.driver = "example.dll";
    adapter.identifier.vendorId = 4660;
    adapter.identifier.deviceId = 22136;
    // The version packs four 16-bit parts into 64 bits, the most significant first: 1 in bits 48
    // to 63, 2 in bits 32 to 47, 30 in bits 16 to 31 and 4000 in the lowest 16. It must read back
    // as 1.2.30.4000.
    adapter.identifier.driverVersion =
        (uint64_t{1} << 48) | (uint64_t{2} << 32) | (uint64_t{30} << 16) | 4000;
    const VX5Caps caps = Enumerated({adapter});
    ASSERT_EQ(1u, caps.adapters.size());
    // The ids are written in decimal, without padding.
    EXPECT_EQ("Ven4660_Dev22136", caps.adapters[0].sDeviceID);
    EXPECT_EQ("1.2.30.4000", caps.adapters[0].rDriverVersion.ToString());
    EXPECT_EQ("example.dll", caps.adapters[0].sDriver);
}

TEST(VX5Caps, ShouldKeepTheAdaptersMemoryAndRendererForTheSettingsWithoutWritingThem)
{
    Adapter adapter = Named("Example Display Adapter");
    // 3 << 30 is 3221225472 bytes, more than a signed 32-bit number holds, so the shift is done in
    // 64 bits and the record must keep that width.
    adapter.identifier.dedicatedVideoMemory = int64_t{3} << 30;
    adapter.identifier.softwareRenderer = true;
    const VX5Caps caps = Enumerated({adapter});
    ASSERT_EQ(1u, caps.adapters.size());
    EXPECT_EQ(int64_t{3} << 30, caps.adapters[0].videoMemoryBytes);
    EXPECT_TRUE(caps.adapters[0].softwareRenderer);
    // The second adapter differs only in memory and renderer, so equal texts prove that neither
    // value reaches the report.
    EXPECT_EQ(Report(Enumerated({Named("Example Display Adapter")})), Report(caps));

    const VX5Caps plain = Enumerated({Named("Plain")});
    // Memory that was not given stays -1, which keeps it apart from an adapter with 0 bytes of its
    // own.
    EXPECT_EQ(-1, plain.adapters[0].videoMemoryBytes);
    EXPECT_FALSE(plain.adapters[0].softwareRenderer);
}

TEST(VX5Caps, ShouldListTheSixteenBitFormatOfATieAsR5G6B5Only)
{
    Adapter adapter = Named("Sixteen");
    // Each 16-bit format has two modes, and each comes first once, so the order of the list cannot
    // settle the choice. The tie goes to R5G6B5 (23), and no mode of X1R5G5B5 (24) is listed.
    adapter.modes = {AdapterMode(640, 480, 60, PlatformFormat::X1R5G5B5),
                     AdapterMode(640, 480, 60, PlatformFormat::R5G6B5),
                     AdapterMode(800, 600, 75, PlatformFormat::R5G6B5),
                     AdapterMode(800, 600, 75, PlatformFormat::X1R5G5B5)};
    const VX5Caps caps = Enumerated({adapter});
    EXPECT_EQ((std::vector<Mode>{{640, 480, 23, 16, 60}, {800, 600, 23, 16, 75}}),
              caps.adapters[0].displayModes);
}

TEST(VX5Caps, ShouldListTheDesktopModesThenTheMoreNumerousSixteenBitFormat)
{
    Adapter adapter = Named("Mixed");
    adapter.modes = {AdapterMode(640, 480, 60, PlatformFormat::X1R5G5B5),
                     AdapterMode(640, 480, 60, PlatformFormat::X1R5G5B5),
                     AdapterMode(640, 480, 60, PlatformFormat::R5G6B5),
                     AdapterMode(1024, 768, 60, PlatformFormat::X8R8G8B8)};
    // X1R5G5B5 wins by two modes to one before the refusal counts. Had refused modes been left out
    // of the count, it would be one to one, and the tie rule would give format 23 instead of 24.
    adapter.refusedModes = {1};
    const VX5Caps caps = Enumerated({adapter});
    // Index 1 of each format is refused and skipped; duplicates stay.
    EXPECT_EQ((std::vector<Mode>{{1024, 768, 22, 32, 60}, {640, 480, 24, 16, 60}}),
              caps.adapters[0].displayModes);
    // The 32-bit mode was given last but is written first, since the desktop format is listed
    // before the 16-bit one.
    EXPECT_NE(std::string::npos, Report(caps).find("      +-1024x768x32@60Hz (Pixel format: 22)\n"
                                                   "      +-640x480x16@60Hz (Pixel format: 24)\n"));
}

TEST(VX5Caps, ShouldWriteAnAdapterWhoseIdentifierFailsAsErrorAndGoOnWithTheNext)
{
    Adapter broken = Named("Broken");
    broken.identifierReadable = false;
    const VX5Caps caps = Enumerated({broken, Named("Next")});
    ASSERT_EQ(2u, caps.adapters.size());
    EXPECT_TRUE(caps.adapters[0].failed);
    const std::string report = Report(caps);
    // Position 0 means the report begins with this text. The broken adapter takes a single "Error"
    // line with no details under it, yet keeps its place in the list.
    EXPECT_EQ(0u, report.find("Graphics Adapters\n  +-Error\n  +-Next\n    +-sDeviceID = Ven0_Dev0\n"));
}

TEST(VX5Caps, ShouldLeaveOutDeviceTypesWhoseCapabilitiesCannotBeRead)
{
    Adapter referenceOnly = Named("Reference only");
    // Only the reference type gets capabilities, so the HAL entry must be absent altogether, not
    // written with empty values.
    referenceOnly.deviceCaps[PlatformDeviceTypeRef] = PlatformStandardGraphicsCaps();
    const std::string report = Report(Enumerated({referenceOnly}));
    EXPECT_NE(std::string::npos,
              report.find("    +-Device Types\n      +-Reference\n        +-Device Type = 2\n"));
    EXPECT_EQ(std::string::npos, report.find("+-HAL\n"));

    const std::string none = Report(Enumerated({Named("None")}));
    const std::string ending = "    +-Device Types\n";
    // Keeps the unsigned subtraction below from wrapping round if the report is shorter than the
    // ending.
    ASSERT_GE(none.size(), ending.size());
    EXPECT_EQ(ending, none.substr(none.size() - ending.size()));
}

TEST(VX5Caps, ShouldWriteFlagsAsTrueOrFalse)
{
    Adapter adapter = Named("Flags");
    PlatformGraphicsCaps caps;
    caps.caps = PlatformCapsReadScanline;
    caps.caps2 = PlatformCaps2DynamicTextures;
    // This field mixes a number with flags: the 3 in its low bits is written as a count, and the
    // added bit as a true or false line.
    caps.fvfCaps = 3 | PlatformFVFCapsPSize;
    caps.ps20Caps = 0x4;
    adapter.deviceCaps[PlatformDeviceTypeHAL] = caps;
    const std::string report = Report(Enumerated({adapter}));
    EXPECT_NE(std::string::npos, report.find("        +-Caps\n          +-Read Scanline = true\n"
                                             "        +-Caps 2\n          +-Can Auto Gen Mip Map = false\n"));
    EXPECT_NE(std::string::npos, report.find("          +-Dynamic Textures = true\n"));
    EXPECT_NE(std::string::npos, report.find("          +-P Size = true\n          +-Tex Coord Count = 3\n"));
    EXPECT_NE(std::string::npos, report.find("        +-PS 2.0 Caps\n          +-Prediction = true\n"));
    // A flag streamed as a plain bool would print "= 1". The pattern asks for another item after
    // it at the flags' depth of ten spaces.
    EXPECT_EQ(std::string::npos, report.find(" = 1\n          +-"));
}

namespace
{
// Two sizes in two formats, with 800 x 600 at both 60 and 75 Hz, so that any single field repeats
// and duplicates have to be merged.
VX5Caps::Adapter ModesAdapter()
{
    VX5Caps::Adapter adapter;
    adapter.displayModes = {{800, 600, 22, 32, 60},
                            {640, 480, 22, 32, 60},
                            {800, 600, 22, 32, 75},
                            {800, 600, 23, 16, 60},
                            {640, 480, 23, 16, 60}};
    return adapter;
}
} // namespace

TEST(VX5CapsAdapter, ShouldAnswerEachDistinctSizeOnceInFirstSeenOrder)
{
    std::vector<Mode> out;
    // The third argument selects the fields that must match the given mode, here none; the fourth
    // selects the fields to answer, here width and height. Fields not asked for are 0, which is
    // why five modes shrink to two.
    ModesAdapter().GetDisplayModes(out, Mode{}, 0, 1);
    EXPECT_EQ((std::vector<Mode>{{800, 600, 0, 0, 0}, {640, 480, 0, 0, 0}}), out);
}

TEST(VX5CapsAdapter, ShouldAnswerTheRefreshRatesOfOneSize)
{
    std::vector<Mode> out;
    // Matches on size and answers the refresh rate. Three modes are 800 x 600, at 60, 75 and 60
    // Hz; the last differs only in format, so it adds nothing.
    ModesAdapter().GetDisplayModes(out, Mode{800, 600, 0, 0, 0}, 1, 8);
    EXPECT_EQ((std::vector<Mode>{{0, 0, 0, 0, 60}, {0, 0, 0, 0, 75}}), out);
}

TEST(VX5CapsAdapter, ShouldKeepWhatTheListHeldAndNotAddItAgain)
{
    std::vector<Mode> out = {{640, 480, 0, 0, 0}, {1, 1, 0, 0, 0}};
    // New answers are checked against what the caller's list already holds: 640 x 480 is not
    // repeated, 800 x 600 goes to the end, and the unrelated 1 x 1 entry stays.
    ModesAdapter().GetDisplayModes(out, Mode{}, 0, 1);
    EXPECT_EQ((std::vector<Mode>{{640, 480, 0, 0, 0}, {1, 1, 0, 0, 0}, {800, 600, 0, 0, 0}}), out);
}

TEST(VX5CapsDriverVersion, ShouldJoinItsFourPartsWithDots)
{
    EXPECT_EQ("1.2.30.4000", (VX5Caps::DriverVersion{1, 2, 30, 4000}.ToString()));
    // 65535 is the largest value of a 16-bit part and must not come out as a negative number.
    EXPECT_EQ("65535.0.0.7", (VX5Caps::DriverVersion{65535, 0, 0, 7}.ToString()));
}

TEST(VX5CapsDeviceCaps, ShouldFlattenTheShaderVersionsAndTheTwoPointZeroExtras)
{
    PlatformGraphicsCaps caps;
    caps.vertexShaderVersion = PlatformVertexShaderVersion(2, 1);
    caps.pixelShaderVersion = PlatformPixelShaderVersion(1, 4);
    caps.vs20Caps = 0;
    caps.ps20NumInstructionSlots = 96;
    // Built straight from the platform's capabilities, without an enumeration. Each packed shader
    // version is split into major and minor, and the 2.0 values become plain members.
    const VX5Caps::DeviceCaps flat(caps);
    EXPECT_EQ(2u, flat.VertexShaderMajor);
    EXPECT_EQ(1u, flat.VertexShaderMinor);
    EXPECT_EQ(1u, flat.PixelShaderMajor);
    EXPECT_EQ(4u, flat.PixelShaderMinor);
    EXPECT_FALSE(flat.VS20Predication);
    EXPECT_EQ(96, flat.PS20NumInstructionSlots);
}
