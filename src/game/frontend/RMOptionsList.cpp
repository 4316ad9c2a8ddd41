// RMOptionsScene: the options list: its pages filled from the edited copy, and what each of its links changes.
#include "game/frontend/RMOptionsScene.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace
{
// GUI sound "buttonsmall".
constexpr int32_t SmallClickSound = 1;
// One click moves a gain by a twentieth of the full range, so 0.50 becomes 0.55 or 0.45.
constexpr float VolumeStep = 0.05f;

// The four ways a fill rule changes the element of an id; an id the page lacks is skipped.
class PageFiller
{
public:
    // Only a reference is kept, so the page must outlive the filler; RefreshOptionsList holds both
    // for one call.
    explicit PageFiller(VX5XMLTree& page) : m_page(page) {}

    // The text is added as a further child and nothing is removed, so an id is to be filled once
    // per freshly made page.
    void Text(const wchar_t* id, const std::wstring& text) const
    {
        if (VX5XMLTree* element = m_page.FindChildByAttribute(id, true))
            element->AddChild(new VX5XMLCData(text));
    }
    void Number(const wchar_t* id, int32_t value) const
    {
        if (VX5XMLTree* element = m_page.FindChildByAttribute(id, true))
            element->AddChild(new VX5XMLInt(value));
    }
    // Switches an element by renaming it: it bears the real tag name when shown and the
    // placeholder name when not. Its attributes and children stay as they are.
    void Tag(const wchar_t* id, bool shown, const wchar_t* name, const wchar_t* placeholder) const
    {
        if (VX5XMLTree* element = m_page.FindChildByAttribute(id, true))
            element->SetName(shown ? name : placeholder);
    }
    void Image(const wchar_t* id, bool shown) const { Tag(id, shown, L"img", L"img-placeholder"); }
    // Writes the attribute for true as well as false, so the result does not depend on what the
    // mark-up text held before.
    void Visible(const wchar_t* id, bool visible) const
    {
        if (VX5XMLTree* element = m_page.FindChildByAttribute(id, true))
            element->SetAttribute(L"visible", new VX5XMLBool(visible));
    }

private:
    VX5XMLTree& m_page;
};

// Gives the name of the mark-up text for a page. A number without a case of its own falls to
// graphics, the one page for which the advanced flag matters.
const char* PageText(int32_t page, bool advancedGraphics)
{
    switch (page)
    {
    case RMOptionsScene::SoundPage:
        return "MenuOptionsSound";
    case RMOptionsScene::GameplayPage:
        return "MenuOptionsGameplay";
    case RMOptionsScene::ControlsPage:
        return "MenuOptionsControls";
    default:
        return advancedGraphics ? "MenuOptionsGraphicsAdvanced" : "MenuOptionsGraphicsSimple";
    }
}

// The volume rows in their channels.
struct VolumeRow
{
    // Serves twice: as the id of the element that shows the percentage and as the stem of the
    // arrow links, so "music" answers to "musicprev" and "musicnext".
    const wchar_t* id;
    int32_t channel;
};
// The rows do not follow the channel numbers: "music" is channel 4 and "effects" channel 2. The
// channel must therefore be read from the row, not from its position.
constexpr VolumeRow VolumeRows[] = {{L"master", 0}, {L"music", 4},  {L"effects", 2},
                                    {L"ambient", 1}, {L"gui", 3},   {L"cutscene", 5}};

// A choice list of the record: its index, its selection and its number of entries.
struct ListAccess
{
    // Member pointers let one pair of cycling methods serve every list in the table of
    // OnOptionsLink.
    int32_t (RMSettings::*get)() const;
    void (RMSettings::*set)(int32_t);
    // The wrap point for cycling: with 4 entries the indices run from 0 to 3.
    int32_t count;
};
} // namespace

