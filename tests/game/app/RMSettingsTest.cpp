// Tests of the settings record: its keys and defaults, the file, the merged save, save names and presets.
#include "game/app/RMSettings.h"

#include "game/app/RMSettingsSerializer.h"
#include "platform/PlatformDebugOutput.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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

// The record to load into is passed by value, so the caller's stays as it was. What it holds
// beforehand matters, because LoadFrom leaves most members without an element alone.
RMSettings LoadedFrom(const std::string& document, RMSettings settings = RMSettings())
{
    const VX5XMLTree root(document, false);
    settings.LoadFrom(root);
    return settings;
}

// The markup of every child of a fresh record's element, in the order written.
const std::vector<std::string> FreshChildren = {
    "<Command>quendral.exe</Command>",
    "<UpdateURL>http://localhost/quendral/update</UpdateURL>",
    "<Resolution><x>0</x><y>0</y></Resolution>",
    "<WindowPos><x>0</x><y>0</y></WindowPos>",
    "<Windowed>false</Windowed>",
    "<VertexShader/>",
    "<PixelShader/>",
    "<ShadowMap>true</ShadowMap>",
    "<ShadowMapSize>2048</ShadowMapSize>",
    "<ShadowVolumes>true</ShadowVolumes>",
    "<EffectsMapSize>1024</EffectsMapSize>",
    "<WaterEffectsMapSize>1024</WaterEffectsMapSize>",
    "<TerrainShader>high</TerrainShader>",
    "<CityShader>high</CityShader>",
    "<WaterShader>high</WaterShader>",
    "<CityReflections>true</CityReflections>",
    "<TerrainReflections>true</TerrainReflections>",
    "<UnitReflections>true</UnitReflections>",
    "<GroundCoverReflections>true</GroundCoverReflections>",
    "<CityRefractions>true</CityRefractions>",
    "<TerrainRefractions>true</TerrainRefractions>",
    "<UnitRefractions>true</UnitRefractions>",
    "<GroundCoverRefractions>true</GroundCoverRefractions>",
    "<GroundCoverLODBias>0</GroundCoverLODBias>",
    "<TextureDetail>1</TextureDetail>",
    "<UnitLODBias>0</UnitLODBias>",
    "<UnitShaderLODDist>3.5</UnitShaderLODDist>",
    "<BuildingLODBias>0</BuildingLODBias>",
    "<MasterVolume>0</MasterVolume>",
    "<AtmosVolume>0</AtmosVolume>",
    "<EffectsVolume>0</EffectsVolume>",
    "<GUIVolume>0</GUIVolume>",
    "<MusicVolume>0</MusicVolume>",
    "<CutsceneVolume>0</CutsceneVolume>",
    "<AdvancedSoundDetail>high</AdvancedSoundDetail>",
    "<SoundVariations>0.75</SoundVariations>",
    "<AvoidForestPaths>false</AvoidForestPaths>",
    "<FormationResizeScale>0.025</FormationResizeScale>",
    "<VerboseMessages>false</VerboseMessages>",
    "<NextLoadingTip>0</NextLoadingTip>",
    "<NumAutoSaveSlots>3</NumAutoSaveSlots>",
    "<LastAutoSaveSlot>0</LastAutoSaveSlot>",
    "<NumQuickSaveSlots>1</NumQuickSaveSlots>",
    "<LastQuickSaveSlot>0</LastQuickSaveSlot>",
    "<AutoSaveFrequencyMinutes>30</AutoSaveFrequencyMinutes>",
    "<AssetListTab>0</AssetListTab>",
    "<AssetListSortColumn0>0</AssetListSortColumn0>",
    "<AssetListSortReverse0>false</AssetListSortReverse0>",
    "<AssetListSortColumn1>0</AssetListSortColumn1>",
    "<AssetListSortReverse1>false</AssetListSortReverse1>",
    "<MousePanStyle>terrain</MousePanStyle>",
    "<EdgePanStyle>push</EdgePanStyle>",
    "<msecDoubleClick>250</msecDoubleClick>",
};

