// RMSettings: the keys of "Settings.xml", reading and writing the file, save names, the choice lists and
// fitting the record to the graphics hardware.
#include "game/app/RMSettings.h"

#include "game/app/RMAutodetectRules.h"
#include "game/app/RMSettingsSerializer.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformGraphicsSystem.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace
{
// Moves the settings record to and from "Settings.xml", maps groups of raw values to the choices
// of the options lists, and fits the record to the graphics adapter. One key visitor, ForEachKey,
// drives both SaveTo and LoadFrom, so a member is persisted just when it is named there. The
// detail choices are not stored: a getter finds the index by comparing the present values with a
// preset table, with -1 for a custom combination, and a setter copies a preset's values into the
// record. The choice lists and the hardware report are built on first use and kept in the record.
constexpr size_t AssetListCount = 2;

// Hands every persisted member with its key to visit, in the order the file is written.
template <class Settings, class Visit> void ForEachKey(Settings& s, Visit&& visit)
{
    // Settings is a template parameter so that SaveTo can pass a const record and LoadFrom a
    // changeable one. The members differ in type, so the visitor has to be generic. A renamed key
    // no longer finds the value that older files hold under the former name.
    visit(s.command, L"Command");
    visit(s.updateURL, L"UpdateURL");
    visit(s.updatePublicKey, L"UpdatePublicKey");
    visit(s.resolution, L"Resolution");
    visit(s.windowPos, L"WindowPos");
    visit(s.windowed, L"Windowed");
    visit(s.vertexShader, L"VertexShader");
    visit(s.pixelShader, L"PixelShader");
    visit(s.shadowMap, L"ShadowMap");
    visit(s.shadowMapSize, L"ShadowMapSize");
    visit(s.shadowVolumes, L"ShadowVolumes");
    visit(s.effectsMapSize, L"EffectsMapSize");
    visit(s.waterEffectsMapSize, L"WaterEffectsMapSize");
    visit(s.terrainShader, L"TerrainShader");
    visit(s.cityShader, L"CityShader");
    visit(s.waterShader, L"WaterShader");
    visit(s.cityReflections, L"CityReflections");
    visit(s.terrainReflections, L"TerrainReflections");
    visit(s.unitReflections, L"UnitReflections");
    visit(s.groundCoverReflections, L"GroundCoverReflections");
    visit(s.cityRefractions, L"CityRefractions");
    visit(s.terrainRefractions, L"TerrainRefractions");
    visit(s.unitRefractions, L"UnitRefractions");
    visit(s.groundCoverRefractions, L"GroundCoverRefractions");
    visit(s.groundCoverLODBias, L"GroundCoverLODBias");
    visit(s.textureDetail, L"TextureDetail");
    visit(s.unitLODBias, L"UnitLODBias");
    visit(s.unitShaderLODDist, L"UnitShaderLODDist");
    visit(s.buildingLODBias, L"BuildingLODBias");
    visit(s.masterVolume, L"MasterVolume");
    visit(s.atmosVolume, L"AtmosVolume");
    visit(s.effectsVolume, L"EffectsVolume");
    visit(s.guiVolume, L"GUIVolume");
    visit(s.musicVolume, L"MusicVolume");
    visit(s.cutsceneVolume, L"CutsceneVolume");
    visit(s.advancedSoundDetail, L"AdvancedSoundDetail");
    visit(s.soundVariations, L"SoundVariations");
    visit(s.avoidForestPaths, L"AvoidForestPaths");
    visit(s.formationResizeScale, L"FormationResizeScale");
    visit(s.verboseMessages, L"VerboseMessages");
    visit(s.nextLoadingTip, L"NextLoadingTip");
    visit(s.numAutoSaveSlots, L"NumAutoSaveSlots");
    visit(s.lastAutoSaveSlot, L"LastAutoSaveSlot");
    visit(s.numQuickSaveSlots, L"NumQuickSaveSlots");
    visit(s.lastQuickSaveSlot, L"LastQuickSaveSlot");
    visit(s.autoSaveFrequencyMinutes, L"AutoSaveFrequencyMinutes");
    visit(s.assetListTab, L"AssetListTab");
    // The list number is part of the key: AssetListSortColumn0 and AssetListSortReverse0 come
    // first, then the pair ending in 1. AssetListCount must not exceed the length of the two
    // member arrays.
    for (size_t list = 0; list < AssetListCount; ++list)
    {
        visit(s.assetListSortColumn[list], L"AssetListSortColumn" + std::to_wstring(list));
        visit(s.assetListSortReverse[list], L"AssetListSortReverse" + std::to_wstring(list));
    }
    visit(s.mousePanStyle, L"MousePanStyle");
    visit(s.edgePanStyle, L"EdgePanStyle");
    visit(s.msecDoubleClick, L"msecDoubleClick");
}

// A preset of a choice list: the game string that labels it and the values it stands for.
template <class Values> struct Preset
{
    // The name of a game string, not the text itself; BuildList looks it up when the list is first
    // asked for.
    const char* labelName;
    Values values;
};

using Settings = RMSettings;

// In this and the following preset tables the position of an entry is its choice index.
// OverallDetailPresets refers to the other tables by these numbers, so inserting or reordering
// entries here means changing its rows too.
const std::array<Preset<Settings::TextureDetailValues>, 3> TextureDetailPresets{{
    {"MenuOptionsDetailLow", {0.0f}},
    {"MenuOptionsDetailMedium", {0.5f}},
    {"MenuOptionsDetailHigh", {1.0f}},
}};

// The first two entries differ only in their last value, and both carry 0 for the two sizes.
const std::array<Preset<Settings::ShadowValues>, 4> ShadowPresets{{
    {"MenuOptionsDetailOff", {false, 0, 0, false}},
    {"MenuOptionsDetailLow", {false, 0, 0, true}},
    {"MenuOptionsDetailMedium", {true, 1024, 512, true}},
    {"MenuOptionsDetailHigh", {true, 2048, 1024, true}},
}};

// Reflections of terrain, cities, units and ground cover, then refractions in the same order.
const std::array<Preset<Settings::WaterValues>, 4> WaterPresets{{
    {"MenuOptionsDetailLowest",
     {Settings::WaterShader::Low, 0, false, false, false, false, false, false, false, false}},
    {"MenuOptionsDetailLow",
     {Settings::WaterShader::High, 256, false, false, false, false, true, false, false, false}},
    {"MenuOptionsDetailMedium",
     {Settings::WaterShader::High, 512, true, true, true, false, true, false, false, false}},
    {"MenuOptionsDetailHigh",
     {Settings::WaterShader::High, 1024, true, true, true, true, true, true, true, true}},
}};

const std::array<Preset<Settings::GroundCoverValues>, 4> GroundCoverPresets{{
    {"MenuOptionsDetailOff", {-25.0f}},
    {"MenuOptionsDetailLow", {-10.0f}},
    {"MenuOptionsDetailMedium", {-5.0f}},
    {"MenuOptionsDetailHigh", {0.0f}},
}};

const std::array<Preset<Settings::ModelDetailValues>, 4> ModelDetailPresets{{
    {"MenuOptionsDetailLowest", {15.0f, -1000.0f}},
    {"MenuOptionsDetailLow", {4.0f, -8.0f}},
    {"MenuOptionsDetailMedium", {2.0f, -4.0f}},
    {"MenuOptionsDetailHigh", {0.0f, 0.0f}},
}};

// The middle entry raises the terrain shader but leaves the city shader low, so the two shaders
// can't be told from each other by the choice index alone.
const std::array<Preset<Settings::ShaderDetailValues>, 3> ShaderDetailPresets{{
    {"MenuOptionsDetailLow", {Settings::TerrainShader::Low, Settings::CityShader::Low, 0.0f}},
    {"MenuOptionsDetailMedium", {Settings::TerrainShader::High, Settings::CityShader::Low, 1.0f}},
    {"MenuOptionsDetailHigh", {Settings::TerrainShader::High, Settings::CityShader::High, 3.5f}},
}};

// The last two entries share AdvancedSoundDetail::High and are told apart by the number alone.
// This group is not part of the overall detail level.
const std::array<Preset<Settings::SoundDetailValues>, 4> SoundDetailPresets{{
    {"MenuOptionsDetailOff", {0.0f, Settings::AdvancedSoundDetail::Off}},
    {"MenuOptionsDetailLow", {0.33f, Settings::AdvancedSoundDetail::Low}},
    {"MenuOptionsDetailMedium", {0.66f, Settings::AdvancedSoundDetail::High}},
    {"MenuOptionsDetailHigh", {1.0f, Settings::AdvancedSoundDetail::High}},
}};

// The presets of texture detail, shadows, water, ground cover, model detail and shader detail
// that each overall detail level stands for.
const std::array<Preset<Settings::OverallDetailValues>, 4> OverallDetailPresets{{
    {"MenuOptionsDetailLowest", {{0, 0, 0, 0, 0, 0}}},
    {"MenuOptionsDetailLow", {{1, 1, 1, 1, 1, 0}}},
    {"MenuOptionsDetailMedium", {{1, 2, 2, 2, 2, 2}}},
    {"MenuOptionsDetailHigh", {{2, 3, 3, 3, 3, 2}}},
}};

// The shader model lists carry their labels as they are, not as game strings.
struct ShaderModel
{
    const wchar_t* label;
    Settings::ShaderVersion version;
};
// This list has the additional entry v1.4, so an index means different versions in the two lists:
// 2 is v2.0 here but v3.0 among the vertex shader models. Never carry an index from one list to
// the other.
constexpr std::array<ShaderModel, 4> PixelShaderModels{{
    {L"v1.1", {1, 1}},
    {L"v1.4", {1, 4}},
    {L"v2.0", {2, 0}},
    {L"v3.0", {3, 0}},
}};
constexpr std::array<ShaderModel, 3> VertexShaderModels{{
    {L"v1.1", {1, 1}},
    {L"v2.0", {2, 0}},
    {L"v3.0", {3, 0}},
}};

// Finds the entry "major.0" at compile time, or -1 when the list has none. For major 2 it gives 2
// in the pixel list and 1 in the vertex list, so Verify needs no index written by hand.
template <size_t N>
constexpr int32_t ShaderModelIndex(const std::array<ShaderModel, N>& models, uint32_t major)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (models[i].version == Settings::ShaderVersion{major, 0})
            return static_cast<int32_t>(i);
    }
    return -1;
}
// The entries "v2.0" of the two lists.
constexpr int32_t PixelShaderModel2 = ShaderModelIndex(PixelShaderModels, 2);
constexpr int32_t VertexShaderModel2 = ShaderModelIndex(VertexShaderModels, 2);
// Stops the build when either list loses its v2.0 entry. Otherwise Verify would pass -1 to the
// setters, which ignore it, and the models would silently stay as they were.
static_assert(PixelShaderModel2 >= 0 && VertexShaderModel2 >= 0);

