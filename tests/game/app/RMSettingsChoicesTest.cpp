// Tests of the settings' choice lists: presets and their labels, the overall detail, shader models,
// resolutions.
#include "game/app/RMSettings.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "support/ScopedLanguageTables.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Settings = RMSettings;

// A preset group as the option pages see it.
struct Group
{
    // Becomes the suffix of the test names, so it must be unique and usable as an identifier.
    const char* name;
    // Pointers to members let one test body run over all the groups. They are called on a record,
    // as in (settings.*group().get)().
    int32_t (RMSettings::*get)() const;
    void (RMSettings::*set)(int32_t);
    std::wstring (RMSettings::*label)();
    // The labels of the list, in order.
    std::function<std::vector<std::wstring>(RMSettings&)> labels;
    // Index of the preset that a default-constructed record matches, or -1 when it matches none
    // and is labelled "Custom".
    int32_t fresh;
    // Turns the members into a combination of no preset.
    std::function<void(RMSettings&)> makeCustom;
};

// The lists of the groups hold different Values types. Keeping just the labels gives them one
// common type, so that Group::labels can wrap any of them and the tests can compare plain strings.
template <class Values> std::vector<std::wstring> LabelsOf(const std::vector<Settings::Choice<Values>>& list)
{
    std::vector<std::wstring> labels;
    for (const auto& choice : list)
        labels.push_back(choice.label);
    return labels;
}

// The position of a label is the index of its preset: in OffToHigh, 1 is "Low", while in LowToHigh
// it is "Medium".
const std::vector<std::wstring> LowToHigh = {L"Low", L"Medium", L"High"};
const std::vector<std::wstring> OffToHigh = {L"Off", L"Low", L"Medium", L"High"};
const std::vector<std::wstring> LowestToHigh = {L"Lowest", L"Low", L"Medium", L"High"};

// The tests address this table and GroupLabels with the same index, so the two must keep the same
// order. Each makeCustom moves one member to a value outside the presets; OverallDetail does it
// through texture detail, as one group without a preset makes the whole level custom. SoundDetail
// has -1 as fresh because a new record holds a soundVariations of 0.75, which none of its presets
// has.
const Group Groups[] = {
    {"TextureDetail", &RMSettings::GetTextureDetailChoice, &RMSettings::SetTextureDetailChoice,
     &RMSettings::GetTextureDetailLabel, [](RMSettings& s) { return LabelsOf(s.GetTextureDetailList()); }, 2,
     [](RMSettings& s) { s.textureDetail = 0.25f; }},
    {"Shadows", &RMSettings::GetShadowChoice, &RMSettings::SetShadowChoice, &RMSettings::GetShadowLabel,
     [](RMSettings& s) { return LabelsOf(s.GetShadowList()); }, 3,
     [](RMSettings& s) { s.shadowMapSize = 512; }},
    {"Water", &RMSettings::GetWaterChoice, &RMSettings::SetWaterChoice, &RMSettings::GetWaterLabel,
     [](RMSettings& s) { return LabelsOf(s.GetWaterList()); }, 3,
     [](RMSettings& s) { s.cityRefractions = false; }},
    {"GroundCover", &RMSettings::GetGroundCoverChoice, &RMSettings::SetGroundCoverChoice,
     &RMSettings::GetGroundCoverLabel, [](RMSettings& s) { return LabelsOf(s.GetGroundCoverList()); }, 3,
     [](RMSettings& s) { s.groundCoverLODBias = -1.0f; }},
    {"ModelDetail", &RMSettings::GetModelDetailChoice, &RMSettings::SetModelDetailChoice,
     &RMSettings::GetModelDetailLabel, [](RMSettings& s) { return LabelsOf(s.GetModelDetailList()); }, 3,
     [](RMSettings& s) { s.buildingLODBias = -8.0f; }},
    {"ShaderDetail", &RMSettings::GetShaderDetailChoice, &RMSettings::SetShaderDetailChoice,
     &RMSettings::GetShaderDetailLabel, [](RMSettings& s) { return LabelsOf(s.GetShaderDetailList()); }, 2,
     [](RMSettings& s) { s.unitShaderLODDist = 2.0f; }},
    {"SoundDetail", &RMSettings::GetSoundDetailChoice, &RMSettings::SetSoundDetailChoice,
     &RMSettings::GetSoundDetailLabel, [](RMSettings& s) { return LabelsOf(s.GetSoundDetailList()); }, -1,
     [](RMSettings& s) { s.soundVariations = 0.5f; }},
    {"OverallDetail", &RMSettings::GetOverallDetailChoice, &RMSettings::SetOverallDetailChoice,
     &RMSettings::GetOverallDetailLabel, [](RMSettings& s) { return LabelsOf(s.GetOverallDetailList()); }, 3,
     [](RMSettings& s) { s.textureDetail = 0.25f; }},
};

