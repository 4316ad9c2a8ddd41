// RMSettings: the user's settings record, kept in "Settings.xml" and shared by the game and the launcher.
#pragma once

#include "vx5/Core/VX5MsecTime.h"
#include "vx5/VX5Caps.h"
#include "vx5/VX5DisplayCaps.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5Point.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PlatformGraphicsSystem;
class VX5ExpressionManager;
class VX5FileManager;
class VX5XMLTree;

/*
 * The one record of user settings: display mode and graphics detail, sound volumes, autosave and
 * quick-save slots, camera panning, the double-click time, the asset list's columns, the
 * loading-tip cursor, and the two values only the launcher uses (the program it starts and the
 * update server's address). A plain record, copyable member by member; its persisted values are
 * public members, each with its default below.
 *
 * It lives in "Settings.xml" in the user's settings folder of the file manager, a text document
 * with the root "Settings" and one child element per key (see RMSettingsSerializer.h for the
 * binding). The file is always replaced whole through a temporary file, so a failed write keeps
 * the previous one; a file that cannot be read is reported, kept beside it as "Settings.xml.bad"
 * and never stops a start.
 *
 * It also holds the labelled choice lists of the option pages and the report of the graphics
 * adapters, neither of them persisted. Each list is built (its labels looked up by name in the
 * game's string table "RM") by the first operation that needs its labels, and kept; answering
 * and selecting presets needs no labels. The overall detail sets six groups at once.
 *
 * Fitting the record to the machine: LoadAutodetect chooses the overall detail and the
 * resolution from the rules of "autodetect.xml" when there is no settings file, Verify brings the
 * shader models and a few details within what the graphics adapter can do at every start. Both
 * read the adapters through the platform's graphics system: the adapter report is enumerated
 * once and kept, and the settings' view of it is taken from that one enumeration. Main thread
 * only.
 */
class RMSettings
{
public:
    // A shader model, major.minor; 0.0 means not chosen yet.
    struct ShaderVersion
    {
        uint32_t major = 0;
        uint32_t minor = 0;

        bool operator==(const ShaderVersion&) const = default;
    };

    // Detail levels of the hardware detection rules.
    enum class Detail : uint32_t
    {
        Lowest = 0,
        Low = 1,
        Medium = 2,
        High = 3,
    };
    enum class TerrainShader : uint32_t
    {
        High = 0,
        Low = 1,
    };
    enum class WaterShader : uint32_t
    {
        High = 0,
        Low = 1,
    };
    enum class CityShader : uint32_t
    {
        High = 0,
        Low = 1,
    };
    enum class AdvancedSoundDetail : uint32_t
    {
        Off = 0,
        Low = 1,
        High = 2,
    };
    enum class MousePanStyle : uint32_t
    {
        Terrain = 0,
        Camera = 1,
    };
    enum class EdgePanStyle : uint32_t
    {
        Off = 0,
        Auto = 1,
        Push = 2,
    };

    // The members that each preset of a choice list stands for.
    struct TextureDetailValues
    {
        float textureDetail;
    };
    struct ShadowValues
    {
        bool shadowMap;
        uint32_t shadowMapSize;
        uint32_t effectsMapSize;
        bool shadowVolumes;
    };
    struct WaterValues
    {
        WaterShader waterShader;
        uint32_t waterEffectsMapSize;
        bool terrainReflections;
        bool cityReflections;
        bool unitReflections;
        bool groundCoverReflections;
        bool terrainRefractions;
        bool cityRefractions;
        bool unitRefractions;
        bool groundCoverRefractions;
    };
    struct GroundCoverValues
    {
        float groundCoverLODBias;
    };
    struct ModelDetailValues
    {
        float unitLODBias;
        float buildingLODBias;
    };
    struct ShaderDetailValues
    {
        TerrainShader terrainShader;
        CityShader cityShader;
        float unitShaderLODDist;
    };
    struct SoundDetailValues
    {
        float soundVariations;
        AdvancedSoundDetail advancedSoundDetail;
    };
    // The entries of the six groups that an overall detail level selects, in the order texture
    // detail, shadows, water, ground cover, model detail, shader detail.
    struct OverallDetailValues
    {
        std::array<uint32_t, 6> groupChoices;
    };

    // One entry of a choice list: its label and the values it stands for.
    template <class Values> struct Choice
    {
        std::wstring label;
        Values values;
    };