// The overall detail level that lets every group choose its lowest presets.
constexpr int32_t LowestOverallDetail = 0;
// The water preset of adapters with little video memory.
constexpr int32_t LowestWater = 0;

// The index of the first preset that matches, or -1.
template <class Values, size_t N, class Matches>
int32_t FirstMatch(const std::array<Preset<Values>, N>& presets, Matches&& matches)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (matches(presets[i].values))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The values of the preset at index, or null for an index past the last one (-1 included,
// which reads as the largest unsigned number).
template <class Values, size_t N>
const Values* PresetAt(const std::array<Preset<Values>, N>& presets, int32_t index)
{
    const auto position = static_cast<uint32_t>(index);
    // The pointer leads into a table that lasts as long as the program, so callers may keep it;
    // null is their sign to change nothing.
    return position < N ? &presets[position].values : nullptr;
}

// The text of a game string (table "RM") by its name; raises the table's error when it is missing.
std::wstring GameString(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}

// Builds a preset list with its labels when it is empty; a label that cannot be looked up
// leaves it empty.
template <class Values, size_t N>
const std::vector<Settings::Choice<Values>>& BuildList(std::vector<Settings::Choice<Values>>& list,
                                                       const std::array<Preset<Values>, N>& presets)
{
    if (list.empty())
    {
        // Filled apart from the member and moved in at the end, because GameString can raise
        // halfway. An empty list is the sole sign of "not built yet", so a half-filled one would
        // be taken as complete at the next call. Once built, the labels stay as they were looked
        // up, even if the language tables change later.
        std::vector<Settings::Choice<Values>> built;
        built.reserve(N);
        for (const Preset<Values>& preset : presets)
            built.push_back({GameString(preset.labelName), preset.values});
        list = std::move(built);
    }
    return list;
}

template <size_t N>
const std::vector<Settings::Choice<Settings::ShaderVersion>>&
BuildList(std::vector<Settings::Choice<Settings::ShaderVersion>>& list,
          const std::array<ShaderModel, N>& models)
{
    if (list.empty())
    {
        // These labels are literals and need no lookup that could fail, so the member is filled
        // directly.
        for (const ShaderModel& model : models)
            list.push_back({model.label, model.version});
    }
    return list;
}

// The label of the entry at index of a built list, or the custom combination's label for -1.
template <class Values> std::wstring LabelAt(const std::vector<Settings::Choice<Values>>& list, int32_t index)
{
    // An index past the end also gets the custom label. That label is looked up at each call and
    // is not an entry of the list.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return GameString("MenuOptionsDetailCustom");
    return list[static_cast<size_t>(index)].label;
}

// "1920x1080 (16:9)": the size, then the aspect by r = width * 100 / height.
std::wstring ResolutionLabel(uint32_t width, uint32_t height)
{
    std::wstring label = std::to_wstring(width) + L"x" + std::to_wstring(height);
    // Widened to 64 bits before the multiplication, and cut to a whole number: 1920 x 1080 gives
    // 177.7, so 177, and 1366 x 768 also lands on 177 and is labelled 16:9. A height of 0 gives r
    // = 0 instead of a division by zero.
    const uint64_t r = height == 0 ? 0 : uint64_t{width} * 100 / height;
    switch (r)
    {
    case 80:
        return label + L" (4:5)";
    case 133:
        return label + L" (4:3)";
    case 160:
        return label + L" (16:10)";
    case 177:
        return label + L" (16:9)";
    default:
        // r / 100 with two decimals, exact since r is whole.
        const uint64_t hundredths = r % 100;
        // Other shapes are written as a ratio to 1: 1280 x 1024 gives r = 125 and "1.25:1". The
        // added "0" keeps two decimals, so r = 105 reads "1.05:1" and not "1.5:1".
        return label + L" (" + std::to_wstring(r / 100) + L"." + (hundredths < 10 ? L"0" : L"") +
               std::to_wstring(hundredths) + L":1)";
    }
}

int32_t ClampToInt32(uint32_t value)
{
    // Limits the value before the cast, so a size above 2147483647 becomes that number instead of
    // turning negative.
    return static_cast<int32_t>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
}

// "major.minor" in decimal.
std::wstring ShaderModelText(const Settings::ShaderVersion& version)
{
    return std::to_wstring(version.major) + L"." + std::to_wstring(version.minor);
}

std::wstring MessageOf(const std::exception& error)
{
    // An engine error hands over its own message; the text of other exceptions is widened byte by
    // byte, which needs no valid encoding.
    if (const auto* engine = dynamic_cast<const VX5Exception*>(&error))
        return engine->GetMessage();
    return VX5WidenBytes(error.what());
}

// Writes a line to the log and the debugger output; never raises.
void Report(const std::wstring& message) noexcept
{
    try
    {
        VX5WriteLog(VX5ToNarrow(message));
    }
    catch (...)
    {
        // The message itself could not be encoded: the report has nowhere else to go.
    }
}

std::filesystem::path OSPath(const std::wstring& path)
{
    return std::filesystem::path(VX5ToNarrow(path));
}

// Reads the file into the record (read into a copy, so a failure changes nothing). A file
// that cannot be read is reported and renamed to the damaged file's name; answers whether the
// record was read.
bool ReadFileInto(RMSettings& settings, const std::wstring& folder, const std::wstring& path)
{
    try
    {
        VX5XMLTree document;
        document.LoadFile(path);
        RMSettings read(settings);
        VX5Serializer<RMSettings>().Bind(read)->LoadFrom(document);
        settings = read;
        return true;
    }
    catch (const std::exception& error)
    {
        // The reading error becomes the first line of the report, and whether the file could be
        // kept becomes the second, so one log entry tells both.
        std::wstring report = L"Error loading settings file:" + path + L"\n" + MessageOf(error);
        const std::wstring kept = folder + L"/" + RMSettings::DamagedFileName;
        // Moving the file away means that the next Load finds none and answers Missing instead of
        // failing on the same text again. A later Save writes to the usual name, so it does not
        // overwrite what was kept.
        if (PlatformMovePath(VX5ToNarrow(path), VX5ToNarrow(kept)))
            report += L"\nThe file was kept as " + kept + L".";
        else
            report += L"\nThe file could not be kept as " + kept + L".";
        Report(report);
        return false;
    }
}
} // namespace