// One entry per group, at the group's index: a new group needs its labels here at the same
// position. The entries are copies of the vectors above, which must stay defined before this
// array, since dynamic initialization within a file runs in order of definition.
const std::vector<std::wstring> GroupLabels[] = {LowToHigh,    OffToHigh, LowestToHigh, OffToHigh,
                                                 LowestToHigh, LowToHigh, OffToHigh,    LowestToHigh};

// The parameter is an index into Groups. GoogleTest builds a new fixture for each test, so
// m_strings provides the game's strings for the length of one test; the labels are looked up in
// them.
class RMSettingsChoiceGroup : public testing::TestWithParam<size_t>
{
protected:
    const Group& group() const { return Groups[GetParam()]; }
    ScopedSampleGameStrings m_strings;
};
} // namespace

TEST_P(RMSettingsChoiceGroup, ShouldListItsPresetsWithTheirLabels)
{
    RMSettings settings;
    EXPECT_EQ(GroupLabels[GetParam()], group().labels(settings));
}

TEST_P(RMSettingsChoiceGroup, ShouldFindTheFreshRecordsPresetAndLabelIt)
{
    RMSettings fresh;
    EXPECT_EQ(group().fresh, (fresh.*group().get)());
    // The negative case has to be split off first: -1 cast to size_t would index far past the end.
    // For Shadows, fresh is 3 and the label is OffToHigh[3], "High".
    const std::wstring expected =
        group().fresh < 0 ? L"Custom" : GroupLabels[GetParam()][static_cast<size_t>(group().fresh)];
    EXPECT_EQ(expected, (fresh.*group().label)());
}

// Reads each preset back through both the getter and the label, then tries indices outside the
// list, which must leave the record as it was.
TEST_P(RMSettingsChoiceGroup, ShouldReadBackEverySelectedPresetAndChangeNothingPastTheLast)
{
    const size_t count = GroupLabels[GetParam()].size();
    for (size_t index = 0; index < count; ++index)
    {
        RMSettings settings;
        // Starts from a custom combination so that the index read back must come from the setter.
        // A fresh record already has Shadows at 3, and a setter that did nothing would pass there.
        group().makeCustom(settings);
        (settings.*group().set)(static_cast<int32_t>(index));
        EXPECT_EQ(static_cast<int32_t>(index), (settings.*group().get)()) << index;
        EXPECT_EQ(GroupLabels[GetParam()][index], (settings.*group().label)()) << index;
    }
    // The first index past the end, and two negative ones. As the setter must ignore them, the
    // combination made by makeCustom stays, and the group still answers -1 and "Custom".
    for (int32_t index : {static_cast<int32_t>(count), -1, INT32_MIN})
    {
        RMSettings settings;
        group().makeCustom(settings);
        (settings.*group().set)(index);
        EXPECT_EQ(-1, (settings.*group().get)()) << index;
        EXPECT_EQ(L"Custom", (settings.*group().label)()) << index;
    }
}

// Range leaves out its end, so the parameters are 0 to 7 for the eight groups.
INSTANTIATE_TEST_SUITE_P(Groups, RMSettingsChoiceGroup, testing::Range<size_t>(0, std::size(Groups)),
                         [](const auto& info) { return std::string(Groups[info.param].name); });