// A record with every persisted member away from its default.
RMSettings Changed()
{
    // The round trip, copy and merge tests rely on this record: a member left at its default here
    // could be dropped by saving, loading or copying without any test noticing. A new persisted
    // member therefore needs a line here.
    RMSettings s;
    s.resolution = VX5Point(1920, 1080);
    s.windowPos = VX5Point(-8, 40);
    s.windowed = true;
    s.pixelShader = {3, 0};
    s.vertexShader = {2, 1};
    s.command = "other program";
    // Contains the characters & and <, which have to be escaped in XML and restored on loading.
    s.updateURL = "http://localhost:8080/u?a=1&b=<2>";
    s.updatePublicKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    s.shadowMap = false;
    // The largest unsigned 32-bit number; going through a signed integer would spoil it.
    s.shadowMapSize = 4294967295u;
    s.shadowVolumes = false;
    s.effectsMapSize = 1;
    s.terrainShader = Settings::TerrainShader::Low;
    s.waterShader = Settings::WaterShader::Low;
    s.cityShader = Settings::CityShader::Low;
    s.waterEffectsMapSize = 256;
    s.terrainReflections = false;
    s.cityReflections = false;
    s.unitReflections = false;
    s.groundCoverReflections = false;
    s.terrainRefractions = false;
    s.cityRefractions = false;
    s.unitRefractions = false;
    s.groundCoverRefractions = false;
    s.groundCoverLODBias = -25.0f;
    s.textureDetail = 0.1f;
    s.unitLODBias = 15.0f;
    // One third has no finite decimal form, so it comes back equal just when enough digits are
    // written.
    s.unitShaderLODDist = 1.0f / 3.0f;
    s.buildingLODBias = -1000.0f;
    s.masterVolume = -1.5f;
    s.atmosVolume = -100.0f;
    s.effectsVolume = -0.001f;
    s.guiVolume = -33.3f;
    s.musicVolume = -99.99f;
    s.cutsceneVolume = -50.0f;
    s.soundVariations = 0.33f;
    s.advancedSoundDetail = Settings::AdvancedSoundDetail::Low;
    s.avoidForestPaths = true;
    s.formationResizeScale = 0.05f;
    s.verboseMessages = true;
    s.assetListTab = 2;
    // The two entries of both arrays differ, so exchanging the numbered keys 0 and 1 would show.
    s.assetListSortColumn = {4, 5};
    s.assetListSortReverse = {true, false};
    s.edgePanStyle = Settings::EdgePanStyle::Auto;
    s.mousePanStyle = Settings::MousePanStyle::Camera;
    s.msecDoubleClick = VX5MsecTime(500);
    s.nextLoadingTip = 12;
    s.numAutoSaveSlots = 0;
    s.numQuickSaveSlots = 9;
    s.lastAutoSaveSlot = 2;
    s.lastQuickSaveSlot = 7;
    s.autoSaveFrequencyMinutes = 0;
    return s;
}

// Reads and writes an enumeration member by its number.
struct EnumField
{
    // Hides the enumeration's type behind plain numbers, so members of six different enumerations
    // fit into one table.
    std::function<void(RMSettings&, uint32_t)> set;
    std::function<uint32_t(const RMSettings&)> get;
};
// Both functions capture the member pointer by value and work on whatever record they are given.
// The casts take a text's position in the test's table as the enumerator's number, so the texts
// must be listed in that order.
template <class E> EnumField Field(E RMSettings::*member)
{
    return {[member](RMSettings& s, uint32_t value) { s.*member = static_cast<E>(value); },
            [member](const RMSettings& s) { return static_cast<uint32_t>(s.*member); }};
}

// Collects what is written to the debugger output while it lives.
class DebugCapture
{
public:
    DebugCapture()
    {
        // The sink captures this, which is why the class cannot be copied: a copy would hold text
        // that no sink writes to, and its destructor would put the old sink back too early.
        m_previous = PlatformSetDebugSink([this](const std::string& text) { m_text += text; });
    }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;
    // Puts back the sink found at construction. Captures may nest if they end in reverse order;
    // the damaged file test opens one inside the fixture's.
    ~DebugCapture() { PlatformSetDebugSink(m_previous); }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    PlatformDebugSink m_previous;
};

// A file manager whose user settings folder is a folder of the test.
class FolderFileManager : public VX5FileManager
{
public:
    // The folder is not created here. Tests pass one that does not exist to make saving fail.
    explicit FolderFileManager(std::filesystem::path folder)
        : VX5FileManager(nullptr), m_folder(std::move(folder))
    {
    }
    std::wstring GetAppDataFolder() override { return m_folder.wstring(); }

private:
    std::filesystem::path m_folder;
};
} // namespace

TEST(RMSettings, ShouldWriteEveryKeyWithItsDefaultInTheFileOrder)
{
    VX5XMLTree root(L"Settings");
    RMSettings().SaveTo(root);
    std::vector<std::string> children;
    // Comparing the list of children in one piece checks their number and order as well as each
    // text, so a key added or moved has to be changed in FreshChildren too.
    for (const VX5XMLElement* child : root.GetChildren())
        children.push_back(XMLMarkup(*child));
    EXPECT_EQ(FreshChildren, children);
}

TEST(RMSettings, ShouldNeverWriteTheBuiltInUpdateKeyButKeepOneSetByHand)
{
    // The built-in key is not in the file, so the program's own key is read back.
    VX5XMLTree fresh(L"Settings");
    RMSettings().SaveTo(fresh);
    // Looks for the bare key name, so even an empty element would fail.
    EXPECT_EQ(std::string::npos, XMLMarkup(fresh).find("UpdatePublicKey"));
    RMSettings hand;
    hand.updatePublicKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    // A file without the element yields the program's key.
    EXPECT_EQ(RMSettings::DefaultUpdatePublicKey, LoadedFrom(XMLMarkup(fresh)).updatePublicKey);
    // A key the user put into the file is honoured and survives the next save.
    const RMSettings read =
        LoadedFrom("<Settings><UpdatePublicKey>" + hand.updatePublicKey + "</UpdatePublicKey></Settings>");
    EXPECT_EQ(hand.updatePublicKey, read.updatePublicKey);
    VX5XMLTree saved(L"Settings");
    read.SaveTo(saved);
    // Searches for the complete element, so the key must be written whole and unchanged.
    EXPECT_NE(std::string::npos,
              XMLMarkup(saved).find("<UpdatePublicKey>" + hand.updatePublicKey + "</UpdatePublicKey>"));
}