void RMSettings::SaveTo(VX5XMLTree& element) const
{
    // The visitor recognises updatePublicKey by its address. Members of all types pass through the
    // same lambda, so the addresses are compared as untyped pointers.
    ForEachKey(*this,
               [this, &element](const auto& member, const std::wstring& key)
               {
                   // The built-in update key is never written: it follows the release, so a release
                   // that changes its key reaches every user. A key set by hand is kept.
                   if (static_cast<const void*>(&member) == &updatePublicKey &&
                       updatePublicKey == DefaultUpdatePublicKey)
                       return;
                   // SaveTo is const, so the member arrives as const, while the serializer binds
                   // to a changeable object; it gets a copy. Stripping const and the reference
                   // from the type selects the serializer of the plain member type, the same one
                   // that LoadFrom uses.
                   auto value = member;
                   VX5Serializer<std::remove_cvref_t<decltype(member)>>().Bind(value)->SaveChild(key,
                                                                                                 element);
               });
}

void RMSettings::LoadFrom(const VX5XMLTree& element)
{
    // The one key that a file without it reads as true.
    verboseMessages = true;
    // The programs never write the built-in update key, so a file without one means that key.
    updatePublicKey = DefaultUpdatePublicKey;
    // Binds to the members themselves, so the values are read in place. The two assignments above
    // must come first, since a key found in the file has to win over them.
    ForEachKey(
        *this, [&element](auto& member, const std::wstring& key)
        { VX5Serializer<std::remove_cvref_t<decltype(member)>>().Bind(member)->LoadChildren(key, element); });
    // Last, because the file may hold any number for a volume.
    ClampVolumes();
}