namespace
{
// The six group presets each overall level stands for, in the order texture detail, shadows,
// water, ground cover, model detail, shader detail.
const std::array<std::array<int32_t, 6>, 4> OverallLevels = {{
    {0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 0},
    {1, 2, 2, 2, 2, 2},
    {2, 3, 3, 3, 3, 2},
}};

// The order must be that of the rows in OverallLevels, because the arrays are compared position by
// position. A group that matches no preset appears as -1.
std::array<int32_t, 6> GroupChoices(const RMSettings& s)
{
    return {s.GetTextureDetailChoice(), s.GetShadowChoice(),      s.GetWaterChoice(),
            s.GetGroundCoverChoice(),   s.GetModelDetailChoice(), s.GetShaderDetailChoice()};
}
} // namespace

// One group alone doesn't identify a level: levels 0 and 1 share shader detail 0, and levels 1 and
// 2 share texture detail 1. The getter has to match all six.
TEST(RMSettingsOverallDetail, ShouldSelectItsSixGroupPresetsAndFindThemAgain)
{
    for (size_t level = 0; level < OverallLevels.size(); ++level)
    {
        RMSettings settings;
        settings.SetOverallDetailChoice(static_cast<int32_t>(level));
        EXPECT_EQ(OverallLevels[level], GroupChoices(settings)) << level;
        EXPECT_EQ(static_cast<int32_t>(level), settings.GetOverallDetailChoice()) << level;
        // Sound is no part of it.
        EXPECT_EQ(0.75f, settings.soundVariations);
    }
}

TEST(RMSettingsOverallDetail, ShouldBeCustomWhenOneGroupLeavesItsPresets)
{
    RMSettings settings;
    settings.SetOverallDetailChoice(0);
    EXPECT_EQ(0, settings.GetOverallDetailChoice());
    // A single member outside the presets is enough: texture detail becomes -1, and with it the
    // overall level.
    settings.textureDetail = 0.25f;
    EXPECT_EQ(-1, settings.GetTextureDetailChoice());
    EXPECT_EQ(-1, settings.GetOverallDetailChoice());

    // Every group at a preset, but not the presets of one level.
    RMSettings mixed;
    // A fresh record stands at level 3, {2, 3, 3, 3, 3, 2}. Shadows at 0 make it {2, 0, 3, 3, 3,
    // 2}, which is no row of OverallLevels although each group has a valid preset.
    mixed.SetShadowChoice(0);
    EXPECT_EQ(-1, mixed.GetOverallDetailChoice());
    // The levels end at 3, so 4 must change nothing, and the shadows stay at 0 instead of being
    // reset.
    mixed.SetOverallDetailChoice(4);
    EXPECT_EQ(0, mixed.GetShadowChoice());
}

// A model preset writes two biases and a sound preset writes two members. The values are compared
// exactly, because the getters find a preset again by equality.
TEST(RMSettingsPresets, ShouldWriteTheModelAndSoundPresetValuesAsSingleFloats)
{
    RMSettings s;
    s.SetModelDetailChoice(0);
    EXPECT_EQ(15.0f, s.unitLODBias);
    EXPECT_EQ(-1000.0f, s.buildingLODBias);
    s.SetModelDetailChoice(2);
    EXPECT_EQ(2.0f, s.unitLODBias);
    EXPECT_EQ(-4.0f, s.buildingLODBias);
    s.SetSoundDetailChoice(1);
    EXPECT_EQ(0.33f, s.soundVariations);
    EXPECT_EQ(Settings::AdvancedSoundDetail::Low, s.advancedSoundDetail);
    // Index 2 is "Medium" in the sound list, yet it already sets the advanced detail to High; the
    // two scales are separate.
    s.SetSoundDetailChoice(2);
    EXPECT_EQ(0.66f, s.soundVariations);
    EXPECT_EQ(Settings::AdvancedSoundDetail::High, s.advancedSoundDetail);
    // The members read from a file compare as the floats nearest the values.
    s.soundVariations = static_cast<float>(0.66);
    EXPECT_EQ(2, s.GetSoundDetailChoice());
    // About 17 float steps away from 0.66f, which is enough to match no preset: the comparison has
    // no tolerance.
    s.soundVariations = 0.660001f;
    EXPECT_EQ(-1, s.GetSoundDetailChoice());
}