TEST(RMSettings, ShouldReadBackEveryMemberItWrote)
{
    const RMSettings changed = Changed();
    // Written as file text, read into a record holding other values.
    const struct
    {
        // Both directions are needed. A member that loading skips keeps the value it had before,
        // which shows just when the two records differ in it; Changed and a fresh record differ in
        // all that are saved.
        RMSettings written;
        RMSettings before;
    } cases[] = {{RMSettings(), changed}, {changed, RMSettings()}};
    for (const auto& c : cases)
    {
        VX5XMLTree root(L"Settings");
        c.written.SaveTo(root);
        // Goes through the text writer used for files, so its line breaks and indentation must not
        // disturb the values either.
        std::ostringstream text;
        root.WriteText(text, "");
        EXPECT_EQ(Markup(c.written), Markup(LoadedFrom(text.str(), c.before)));
    }
    // The comparison above runs both records through the same writer, so digits lost in writing
    // would be missing on both sides. Here the members themselves are compared with the exact
    // values set.
    const RMSettings read = LoadedFrom(Markup(changed));
    EXPECT_EQ(0.1f, read.textureDetail);
    EXPECT_EQ(0.33f, read.soundVariations);
    EXPECT_EQ(0.05f, read.formationResizeScale);
    EXPECT_EQ(1.0f / 3.0f, read.unitShaderLODDist);
    EXPECT_EQ(4294967295u, read.shadowMapSize);
    EXPECT_EQ("http://localhost:8080/u?a=1&b=<2>", read.updateURL);
    EXPECT_EQ((Settings::ShaderVersion{2, 1}), read.vertexShader);
    EXPECT_EQ(VX5Point(-8, 40), read.windowPos);
    EXPECT_EQ(VX5MsecTime(500), read.msecDoubleClick);
}

TEST(RMSettings, ShouldKeepEveryDefaultButVerboseMessagesForARootWithoutChildren)
{
    RMSettings expected;
    // A fresh record holds false, but a file without the element turns verbose messages on. Just
    // an explicit false, tested at the end, keeps them off.
    expected.verboseMessages = true;
    // The second document has children, but windowed differs from the key Windowed in case and
    // Other is no key, so neither has an effect.
    for (const char* document :
         {"<Settings/>", "<Settings><windowed>true</windowed><Other>1</Other></Settings>"})
        EXPECT_EQ(Markup(expected), Markup(LoadedFrom(document))) << document;
    EXPECT_FALSE(LoadedFrom("<Settings><VerboseMessages>false</VerboseMessages></Settings>").verboseMessages);
}

TEST(RMSettings, ShouldLeaveAMemberWithoutItsElementAsItWas)
{
    const RMSettings changed = Changed();
    // Verbose messages need no exception here, because the changed record already has them on.
    RMSettings expected = changed;
    expected.windowed = false;
    // All but the update key: the programs never write the built-in one, so a file without it
    // means that key.
    expected.updatePublicKey = RMSettings::DefaultUpdatePublicKey;
    EXPECT_EQ(Markup(expected),
              Markup(LoadedFrom("<Settings><Windowed>false</Windowed></Settings>", changed)));
}

TEST(RMSettings, ShouldLetTheLastElementOfAKeyWin)
{
    // Later elements overwrite earlier ones, even with another key in between: AssetListTab 1 and
    // then 4 gives 4. An empty Windowed element reads as false and is not refused.
    const struct
    {
        const char* document;
        bool windowed;
        uint32_t tab;
    } cases[] = {
        {"<Settings><Windowed>true</Windowed><Windowed>false</Windowed></Settings>", false, 0},
        {"<Settings><Windowed>false</Windowed><Windowed>true</Windowed></Settings>", true, 0},
        {"<Settings><AssetListTab>1</AssetListTab><Windowed>true</Windowed><AssetListTab>4</AssetListTab></"
         "Settings>",
         true, 4},
        {"<Settings><Windowed/></Settings>", false, 0},
    };
    for (const auto& c : cases)
    {
        const RMSettings read = LoadedFrom(c.document);
        EXPECT_EQ(c.windowed, read.windowed) << c.document;
        EXPECT_EQ(c.tab, read.assetListTab) << c.document;
    }
}

TEST(RMSettings, ShouldClampEveryVolumeIntoItsRange)
{
    // The range is -100 to 0 with both ends included. -250 and -1e30 become -100, 5 and 1e30
    // become 0, and values inside the range stay exact.
    const struct
    {
        const char* value;
        float expected;
    } values[] = {{"5", 0.0f},       {"0", 0.0f},    {"-0.5", -0.5f},    {"-100", -100.0f},
                  {"-250", -100.0f}, {"1e30", 0.0f}, {"-1e30", -100.0f}, {"-99.5", -99.5f}};
    // This list and the member pointers below run in parallel: entry k of one belongs to entry k
    // of the other, so they must keep the same order.
    const char* keys[] = {"MasterVolume", "AtmosVolume", "EffectsVolume",
                          "GUIVolume",    "MusicVolume", "CutsceneVolume"};
    float RMSettings::*members[] = {&RMSettings::masterVolume,  &RMSettings::atmosVolume,
                                    &RMSettings::effectsVolume, &RMSettings::guiVolume,
                                    &RMSettings::musicVolume,   &RMSettings::cutsceneVolume};
    for (size_t k = 0; k < std::size(keys); ++k)
    {
        for (const auto& v : values)
        {
            const std::string document =
                std::string("<Settings><") + keys[k] + ">" + v.value + "</" + keys[k] + "></Settings>";
            EXPECT_EQ(v.expected, LoadedFrom(document).*members[k]) << document;
        }
    }
    // Two volumes in one document, off at opposite ends, show that each is limited by itself.
    const RMSettings read =
        LoadedFrom("<Settings><MasterVolume>5</MasterVolume><MusicVolume>-250</MusicVolume></Settings>");
    EXPECT_EQ(0.0f, read.masterVolume);
    EXPECT_EQ(-100.0f, read.musicVolume);
}