void RMSettings::ClampVolumes()
{
    // NaN fails both the upper and the lower comparison, so without the isnan test it would pass
    // through unchanged. Infinite values need no test of their own; they end at the nearer bound.
    for (float* volume :
         {&masterVolume, &atmosVolume, &effectsVolume, &guiVolume, &musicVolume, &cutsceneVolume})
    {
        // A volume that is no number is taken as full volume, the default.
        if (std::isnan(*volume) || *volume > MaxVolume)
            *volume = MaxVolume;
        else if (*volume < MinVolume)
            *volume = MinVolume;
    }
}

std::wstring RMSettings::GetFilePath(VX5FileManager& files)
{
    return files.GetAppDataFolder() + L"/" + FileName;
}

RMSettings::LoadResult RMSettings::Load(VX5FileManager& files)
{
    const std::wstring folder = files.GetAppDataFolder();
    const std::wstring path = folder + L"/" + FileName;
    std::error_code error;
    // With the error code the check does not raise: a file whose state cannot be determined counts
    // as Missing, and the record is left as it is.
    if (!std::filesystem::exists(OSPath(path), error))
        return LoadResult::Missing;
    // After Damaged the record holds what it held before, and the file has been renamed if that
    // was possible.
    return ReadFileInto(*this, folder, path) ? LoadResult::Loaded : LoadResult::Damaged;
}

void RMSettings::Save(VX5FileManager& files) const
{
    const std::wstring path = GetFilePath(files);
    VX5XMLTree root(L"Settings");
    SaveTo(root);
    // The whole text is made in memory before the disk is touched, so an error while serialising
    // leaves the old file as it was.
    std::ostringstream text;
    root.WriteText(text, "");
    // A failed write raises here. SaveMerged turns that into a log entry, while a direct caller of
    // Save has to handle it.
    if (!PlatformReplaceFile(VX5ToNarrow(path), text.str()))
        VX5_THROW(VX5Exception, L"Could not write the settings file " + path);
}

// Saves this record but lets the file's presets win for texture detail, shader detail, shadows,
// water and ground cover. If the file holds the medium water preset and this record the high one,
// the medium values are written again. All else, such as volumes, model detail, resolution and the
// save slot counters, comes from this record. The merge happens in a copy, so this record keeps
// its own values and may then differ from the file.
void RMSettings::SaveMerged(VX5FileManager& files) const noexcept
{
    try
    {
        RMSettings merged(*this);
        const std::wstring folder = files.GetAppDataFolder();
        const std::wstring path = folder + L"/" + FileName;
        std::error_code error;
        RMSettings onDisk;
        // Without a file, or with a damaged one that has just been renamed, the merge is skipped
        // and this record is written whole.
        if (std::filesystem::exists(OSPath(path), error) && ReadFileInto(onDisk, folder, path))
        {
            // The presets the file holds win; a custom combination in the file keeps ours.
            if (const int32_t choice = onDisk.GetTextureDetailChoice(); choice >= 0)
                merged.SetTextureDetailChoice(choice);
            if (const int32_t choice = onDisk.GetShaderDetailChoice(); choice >= 0)
                merged.SetShaderDetailChoice(choice);
            if (const int32_t choice = onDisk.GetShadowChoice(); choice >= 0)
                merged.SetShadowChoice(choice);
            if (const int32_t choice = onDisk.GetWaterChoice(); choice >= 0)
                merged.SetWaterChoice(choice);
            if (const int32_t choice = onDisk.GetGroundCoverChoice(); choice >= 0)
                merged.SetGroundCoverChoice(choice);
        }
        merged.Save(files);
    }
    catch (const std::exception& error)
    {
        // The function is noexcept, so an error that got out would end the program; it is logged,
        // and the caller is not told that the save failed.
        Report(L"Could not save the settings: " + MessageOf(error));
    }
    catch (...)
    {
        Report(L"Could not save the settings.");
    }
}

std::wstring RMSettings::NextAutoSaveName(VX5FileManager& files)
{
    return NextSaveName(files, "AutoSave", numAutoSaveSlots, lastAutoSaveSlot);
}

std::wstring RMSettings::NextQuickSaveName(VX5FileManager& files)
{
    return NextSaveName(files, "QuickSave", numQuickSaveSlots, lastQuickSaveSlot);
}

// Makes the next name of a rotating series and stores the counter. With three slots and the last
// one 2, the name ends in " 3"; the time after, the counter becomes 4, is past the count and
// starts again at 1. With a count of 0 or 1 there is no number, and the same name comes back each
// time.
std::wstring RMSettings::NextSaveName(VX5FileManager& files, const char* stringName, uint32_t slotCount,
                                      uint32_t& lastSlot)
{
    // Looked up before the counter moves, so a missing game string raises without using up a slot.
    std::wstring name =
        VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(stringName));
    if (slotCount > 1)
    {
        ++lastSlot;
        // Also catches a stored counter that is too high because the slot count was lowered, and
        // the wrap to 0 when the largest unsigned number is increased.
        if (lastSlot < 1 || lastSlot > slotCount)
            lastSlot = 1;
        name += L" " + std::to_wstring(lastSlot);
    }
    // Writes the new counter before the name is used, so that a restart goes on with the following
    // slot. If the write fails the name is still returned.
    SaveMerged(files);
    return name;
}

int32_t RMSettings::GetTextureDetailChoice() const
{
    // Compared exactly, with no tolerance: 0.5 is the medium preset, while 0.6 matches none and
    // gives -1. The other choice getters compare their numbers in the same way.
    return FirstMatch(TextureDetailPresets, [this](const TextureDetailValues& preset)
                      { return preset.textureDetail == textureDetail; });
}

void RMSettings::SetTextureDetailChoice(int32_t index)
{
    // An index outside the table, -1 included, leaves the value as it is; the other preset setters
    // do the same.
    if (const TextureDetailValues* preset = PresetAt(TextureDetailPresets, index))
        textureDetail = preset->textureDetail;
}

