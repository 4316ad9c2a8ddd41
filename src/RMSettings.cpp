// RMSettings: the keys of "Settings.xml", reading and writing the file, save names and the preset groups.
#include "RMSettings.h"

#include "RMSettingsSerializer.h"
#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>

namespace
{
// ForEachKey indexes assetListSortColumn and assetListSortReverse up to this count, so both arrays
// need at least this many elements.
constexpr size_t AssetListCount = 2;

// Hands every persisted member with its key to visit, in the order the file is written.
template <class Settings, class Visit> void ForEachKey(Settings& s, Visit&& visit)
{
    // SaveTo passes a const record and LoadFrom a mutable one through this same list, so a key
    // cannot be written under one name and read under another. A new persisted member needs its
    // line here, or it is neither saved nor loaded.
    visit(s.command, L"Command");
    visit(s.updateURL, L"UpdateURL");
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
    visit(s.verboseMessages, L"VerboseMessages");
    visit(s.nextLoadingTip, L"NextLoadingTip");
    visit(s.numAutoSaveSlots, L"NumAutoSaveSlots");
    visit(s.lastAutoSaveSlot, L"LastAutoSaveSlot");
    visit(s.numQuickSaveSlots, L"NumQuickSaveSlots");
    visit(s.lastQuickSaveSlot, L"LastQuickSaveSlot");
    visit(s.autoSaveFrequencyMinutes, L"AutoSaveFrequencyMinutes");
    visit(s.assetListTab, L"AssetListTab");
    // The list number becomes part of the key: AssetListSortColumn0, AssetListSortReverse0,
    // AssetListSortColumn1, AssetListSortReverse1.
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
    const char* labelName;
    Values values;
};

using Settings = RMSettings;

// The position of a row is the choice number that the getters answer and the setters take, so in
// all five tables a reordered or inserted row changes what an existing number means. 0, 0.5 and 1
// are exact as floats, so the getter's equality test finds a value that the setter stored.
const std::array<Preset<Settings::TextureDetailValues>, 3> TextureDetailPresets{{
    {"MenuOptionsDetailLow", {0.0f}},
    {"MenuOptionsDetailMedium", {0.5f}},
    {"MenuOptionsDetailHigh", {1.0f}},
}};

// The first two rows hold 0 for both map sizes, because GetShadowChoice does not compare the sizes
// while the shadow map is off.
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

// The three values form one choice. High terrain with High city shaders but a distance of 1.0 fits
// no row and counts as a custom combination.
const std::array<Preset<Settings::ShaderDetailValues>, 3> ShaderDetailPresets{{
    {"MenuOptionsDetailLow", {Settings::TerrainShader::Low, Settings::CityShader::Low, 0.0f}},
    {"MenuOptionsDetailMedium", {Settings::TerrainShader::High, Settings::CityShader::Low, 1.0f}},
    {"MenuOptionsDetailHigh", {Settings::TerrainShader::High, Settings::CityShader::High, 3.5f}},
}};

// The index of the first preset that matches, or -1.
template <class Values, size_t N, class Matches>
int32_t FirstMatch(const std::array<Preset<Values>, N>& presets, Matches&& matches)
{
    // When several rows match, the lowest index wins.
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
    // One unsigned comparison covers both ends of the range: with four presets, 3 gives the last
    // row, while 4 and -1 give null. The setters do nothing on null, so a custom choice of -1 can
    // be handed back to them without changing the record.
    const auto position = static_cast<uint32_t>(index);
    return position < N ? &presets[position].values : nullptr;
}

std::wstring MessageOf(const std::exception& error)
{
    // An engine exception carries its own wide message; any other exception offers only the bytes
    // of what(), which are widened.
    if (const auto* engine = dynamic_cast<const VX5Exception*>(&error))
        return engine->GetMessage();
    return VX5WidenBytes(error.what());
}

// Writes a line to the log and the debugger output; never raises.
void Report(const std::wstring& message) noexcept
{
    // ReadFileInto and SaveMerged call this from their catch handlers, and SaveMerged is noexcept
    // itself: an exception that got out of here would end the program, so everything is swallowed.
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
    // Uses the same narrow conversion as the calls that move and replace the file, so the
    // existence test looks at the name they work on.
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
        // Reached only when parsing and reading raised nothing, so the caller's record changes as
        // a whole or not at all.
        settings = read;
        return true;
    }
    catch (const std::exception& error)
    {
        std::wstring report = L"Error loading settings file:" + path + L"\n" + MessageOf(error);
        const std::wstring kept = folder + L"/" + RMSettings::DamagedFileName;
        // Once the file is moved away, the next Load answers Missing instead of failing on it
        // again, and a later Save cannot overwrite the damaged text. If the move fails, the file
        // stays in place and the next Load tries it once more.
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
    ForEachKey(*this,
               [&element](const auto& member, const std::wstring& key)
               {
                   // The members are const here, so the serializer is bound to a mutable copy.
                   // Removing const and the reference from the type picks the same serializer that
                   // LoadFrom uses for that member.
                   auto value = member;
                   VX5Serializer<std::remove_cvref_t<decltype(member)>>().Bind(value)->SaveChild(key,
                                                                                                 element);
               });
}

void RMSettings::LoadFrom(const VX5XMLTree& element)
{
    // The one key that a file without it reads as true.
    verboseMessages = true;
    // The default above must be set before this pass, so that a value in the file replaces it.
    ForEachKey(
        *this, [&element](auto& member, const std::wstring& key)
        { VX5Serializer<std::remove_cvref_t<decltype(member)>>().Bind(member)->LoadChildren(key, element); });
    // Must come after all keys are read, since the file may hold any number for a volume.
    ClampVolumes();
}

void RMSettings::ClampVolumes()
{
    // The volumes are taken by pointer so that they are corrected in place. NaN needs its own test
    // because it compares false with both limits and would otherwise pass through unchanged.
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
    // Load and SaveMerged build this path themselves, because they also need the bare folder for
    // the damaged file's name. A change of the layout has to be made in all three.
    return files.GetAppDataFolder() + L"/" + FileName;
}

RMSettings::LoadResult RMSettings::Load(VX5FileManager& files)
{
    const std::wstring folder = files.GetAppDataFolder();
    const std::wstring path = folder + L"/" + FileName;
    // With an error code the existence test reports a file system error without throwing. The code
    // is not looked at: the answer false alone decides on Missing, and the record then keeps the
    // values it had.
    std::error_code error;
    if (!std::filesystem::exists(OSPath(path), error))
        return LoadResult::Missing;
    return ReadFileInto(*this, folder, path) ? LoadResult::Loaded : LoadResult::Damaged;
}

void RMSettings::Save(VX5FileManager& files) const
{
    const std::wstring path = GetFilePath(files);
    VX5XMLTree root(L"Settings");
    SaveTo(root);
    // The whole text is built in memory first, so an error while serializing is raised before the
    // file on disk is touched.
    std::ostringstream text;
    root.WriteText(text, "");
    if (!PlatformReplaceFile(VX5ToNarrow(path), text.str()))
        VX5_THROW(VX5Exception, L"Could not write the settings file " + path);
}

void RMSettings::SaveMerged(VX5FileManager& files) const noexcept
{
    try
    {
        // The merge works on a copy: the running record keeps its own presets even where the
        // file's are written. With Medium shadows here and High in the file, the file keeps High
        // and this record stays at Medium.
        RMSettings merged(*this);
        const std::wstring folder = files.GetAppDataFolder();
        const std::wstring path = folder + L"/" + FileName;
        std::error_code error;
        // Starts from the defaults, not from this record. When the file is missing or cannot be
        // read, the block is skipped and this record is written as it stands.
        RMSettings onDisk;
        if (std::filesystem::exists(OSPath(path), error) && ReadFileInto(onDisk, folder, path))
        {
            // The presets the file holds win; a custom combination in the file keeps ours.
            if (const int32_t choice = onDisk.GetTextureDetailChoice(); choice >= 0)
                merged.SetTextureDetailChoice(choice);
            if (const int32_t choice = onDisk.GetShaderDetailChoice(); choice >= 0)
                merged.SetShaderDetailChoice(choice);
            if (const int32_t choice = onDisk.GetShadowChoice(); choice >= 0)
                merged.SetShadowChoice(choice);
            // A file with the Low water shader matches the first preset whatever its other water
            // values are, so the merge then writes that preset's size 0 and false flags in place
            // of the file's own.
            if (const int32_t choice = onDisk.GetWaterChoice(); choice >= 0)
                merged.SetWaterChoice(choice);
            if (const int32_t choice = onDisk.GetGroundCoverChoice(); choice >= 0)
                merged.SetGroundCoverChoice(choice);
        }
        // Everything outside the five preset groups comes from this record, among it the slot
        // numbers that NextSaveName has just advanced.
        merged.Save(files);
    }
    catch (const std::exception& error)
    {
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
    // Quick saves count in their own slots, so an autosave never moves the quick-save number.
    return NextSaveName(files, "QuickSave", numQuickSaveSlots, lastQuickSaveSlot);
}

std::wstring RMSettings::NextSaveName(VX5FileManager& files, const char* stringName, uint32_t slotCount,
                                      uint32_t& lastSlot)
{
    std::wstring name =
        VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(stringName));
    // With zero or one slot the name carries no number and lastSlot stays as it is, so each save
    // gets the same name.
    if (slotCount > 1)
    {
        // With three slots the numbers run 1, 2, 3 and then 1 again, as 4 is past the count. The
        // same test catches a stored number left over from a larger count (7 becomes 8, then 1)
        // and the largest unsigned value, which wraps to 0.
        ++lastSlot;
        if (lastSlot < 1 || lastSlot > slotCount)
            lastSlot = 1;
        name += L" " + std::to_wstring(lastSlot);
    }
    // Stores the advanced slot so that the next run goes on from it. The merged form is used so
    // that presets changed here but not yet saved do not replace those in the file. It raises
    // nothing, so the name is answered even when the write fails.
    SaveMerged(files);
    return name;
}

int32_t RMSettings::GetTextureDetailChoice() const
{
    // The comparison is exact: 0.5 answers 1, while 0.6 answers -1.
    return FirstMatch(TextureDetailPresets, [this](const TextureDetailValues& preset)
                      { return preset.textureDetail == textureDetail; });
}

void RMSettings::SetTextureDetailChoice(int32_t index)
{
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
                          // The sizes count only while the shadow map is on. Sizes of 2048 and
                          // 1024 with both flags set answer 3; 2048 with an effects map of 512
                          // fits no row and answers -1.
                          return !shadowMap || (preset.shadowMapSize == shadowMapSize &&
                                                preset.effectsMapSize == effectsMapSize);
                      });
}