TEST(RMSettings, ShouldWriteShaderModelsAsMajorAndMinorOnlyWhenNotZero)
{
    // A part equal to 0 is left out, so {2, 0} writes just major. For {0, 0} the element is still
    // written, but empty.
    const struct
    {
        Settings::ShaderVersion version;
        const char* markup;
    } cases[] = {
        {{0, 0}, "<PixelShader/>"},
        {{2, 0}, "<PixelShader><major>2</major></PixelShader>"},
        {{0, 4}, "<PixelShader><minor>4</minor></PixelShader>"},
        {{1, 4}, "<PixelShader><major>1</major><minor>4</minor></PixelShader>"},
    };
    for (const auto& c : cases)
    {
        RMSettings settings;
        settings.pixelShader = c.version;
        VX5XMLTree root(L"Settings");
        settings.SaveTo(root);
        const VX5XMLTree* child = root.FindChild(L"PixelShader", false);
        // Fatal because the next check dereferences the pointer.
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(c.markup, XMLMarkup(*child));
        // A missing part reads as 0, whatever the record held before.
        RMSettings before;
        // Starts with neither part at 0. The part left out of the markup must then be reset, not
        // keep its 9.
        before.pixelShader = {9, 9};
        EXPECT_EQ(c.version,
                  LoadedFrom(std::string("<Settings>") + c.markup + "</Settings>", before).pixelShader);
    }
}

TEST(RMSettings, ShouldWriteAndReadEveryEnumerationByItsText)
{
    // The position of a text is the number of its enumerator: low is 1 for the shaders, whose list
    // starts with high, but also 1 for the sound, whose list starts with off.
    const struct
    {
        const char* key;
        EnumField field;
        std::vector<std::string> texts;
    } enumerations[] = {
        {"TerrainShader", Field(&RMSettings::terrainShader), {"high", "low"}},
        {"WaterShader", Field(&RMSettings::waterShader), {"high", "low"}},
        {"CityShader", Field(&RMSettings::cityShader), {"high", "low"}},
        {"AdvancedSoundDetail", Field(&RMSettings::advancedSoundDetail), {"off", "low", "high"}},
        {"MousePanStyle", Field(&RMSettings::mousePanStyle), {"terrain", "camera"}},
        {"EdgePanStyle", Field(&RMSettings::edgePanStyle), {"off", "auto", "push"}},
    };
    for (const auto& e : enumerations)
    {
        for (uint32_t value = 0; value < e.texts.size(); ++value)
        {
            const std::string element = std::string("<") + e.key + ">" + e.texts[value] + "</" + e.key + ">";
            RMSettings settings;
            e.field.set(settings, value);
            EXPECT_NE(std::string::npos, Markup(settings).find(element)) << element;
            // Loads into a fresh record, so the other values of the enumeration have to come from
            // the text.
            EXPECT_EQ(value, e.field.get(LoadedFrom("<Settings>" + element + "</Settings>"))) << element;
        }
        // Texts compare exactly.
        const std::string wrongCase = std::string("<Settings><") + e.key + ">HIGH</" + e.key + "></Settings>";
        EXPECT_THROW(LoadedFrom(wrongCase), VX5Exception) << wrongCase;
    }

    // The settings file has no key of this type, so its serializer is tested directly, bound to a
    // local variable.
    Settings::Detail detail = Settings::Detail::High;
    const char* detailTexts[] = {"lowest", "low", "medium", "high"};
    for (uint32_t value = 0; value < 4; ++value)
    {
        std::wstring text;
        detail = static_cast<Settings::Detail>(value);
        VX5Serializer<Settings::Detail>().Bind(detail)->ToText(text);
        EXPECT_EQ(VX5ToWide(detailTexts[value]), text);
        // Reset between writing and reading, so that the value checked has come from the text.
        detail = Settings::Detail::Lowest;
        VX5Serializer<Settings::Detail>().Bind(detail)->FromText(text);
        EXPECT_EQ(static_cast<Settings::Detail>(value), detail);
    }
}

TEST(RMSettings, ShouldRefuseAValueThatCannotBeRead)
{
    // One wrong text for each kind of value: bool, unsigned number, float, part of a point,
    // enumeration and time. In 1,5 the comma is refused and not taken as a decimal separator or as
    // the end of the number.
    for (const char* document : {"<Settings><Windowed>maybe</Windowed></Settings>",
                                 "<Settings><ShadowMapSize>big</ShadowMapSize></Settings>",
                                 "<Settings><TextureDetail>1,5</TextureDetail></Settings>",
                                 "<Settings><Resolution><x>wide</x></Resolution></Settings>",
                                 "<Settings><EdgePanStyle>sideways</EdgePanStyle></Settings>",
                                 "<Settings><msecDoubleClick>fast</msecDoubleClick></Settings>"})
    {
        EXPECT_ANY_THROW(LoadedFrom(document)) << document;
    }
}