TEST(RMSettingsChoices, ShouldAnswerAndSelectPresetsWithoutTheGameStringsButNotLabelThem)
{
    // Empties the game's language table until the end of the test. The strings object created
    // further down is destroyed first, so the two scopes unwind in the right order.
    const ScopedLanguageTables empty({VX5LanguageGameTable});
    RMSettings settings;
    settings.SetOverallDetailChoice(1);
    EXPECT_EQ(1, settings.GetOverallDetailChoice());
    // Choices compare numbers and work without strings; a label needs the table, and its lookup
    // throws.
    EXPECT_THROW(settings.GetShadowLabel(), VX5LanguageException);
    const PlatformHeadlessGraphicsSystem hardware;
    EXPECT_THROW(settings.GetResolutionList(hardware), VX5LanguageException);
    // The failed build must leave no half-filled list behind, so there is no entry to point at.
    EXPECT_EQ(-1, settings.GetResolutionChoice());
    // A list whose labels could not be looked up is built again once they can.
    const ScopedSampleGameStrings strings;
    // The overall level 1 set above puts the shadows at 1, which is "Low" in their list.
    EXPECT_EQ(L"Low", settings.GetShadowLabel());
    // The desktop entry plus the eight modes of the fake adapter.
    EXPECT_EQ(9u, settings.GetResolutionList(hardware).size());
}

TEST(RMSettingsShaderModels, ShouldListTheModelsAndSelectThem)
{
    RMSettings settings;
    EXPECT_EQ((std::vector<std::wstring>{L"v1.1", L"v1.4", L"v2.0", L"v3.0"}),
              LabelsOf(settings.GetPixelShaderList()));
    EXPECT_EQ((std::vector<std::wstring>{L"v1.1", L"v2.0", L"v3.0"}),
              LabelsOf(settings.GetVertexShaderList()));

    // The pixel shader version of a fresh record is not one of the listed models.
    EXPECT_EQ(-1, settings.GetPixelShaderChoice());
    const std::array<Settings::ShaderVersion, 4> pixel{{{1, 1}, {1, 4}, {2, 0}, {3, 0}}};
    for (size_t i = 0; i < pixel.size(); ++i)
    {
        settings.SetPixelShaderChoice(static_cast<int32_t>(i));
        EXPECT_EQ(pixel[i], settings.pixelShader);
        EXPECT_EQ(static_cast<int32_t>(i), settings.GetPixelShaderChoice());
    }
    // The vertex list has no 1.4, so the same index means different models: 1 is 1.4 for pixel
    // shaders but 2.0 for vertex shaders.
    const std::array<Settings::ShaderVersion, 3> vertex{{{1, 1}, {2, 0}, {3, 0}}};
    for (size_t i = 0; i < vertex.size(); ++i)
    {
        settings.SetVertexShaderChoice(static_cast<int32_t>(i));
        EXPECT_EQ(vertex[i], settings.vertexShader);
    }
    // Both indices lie outside their lists. The loops ended on the last entries, so both versions
    // must still be 3.0.
    settings.SetPixelShaderChoice(4);
    settings.SetVertexShaderChoice(-1);
    EXPECT_EQ((Settings::ShaderVersion{3, 0}), settings.pixelShader);
    EXPECT_EQ((Settings::ShaderVersion{3, 0}), settings.vertexShader);
    settings.pixelShader = {2, 1};
    EXPECT_EQ(-1, settings.GetPixelShaderChoice());
}

namespace
{
class RMSettingsResolutions : public testing::Test
{
protected:
    // The fake adapter with other modes (their sizes; 32 bits at 60 Hz).
    static PlatformHeadlessGraphicsSystem WithModes(const std::vector<std::pair<uint32_t, uint32_t>>& sizes)
    {
        // A copy of the fixed adapter: its other data stays as it is, and replacing the modes
        // affects this copy alone.
        PlatformHeadlessGraphicsSystem::Adapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
        adapter.modes.clear();
        for (const auto& [width, height] : sizes)
            adapter.modes.push_back({width, height, 60, PlatformFormat::X8R8G8B8});
        return PlatformHeadlessGraphicsSystem({adapter});
    }

    ScopedSampleGameStrings m_strings;
};
} // namespace