void RMSettings::SetShadowChoice(int32_t index)
{
    if (const ShadowValues* preset = PresetAt(ShadowPresets, index))
    {
        shadowMap = preset->shadowMap;
        // The sizes are written for the presets without a shadow map too, so choosing one of those
        // replaces earlier sizes with 0.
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
            // With the Low shader the map size and the eight flags are ignored, so the answer is
            // 0. With the High shader all of them must fit: size 512 with every flag set lies
            // between Medium and High and answers -1.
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
        // All ten values are written, even those that the getter ignores for the Low shader, so
        // nothing of the former choice remains and GetWaterChoice answers the same index
        // afterwards.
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
    // Exact as well: -5 answers 2, and a bias between two rows, such as -7, answers -1.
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
                          // Low terrain with High city shaders is in no row, so that pair answers
                          // -1 at any distance.
                          return preset.terrainShader == terrainShader && preset.cityShader == cityShader &&
                                 preset.unitShaderLODDist == unitShaderLODDist;
                      });
}

void RMSettings::SetShaderDetailChoice(int32_t index)
{
    if (const ShaderDetailValues* preset = PresetAt(ShaderDetailPresets, index))
    {
        // The three are set together; changing just one of them can turn a preset into a custom
        // combination, which SaveMerged does not take over from the file.
        terrainShader = preset->terrainShader;
        cityShader = preset->cityShader;
        unitShaderLODDist = preset->unitShaderLODDist;
    }
}