TEST(RMSettings, ShouldBindThroughItsBoundSerializerAndCopyEveryMember)
{
    // Not const, because the bound serializer also loads and therefore needs a record it may
    // change.
    RMSettings changed = Changed();
    VX5XMLTree bound(L"Settings");
    // The bound serializer must write the same elements as the record's own SaveTo, which Markup
    // uses.
    VX5Serializer<RMSettings>().Bind(changed)->SaveTo(bound);
    EXPECT_EQ(Markup(changed), XMLMarkup(bound));

    RMSettings read;
    VX5Serializer<RMSettings>().Bind(read)->LoadFrom(bound);
    EXPECT_EQ(Markup(changed), Markup(read));

    const RMSettings copy = changed;
    EXPECT_EQ(Markup(changed), Markup(copy));
    // Reading the adapters is separate from the persisted members; copying a record that has not
    // read them does not start it.
    EXPECT_FALSE(copy.GetDisplayCaps().IsRead());
}

// The preset groups: which preset the members form, and what selecting one writes.
namespace
{
// Describes one preset group through member function pointers, so the same loops can test all the
// groups. count is the number of presets, numbered from 0, and fresh is the one a new record
// matches. get answers -1 when the members match no preset.
struct Group
{
    const char* name;
    int32_t (RMSettings::*get)() const;
    void (RMSettings::*set)(int32_t);
    int32_t count;
    int32_t fresh;
    // Turns the members into a combination of no preset.
    std::function<void(RMSettings&)> makeCustom;
};

// Each makeCustom changes a single member and relies on the rest holding the values of a fresh
// record. On the changed record it would not do for shadows or water: with the shadow map off or
// the water shader low, the remaining members are ignored and a preset still matches.
const Group Groups[] = {
    {"TextureDetail", &RMSettings::GetTextureDetailChoice, &RMSettings::SetTextureDetailChoice, 3, 2,
     [](RMSettings& s) { s.textureDetail = 0.25f; }},
    {"ShaderDetail", &RMSettings::GetShaderDetailChoice, &RMSettings::SetShaderDetailChoice, 3, 2,
     [](RMSettings& s) { s.unitShaderLODDist = 2.0f; }},
    {"Shadows", &RMSettings::GetShadowChoice, &RMSettings::SetShadowChoice, 4, 3,
     [](RMSettings& s) { s.shadowMapSize = 512; }},
    {"Water", &RMSettings::GetWaterChoice, &RMSettings::SetWaterChoice, 4, 3,
     [](RMSettings& s) { s.cityRefractions = false; }},
    {"GroundCover", &RMSettings::GetGroundCoverChoice, &RMSettings::SetGroundCoverChoice, 4, 3,
     [](RMSettings& s) { s.groundCoverLODBias = -1.0f; }},
};
} // namespace

TEST(RMSettingsPresets, ShouldFindTheHighPresetsInAFreshRecord)
{
    // For each group the fresh index is count - 1, the highest preset.
    const RMSettings fresh;
    for (const Group& g : Groups)
        EXPECT_EQ(g.fresh, (fresh.*g.get)()) << g.name;
}

TEST(RMSettingsPresets, ShouldReadBackEveryPresetItSelectsAndChangeNothingPastTheLast)
{
    for (const Group& g : Groups)
    {
        for (int32_t index = 0; index < g.count; ++index)
        {
            // The record starts away from the defaults, so selecting a preset has to write each
            // member that the matching looks at, or the index would not come back.
            RMSettings settings = Changed();
            (settings.*g.set)(index);
            EXPECT_EQ(index, (settings.*g.get)()) << g.name << " " << index;
        }
        // The first index past the end, the next one and negative numbers are ignored without an
        // error. That includes -1, so passing back the answer for a custom combination changes
        // nothing.
        for (int32_t index : {g.count, g.count + 1, -1, INT32_MIN})
        {
            RMSettings settings = Changed();
            (settings.*g.set)(index);
            EXPECT_EQ(Markup(Changed()), Markup(settings)) << g.name << " " << index;
        }
        // Has to be a fresh record, because makeCustom changes just one member of it.
        RMSettings custom;
        g.makeCustom(custom);
        EXPECT_EQ(-1, (custom.*g.get)()) << g.name;
    }
}

TEST(RMSettingsPresets, ShouldWriteThePresetValues)
{
    // One record goes through all the selections, so a preset must also switch off what the one
    // before switched on.
    RMSettings s;
    s.SetShadowChoice(2);
    EXPECT_TRUE(s.shadowMap);
    EXPECT_EQ(1024u, s.shadowMapSize);
    EXPECT_EQ(512u, s.effectsMapSize);
    EXPECT_TRUE(s.shadowVolumes);
    s.SetWaterChoice(2);
    EXPECT_EQ(Settings::WaterShader::High, s.waterShader);
    EXPECT_EQ(512u, s.waterEffectsMapSize);
    EXPECT_TRUE(s.terrainReflections && s.cityReflections && s.unitReflections && s.terrainRefractions);
    EXPECT_FALSE(s.groundCoverReflections || s.cityRefractions || s.unitRefractions ||
                 s.groundCoverRefractions);
    s.SetWaterChoice(1);
    EXPECT_EQ(256u, s.waterEffectsMapSize);
    EXPECT_TRUE(s.terrainRefractions);
    // These three were on in preset 2, so preset 1 has to clear them and cannot leave them as they
    // were.
    EXPECT_FALSE(s.terrainReflections || s.cityReflections || s.unitReflections);
    s.SetShaderDetailChoice(1);
    EXPECT_EQ(Settings::TerrainShader::High, s.terrainShader);
    EXPECT_EQ(Settings::CityShader::Low, s.cityShader);
    EXPECT_EQ(1.0f, s.unitShaderLODDist);
    s.SetGroundCoverChoice(0);
    EXPECT_EQ(-25.0f, s.groundCoverLODBias);
    s.SetTextureDetailChoice(1);
    EXPECT_EQ(0.5f, s.textureDetail);
}