TEST_F(RMSettingsResolutions, ShouldListTheDesktopThenTheAdaptersModesWithTheirAspects)
{
    const PlatformHeadlessGraphicsSystem hardware;
    RMSettings settings;
    // The choice is an index into the resolution list, so there is none until GetResolutionList
    // has built it.
    EXPECT_EQ(-1, settings.GetResolutionChoice());
    const auto& list = settings.GetResolutionList(hardware);
    // The aspect names allow a small deviation: 1366x768 is about 1.779, not exactly 16:9 (1.778),
    // but gets that label. 1280x1024 has no name and is written as a ratio to 1.
    EXPECT_EQ((std::vector<std::wstring>{L"Desktop resolution", L"640x480 (4:3)", L"800x600 (4:3)",
                                         L"1024x768 (4:3)", L"1280x720 (16:9)", L"1280x1024 (1.25:1)",
                                         L"1366x768 (16:9)", L"1600x900 (16:9)", L"1920x1080 (16:9)"}),
              LabelsOf(list));
    // The desktop entry is stored as 0x0, and the adapter's modes follow from index 1.
    EXPECT_EQ(VX5Point(0, 0), list[0].values);
    EXPECT_EQ(VX5Point(1366, 768), list[6].values);
    EXPECT_TRUE(settings.GetDisplayCaps().IsRead());
}

TEST_F(RMSettingsResolutions, ShouldLabelEveryAspect)
{
    const PlatformHeadlessGraphicsSystem hardware = WithModes(
        {{1024, 1280}, {1680, 1050}, {800, 1280}, {2560, 1080}, {3840, 1024}, {5, 1}, {1000, 1001}});
    RMSettings settings;
    // Aspects without a name show two decimals, cut off and not rounded: 1000/1001 is 0.999 and
    // gives 0.99, and 800/1280 is 0.625 and gives 0.62. The decimals stay even for a whole number,
    // as in 5.00:1.
    EXPECT_EQ((std::vector<std::wstring>{L"Desktop resolution", L"1024x1280 (4:5)", L"1680x1050 (16:10)",
                                         L"800x1280 (0.62:1)", L"2560x1080 (2.37:1)", L"3840x1024 (3.75:1)",
                                         L"5x1 (5.00:1)", L"1000x1001 (0.99:1)"}),
              LabelsOf(settings.GetResolutionList(hardware)));
}

TEST_F(RMSettingsResolutions, ShouldFindAndSelectTheEntryOfTheResolution)
{
    const PlatformHeadlessGraphicsSystem hardware;
    RMSettings settings;
    // Builds the list first; without it the choices below would find no entries.
    settings.GetResolutionList(hardware);
    // 1234x567 is not a mode of the adapter. 720x1280 is a listed mode turned on its side, so
    // width and height must match in their own places.
    const struct
    {
        VX5Point resolution;
        int32_t choice;
    } cases[] = {{{0, 0}, 0},       {{640, 480}, 1},   {{1280, 720}, 4},
                 {{1920, 1080}, 8}, {{1234, 567}, -1}, {{720, 1280}, -1}};
    for (const auto& c : cases)
    {
        settings.resolution = c.resolution;
        EXPECT_EQ(c.choice, settings.GetResolutionChoice()) << c.resolution.x << "x" << c.resolution.y;
    }
    settings.SetResolutionChoice(4);
    EXPECT_EQ(VX5Point(1280, 720), settings.resolution);
    // The list has nine entries, so 9 is the first index past its end. None of the three may touch
    // the 1280x720 selected before.
    for (int32_t index : {9, -1, INT32_MAX})
    {
        settings.SetResolutionChoice(index);
        EXPECT_EQ(VX5Point(1280, 720), settings.resolution) << index;
    }
    settings.SetResolutionChoice(0);
    EXPECT_EQ(VX5Point(0, 0), settings.resolution);
}

TEST_F(RMSettingsResolutions, ShouldStayEmptyWhenTheAdapterCannotBeRead)
{
    PlatformHeadlessGraphicsSystem hardware;
    // The unreadable identifier makes reading the display caps fail, and the list then lacks even
    // its desktop entry.
    hardware.GetAdapters().front().identifierReadable = false;
    RMSettings settings;
    settings.resolution = VX5Point(800, 600);
    EXPECT_TRUE(settings.GetResolutionList(hardware).empty());
    EXPECT_TRUE(settings.GetDisplayCaps().HasFailed());
    EXPECT_EQ(-1, settings.GetResolutionChoice());
    // Index 0 normally selects the desktop, 0x0. With an empty list it is out of range too, and
    // 800x600 must survive.
    settings.SetResolutionChoice(0);
    EXPECT_EQ(VX5Point(800, 600), settings.resolution);
}

