// Tests of the settings record's adapter report: the settings' figures and the report that the launcher
// writes both come from the record's one enumeration of the graphics system.
#include "game/app/RMSettings.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "support/ScopedSampleGameStrings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Sizes = std::vector<std::pair<uint32_t, uint32_t>>;

// Printing the whole report lets two reports be compared in one step, covering whatever the stream
// output includes.
std::string Text(const VX5Caps& report)
{
    std::ostringstream text;
    text << report;
    return text.str();
}

Sizes SizesOf(const VX5DisplayCaps::Adapter& adapter)
{
    Sizes sizes;
    for (const VX5DisplayCaps::DisplayMode& mode : adapter.modes)
        sizes.emplace_back(mode.width, mode.height);
    return sizes;
}

// The counterpart for the full report. Its sizes are cast to the same unsigned type, so the
// results of both overloads can be compared directly, order included.
Sizes SizesOf(const VX5Caps::Adapter& adapter)
{
    std::vector<VX5Caps::DisplayMode> modes;
    adapter.GetDisplayModes(modes, VX5Caps::DisplayMode{}, 0, 1);
    Sizes sizes;
    for (const VX5Caps::DisplayMode& mode : modes)
        sizes.emplace_back(static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height));
    return sizes;
}

// A graphics system whose adapter differs from the fixed one in every fact the settings read.
class RMSettingsReport : public testing::Test
{
protected:
    RMSettingsReport() : m_system({Distinct()}) {}

    static PlatformHeadlessGraphicsSystem::Adapter Distinct()
    {
        // Each change gives a figure the fixed adapter does not have, so a setting filled from
        // somewhere other than this system would show.
        PlatformHeadlessGraphicsSystem::Adapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
        adapter.identifier.description = "Distinct Display Adapter";
        adapter.identifier.vendorId = 0x10DE;
        adapter.identifier.deviceId = 0x2484;
        adapter.identifier.dedicatedVideoMemory = int64_t{512} << 20;
        // 1280x720 appears at two refresh rates and must be listed as one size. 800x600 has
        // another pixel format and must not be lost.
        adapter.modes = {{1920, 1080, 60, PlatformFormat::X8R8G8B8},
                         {1280, 720, 144, PlatformFormat::X8R8G8B8},
                         {1280, 720, 60, PlatformFormat::X8R8G8B8},
                         {800, 600, 60, PlatformFormat::R5G6B5}};
        // Pixel and vertex models differ from each other, so mixing them up would show as well.
        adapter.deviceCaps[PlatformDeviceTypeHAL].pixelShaderVersion = PlatformPixelShaderVersion(2, 0);
        adapter.deviceCaps[PlatformDeviceTypeHAL].vertexShaderVersion = PlatformVertexShaderVersion(3, 0);
        return adapter;
    }

    // Makes the system tell other facts than it told before, so that a second read would show.
    void ChangeTheSystem()
    {
        // After this the system has no modes and no device capabilities, so a second enumeration
        // could give neither a resolution list nor a hardware device.
        PlatformHeadlessGraphicsSystem::Adapter& adapter = m_system.GetAdapters().front();
        adapter.identifier.vendorId = 0x1002;
        adapter.identifier.description = "Changed Display Adapter";
        adapter.modes.clear();
        adapter.deviceCaps.clear();
    }

    ScopedSampleGameStrings m_strings;
    PlatformHeadlessGraphicsSystem m_system;
};
} // namespace