TEST(RMSettingsPresets, ShouldMatchShadowsWithoutTheMapAndLowWaterWhateverTheRestHolds)
{
    RMSettings s;
    s.shadowMap = false;
    s.shadowVolumes = true;
    // 77 and 99 belong to no preset. With the shadow map off they do not count, and the shadow
    // volumes alone decide between 1 and 0.
    s.shadowMapSize = 77;
    s.effectsMapSize = 99;
    EXPECT_EQ(1, s.GetShadowChoice());
    s.shadowVolumes = false;
    EXPECT_EQ(0, s.GetShadowChoice());

    s.waterShader = Settings::WaterShader::Low;
    s.waterEffectsMapSize = 4096;
    s.cityReflections = true;
    EXPECT_EQ(0, s.GetWaterChoice());
    // With the high shader the size 4096, ignored a moment ago, counts again and fits no preset,
    // so the answer is -1.
    s.waterShader = Settings::WaterShader::High;
    EXPECT_EQ(-1, s.GetWaterChoice());
}

// The file: a settings folder of the test, a current folder for the log, the debugger output.
class RMSettingsFile : public testing::Test
{
protected:
    // m_root is declared first because the other two take their paths from it. The settings folder
    // lies below the current folder, so log.txt, written to the current folder, does not add to
    // FolderEntries.
    RMSettingsFile() : m_current(m_root.Path()), m_folder(m_root.Path() / "user"), m_files(m_folder)
    {
        // Save raises when the folder does not exist, so the fixture has to create it.
        std::filesystem::create_directories(m_folder);
    }

    std::filesystem::path File() const { return m_folder / "Settings.xml"; }
    std::filesystem::path Damaged() const { return m_folder / "Settings.xml.bad"; }
    // Writes any text, damaged or not, past the record's own saving.
    void WriteFile(const std::string& text) const { m_root.Write("user/Settings.xml", text); }
    void WriteFile(const RMSettings& settings) { settings.Save(m_files); }
    RMSettings ReadFile()
    {
        // Checks for Loaded, so a file that is missing or damaged fails here and is not mistaken
        // for a record of defaults.
        RMSettings read;
        EXPECT_EQ(RMSettings::LoadResult::Loaded, read.Load(m_files));
        return read;
    }
    // Counts whatever is in the settings folder, which reveals a temporary or damaged file left
    // beside the settings.
    size_t FolderEntries() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
            ++count;
        return count;
    }

    TempFolder m_root;
    ScopedCurrentFolder m_current;
    std::filesystem::path m_folder;
    FolderFileManager m_files;
    DebugCapture m_debug;
};

TEST_F(RMSettingsFile, ShouldAnswerMissingWithoutAFileAndLeaveTheRecord)
{
    RMSettings settings = Changed();
    EXPECT_EQ(RMSettings::LoadResult::Missing, settings.Load(m_files));
    // A missing file is the normal first start: the record stays, no file is created and nothing
    // is reported.
    EXPECT_EQ(Markup(Changed()), Markup(settings));
    EXPECT_EQ(0u, FolderEntries());
    EXPECT_EQ("", m_debug.Text());
}

TEST_F(RMSettingsFile, ShouldSaveTheRecordAsATextDocumentAndLoadItBack)
{
    const RMSettings changed = Changed();
    changed.Save(m_files);
    EXPECT_EQ(File().wstring(), RMSettings::GetFilePath(m_files));
    const std::string text = ReadWholeFile(File());
    // A position of 0 means that the file begins with this text: no XML declaration, one element
    // to a line, indented by a tab.
    EXPECT_EQ(0u, text.find("<Settings>\n\t<Command>other program</Command>\n")) << text;
    EXPECT_EQ(Markup(changed), Markup(ReadFile()));
    // Only the file itself: no temporary file is left beside it.
    EXPECT_EQ(1u, FolderEntries());
}

TEST_F(RMSettingsFile, ShouldReplaceTheWholeFileOnEverySave)
{
    // The old file is longer than the new one. If it were overwritten in place without being cut,
    // its tail would remain and spoil the document.
    WriteFile(std::string(10000, ' ') + "<Settings><Windowed>true</Windowed></Settings>");
    RMSettings().Save(m_files);
    EXPECT_EQ(Markup(RMSettings()), Markup(ReadFile()));
    Changed().Save(m_files);
    EXPECT_EQ(Markup(Changed()), Markup(ReadFile()));
    EXPECT_EQ(1u, FolderEntries());
}