// Rebuilds the whole list from the edited copy on each call, starting from new mark-up, so nothing
// of an earlier fill remains. It fills the ids of all pages without asking which one is shown,
// since PageFiller skips those that the page lacks. Call it after any change to the copy, the page
// number or the difficulty; otherwise the screen keeps the old values.
void RMOptionsScene::RefreshOptionsList()
{
    VX5EntityGUIPageLayout& list = RMFrontEndPage(*this, "OptionsList", true);
    const std::unique_ptr<VX5XMLTree> page = RMFrontEndMarkup(PageText(m_page, m_advancedGraphics));
    // The controls page is the one page shown without wrapping. The flag is compared first, so the
    // text is invalidated only when a page change really alters it.
    const bool wrap = m_page != ControlsPage;
    if (list.GetPageTexture().GetWrap() != wrap)
    {
        list.GetPageTexture().SetWrap(wrap);
        list.InvalidateText();
    }
    RMApp* application = App();
    // The live settings serve only for comparison and for the experience index; every value shown
    // comes from the copy.
    const RMSettings* live = application != nullptr ? &application->GetSettings() : nullptr;
    RMSettings& copy = m_settings;
    const PageFiller fill(*page);

    // The custom text stands when there is no application or the choice lies outside the list,
    // such as -1 for a size that matches no entry.
    std::wstring resolutionText = RMFrontEndText("MenuOptionsDetailCustom");
    if (application != nullptr)
    {
        const auto& resolutions = copy.GetResolutionList(application->GetGraphicsHardware());
        const int32_t resolution = copy.GetResolutionChoice();
        if (resolution >= 0 && static_cast<size_t>(resolution) < resolutions.size())
            resolutionText = resolutions[static_cast<size_t>(resolution)].label;
    }
    fill.Text(L"resolution", resolutionText);
    // Checked and unchecked are two elements fed with opposite conditions, so exactly one of them
    // becomes an image. The other check boxes and the difficulty arrows work the same way.
    fill.Image(L"fullscreenchecked", !copy.windowed);
    fill.Image(L"fullscreenunchecked", copy.windowed);
    fill.Text(L"detail", copy.GetOverallDetailLabel());
    fill.Text(L"texture", copy.GetTextureDetailLabel());
    fill.Text(L"shader", copy.GetShaderDetailLabel());
    fill.Text(L"shadow", copy.GetShadowLabel());
    fill.Text(L"water", copy.GetWaterLabel());
    fill.Text(L"grass", copy.GetGroundCoverLabel());
    fill.Text(L"model", copy.GetModelDetailLabel());
    // Compares list indices of the six detail choices, so the warning goes away again once the
    // user cycles back to the live values. Resolution, window mode and sound detail do not count,
    // and without an application there is no warning.
    const bool graphicsDiffer =
        live != nullptr && (copy.GetTextureDetailChoice() != live->GetTextureDetailChoice() ||
                            copy.GetShaderDetailChoice() != live->GetShaderDetailChoice() ||
                            copy.GetShadowChoice() != live->GetShadowChoice() ||
                            copy.GetWaterChoice() != live->GetWaterChoice() ||
                            copy.GetGroundCoverChoice() != live->GetGroundCoverChoice() ||
                            copy.GetModelDetailChoice() != live->GetModelDetailChoice());
    fill.Visible(L"graphicsdetailwarning", graphicsDiffer);
    fill.Visible(L"badweiwarning", live != nullptr && live->IsExperienceIndexUnusable());
    // Gains run from 0 to 1 and are shown as whole percentages with the fraction cut off: 0.5
    // gives 50.
    for (const VolumeRow& row : VolumeRows)
        fill.Number(row.id, static_cast<int32_t>(copy.GetVolumeGain(row.channel) * 100.0f));
    fill.Text(L"sound", copy.GetSoundDetailLabel());
    // Hidden whatever the sound choice is; the attribute is still written, so the mark-up's own
    // value does not show.
    fill.Visible(L"sounddetailwarning", false);
    // Index 0 is casual and 1 is normal; any other value reads as expert.
    fill.Text(L"difficulty", RMFrontEndText(m_difficulty == 0   ? "MenuOptionsDifficultyCasual"
                                            : m_difficulty == 1 ? "MenuOptionsDifficultyNormal"
                                                                : "MenuOptionsDifficultyExpert"));
    // While locked, the value takes the "colour" tag and the disabled arrows replace the normal
    // ones. This is display only; OnOptionsLink checks the lock again before it changes anything.
    const bool locked = IsDifficultyLocked();
    fill.Tag(L"difficultycolour", locked, L"colour", L"colour-placeholder");
    fill.Image(L"difficultyleftnormal", !locked);
    fill.Image(L"difficultyrightnormal", !locked);
    fill.Image(L"difficultyleftdisabled", locked);
    fill.Image(L"difficultyrightdisabled", locked);
    fill.Number(L"quicksaveslots", static_cast<int32_t>(copy.numQuickSaveSlots));
    // Zero slots means that automatic saving is off, so a text stands in place of the number. The
    // frequency below treats 0 minutes alike.
    if (copy.numAutoSaveSlots == 0)
        fill.Text(L"autosaveslots", RMFrontEndText("MenuOptionsAutoSaveDisabled"));
    else
        fill.Number(L"autosaveslots", static_cast<int32_t>(copy.numAutoSaveSlots));
    if (copy.autoSaveFrequencyMinutes == 0)
        fill.Text(L"autosavefreq", RMFrontEndText("MenuOptionsAutoSaveDisabled"));
    else
    {
        // The number is put into the translated text, so each language can place it freely: with
        // 15 minutes, "%MINUTES%" becomes "15".
        std::wstring frequency = RMFrontEndText("MenuOptionsAutoSaveFrequency");
        VX5StringReplaceAll(frequency, L"%MINUTES%", std::to_wstring(copy.autoSaveFrequencyMinutes));
        fill.Text(L"autosavefreq", frequency);
    }
    fill.Image(L"verbosemessageschecked", copy.verboseMessages);
    fill.Image(L"verbosemessagesunchecked", !copy.verboseMessages);
    fill.Text(L"edgepan", RMFrontEndText(copy.edgePanStyle == RMSettings::EdgePanStyle::Off    ? "MenuOptionsEdgePanOff"
                                         : copy.edgePanStyle == RMSettings::EdgePanStyle::Push ? "MenuOptionsEdgePanPush"
                                                                                               : "MenuOptionsEdgePanAuto"));
    fill.Text(L"mousepan", RMFrontEndText(static_cast<uint32_t>(copy.mousePanStyle) == 0 ? "MenuOptionsMousePanTerrain"
                                                                                         : "MenuOptionsMousePanCamera"));
    fill.Number(L"doubleclickdelay", static_cast<int32_t>(copy.msecDoubleClick.GetMilliseconds()));

    // Must come after the fills and before SetString: it works on the tree, and the page layout is
    // then given the finished result.
    if (application != nullptr)
        application->GetInputManager().ExpandBindingPlaceholders(*page);
    list.SetString(*page, true);
}