int32_t RMSettings::GetShadowChoice() const
{
    return FirstMatch(ShadowPresets,
                      [this](const ShadowValues& preset)
                      {
                          if (preset.shadowMap != shadowMap || preset.shadowVolumes != shadowVolumes)
                              return false;
                          // With the shadow map off its sizes have no say: a record with both
                          // shadow kinds off and leftover sizes of 2048 and 1024 is still the
                          // "Off" preset.
                          return !shadowMap || (preset.shadowMapSize == shadowMapSize &&
                                                preset.effectsMapSize == effectsMapSize);
                      });
}

void RMSettings::SetShadowChoice(int32_t index)
{
    if (const ShadowValues* preset = PresetAt(ShadowPresets, index))
    {
        // Copies the sizes even when the preset has no shadow map, so no sizes of an earlier
        // preset stay behind.
        shadowMap = preset->shadowMap;
        shadowMapSize = preset->shadowMapSize;
        effectsMapSize = preset->effectsMapSize;
        shadowVolumes = preset->shadowVolumes;
    }
}

int32_t RMSettings::GetWaterChoice() const
{
    return FirstMatch(
        WaterPresets,
        [this](const WaterValues& preset)
        {
            if (preset.waterShader != waterShader)
                return false;
            // With the low water shader the remaining nine values are not compared. The first
            // preset is the one entry with that shader, so such a record is always choice 0. With
            // the high shader one differing switch is enough for -1: the medium preset with ground
            // cover reflections turned on is a custom combination.
            return waterShader == WaterShader::Low ||
                   (preset.waterEffectsMapSize == waterEffectsMapSize &&
                    preset.terrainReflections == terrainReflections &&
                    preset.cityReflections == cityReflections && preset.unitReflections == unitReflections &&
                    preset.groundCoverReflections == groundCoverReflections &&
                    preset.terrainRefractions == terrainRefractions &&
                    preset.cityRefractions == cityRefractions && preset.unitRefractions == unitRefractions &&
                    preset.groundCoverRefractions == groundCoverRefractions);
        });
}

void RMSettings::SetWaterChoice(int32_t index)
{
    if (const WaterValues* preset = PresetAt(WaterPresets, index))
    {
        waterShader = preset->waterShader;
        waterEffectsMapSize = preset->waterEffectsMapSize;
        terrainReflections = preset->terrainReflections;
        cityReflections = preset->cityReflections;
        unitReflections = preset->unitReflections;
        groundCoverReflections = preset->groundCoverReflections;
        terrainRefractions = preset->terrainRefractions;
        cityRefractions = preset->cityRefractions;
        unitRefractions = preset->unitRefractions;
        groundCoverRefractions = preset->groundCoverRefractions;
    }
}

int32_t RMSettings::GetGroundCoverChoice() const
{
    return FirstMatch(GroundCoverPresets, [this](const GroundCoverValues& preset)
                      { return preset.groundCoverLODBias == groundCoverLODBias; });
}

void RMSettings::SetGroundCoverChoice(int32_t index)
{
    if (const GroundCoverValues* preset = PresetAt(GroundCoverPresets, index))
        groundCoverLODBias = preset->groundCoverLODBias;
}

int32_t RMSettings::GetShaderDetailChoice() const
{
    return FirstMatch(ShaderDetailPresets,
                      [this](const ShaderDetailValues& preset)
                      {
                          // Three values decide together: both shaders high with a distance of 1.0
                          // match no entry, since the high preset has 3.5.
                          return preset.terrainShader == terrainShader && preset.cityShader == cityShader &&
                                 preset.unitShaderLODDist == unitShaderLODDist;
                      });
}

void RMSettings::SetShaderDetailChoice(int32_t index)
{
    if (const ShaderDetailValues* preset = PresetAt(ShaderDetailPresets, index))
    {
        terrainShader = preset->terrainShader;
        cityShader = preset->cityShader;
        unitShaderLODDist = preset->unitShaderLODDist;
    }
}

int32_t RMSettings::GetModelDetailChoice() const
{
    return FirstMatch(
        ModelDetailPresets, [this](const ModelDetailValues& preset)
        { return preset.unitLODBias == unitLODBias && preset.buildingLODBias == buildingLODBias; });
}

void RMSettings::SetModelDetailChoice(int32_t index)
{
    if (const ModelDetailValues* preset = PresetAt(ModelDetailPresets, index))
    {
        unitLODBias = preset->unitLODBias;
        buildingLODBias = preset->buildingLODBias;
    }
}

int32_t RMSettings::GetSoundDetailChoice() const
{
    return FirstMatch(SoundDetailPresets,
                      [this](const SoundDetailValues& preset) {
                          // 0.33 and 0.66 have no exact binary form, so a number read from the
                          // file matches only if it becomes the very same float as the literal in
                          // the table.
                          return preset.soundVariations == soundVariations &&
                                 preset.advancedSoundDetail == advancedSoundDetail;
                      });
}

void RMSettings::SetSoundDetailChoice(int32_t index)
{
    if (const SoundDetailValues* preset = PresetAt(SoundDetailPresets, index))
    {
        soundVariations = preset->soundVariations;
        advancedSoundDetail = preset->advancedSoundDetail;
    }
}

int32_t RMSettings::GetOverallDetailChoice() const
{
    // The order has to be that of the numbers in OverallDetailPresets and of the calls in
    // SetOverallDetailChoice. Choices 1, 2, 2, 2, 2, 2 are the medium level; with water changed to
    // 1 no row fits and the answer is -1. Sound detail is not asked, so changing it does not make
    // the level custom.
    const std::array<int32_t, 6> current{GetTextureDetailChoice(), GetShadowChoice(),
                                         GetWaterChoice(),         GetGroundCoverChoice(),
                                         GetModelDetailChoice(),   GetShaderDetailChoice()};
    return FirstMatch(OverallDetailPresets,
                      [&current](const OverallDetailValues& preset)
                      {
                          for (size_t group = 0; group < current.size(); ++group)
                          {
                              // A group of a custom combination (-1) matches no entry.
                              if (current[group] < 0 ||
                                  static_cast<uint32_t>(current[group]) != preset.groupChoices[group])
                                  return false;
                          }
                          return true;
                      });
}