    // What reading "Settings.xml" came to.
    enum class LoadResult
    {
        Loaded,  // the record holds what the file says
        Missing, // there is no file; the record is unchanged
        Damaged, // the file could not be read: reported, kept as "Settings.xml.bad", record unchanged
    };

    // The file's name in the user's settings folder, and the name a damaged file is kept under.
    static constexpr const wchar_t* FileName = L"Settings.xml";
    // The detection rules, relative to the current folder (the game folder).
    static constexpr const wchar_t* AutodetectFileName = L"autodetect.xml";
    // The PCI vendor id of the adapters whose vertex shader 3.0 the game does not use.
    static constexpr uint32_t ShaderModel2VendorId = 0x1002;
    // Below this figure of video memory (MiB) the water gets its lowest preset.
    static constexpr uint32_t MinWaterVideoMemory = 128;
    static constexpr const wchar_t* DamagedFileName = L"Settings.xml.bad";
    // The program the launcher starts, and the update server it asks, unless the file says otherwise.
    static constexpr const char* DefaultCommand = "quendral.exe";
    static constexpr const char* DefaultUpdateURL = "http://localhost/quendral/update";
    // The Ed25519 public key (64 hexadecimal digits) that the update server's lists must be
    // signed with: the release key, whose private half never leaves the release machine.
    static constexpr const char* DefaultUpdatePublicKey =
        "2820f1f394c870aa6cb161bd1ba64a48482f8c2d4fde7604e8580e1de970f755";
    // The volumes are decibels in [MinVolume, MaxVolume].
    static constexpr float MinVolume = -100.0f;
    static constexpr float MaxVolume = 0.0f;

    /*
     * The variables of the detection rules: "hal", "pixelversion", "vertexversion", "vendorid"
     * and "deviceid" from the record's adapter report (read on first use), "videomem" (MiB of
     * dedicated video memory, 0 when the driver does not tell) asked of the graphics system's
     * primary adapter each time, and
     * the system assessment scores "weid3d", "weidwm", "winsatalpha", "winsatalu", "winsattex",
     * "winsatdwm" and "winsatvideomembandwidth", which are not a number here: the system has no
     * assessment tool. Names are exact; a path with members, a write, or a fact the report lacks
     * (no adapter, no hardware device) is not answered. One resolver serves one detection run.
     */
    class SettingsResolver : public VX5ExpressionVarResolver
    {
    public:
        SettingsResolver(const PlatformGraphicsSystem& system, RMSettings& settings)
            : m_system(system), m_settings(settings)
        {
        }

        uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                 uint32_t mode) override;