TEST_F(RMSettingsReport, TheSettingsFiguresShouldBeThoseOfTheReport)
{
    RMSettings settings;
    // This call does the enumeration; GetReport merely hands out what it left behind, so the order
    // of these two lines matters.
    const VX5DisplayCaps& caps = settings.ReadDisplayCaps(m_system);
    const VX5Caps& report = settings.GetReport();
    ASSERT_TRUE(report.populated);
    ASSERT_EQ(1u, report.adapters.size());
    ASSERT_EQ(1u, caps.GetAdapters().size());
    const VX5Caps::Adapter& reported = report.adapters.front();
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();

    EXPECT_EQ("Distinct Display Adapter", reported.sDescription);
    EXPECT_EQ(0x10DEu, reported.iVendorID);
    EXPECT_EQ(reported.iVendorID, adapter.vendorId);
    EXPECT_EQ(reported.iDeviceID, adapter.deviceId);
    EXPECT_EQ((Sizes{{1920, 1080}, {1280, 720}, {800, 600}}), SizesOf(reported));
    EXPECT_EQ(SizesOf(reported), SizesOf(adapter));

    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    ASSERT_NE(nullptr, hal);
    // The report files its devices by type. at() throws if the hardware device is missing, which
    // fails the test instead of adding an empty entry.
    const VX5Caps::DeviceCaps& reportedHAL = reported.deviceTypes.at(PlatformDeviceTypeHAL);
    EXPECT_EQ((VX5DisplayCaps::ShaderVersion{2, 0}), hal->pixelShaderVersion);
    EXPECT_EQ(reportedHAL.PixelShaderMajor, hal->pixelShaderVersion.major);
    EXPECT_EQ(reportedHAL.VertexShaderMajor, hal->vertexShaderVersion.major);
    EXPECT_EQ(512u, hal->videoMemory);
    // The settings hold mebibytes and the report holds bytes: 512 << 20 is 536,870,912. The value
    // is widened to 64 bits before the shift so that large memories would not overflow.
    EXPECT_EQ(int64_t{hal->videoMemory} << 20, reported.videoMemoryBytes);

    // The resolution list is the report's sizes after the desktop entry.
    const auto& list = settings.GetResolutionList(m_system);
    // Entry 0 is the desktop, followed by the three distinct sizes of the four modes, which makes
    // four.
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ(VX5Point(1920, 1080), list[1].values);
    EXPECT_EQ(VX5Point(800, 600), list[3].values);
}

TEST_F(RMSettingsReport, ShouldEnumerateOnceForTheSettingsAndTheReport)
{
    RMSettings settings;
    // Asking a fresh record for its report does not start an enumeration; the report is simply not
    // populated.
    EXPECT_FALSE(settings.GetReport().populated);
    settings.ReadDisplayCaps(m_system);
    // Kept as text, a copy that later changes to the system or the record cannot reach.
    const std::string text = Text(settings.GetReport());
    ChangeTheSystem();

    // Neither the report nor anything the settings take from it reads the adapters again.
    EXPECT_EQ(text, Text(settings.ReadReport(m_system)));
    // The system has no hardware device any more, so Verify can succeed, and take over pixel model
    // 2.0, just from the kept report.
    EXPECT_TRUE(settings.Verify(m_system));
    EXPECT_EQ((RMSettings::ShaderVersion{2, 0}), settings.pixelShader);
    EXPECT_EQ(4u, settings.GetResolutionList(m_system).size());
    EXPECT_EQ(0x10DEu, settings.ReadDisplayCaps(m_system).GetAdapters().front().vendorId);
}

TEST_F(RMSettingsReport, ARecordMadeAfreshWithTheReportShouldNotReadTheAdaptersAgain)
{
    RMSettings first;
    const std::string text = Text(first.ReadReport(m_system));
    ChangeTheSystem();

    // The new record starts from the finished report, but its own figures are not derived until
    // ReadDisplayCaps is called, as the next check shows.
    RMSettings fresh(first.GetReport());
    EXPECT_FALSE(fresh.GetDisplayCaps().IsRead());
    const VX5DisplayCaps& caps = fresh.ReadDisplayCaps(m_system);
    ASSERT_EQ(1u, caps.GetAdapters().size());
    // The old vendor id shows that the figures came from the report handed over and not from the
    // changed system passed in.
    EXPECT_EQ(0x10DEu, caps.GetAdapters().front().vendorId);
    EXPECT_NE(nullptr, caps.GetAdapters().front().FindDevice(VX5DisplayCaps::HALDeviceType));
    EXPECT_EQ(text, Text(fresh.GetReport()));

    // A record made with no report enumerates the system as it is now.
    RMSettings other;
    // The control for the checks above: it shows that ChangeTheSystem took effect and that a new
    // enumeration would have been noticed.
    EXPECT_EQ(0x1002u, other.ReadDisplayCaps(m_system).GetAdapters().front().vendorId);
}