namespace
{
struct ChooseCase
{
    const char* name;
    uint32_t desktopWidth;
    uint32_t desktopHeight;
    // Counted in thousands of pixels: 1920x1080 has 2,073,600, so a limit of 2074 admits it and
    // 2073 does not.
    uint32_t limit;
    // 0x0 stands for the desktop resolution, which is also the result when no mode fits.
    VX5Point expected;
};

// With a limit of 1000, 1366x768 (1,049,088 pixels) is too large and 1280x720 (921,600) is the
// largest 16:9 mode left. With 500, 1024x768 (786,432) is out and 800x600 (480,000) wins over
// 640x480. A desktop without height has no aspect to compare and keeps the desktop entry.
const ChooseCase ChooseCases[] = {
    {"WideDesktopUnderAMegapixel", 1920, 1080, 1000, {1280, 720}},
    {"NoLimitIsTheDesktop", 1920, 1080, RMSettings::NoPixelLimit, {0, 0}},
    {"ADesktopBelowTheLimitIsTheDesktop", 1920, 1080, 2074, {0, 0}},
    {"ADesktopJustAboveTheLimit", 1920, 1080, 2073, {1600, 900}},
    {"NoModeOfTheAspectFits", 1920, 1080, 500, {0, 0}},
    {"TheOnlyModeOfTheAspectIsTooLarge", 1280, 1024, 1000, {0, 0}},
    {"FourThreeDesktop", 1024, 768, 500, {800, 600}},
    {"ALimitOfZero", 1024, 768, 0, {0, 0}},
    {"ADesktopOfAnAspectWithoutModes", 2560, 1080, 1000, {0, 0}},
    {"ADesktopWithoutHeight", 1920, 0, 1000, {0, 0}},
};

class RMSettingsChooseResolution : public testing::TestWithParam<ChooseCase>
{
protected:
    ScopedSampleGameStrings m_strings;
};
} // namespace

TEST_P(RMSettingsChooseResolution, ShouldChooseTheLargestModeOfTheDesktopsAspectWithinTheLimit)
{
    const ChooseCase& c = GetParam();
    PlatformHeadlessGraphicsSystem hardware;
    // Changes the desktop's size alone; the modes to choose from remain those of the fake adapter.
    hardware.GetAdapters().front().displayMode.width = c.desktopWidth;
    hardware.GetAdapters().front().displayMode.height = c.desktopHeight;
    RMSettings settings;
    // No case expects 999x999, so a call that left the resolution untouched would fail in all of
    // them.
    settings.resolution = VX5Point(999, 999);
    settings.ChooseResolution(c.limit, hardware);
    EXPECT_EQ(c.expected, settings.resolution) << settings.resolution.x << "x" << settings.resolution.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, RMSettingsChooseResolution, testing::ValuesIn(ChooseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMSettingsPanning, ShouldLabelEachPanningStyle)
{
    const ScopedSampleGameStrings strings;
    RMSettings settings;
    const struct
    {
        Settings::EdgePanStyle style;
        const wchar_t* label;
    } edges[] = {{Settings::EdgePanStyle::Off, L"Off"},
                 {Settings::EdgePanStyle::Auto, L"Automatic"},
                 {Settings::EdgePanStyle::Push, L"Push"}};
    // One record is used throughout, so the label has to follow the current style at each call and
    // can't be kept from the first one.
    for (const auto& e : edges)
    {
        settings.edgePanStyle = e.style;
        EXPECT_EQ(e.label, settings.GetEdgePanLabel());
    }
    // The mouse style has not been set yet, so this is the label of a fresh record's style.
    EXPECT_EQ(L"Drag the terrain", settings.GetMousePanLabel());
    settings.mousePanStyle = Settings::MousePanStyle::Camera;
    EXPECT_EQ(L"Turn the camera", settings.GetMousePanLabel());
}