    private:
        const PlatformGraphicsSystem& m_system;
        RMSettings& m_settings;
    };

    // Every member at its default; the choice lists empty, the adapter report not read.
    RMSettings() = default;
    // Every member at its default, with an adapter report that was enumerated before (a record
    // made afresh keeps the run's one enumeration); its view is taken from it on first use.
    explicit RMSettings(VX5Caps report) : m_report(std::move(report)) {}

    // The binding to XML: one child element per key, in the file's order, and the reading of
    // every key by name (the last element of a name wins; a key without an element leaves its
    // member as it was, except "VerboseMessages", which becomes true). The volumes are clamped
    // into [-100, 0] after reading. Raises the value readers' errors.
    void SaveTo(VX5XMLTree& element) const;
    void LoadFrom(const VX5XMLTree& element);

    // The full path of "Settings.xml" in the file manager's user settings folder (created when
    // missing).
    static std::wstring GetFilePath(VX5FileManager& files);
    // Reads "Settings.xml" (text or Fast Infoset) into the record. A file that cannot be read is
    // written to the log and the debugger output as "Error loading settings file:", the path, a
    // line break and the reader's message, renamed to "Settings.xml.bad" (replacing an older one)
    // and answered as Damaged; the record is then unchanged. Raises only when the settings folder
    // cannot be named.
    LoadResult Load(VX5FileManager& files);
    // Writes the record to "Settings.xml", replacing the file through a temporary file beside it.
    // Raises VX5Exception when the file cannot be written; the old file then stays as it was.
    void Save(VX5FileManager& files) const;
    // The save of everything but the option pages: a copy of the record in which the texture
    // detail, shader detail, shadow, water and ground cover presets that the file on disk holds
    // (edited meanwhile by the launcher, say) replace the running program's, written as Save
    // does. A file that cannot be read counts as absent (it is reported and kept as a damaged
    // file first). Never raises: a failure to write is reported to the log and the debugger
    // output, and the old file stays.
    void SaveMerged(VX5FileManager& files) const noexcept;

    // The name of the next autosave: the game string "AutoSave", and with more than one slot a
    // blank and the next slot number (1 up to "NumAutoSaveSlots", then 1 again), the slot being
    // stored in "LastAutoSaveSlot". Then saves with SaveMerged. Raises the string table's error
    // when the game string is missing.
    std::wstring NextAutoSaveName(VX5FileManager& files);
    // The same with "QuickSave", "NumQuickSaveSlots" and "LastQuickSaveSlot".
    std::wstring NextQuickSaveName(VX5FileManager& files);

    // Preset groups: the index of the first preset whose values the members hold, or -1 for a
    // custom combination; the selection of a preset, which copies its values into the members
    // (an index past the last preset, -1 included, changes nothing); the label of the preset the
    // members hold, or the game string "MenuOptionsDetailCustom"; and the whole list, for a
    // drop-down. Labels raise the string table's error when the game string is missing.
    int32_t GetTextureDetailChoice() const;
    void SetTextureDetailChoice(int32_t index);
    std::wstring GetTextureDetailLabel();
    const std::vector<Choice<TextureDetailValues>>& GetTextureDetailList();
    // Presets match on "ShadowMap" and "ShadowVolumes", and on the two sizes only with the
    // shadow map on.
    int32_t GetShadowChoice() const;
    void SetShadowChoice(int32_t index);
    std::wstring GetShadowLabel();
    const std::vector<Choice<ShadowValues>>& GetShadowList();
    // Presets match on "WaterShader", and on the size and the eight flags only with the high
    // water shader.
    int32_t GetWaterChoice() const;
    void SetWaterChoice(int32_t index);
    std::wstring GetWaterLabel();
    const std::vector<Choice<WaterValues>>& GetWaterList();
    int32_t GetGroundCoverChoice() const;
    void SetGroundCoverChoice(int32_t index);
    std::wstring GetGroundCoverLabel();
    const std::vector<Choice<GroundCoverValues>>& GetGroundCoverList();
    int32_t GetModelDetailChoice() const;
    void SetModelDetailChoice(int32_t index);
    std::wstring GetModelDetailLabel();
    const std::vector<Choice<ModelDetailValues>>& GetModelDetailList();
    int32_t GetShaderDetailChoice() const;
    void SetShaderDetailChoice(int32_t index);
    std::wstring GetShaderDetailLabel();
    const std::vector<Choice<ShaderDetailValues>>& GetShaderDetailList();
    int32_t GetSoundDetailChoice() const;
    void SetSoundDetailChoice(int32_t index);
    std::wstring GetSoundDetailLabel();
    const std::vector<Choice<SoundDetailValues>>& GetSoundDetailList();
    // The overall detail (0 Lowest, 1 Low, 2 Medium, 3 High) stands for one preset in each of
    // texture detail, shadows, water, ground cover, model detail and shader detail; the members
    // form it when all six groups are at its presets. Selecting it selects the six in that order.
    int32_t GetOverallDetailChoice() const;
    void SetOverallDetailChoice(int32_t index);
    std::wstring GetOverallDetailLabel();
    const std::vector<Choice<OverallDetailValues>>& GetOverallDetailList();

    // Shader models, labelled "v1.1", "v1.4", "v2.0", "v3.0" (pixel) and "v1.1", "v2.0", "v3.0"
    // (vertex). The vertex list has no index operation.
    int32_t GetPixelShaderChoice() const;
    void SetPixelShaderChoice(int32_t index);
    const std::vector<Choice<ShaderVersion>>& GetPixelShaderList();
    void SetVertexShaderChoice(int32_t index);
    const std::vector<Choice<ShaderVersion>>& GetVertexShaderList();

    // Resolutions: entry 0 is the desktop resolution (0 x 0, labelled with the game string
    // "MenuOptionsDesktopResolution"), then one entry per display mode of the first adapter in
    // the report's order, labelled as "1920x1080 (16:9)". Building the list reads the adapter
    // report when it has not been read; a report that could not be read leaves the list empty.
    const std::vector<Choice<VX5Point>>& GetResolutionList(const PlatformGraphicsSystem& system);
    // The index of the entry that "Resolution" stands for (0 for 0 x 0), or -1: none matches or
    // the list has not been built.
    int32_t GetResolutionChoice() const;
    // Sets "Resolution" from an entry of the built list; an index past its end changes nothing.
    void SetResolutionChoice(int32_t index);
    // Chooses the resolution for a limit in thousands of pixels (NoPixelLimit for none): the
    // desktop resolution when the desktop has fewer pixels than the limit, else the largest
    // listed mode of the desktop's aspect (width * 100 / height) within the limit (the first of
    // equal ones), else the desktop resolution. A desktop that cannot be read gets the desktop
    // resolution.
    void ChooseResolution(uint32_t limitThousands, const PlatformGraphicsSystem& system);
    static constexpr uint32_t NoPixelLimit = 0xFFFFFFFFu;

    // The game strings for "EdgePanStyle" and "MousePanStyle".
    std::wstring GetEdgePanLabel() const;
    std::wstring GetMousePanLabel() const;

    // The option pages' view of the six volumes by channel: 0 "MasterVolume", 1 "AtmosVolume",
    // 2 "EffectsVolume", 3 "GUIVolume", 4 "MusicVolume", 5 "CutsceneVolume". The gain is
    // 2^(decibels / 10) clamped to 0..1; setting one stores its decibels (-80 below 2^-8). Another
    // channel answers 0 and sets nothing.
    static constexpr int32_t VolumeChannels = 6;
    float GetVolumeGain(int32_t channel) const;
    void SetVolumeGain(int32_t channel, float gain);
    // Whether the system's performance assessment rules the machine out: this platform has no
    // such assessment, so never.
    bool IsExperienceIndexUnusable() const { return false; }

    // The adapter report, enumerated from the graphics system on first use: the one read of the
    // adapters, which the launcher's export writes too.
    const VX5Caps& ReadReport(const PlatformGraphicsSystem& system);
    const VX5Caps& GetReport() const { return m_report; }
    // The settings' view of that report, taken from it on first use.
    const VX5DisplayCaps& ReadDisplayCaps(const PlatformGraphicsSystem& system);
    const VX5DisplayCaps& GetDisplayCaps() const { return m_displayCaps; }

    // Runs the detection rules of the file (relative to the current folder; includes likewise)
    // with the expression manager's infix expressions over SettingsResolver's variables, then
    // selects the overall detail the rules allow at most, chooses the resolution for their pixel
    // limit and turns "Windowed" off. Other members stay. Raises the XML reader's and the value
    // readers' errors and VX5Exception for an element outside the rules' grammar (naming the
    // element and the file); the record is then unchanged.
    void LoadAutodetect(const VX5ExpressionManager& expressions, const PlatformGraphicsSystem& system,
                        const std::wstring& fileName = AutodetectFileName);
    // Brings the record within what the first adapter can do; answers false when the report lists
    // no adapter. Without a hardware device: the overall detail Lowest, and true. Else: a shader
    // model not chosen (major below 1) or above the device's highest becomes the device's
    // highest; vertex model 3 or more on an adapter of vendor 0x1002 selects both models "v2.0";
    // a device with less than 128 MiB of video memory gets the lowest water; volumes above 0
    // become 0. Raises VX5Exception with the game string "ErrorInsufficientShaders" (its
    // "%PIXMODEL%" and "%VERTMODEL%" as "major.minor") when either model is then below 2.0.
    bool Verify(const PlatformGraphicsSystem& system);

    // Display.
    VX5Point resolution;        // "Resolution": width and height in pixels; 0 x 0 is the desktop's
    VX5Point windowPos;         // "WindowPos": the window's position in windowed mode
    bool windowed = false;      // "Windowed"
    ShaderVersion pixelShader;  // "PixelShader"
    ShaderVersion vertexShader; // "VertexShader"
    // Launcher.
    std::string command = DefaultCommand;                 // "Command"
    std::string updateURL = DefaultUpdateURL;             // "UpdateURL"
    std::string updatePublicKey = DefaultUpdatePublicKey; // "UpdatePublicKey"
    // Graphics detail.
    bool shadowMap = true;                             // "ShadowMap"
    uint32_t shadowMapSize = 2048;                     // "ShadowMapSize", texels
    bool shadowVolumes = true;                         // "ShadowVolumes"
    uint32_t effectsMapSize = 1024;                    // "EffectsMapSize", texels
    TerrainShader terrainShader = TerrainShader::High; // "TerrainShader"
    WaterShader waterShader = WaterShader::High;       // "WaterShader"
    CityShader cityShader = CityShader::High;          // "CityShader"
    uint32_t waterEffectsMapSize = 1024;               // "WaterEffectsMapSize", texels
    bool terrainReflections = true;                    // "TerrainReflections"
    bool cityReflections = true;                       // "CityReflections"
    bool unitReflections = true;                       // "UnitReflections"
    bool groundCoverReflections = true;                // "GroundCoverReflections"
    bool terrainRefractions = true;                    // "TerrainRefractions"
    bool cityRefractions = true;                       // "CityRefractions"
    bool unitRefractions = true;                       // "UnitRefractions"
    bool groundCoverRefractions = true;                // "GroundCoverRefractions"
    float groundCoverLODBias = 0.0f;                   // "GroundCoverLODBias"
    float textureDetail = 1.0f;                        // "TextureDetail", 0 (lowest) to 1 (full)
    float unitLODBias = 0.0f;                          // "UnitLODBias"
    float unitShaderLODDist = 3.5f;                    // "UnitShaderLODDist"
    float buildingLODBias = 0.0f;                      // "BuildingLODBias"
    // Sound: volumes in decibels, -100 (silent) to 0 (full).
    float masterVolume = 0.0f;                                           // "MasterVolume"
    float atmosVolume = 0.0f;                                            // "AtmosVolume"
    float effectsVolume = 0.0f;                                          // "EffectsVolume"
    float guiVolume = 0.0f;                                              // "GUIVolume"
    float musicVolume = 0.0f;                                            // "MusicVolume"
    float cutsceneVolume = 0.0f;                                         // "CutsceneVolume"
    float soundVariations = 0.75f;                                       // "SoundVariations", 0 to 1
    AdvancedSoundDetail advancedSoundDetail = AdvancedSoundDetail::High; // "AdvancedSoundDetail"
    // Play.
    bool avoidForestPaths = false; // "AvoidForestPaths"
    // How far one frame of resize drag goes: at 60 frames a second, one step per six steady frames.
    float formationResizeScale = 0.025f; // "FormationResizeScale"
    bool verboseMessages = false;  // "VerboseMessages"; true when read from a file without it
    // The asset list dialog: its tab, and per list (two) the sort column and its reversal.
    uint32_t assetListTab = 0;                     // "AssetListTab"
    std::array<uint32_t, 2> assetListSortColumn{}; // "AssetListSortColumn0", "AssetListSortColumn1"
    std::array<bool, 2> assetListSortReverse{};    // "AssetListSortReverse0", "AssetListSortReverse1"
    // Controls.
    EdgePanStyle edgePanStyle = EdgePanStyle::Push;       // "EdgePanStyle"
    MousePanStyle mousePanStyle = MousePanStyle::Terrain; // "MousePanStyle"
    VX5MsecTime msecDoubleClick = VX5MsecTime(250);       // "msecDoubleClick"
    uint32_t nextLoadingTip = 0;                          // "NextLoadingTip"
    // Saving: 0 autosave slots or 0 minutes turn autosaving off; slot 0 is none used yet.
    uint32_t numAutoSaveSlots = 3;          // "NumAutoSaveSlots"
    uint32_t numQuickSaveSlots = 1;         // "NumQuickSaveSlots"
    uint32_t lastAutoSaveSlot = 0;          // "LastAutoSaveSlot"
    uint32_t lastQuickSaveSlot = 0;         // "LastQuickSaveSlot"
    uint32_t autoSaveFrequencyMinutes = 30; // "AutoSaveFrequencyMinutes"