// Steps back with wrap-around. With 4 entries, 2 gives 1, while 0 gives 3. An index of -1, where
// no entry matches, also goes to the last entry, so a custom value leads back into the list.
void RMOptionsScene::CyclePrevious(const std::function<int32_t()>& get, const std::function<void(int32_t)>& set,
                                   int32_t count)
{
    int32_t index = get();
    if (index <= 0)
        index = count;
    set(index - 1);
}

// Steps forward with wrap-around. With 4 entries, 1 gives 2 and 3 gives 0; an index of -1 goes to
// the first entry.
void RMOptionsScene::CycleNext(const std::function<int32_t()>& get, const std::function<void(int32_t)>& set,
                               int32_t count)
{
    const int32_t index = get();
    set(index >= count - 1 ? 0 : index + 1);
}

void RMOptionsScene::VolumeUp(int32_t channel)
{
    // The cap keeps the last step inside the range: 0.98 becomes 1.0 and not 1.03. Only the edited
    // copy changes here.
    m_settings.SetVolumeGain(channel, std::min(m_settings.GetVolumeGain(channel) + VolumeStep, 1.0f));
}

void RMOptionsScene::VolumeDown(int32_t channel)
{
    // The floor keeps the gain from going negative: 0.03 becomes 0.
    m_settings.SetVolumeGain(channel, std::max(m_settings.GetVolumeGain(channel) - VolumeStep, 0.0f));
}