void RMSettings::SetOverallDetailChoice(int32_t index)
{
    const OverallDetailValues* preset = PresetAt(OverallDetailPresets, index);
    if (preset == nullptr)
        return;
    const std::array<uint32_t, 6>& choices = preset->groupChoices;
    // Each number is an index into the table of its own group. For the low level, index 1, the
    // first five groups get their preset 1, such as texture detail 0.5, and shader detail gets
    // preset 0. Custom values in these groups are overwritten; sound detail keeps its values.
    SetTextureDetailChoice(static_cast<int32_t>(choices[0]));
    SetShadowChoice(static_cast<int32_t>(choices[1]));
    SetWaterChoice(static_cast<int32_t>(choices[2]));
    SetGroundCoverChoice(static_cast<int32_t>(choices[3]));
    SetModelDetailChoice(static_cast<int32_t>(choices[4]));
    SetShaderDetailChoice(static_cast<int32_t>(choices[5]));
}

const std::vector<RMSettings::Choice<RMSettings::TextureDetailValues>>& RMSettings::GetTextureDetailList()
{
    // The list keeps the table's order, so an index from the choice getter fits both. It is a
    // member of the record, so the returned reference is valid no longer than the record; the
    // other preset lists work alike.
    return BuildList(m_textureDetailChoices, TextureDetailPresets);
}

std::wstring RMSettings::GetTextureDetailLabel()
{
    // Asking for the list first makes sure that it is built; a missing game string raises out of
    // the label getter.
    return LabelAt(GetTextureDetailList(), GetTextureDetailChoice());
}

const std::vector<RMSettings::Choice<RMSettings::ShadowValues>>& RMSettings::GetShadowList()
{
    return BuildList(m_shadowChoices, ShadowPresets);
}

std::wstring RMSettings::GetShadowLabel()
{
    return LabelAt(GetShadowList(), GetShadowChoice());
}

const std::vector<RMSettings::Choice<RMSettings::WaterValues>>& RMSettings::GetWaterList()
{
    return BuildList(m_waterChoices, WaterPresets);
}

std::wstring RMSettings::GetWaterLabel()
{
    return LabelAt(GetWaterList(), GetWaterChoice());
}

const std::vector<RMSettings::Choice<RMSettings::GroundCoverValues>>& RMSettings::GetGroundCoverList()
{
    return BuildList(m_groundCoverChoices, GroundCoverPresets);
}

std::wstring RMSettings::GetGroundCoverLabel()
{
    return LabelAt(GetGroundCoverList(), GetGroundCoverChoice());
}

const std::vector<RMSettings::Choice<RMSettings::ModelDetailValues>>& RMSettings::GetModelDetailList()
{
    return BuildList(m_modelDetailChoices, ModelDetailPresets);
}

std::wstring RMSettings::GetModelDetailLabel()
{
    return LabelAt(GetModelDetailList(), GetModelDetailChoice());
}

const std::vector<RMSettings::Choice<RMSettings::ShaderDetailValues>>& RMSettings::GetShaderDetailList()
{
    return BuildList(m_shaderDetailChoices, ShaderDetailPresets);
}

std::wstring RMSettings::GetShaderDetailLabel()
{
    return LabelAt(GetShaderDetailList(), GetShaderDetailChoice());
}

const std::vector<RMSettings::Choice<RMSettings::SoundDetailValues>>& RMSettings::GetSoundDetailList()
{
    return BuildList(m_soundDetailChoices, SoundDetailPresets);
}

std::wstring RMSettings::GetSoundDetailLabel()
{
    return LabelAt(GetSoundDetailList(), GetSoundDetailChoice());
}

const std::vector<RMSettings::Choice<RMSettings::OverallDetailValues>>& RMSettings::GetOverallDetailList()
{
    return BuildList(m_overallDetailChoices, OverallDetailPresets);
}

std::wstring RMSettings::GetOverallDetailLabel()
{
    return LabelAt(GetOverallDetailList(), GetOverallDetailChoice());
}