TEST_F(RMSettingsFile, ShouldRaiseAndKeepTheOldFileWhenTheFileCannotBeWritten)
{
    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directories(File() / "inside");
    // The folder is not empty, so it cannot be replaced by a file. Save has to raise, leave the
    // folder alone and clear away anything it wrote beside it.
    EXPECT_THROW(Changed().Save(m_files), VX5Exception);
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
    EXPECT_EQ(1u, FolderEntries());

    // The second way to fail: the folder that should hold the file does not exist, and Save raises
    // instead of creating it.
    FolderFileManager nowhere(m_root.Path() / "missing");
    EXPECT_THROW(Changed().Save(nowhere), VX5Exception);
}

TEST_F(RMSettingsFile, ShouldReportAndKeepADamagedFileAndLeaveTheRecord)
{
    // The first three are not well formed; the others are proper XML with a value that cannot be
    // read. The last has a valid Windowed first, but the changed record already holds true there,
    // so that member alone would not show a partial load.
    const char* damaged[] = {
        "<Settings><Windowed>true</Windowed>",
        "<Settings></Other>",
        "not xml at all",
        "<Settings><Windowed>maybe</Windowed></Settings>",
        "<Settings><MousePanStyle>sideways</MousePanStyle></Settings>",
        "<Settings><Windowed>true</Windowed><ShadowMapSize>-</ShadowMapSize></Settings>",
    };
    for (const char* content : damaged)
    {
        // A capture for each round, so that the message must stand at the start of its text. It
        // replaces the fixture's capture until the round ends.
        DebugCapture debug;
        WriteFile(content);
        RMSettings settings = Changed();
        EXPECT_EQ(RMSettings::LoadResult::Damaged, settings.Load(m_files)) << content;
        EXPECT_EQ(Markup(Changed()), Markup(settings)) << content;
        // The damaged file is moved aside with its content intact, so the user's text is kept and
        // the next load is not stopped by it. From the second round on an older damaged file is
        // already there and gets replaced.
        EXPECT_FALSE(std::filesystem::exists(File())) << content;
        EXPECT_EQ(content, ReadWholeFile(Damaged())) << content;
        const std::string expected = "Error loading settings file:" + File().string() + "\n";
        EXPECT_EQ(0u, debug.Text().find(expected)) << debug.Text();
        EXPECT_NE(std::string::npos, debug.Text().find("Settings.xml.bad")) << debug.Text();
        // The same message goes to log.txt in the current folder. It is searched for, because the
        // log may hold more than this line.
        EXPECT_NE(std::string::npos, ReadWholeFile(m_root.Path() / "log.txt").find(expected));
        // The next start finds no file.
        EXPECT_EQ(RMSettings::LoadResult::Missing, settings.Load(m_files));
    }
}

TEST_F(RMSettingsFile, ShouldMergeThePresetsOfTheFileOnDiskIntoTheSave)
{
    for (const Group& g : Groups)
    {
        for (int32_t onDisk = 0; onDisk < g.count; ++onDisk)
        {
            for (int32_t running = 0; running < g.count; ++running)
            {
                // Only this group forms a preset on disk.
                RMSettings disk;
                // With the other groups custom on disk, nothing of them may be merged, so a
                // difference in the result belongs to the group under test.
                for (const Group& other : Groups)
                    other.makeCustom(disk);
                // The program's record is windowed. The disk's false must not reach the saved
                // file, since just the preset groups are taken from it.
                disk.windowed = false;
                (disk.*g.set)(onDisk);
                WriteFile(disk);

                RMSettings program = Changed();
                (program.*g.set)(running);
                program.SaveMerged(m_files);

                // The expected file is the program's record with the preset on disk selected. With
                // shadows at 0 on disk and 3 in the program the file gets 0, while the resolution,
                // volumes and the rest stay the program's.
                RMSettings expected = program;
                (expected.*g.set)(onDisk);
                EXPECT_EQ(Markup(expected), Markup(ReadFile())) << g.name << " " << onDisk << " " << running;
            }
        }
        // A custom combination on disk keeps the program's values.
        RMSettings disk;
        // Now no group on disk matches a preset, so there is nothing to take over and the
        // program's own values are saved.
        for (const Group& other : Groups)
            other.makeCustom(disk);
        WriteFile(disk);
        RMSettings program = Changed();
        (program.*g.set)(0);
        program.SaveMerged(m_files);
        EXPECT_EQ(Markup(program), Markup(ReadFile())) << g.name;
    }
    // Merging a readable file reports nothing, whether or not a preset was taken from it.
    EXPECT_EQ("", m_debug.Text());
}

TEST_F(RMSettingsFile, ShouldWriteTheShadowPresetOfTheFileOverTheProgramsHighPreset)
{
    RMSettings disk;
    disk.SetShadowChoice(0);
    WriteFile(disk);
    // A fresh record has the shadow map at 2048 and the effects map at 1024. The zeros below show
    // that the preset is taken over with its sizes and not just with its two switches.
    RMSettings program;
    program.SaveMerged(m_files);
    const RMSettings read = ReadFile();
    EXPECT_FALSE(read.shadowMap);
    EXPECT_FALSE(read.shadowVolumes);
    EXPECT_EQ(0u, read.shadowMapSize);
    EXPECT_EQ(0u, read.effectsMapSize);
}

TEST_F(RMSettingsFile, ShouldWriteTheProgramsValuesUnchangedWithoutAFile)
{
    // With no file there is no preset to merge, so this is the same as a plain save.
    Changed().SaveMerged(m_files);
    EXPECT_EQ(Markup(Changed()), Markup(ReadFile()));
}