// Turns a click on the list into one change of the edited copy or of the scene's own page,
// advanced and difficulty fields, then redraws. Choice lists wrap around, as does the difficulty
// from 0 to 2, while slot counts, save frequency and double-click delay stop at their limits. The
// frequency moves in fives between 0 and 120: 5 goes back to 0, and 115 or more goes up to 120.
// The live settings stay untouched until CommitChanges.
void RMOptionsScene::OnOptionsLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    const VX5XMLDataAny* idValue = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(L"id") : nullptr;
    RMApp* application = App();
    // A link without an id is no control of this page: it is handed to the running game, if there
    // is one, and neither redraws the list nor clicks.
    if (idValue == nullptr)
    {
        RMGame* game = application != nullptr ? application->GetGame() : nullptr;
        if (game != nullptr && anchor.anchor != nullptr)
            game->AnchorCallback(*anchor.anchor);
        return;
    }
    const std::wstring id = *idValue->GetText();
    RMSettings& copy = m_settings;

    // The arrows of the choice lists: previous and next by the id's stem.
    const std::map<std::wstring, ListAccess> lists = {
        {L"detail", {&RMSettings::GetOverallDetailChoice, &RMSettings::SetOverallDetailChoice, 4}},
        {L"texture", {&RMSettings::GetTextureDetailChoice, &RMSettings::SetTextureDetailChoice, 3}},
        {L"shader", {&RMSettings::GetShaderDetailChoice, &RMSettings::SetShaderDetailChoice, 3}},
        {L"shadow", {&RMSettings::GetShadowChoice, &RMSettings::SetShadowChoice, 4}},
        {L"water", {&RMSettings::GetWaterChoice, &RMSettings::SetWaterChoice, 4}},
        {L"grass", {&RMSettings::GetGroundCoverChoice, &RMSettings::SetGroundCoverChoice, 4}},
        {L"model", {&RMSettings::GetModelDetailChoice, &RMSettings::SetModelDetailChoice, 4}},
        {L"sound", {&RMSettings::GetSoundDetailChoice, &RMSettings::SetSoundDetailChoice, 4}},
    };
    // Matches the whole id, not just its beginning, and tells the direction through the flag. For
    // the stem "shadow", "shadowprev" sets it to true and "shadownext" to false; any other id
    // returns false and also clears it.
    const auto arrow = [&id](const std::wstring& stem, bool& previous) {
        previous = id == stem + L"prev";
        return previous || id == stem + L"next";
    };
    bool previous = false;
    bool handled = false;
    // The loop need not stop at a match, because an id can equal the arrow of only one stem.
    for (const auto& entry : lists)
        if (arrow(entry.first, previous))
        {
            // Both lambdas hold references to the copy and to this entry, which is enough because
            // the cycling calls them before it returns.
            const auto& access = entry.second;
            const auto get = [&copy, &access]() { return (copy.*access.get)(); };
            const auto set = [&copy, &access](int32_t index) { (copy.*access.set)(index); };
            previous ? CyclePrevious(get, set, access.count) : CycleNext(get, set, access.count);
            handled = true;
        }
    // The flag is tested before the arrow, so a match from the lists above keeps its direction and
    // is not handled twice.
    for (const VolumeRow& row : VolumeRows)
        if (!handled && arrow(row.id, previous))
        {
            previous ? VolumeDown(row.channel) : VolumeUp(row.channel);
            handled = true;
        }
    if (!handled && arrow(L"resolution", previous) && application != nullptr)
    {
        // This count depends on the graphics hardware, so it is taken at the click and not from
        // the fixed table.
        const int32_t count = static_cast<int32_t>(copy.GetResolutionList(application->GetGraphicsHardware()).size());
        const auto get = [&copy]() { return copy.GetResolutionChoice(); };
        const auto set = [&copy](int32_t index) { copy.SetResolutionChoice(index); };
        previous ? CyclePrevious(get, set, count) : CycleNext(get, set, count);
    }
    else if (!handled && arrow(L"edgepan", previous))
    {
        // The style is cycled as its number, so the 3 below relies on the values being 0, 1 and 2.
        // A new style needs a higher count here and its own text in RefreshOptionsList.
        const auto get = [&copy]() { return static_cast<int32_t>(copy.edgePanStyle); };
        const auto set = [&copy](int32_t style) { copy.edgePanStyle = static_cast<RMSettings::EdgePanStyle>(style); };
        previous ? CyclePrevious(get, set, 3) : CycleNext(get, set, 3);
    }
    else if (!handled && arrow(L"mousepan", previous))
    {
        // The same by number with two styles, so both arrows lead to the other one.
        const auto get = [&copy]() { return static_cast<int32_t>(copy.mousePanStyle); };
        const auto set = [&copy](int32_t style) { copy.mousePanStyle = static_cast<RMSettings::MousePanStyle>(style); };
        previous ? CyclePrevious(get, set, 2) : CycleNext(get, set, 2);
    }
    else if (id == L"fullscreen")
        copy.windowed = !copy.windowed;
    else if (id == L"graphicsadvanced")
        m_advancedGraphics = true;
    else if (id == L"graphicsbasic")
        m_advancedGraphics = false;
    else if (id == L"difficultyprev" && !IsDifficultyLocked())
        m_difficulty = m_difficulty <= 0 ? 2 : m_difficulty - 1;
    else if (id == L"difficultynext" && !IsDifficultyLocked())
        m_difficulty = m_difficulty + 1 >= 3 ? 0 : m_difficulty + 1;
    else if (id == L"quicksaveslotsprev" && copy.numQuickSaveSlots > 1)
        --copy.numQuickSaveSlots;
    else if (id == L"quicksaveslotsnext" && copy.numQuickSaveSlots < 100)
        ++copy.numQuickSaveSlots;
    else if (id == L"autosaveslotsprev" && copy.numAutoSaveSlots > 0)
        --copy.numAutoSaveSlots;
    else if (id == L"autosaveslotsnext" && copy.numAutoSaveSlots < 100)
        ++copy.numAutoSaveSlots;
    else if (id == L"autosavefreqprev")
        copy.autoSaveFrequencyMinutes = copy.autoSaveFrequencyMinutes > 5 ? copy.autoSaveFrequencyMinutes - 5 : 0;
    else if (id == L"autosavefreqnext")
        copy.autoSaveFrequencyMinutes = copy.autoSaveFrequencyMinutes < 115 ? copy.autoSaveFrequencyMinutes + 5 : 120;
    else if (id == L"verbosemessages")
        copy.verboseMessages = !copy.verboseMessages;
    else if (id == L"controls")
        m_page = ControlsPage;
    else if (id == L"doubleclickdelayprev" || id == L"doubleclickdelaynext")
    {
        // The delay moves by 50 ms and stays between 50 and 1000. Going down, 150 gives 100 and 80
        // gives 50; going up, 900 gives 950 and 970 gives 1000.
        const int32_t delay = static_cast<int32_t>(copy.msecDoubleClick.GetMilliseconds());
        const int32_t next = id == L"doubleclickdelayprev" ? (delay > 100 ? delay - 50 : 50)
                                                           : (delay < 950 ? delay + 50 : 1000);
        copy.msecDoubleClick = VX5MsecTime(static_cast<uint32_t>(next));
    }
    // Reached by every link that has an id, even when a limit, the difficulty lock or an unknown
    // id left everything unchanged; the click sounds then too.
    RefreshOptionsList();
    PlaySound(SmallClickSound);
}