private:
    // The game string, then the next slot in lastSlot when there is more than one slot.
    std::wstring NextSaveName(VX5FileManager& files, const char* stringName, uint32_t slotCount,
                              uint32_t& lastSlot);
    void ClampVolumes();

    // The choice lists of the option pages, built on first use; empty until then.
    std::vector<Choice<VX5Point>> m_resolutionChoices;
    std::vector<Choice<OverallDetailValues>> m_overallDetailChoices;
    std::vector<Choice<TextureDetailValues>> m_textureDetailChoices;
    std::vector<Choice<ShadowValues>> m_shadowChoices;
    std::vector<Choice<WaterValues>> m_waterChoices;
    std::vector<Choice<GroundCoverValues>> m_groundCoverChoices;
    std::vector<Choice<ModelDetailValues>> m_modelDetailChoices;
    std::vector<Choice<ShaderDetailValues>> m_shaderDetailChoices;
    std::vector<Choice<ShaderVersion>> m_pixelShaderChoices;
    std::vector<Choice<ShaderVersion>> m_vertexShaderChoices;
    std::vector<Choice<SoundDetailValues>> m_soundDetailChoices;
    // The graphics adapters' report, enumerated on first use, and the settings' view of it.
    VX5Caps m_report;
    VX5DisplayCaps m_displayCaps;
};
