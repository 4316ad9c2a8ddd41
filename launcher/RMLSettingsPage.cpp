// RMLSettingsPage: lists into drop-downs, controls into the record.
#include "RMLSettingsPage.h"

#include "RMLCheckBox.h"
#include "RMLDropDown.h"
#include "RMLSlider.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>

namespace
{
// The drop-downs' text for no selection.
constexpr const char* PlaceholderString = "MenuOptionsDetailCustom";

template <class List> void Fill(RMLDropDown* dropDown, const List& list, int32_t current)
{
    if (dropDown == nullptr)
        return;
    dropDown->Clear();
    for (const auto& choice : list)
        dropDown->AddItem(VX5ToNarrow(choice.label));
    dropDown->SetSelection(current);
    VX5UTF8String placeholder;
    if (VX5Language::FindTable(VX5LanguageGameTable).TryFindString(PlaceholderString, placeholder))
        dropDown->SetPlaceholder(placeholder.GetBytes());
}

// The drop-down's selection when it names another entry than the current one, else -1.
int32_t NewChoice(const RMLDropDown* dropDown, int32_t current)
{
    const int32_t selection = dropDown == nullptr ? -1 : dropDown->GetSelection();
    return selection != current ? selection : -1;
}
} // namespace

RMLSettingsPage::RMLSettingsPage(const PlatformGraphicsSystem& system,
                                 const VX5ExpressionManager& expressions)
    : m_system(system), m_expressions(expressions)
{
}

void RMLSettingsPage::Load(VX5FileManager& files)
{
    m_settings = RMSettings(m_settings.GetReport());
    if (m_settings.Load(files) == RMSettings::LoadResult::Missing)
        m_settings.LoadAutodetect(m_expressions, m_system);
}

void RMLSettingsPage::Save(VX5FileManager& files) const
{
    m_settings.Save(files);
}

void RMLSettingsPage::Detect()
{
    m_settings.LoadAutodetect(m_expressions, m_system);
    Refresh();
}

void RMLSettingsPage::Reset()
{
    m_settings = RMSettings(m_settings.GetReport());
    Detect();
}

float& RMLSettingsPage::Volume(size_t slider)
{
    std::array<float*, 6> volumes = {&m_settings.masterVolume,  &m_settings.musicVolume,
                                     &m_settings.effectsVolume, &m_settings.atmosVolume,
                                     &m_settings.guiVolume,     &m_settings.cutsceneVolume};
    return *volumes[slider];
}

void RMLSettingsPage::Refresh()
{
    // The choice needs the list built first.
    const auto& resolutions = m_settings.GetResolutionList(m_system);
    Fill(m_controls.resolution, resolutions, m_settings.GetResolutionChoice());
    if (m_controls.fullScreen != nullptr)
        m_controls.fullScreen->SetChecked(!m_settings.windowed);
    Fill(m_controls.texture, m_settings.GetTextureDetailList(), m_settings.GetTextureDetailChoice());
    Fill(m_controls.shadow, m_settings.GetShadowList(), m_settings.GetShadowChoice());
    Fill(m_controls.water, m_settings.GetWaterList(), m_settings.GetWaterChoice());
    Fill(m_controls.grass, m_settings.GetGroundCoverList(), m_settings.GetGroundCoverChoice());
    Fill(m_controls.model, m_settings.GetModelDetailList(), m_settings.GetModelDetailChoice());
    Fill(m_controls.shader, m_settings.GetShaderDetailList(), m_settings.GetShaderDetailChoice());
    for (size_t i = 0; i < m_controls.volumes.size(); ++i)
        if (m_controls.volumes[i] != nullptr)
        {
            const float gain = std::clamp(GainFromDecibels(Volume(i)), 0.0f, 1.0f);
            m_controls.volumes[i]->SetPosition(static_cast<int32_t>(std::clamp(gain * 100.0f, 0.0f, 100.0f)));
        }
    Fill(m_controls.sound, m_settings.GetSoundDetailList(), m_settings.GetSoundDetailChoice());
    Fill(m_controls.detail, m_settings.GetOverallDetailList(), m_settings.GetOverallDetailChoice());
}

bool RMLSettingsPage::OnNotification(int32_t id)
{
    RMSettings& s = m_settings;
    int32_t choice = -1;
    switch (id)
    {
    case 2000:
        if ((choice = NewChoice(m_controls.resolution, s.GetResolutionChoice())) >= 0)
            s.SetResolutionChoice(choice);
        break;
    case 2005:
        s.windowed = !s.windowed;
        break;
    case 2019:
        if ((choice = NewChoice(m_controls.detail, s.GetOverallDetailChoice())) >= 0)
            s.SetOverallDetailChoice(choice);
        break;
    case 2014:
        if ((choice = NewChoice(m_controls.texture, s.GetTextureDetailChoice())) >= 0)
            s.SetTextureDetailChoice(choice);
        break;
    case 2015:
        if ((choice = NewChoice(m_controls.shadow, s.GetShadowChoice())) >= 0)
            s.SetShadowChoice(choice);
        break;
    case 2016:
        if ((choice = NewChoice(m_controls.water, s.GetWaterChoice())) >= 0)
            s.SetWaterChoice(choice);
        break;
    case 2017:
        if ((choice = NewChoice(m_controls.grass, s.GetGroundCoverChoice())) >= 0)
            s.SetGroundCoverChoice(choice);
        break;
    case 2038:
        if ((choice = NewChoice(m_controls.model, s.GetModelDetailChoice())) >= 0)
            s.SetModelDetailChoice(choice);
        break;
    case 2018:
        if ((choice = NewChoice(m_controls.shader, s.GetShaderDetailChoice())) >= 0)
            s.SetShaderDetailChoice(choice);
        break;
    case 2036:
        if ((choice = NewChoice(m_controls.sound, s.GetSoundDetailChoice())) >= 0)
            s.SetSoundDetailChoice(choice);
        break;
    default:
        if (id < FirstVolumeId || id >= FirstVolumeId + static_cast<int32_t>(m_controls.volumes.size()))
            return false;
        if (const RMLSlider* slider = m_controls.volumes[static_cast<size_t>(id - FirstVolumeId)])
            Volume(static_cast<size_t>(id - FirstVolumeId)) =
                DecibelsFromGain(static_cast<float>(slider->GetPosition()) / 100.0f);
        return true;
    }
    Refresh();
    return true;
}