TEST_F(RMSettingsFile, ShouldTreatADamagedFileAsAbsentWhenMerging)
{
    // The root is not closed. Its ShadowMap element must not be merged, although it could be read
    // before the fault.
    WriteFile("<Settings><ShadowMap>false</ShadowMap>");
    Changed().SaveMerged(m_files);
    EXPECT_EQ(Markup(Changed()), Markup(ReadFile()));
    // The new file takes the place of the damaged one, whose text is still kept under the other
    // name.
    EXPECT_EQ("<Settings><ShadowMap>false</ShadowMap>", ReadWholeFile(Damaged()));
    EXPECT_EQ(0u, m_debug.Text().find("Error loading settings file:")) << m_debug.Text();
}

TEST_F(RMSettingsFile, ShouldReportAMergedSaveThatCannotWriteInsteadOfRaising)
{
    FolderFileManager nowhere(m_root.Path() / "missing");
    // Save raises for the same folder; SaveMerged catches the failure and writes it to the
    // debugger output, so a caller gets no sign of it.
    EXPECT_NO_THROW(Changed().SaveMerged(nowhere));
    EXPECT_EQ(0u, m_debug.Text().find("Could not save the settings: Could not write the settings file"))
        << m_debug.Text();
    EXPECT_FALSE(std::filesystem::exists(m_root.Path() / "missing"));
}

TEST_F(RMSettingsFile, ShouldNameAutoSavesAndQuickSavesBySlotAndSaveTheSlot)
{
    // Both names come from the game table, so the test fills its own with the keys AutoSave and
    // QuickSave.
    ScopedLanguageTables tables({VX5LanguageGameTable});
    // AddString is given pointers to the characters; static keeps them valid beyond the end of the
    // test body.
    static const std::string autoSave = "Autosave";
    static const std::string quickSave = "Quick save";
    std::string name = "AutoSave";
    VX5Language::FindTable(VX5LanguageGameTable)
        .AddString(name, autoSave.data(), autoSave.data() + autoSave.size(), true);
    name = "QuickSave";
    VX5Language::FindTable(VX5LanguageGameTable)
        .AddString(name, quickSave.data(), quickSave.data() + quickSave.size(), true);

    // The next slot is last + 1 and goes back to 1 past the number of slots: of three slots, 1
    // leads to 2 and both 3 and 7 lead to 1. For 4294967295 adding 1 would wrap to 0, and the
    // answer must still be 1. With one slot or none the name has no number and the last slot stays
    // as it was, even at 5.
    const struct
    {
        uint32_t slots;
        uint32_t last;
        const wchar_t* suffix;
        uint32_t lastAfter;
    } cases[] = {
        {3, 3, L" 1", 1}, {3, 0, L" 1", 1},           {3, 1, L" 2", 2}, {3, 2, L" 3", 3},
        {3, 7, L" 1", 1}, {2, 4294967295u, L" 1", 1}, {1, 5, L"", 5},   {0, 2, L"", 2},
    };
    for (const auto& c : cases)
    {
        RMSettings settings;
        settings.numAutoSaveSlots = c.slots;
        settings.lastAutoSaveSlot = c.last;
        EXPECT_EQ(std::wstring(L"Autosave") + c.suffix, settings.NextAutoSaveName(m_files))
            << c.slots << " " << c.last;
        EXPECT_EQ(c.lastAfter, settings.lastAutoSaveSlot);
        // Asking for the name also saves the record, so the slot is remembered by the next start
        // without a separate Save.
        EXPECT_EQ(c.lastAfter, ReadFile().lastAutoSaveSlot);

        // The same record goes on with the quick saves, which have a counter of their own and
        // follow the same rules.
        settings.numQuickSaveSlots = c.slots;
        settings.lastQuickSaveSlot = c.last;
        EXPECT_EQ(std::wstring(L"Quick save") + c.suffix, settings.NextQuickSaveName(m_files));
        EXPECT_EQ(c.lastAfter, settings.lastQuickSaveSlot);
        EXPECT_EQ(c.lastAfter, ReadFile().lastQuickSaveSlot);
    }
}

TEST(RMSettingsFolder, ShouldKeepTheFileInTheConfigFolderOfTheMakerAndTheProduct)
{
    TempFolder base;
    ScopedEnvironment environment;
    // On Linux XDG_CONFIG_HOME names the base folder for user configuration. Pointing it at the
    // test's folder, before the path is asked for, keeps the user's real settings untouched.
    environment.Set("XDG_CONFIG_HOME", base.Text());
    // The path below is made of the second and fourth text, Maker and Product; the first and third
    // do not appear in it.
    VX5AppIdentity identity{L"Quendral", L"Maker", L"en", L"Product"};
    // The file manager is given a pointer, so the identity is declared first and outlives it.
    VX5FileManager files(&identity);
    const std::filesystem::path expected = base.Path() / "Maker" / "Product" / "Settings.xml";
    EXPECT_EQ(expected.wstring(), RMSettings::GetFilePath(files));
    // The test creates neither Maker nor Product. This real file manager, unlike the fixture's,
    // has to see that the folders exist by the time the file is written.
    Changed().Save(files);
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    RMSettings read;
    EXPECT_EQ(RMSettings::LoadResult::Loaded, read.Load(files));
    EXPECT_EQ(Markup(Changed()), Markup(read));
}