int32_t RMSettings::GetPixelShaderChoice() const
{
    // Major and minor must both match. Verify may copy a device version such as 2.1 into the
    // record, which is not in the list and gives -1.
    for (size_t i = 0; i < PixelShaderModels.size(); ++i)
    {
        if (PixelShaderModels[i].version == pixelShader)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void RMSettings::SetPixelShaderChoice(int32_t index)
{
    // As an unsigned number -1 becomes 4294967295, so one comparison rejects negative and too
    // large indexes alike.
    if (static_cast<uint32_t>(index) < PixelShaderModels.size())
        pixelShader = PixelShaderModels[static_cast<uint32_t>(index)].version;
}

const std::vector<RMSettings::Choice<RMSettings::ShaderVersion>>& RMSettings::GetPixelShaderList()
{
    return BuildList(m_pixelShaderChoices, PixelShaderModels);
}

void RMSettings::SetVertexShaderChoice(int32_t index)
{
    if (static_cast<uint32_t>(index) < VertexShaderModels.size())
        vertexShader = VertexShaderModels[static_cast<uint32_t>(index)].version;
}

const std::vector<RMSettings::Choice<RMSettings::ShaderVersion>>& RMSettings::GetVertexShaderList()
{
    return BuildList(m_vertexShaderChoices, VertexShaderModels);
}

const VX5Caps& RMSettings::ReadReport(const PlatformGraphicsSystem& system)
{
    // The report is enumerated while it is not marked as populated and then reused, so hardware
    // changed later does not show up in this record.
    if (!m_report.populated)
        m_report.Enumerate(&system);
    return m_report;
}

const VX5DisplayCaps& RMSettings::ReadDisplayCaps(const PlatformGraphicsSystem& system)
{
    // Derived from the report, so this step fetches the report first; both stay in the record for
    // the resolution list, the autodetect variables and Verify.
    if (!m_displayCaps.IsRead())
        m_displayCaps.Read(ReadReport(system));
    return m_displayCaps;
}

const std::vector<RMSettings::Choice<VX5Point>>&
RMSettings::GetResolutionList(const PlatformGraphicsSystem& system)
{
    if (!m_resolutionChoices.empty())
        return m_resolutionChoices;
    const VX5DisplayCaps& caps = ReadDisplayCaps(system);
    // Leaves the list empty, without even the desktop entry, so GetResolutionChoice answers -1.
    if (caps.HasFailed())
        return m_resolutionChoices;
    std::vector<Choice<VX5Point>> built;
    // The desktop entry must stay at index 0: GetResolutionChoice returns 0 for 0 x 0, and
    // ChooseResolution starts its search at index 1.
    built.push_back({GameString("MenuOptionsDesktopResolution"), VX5Point(0, 0)});
    if (!caps.GetAdapters().empty())
    {
        // The modes are those of the first adapter, the same one that Verify and the autodetect
        // variables look at. With no adapter the list holds just the desktop entry.
        for (const VX5DisplayCaps::DisplayMode& mode : caps.GetAdapters().front().modes)
            built.push_back({ResolutionLabel(mode.width, mode.height),
                             VX5Point(ClampToInt32(mode.width), ClampToInt32(mode.height))});
    }
    m_resolutionChoices = std::move(built);
    return m_resolutionChoices;
}

int32_t RMSettings::GetResolutionChoice() const
{
    // A const method cannot build the list, so GetResolutionList has to be called first; until
    // then even the desktop resolution answers -1.
    if (m_resolutionChoices.empty())
        return -1;
    if (resolution == VX5Point(0, 0))
        return 0;
    for (size_t i = 0; i < m_resolutionChoices.size(); ++i)
    {
        if (m_resolutionChoices[i].values == resolution)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void RMSettings::SetResolutionChoice(int32_t index)
{
    if (static_cast<uint32_t>(index) < m_resolutionChoices.size())
        resolution = m_resolutionChoices[static_cast<uint32_t>(index)].values;
}

// Picks the largest mode with the desktop's shape that stays within a pixel limit given in
// thousands. For a 1920 x 1080 desktop (aspect 177) and a limit of 1000, 1600 x 900 has too many
// pixels, 1024 x 768 has the aspect 133, and 1280 x 720 with 921600 pixels is taken. With a limit
// of 2100 the desktop's 2073600 pixels are below it, so the desktop resolution is used and the
// list is not consulted.
void RMSettings::ChooseResolution(uint32_t limitThousands, const PlatformGraphicsSystem& system)
{
    // The desktop entry stands for 0 x 0 whether or not the list has been built.
    const VX5Point desktopResolution(0, 0);
    PlatformAdapterMode desktop;
    // The test for a height of 0 also guards the division for the aspect below.
    if (!PlatformSucceeded(system.GetAdapterDisplayMode(0, desktop)) || desktop.height == 0)
    {
        resolution = desktopResolution;
        return;
    }
    const uint32_t desktopWidth = desktop.width;
    const uint32_t desktopHeight = desktop.height;
    const uint64_t aspect = uint64_t{desktopWidth} * 100 / desktopHeight;
    // In 64 bits, since a large limit times 1000 does not fit into 32.
    const uint64_t limit = uint64_t{limitThousands} * 1000;
    if (uint64_t{desktopWidth} * desktopHeight < limit)
    {
        resolution = desktopResolution;
        return;
    }
    const std::vector<Choice<VX5Point>>& list = GetResolutionList(system);
    // Set before the search, so when no mode fits both shape and limit, the desktop resolution
    // remains even though it reaches or exceeds the limit.
    resolution = desktopResolution;
    uint64_t bestPixels = 0;
    for (size_t i = 1; i < list.size(); ++i)
    {
        const VX5Point& size = list[i].values;
        // Rejects sizes of 0, which would divide by zero below, and negative ones, which would
        // become huge when made unsigned.
        if (size.x <= 0 || size.y <= 0)
            continue;
        const uint64_t width = static_cast<uint64_t>(size.x);
        const uint64_t height = static_cast<uint64_t>(size.y);
        const uint64_t pixels = width * height;
        // Both aspects are cut to whole hundredths, so near-equal shapes such as 1366 x 768 and
        // 1920 x 1080 count as the same. Of modes with equal pixel counts the first one stays.
        if (width * 100 / height == aspect && pixels <= limit && pixels > bestPixels)
        {
            bestPixels = pixels;
            resolution = size;
        }
    }
}

std::wstring RMSettings::GetEdgePanLabel() const
{
    // There is no default case: Push and any number outside the named styles leave the switch and
    // get the push label.
    switch (edgePanStyle)
    {
    case EdgePanStyle::Off:
        return GameString("MenuOptionsEdgePanOff");
    case EdgePanStyle::Auto:
        return GameString("MenuOptionsEdgePanAuto");
    case EdgePanStyle::Push:
        break;
    }
    return GameString("MenuOptionsEdgePanPush");
}

std::wstring RMSettings::GetMousePanLabel() const
{
    // Any style other than Camera is labelled as terrain panning.
    return GameString(mousePanStyle == MousePanStyle::Camera ? "MenuOptionsMousePanCamera"
                                                             : "MenuOptionsMousePanTerrain");
}

uint32_t RMSettings::SettingsResolver::ResolveVariable(const VX5ExpressionVar* variable, void* value,
                                                       uint32_t kind, uint32_t mode)
{
    // Just plain names can be read here; a write, or a name with a member behind it, answers 0 and
    // leaves the value untouched.
    if (variable == nullptr || value == nullptr || mode != ModeRead || variable->GetMember() != nullptr)
        return 0;
    const std::string& name = variable->GetName();

    // The system assessment tool does not exist here: its scores are never a number.
    for (const char* assessment : {"weid3d", "weidwm", "winsatalpha", "winsatalu", "winsattex", "winsatdwm",
                                   "winsatvideomembandwidth"})
    {
        if (name == assessment)
        {
            const float missing = std::numeric_limits<float>::quiet_NaN();
            return ConvertValue(value, kind, &missing, VX5ValueKindFloat);
        }
    }
    if (name == "videomem")
    {
        // Asked of the graphics system at every use, not kept with the report.
        PlatformAdapterIdentifier primary;
        // A failed query is marked by -1 and ends as 0 mebibytes, so a rule sees a number in that
        // case too.
        const int64_t bytes =
            PlatformSucceeded(m_system.GetAdapterIdentifier(0, primary)) ? primary.dedicatedVideoMemory : -1;
        // 536870912 bytes give 512; less than one mebibyte gives 0. The upper limit is applied
        // before the narrowing cast, so a huge amount cannot turn negative.
        const int32_t mebibytes =
            bytes < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(bytes / (1024 * 1024), INT32_MAX));
        return ConvertValue(value, kind, &mebibytes, VX5ValueKindInt);
    }

    // The names above are answered before this point, so they work even when the display
    // capabilities cannot be read. Those below need a first adapter.
    const VX5DisplayCaps& caps = m_settings.ReadDisplayCaps(m_system);
    if (caps.HasFailed() || caps.GetAdapters().empty())
        return 0;
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();
    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    if (name == "hal")
    {
        // Answered before the null test further down, so that a missing hardware device reads as
        // false and not as an unresolved variable.
        const bool hasHAL = hal != nullptr;
        return ConvertValue(value, kind, &hasHAL, VX5ValueKindBool);
    }
    if (name == "vendorid")
        return ConvertValue(value, kind, &adapter.vendorId, VX5ValueKindUInt);
    if (name == "deviceid")
        return ConvertValue(value, kind, &adapter.deviceId, VX5ValueKindUInt);
    // From here on the names describe the device itself, while vendor and device number above
    // belong to the adapter and need no device.
    if (hal == nullptr)
        return 0;
    if (name == "pixelversion")
    {
        const uint32_t version = hal->pixelShaderVersion.AsNumber();
        return ConvertValue(value, kind, &version, VX5ValueKindUInt);
    }
    if (name == "vertexversion")
    {
        const uint32_t version = hal->vertexShaderVersion.AsNumber();
        return ConvertValue(value, kind, &version, VX5ValueKindUInt);
    }
    return 0;
}

void RMSettings::LoadAutodetect(const VX5ExpressionManager& expressions, const PlatformGraphicsSystem& system,
                                const std::wstring& fileName)
{
    // Declared before the rules, which refer to it, so it is destroyed after them. It reads the
    // capabilities through this record, which fills the same cached report that ChooseResolution
    // uses.
    SettingsResolver resolver(system, *this);
    RMAutodetectRules rules(expressions, resolver);
    // An error in the file raises here, before detail, resolution and window mode have been
    // touched.
    rules.ReadFile(fileName);
    // Applied only once the whole file has been read without error.
    SetOverallDetailChoice(static_cast<int32_t>(rules.GetDetail().maximum));
    // The limit counts thousands of pixels. The detail level above is a preset index, so a number
    // past the last preset leaves the detail values unchanged.
    ChooseResolution(rules.GetPixelLimit().maximum, system);
    windowed = false;
}

bool RMSettings::Verify(const PlatformGraphicsSystem& system)
{
    const VX5DisplayCaps& caps = ReadDisplayCaps(system);
    // Answers false with the record unchanged when no adapter is known at all; an adapter without
    // a hardware device is handled below and answers true.
    if (caps.GetAdapters().empty())
        return false;
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();
    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    if (hal == nullptr)
    {
        // With no device there are no versions or memory to compare, so the shader models and
        // volumes stay as they are and the later steps are skipped.
        SetOverallDetailChoice(LowestOverallDetail);
        return true;
    }

    // A model not chosen yet (0.0) or beyond the device becomes the device's highest.
    if (vertexShader.major < 1 || vertexShader.major > hal->vertexShaderVersion.major)
        vertexShader = {hal->vertexShaderVersion.major, hal->vertexShaderVersion.minor};
    // Major versions alone are compared: a stored 3.0 on a device with 2.0 becomes 2.0, while a
    // stored 2.0 on a device with 3.0 is kept.
    if (pixelShader.major < 1 || pixelShader.major > hal->pixelShaderVersion.major)
        pixelShader = {hal->pixelShaderVersion.major, hal->pixelShaderVersion.minor};
    // Has to follow the two steps above, because they can raise a model not chosen yet to 3.0.
    // Both models go to 2.0 together, although just the vertex model is tested.
    if (vertexShader.major >= 3 && adapter.vendorId == ShaderModel2VendorId)
    {
        SetVertexShaderChoice(VertexShaderModel2);
        SetPixelShaderChoice(PixelShaderModel2);
    }
    // Comes after all adjustments, so it judges the models that would really be used. Raising here
    // leaves those adjustments in the record.
    if (pixelShader.major < 2 || vertexShader.major < 2)
    {
        const std::wstring pixelModel = ShaderModelText(pixelShader);
        const std::wstring vertexModel = ShaderModelText(vertexShader);
        const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        uint32_t index = 0;
        // Looked up without raising, so a table that lacks this text leads to the built-in message
        // and not to an error about the missing string.
        if (table.TryFindIndex("ErrorInsufficientShaders", index))
        {
            VX5MacroString message(L"", index, VX5LanguageGameTable);
            message.SetArgument(L"%PIXMODEL%", pixelModel).SetArgument(L"%VERTMODEL%", vertexModel);
            VX5_THROW(VX5Exception, message.Expand());
        }
        // Without the game's texts the reason is still told.
        std::wstring message = L"The graphics adapter supports pixel shaders %PIXMODEL% and vertex shaders "
                               L"%VERTMODEL%; version 2.0 of both is needed.";
        VX5StringReplaceAll(message, L"%PIXMODEL%", pixelModel);
        VX5StringReplaceAll(message, L"%VERTMODEL%", vertexModel);
        VX5_THROW(VX5Exception, message);
    }
    // Replaces the water values alone; the other groups keep their presets, so the overall detail
    // level may read as custom afterwards.
    if (hal->videoMemory < MinWaterVideoMemory)
        SetWaterChoice(LowestWater);
    // Limits the upper end only. Values below the range and NaN are dealt with by ClampVolumes
    // when the record is loaded.
    for (float* volume :
         {&masterVolume, &atmosVolume, &effectsVolume, &guiVolume, &musicVolume, &cutsceneVolume})
        *volume = std::min(*volume, MaxVolume);
    return true;
}
