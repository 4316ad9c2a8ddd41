// RMLSettingsPage: the option pages' controls mapped to the settings record, and its loading, saving,
// detection and reset.
#pragma once

#include "game/app/RMSettings.h"

#include <array>
#include <cstdint>

class PlatformGraphicsSystem;
class RMLCheckBox;
class RMLDropDown;
class RMLSlider;
class VX5ExpressionManager;
class VX5FileManager;

/*
 The window's settings record and the controls that show it. Refresh fills every drop-down with
 its choice list's labels and selects the record's current entry (none when no entry matches),
 checks the full-screen box when "Windowed" is off and sets each volume slider to the gain of its
 volume in percent. A change of a control (OnNotification with its id) stores the chosen entry,
 the flipped "Windowed" or the slider's volume in the record, in memory only, and refreshes.

 Load drops the record's edits and reads "Settings.xml" afresh; without a file it runs the
 hardware detection. A record made afresh keeps the adapter report that was enumerated before. Save writes the
 file, raising the record's VX5Exception when it cannot. Detect runs the detection on the record as it is;
 Reset on a record of defaults.
*/
class RMLSettingsPage
{
public:
    // The controls by id: 2000 resolution, 2005 full screen, 2019 detail, 2014 texture, 2015
    // shadow, 2016 water, 2017 grass, 2038 model, 2018 shader, 2036 sound, and the volume sliders
    // 2039 master, 2040 music, 2041 effects, 2042 ambient, 2043 interface, 2044 cutscene.
    struct Controls
    {
        RMLDropDown* resolution = nullptr;
        RMLCheckBox* fullScreen = nullptr;
        RMLDropDown* detail = nullptr;
        RMLDropDown* texture = nullptr;
        RMLDropDown* shadow = nullptr;
        RMLDropDown* water = nullptr;
        RMLDropDown* grass = nullptr;
        RMLDropDown* model = nullptr;
        RMLDropDown* shader = nullptr;
        RMLDropDown* sound = nullptr;
        std::array<RMLSlider*, 6> volumes{};
    };
    static constexpr int32_t FirstVolumeId = 2039;

    RMLSettingsPage(const PlatformGraphicsSystem& system, const VX5ExpressionManager& expressions);

    RMSettings& GetSettings() { return m_settings; }
    void SetControls(const Controls& controls) { m_controls = controls; }

    void Load(VX5FileManager& files);
    void Save(VX5FileManager& files) const;
    void Detect();
    void Reset();
    void Refresh();
    // Answers whether the id is one of the setting controls'.
    bool OnNotification(int32_t id);

private:
    float& Volume(size_t slider);

    const PlatformGraphicsSystem& m_system;
    const VX5ExpressionManager& m_expressions;
    RMSettings m_settings;
    Controls m_controls;
};
