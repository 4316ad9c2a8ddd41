// RMLDialogue: the layout, the pages, the commands and the event loop of the launcher's window.
#include "RMLDialogue.h"

#include "RMLApp.h"
#include "RMLSpecExport.h"
#include "RMLUpdateMachine.h"
#include "platform/PlatformKnownFolders.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformProcess.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Command ids of the window.
enum Command : int32_t
{
    // OnCommand passes every id it does not name to the settings page. New values must therefore
    // stay clear of the ids that CreateControls gives to the settings controls: 2000, 2005, 2014
    // to 2019, 2036, 2038 and the volume ids from FirstVolumeId on.
    CommandPlay = 2003,
    CommandOptions = 2004,
    CommandUpdate = 2006,
    CommandCancel = 2007,
    CommandOkay = 2008,
    CommandOptionsCancel = 2009,
    CommandReset = 2010,
    CommandBasic = 2011,
    CommandAdvanced = 2012,
    CommandMisc = 2013,
    CommandExport = 2028,
    CommandGraphics = 2029,
    CommandSound = 2030,
    CommandDetect = 2031,
    // The export's save dialog.
    CommandExportPath = 2100,
    CommandExportSave = 2101,
    CommandExportCancel = 2102,
};
// Shared by the labels, so FindControl cannot tell them apart: asked for this id, it answers the
// first label created.
constexpr int32_t NoId = 65535;
constexpr uint32_t TitleBackground = 1032;
constexpr uint32_t PlainBackground = 1033;
constexpr const char* ExportFileName = "quendral_specs.txt";
constexpr const char* SupportAddress = "https://quendral.example/support";
constexpr const char* DriverAddress = "https://docs.mesa3d.org/";

// The game program that the settings' "Command" names: a plain file name directly inside the game
// folder (the current folder); a name with ".exe" that is not there stands for the same name without it.
bool GameProgramPath(const std::string& command, std::string& path)
{
    namespace fs = std::filesystem;
    // The name comes from the settings file, so anything that could lead out of the game folder or
    // name a folder itself is turned down before the disk is looked at.
    std::string name = command;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    std::error_code error;
    const std::string suffix = ".exe";
    // "Game.exe" that is not on the disk becomes "Game" (8 - 4 = 4 characters kept). If "Game.exe"
    // exists, it wins. A bare ".exe" is not longer than the suffix and stays as it is.
    if (!fs::is_regular_file(name, error) && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    if (!fs::is_regular_file(name, error))
        return false;
    // The path is made absolute here. If the current folder cannot be read, the error makes the
    // answer false, and the caller must not use the path.
    path = (fs::current_path(error) / name).string();
    return !error;
}
} // namespace

// The application's Init must have succeeded first, because the expression manager is dereferenced
// here. The application, the graphics system and the message box service are used later on as well
// and must outlive the window.
RMLDialogue::RMLDialogue(RMLApp& application, const PlatformGraphicsSystem& system,
                         const RMLDialogueServices& services)
    : m_application(application), m_system(system), m_services(services),
      m_settingsPage(system, *application.GetExpressionManager()),
      m_picture(Width, Height, PlatformPixelFormat::RGBA8)
{
}

RMLDialogue::~RMLDialogue() = default;

// m_controls owns the control; the pointer returned stays good because growing the vector moves
// only the unique_ptr. The callback captures this, so the dialogue must stay at its address while
// its controls live.
template <class Control, class... Arguments> Control* RMLDialogue::Add(Arguments&&... arguments)
{
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    Control* raw = control.get();
    raw->SetNotify([this](int32_t id, RMLNotification notification) { OnNotification(id, notification); });
    m_controls.push_back(std::move(control));
    return raw;
}

RMLButton* RMLDialogue::AddButton(int32_t id, const char* caption, int32_t x, int32_t y, uint32_t firstImage)
{
    return Add<RMLButton>(id, caption, x, y, firstImage, *m_services.boxes);
}

RMLStatic* RMLDialogue::AddLabel(const char* text, int32_t x, int32_t y)
{
    return Add<RMLStatic>(NoId, text, x, y, m_skin);
}

// Needs the loaded skin, since controls measure its pictures. Nothing is shown yet: the lists
// filled here say what each page shows. Their order matters too, because Show copies it into
// m_visible, which sets the Tab order and the drawing order.
void RMLDialogue::CreateControls()
{
    // Takes edges rather than a size: 320, 100, 620, 400 becomes a rectangle 300 wide and 300
    // high.
    auto dropDown = [this](int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return Add<RMLDropDown>(id, RMLRect{left, top, right - left, bottom - top}, m_skin);
    };
    auto slider = [this](int32_t id, int32_t top) {
        return Add<RMLSlider>(id, RMLRect{150, top, 470, 20}, m_skin);
    };

    m_playButton = AddButton(CommandPlay, "Play!", 144, 11, 1134);
    m_statusLabel = Add<RMLStatic>(NoId, "", RMLRect{0, 415, 640, 20}, RMLStatic::Alignment::Centred);
    // Lies exactly over the bar that Render paints, so the text appears on top of the progress. It
    // is kept out of m_mainControls, and ShowMainPage shows it separately.
    m_progressLabel = Add<RMLStatic>(NoId, "", RMLRect{20, 440, 600, 20}, RMLStatic::Alignment::Centred);
    // The update check and the reset to defaults get buttons of their own from their skin pictures, so that
    // a player can start them; the layout leaves room for both.
    m_mainControls = {m_playButton, AddButton(CommandOptions, "Options", 31, 151, 1138),
                      AddButton(CommandUpdate, "Update", 31, 233, 1146),
                      AddButton(CommandCancel, "Cancel", 31, 315, 1150), m_statusLabel};

    // Misc has no place of its own in the layout; without it the export could not be reached.
    m_optionsControls = {AddButton(CommandGraphics, "Graphics", 210, 20, 1154),
                         AddButton(CommandSound, "Sound", 330, 20, 1158),
                         AddButton(CommandMisc, "Misc", 450, 20, 1162),
                         AddButton(CommandOkay, "Okay", 140, 410, 1174),
                         AddButton(CommandOptionsCancel, "Cancel", 260, 410, 1178),
                         AddButton(CommandDetect, "Detect", 390, 410, 1186),
                         AddButton(CommandReset, "Default", 510, 410, 1182)};

    RMLSettingsPage::Controls controls;
    auto& graphics = m_pageControls[Page::Graphics];
    graphics.push_back(AddLabel("Resolution", 50, 100));
    graphics.push_back(controls.resolution = dropDown(2000, 320, 100, 620, 400));
    graphics.push_back(AddLabel("Fullscreen", 50, 140));
    graphics.push_back(controls.fullScreen = Add<RMLCheckBox>(2005, 320, 140, m_skin));
    graphics.push_back(AddLabel("Detail", 50, 175));
    graphics.push_back(controls.detail = dropDown(2019, 320, 170, 620, 470));
    graphics.push_back(AddButton(CommandAdvanced, "Advanced", 270, 220, 1166));

    auto& advanced = m_pageControls[Page::Advanced];
    // Each row names the field of controls that receives its drop-down, so one loop both builds
    // the page and fills the structure for the settings page. "Texture Detail" gets its label at y
    // = 105 and its drop-down at y = 100 to 400.
    const struct
    {
        const char* label;
        int32_t id;
        int32_t top;
        int32_t bottom;
        RMLDropDown** slot;
    } rows[] = {{"Texture Detail", 2014, 100, 400, &controls.texture},
                {"Shader Detail", 2018, 140, 550, &controls.shader},
                {"Shadow Detail", 2015, 180, 470, &controls.shadow},
                {"Water Detail", 2016, 220, 510, &controls.water},
                {"Grass Detail", 2017, 260, 550, &controls.grass},
                {"Model Detail", 2038, 300, 550, &controls.model}};
    for (const auto& row : rows)
    {
        advanced.push_back(AddLabel(row.label, 50, row.top + 5));
        advanced.push_back(*row.slot = dropDown(row.id, 320, row.top, 620, row.bottom));
    }
    advanced.push_back(AddButton(CommandBasic, "Basic", 270, 350, 1170));

    auto& sound = m_pageControls[Page::Sound];
    const char* volumeLabels[] = {"Master Volume",  "Music Volume", "Effects Volume",
                                  "Ambient Volume", "GUI Volume",   "Cutscene Volume"};
    const int32_t volumeTops[] = {100, 160, 200, 240, 280, 320};
    // The two arrays above must have at least as many entries as controls.volumes. The slider ids
    // run on from FirstVolumeId in the order of the array.
    for (size_t i = 0; i < controls.volumes.size(); ++i)
    {
        sound.push_back(AddLabel(volumeLabels[i], 20, volumeTops[i]));
        sound.push_back(controls.volumes[i] =
                            slider(RMLSettingsPage::FirstVolumeId + static_cast<int32_t>(i), volumeTops[i]));
    }
    sound.push_back(AddLabel("Sound Detail", 20, 360));
    sound.push_back(controls.sound = dropDown(2036, 320, 360, 620, 580));

    m_pageControls[Page::Misc].push_back(AddButton(CommandExport, "Export System Specs", 270, 200, 1194));

    auto& exportFile = m_pageControls[Page::ExportFile];
    exportFile.push_back(AddLabel("Save the system specifications as:", 50, 150));
    exportFile.push_back(m_exportPath = Add<RMLTextField>(CommandExportPath, RMLRect{50, 190, 540, 34}));
    exportFile.push_back(AddButton(CommandExportSave, "Save", 200, 260, 1174));
    exportFile.push_back(AddButton(CommandExportCancel, "Cancel", 340, 260, 1178));
    // Handed over last, when all the fields have been filled.
    m_settingsPage.SetControls(controls);
}

bool RMLDialogue::Start()
{
    if (GetSettings().ReadReport(m_system).failed)
    {
        ShowError(
            "Error initializing DirectX",
            std::string("An error occurred while attempting to initialize DirectX.\n\nPlease ensure that you "
                        "have the latest version of DirectX installed.\n\nFor more information, visit ") +
                DriverAddress + ".\n\nSorry for the inconvenience.");
        // The quit is posted although no window exists yet; Run sees it and returns this code
        // without opening one.
        PostQuit(1);
        return false;
    }
    try
    {
        m_settingsPage.Load(*m_application.GetFileManager());
    }
    catch (const std::exception& error)
    {
        ShowError(Title, std::string(Title) +
                             " failed loading game settings.\n\nIf problems persist, contact "
                             "Ambervale Tech Support at " +
                             SupportAddress + "\n\nReason: " + error.what());
        PostQuit(1);
        return false;
    }
    // The order counts: the controls take their sizes from the skin, and ShowMainPage needs the
    // controls.
    m_skin.Load(*m_services.boxes);
    m_titleBackground.Load(TitleBackground, false, *m_services.boxes);
    m_plainBackground.Load(PlainBackground, false, *m_services.boxes);
    CreateControls();
    ShowMainPage();
    return true;
}

void RMLDialogue::SetUpdateSetup(const RMLUpdateSetup* setup)
{
    // The previous machine is destroyed before a new one is made. With null the window then has no
    // update machine, and the callers that test m_update skip their update steps.
    m_update.reset();
    if (setup == nullptr)
        return;
    // A copy, so that the caller's setup stays unchanged while the view and the boxes are replaced
    // by this window's own.
    RMLUpdateSetup own = *setup;
    own.view = this;
    own.boxes = m_services.boxes;
    m_update = std::make_unique<RMLUpdateMachine>(own);
}

RMLControl* RMLDialogue::FindControl(int32_t id) const
{
    for (const auto& control : m_controls)
        if (control->GetId() == id)
            return control.get();
    return nullptr;
}

// Each page change starts here. The controls stay alive in m_controls; only the list of shown ones
// is emptied.
void RMLDialogue::HideAll()
{
    for (RMLControl* control : m_visible)
        control->SetVisible(false);
    m_visible.clear();
    // Set directly rather than through SetFocusIndex, because m_visible is already empty and an
    // old index would point at nothing. Clearing the capture keeps a later release from reaching a
    // control of the page just left.
    m_focus = -1;
    m_captured = nullptr;
}

void RMLDialogue::Show(RMLControl* control)
{
    control->SetVisible(true);
    m_visible.push_back(control);
}

void RMLDialogue::ShowMainPage()
{
    HideAll();
    // Reading the file again drops changes that were not saved, which is how Cancel on the options
    // pages undoes them.
    LoadSettings();
    for (RMLControl* control : m_mainControls)
        Show(control);
    Show(m_progressLabel);
    m_background = &m_titleBackground;
    m_page = Page::Main;
    // The status is asked for again after the labels have been shown, so that the main page has
    // the current text when the user comes back from the options.
    if (m_update != nullptr)
        m_update->ShowUpdateStatus();
}

void RMLDialogue::ShowOptionsPage(Page page)
{
    HideAll();
    // The page's own controls come first, so Tab passes through them before it reaches the shared
    // row of buttons.
    for (RMLControl* control : m_pageControls[page])
        Show(control);
    for (RMLControl* control : m_optionsControls)
        Show(control);
    m_settingsPage.Refresh();
    m_background = &m_plainBackground;
    m_page = page;
}

void RMLDialogue::LoadSettings()
{
    try
    {
        m_settingsPage.Load(*m_application.GetFileManager());
    }
    catch (const std::exception& error)
    {
        ShowError(Title, std::string("The game settings could not be loaded.\n\nReason: ") + error.what());
    }
}

void RMLDialogue::SaveSettings()
{
    try
    {
        m_settingsPage.Save(*m_application.GetFileManager());
    }
    catch (const std::exception& error)
    {
        ShowError(Title, std::string("The game settings could not be saved; the settings file keeps its old "
                                     "values.\n\nReason: ") +
                             error.what());
        // The options page stays open after a failure, so the user's choices are not lost to the
        // reload in ShowMainPage.
        return;
    }
    ShowMainPage();
}

void RMLDialogue::StartGame()
{
    const std::string command = GetSettings().command;
    std::string path;
    if (!GameProgramPath(command, path))
    {
        ShowError(Title, "The game program \"" + command + "\" is not a program of the game folder.");
        return;
    }
    const bool started =
        m_services.startProgram ? m_services.startProgram(path, {}) : PlatformStartProgram(path, {});
    if (!started)
    {
        ShowError(Title, "The game program \"" + path + "\" could not be started.");
        return;
    }
    // The launcher closes only once the game has been started; both failures above leave the
    // window open.
    PostQuit(0);
}

void RMLDialogue::ExportSpecs()
{
    std::string folder;
    PlatformGetKnownFolder(PlatformKnownFolder::Documents, folder);
    HideAll();
    for (RMLControl* control : m_pageControls[Page::ExportFile])
        Show(control);
    // Without a documents folder the bare file name is offered.
    m_exportPath->SetText(folder.empty() ? std::string(ExportFileName) : folder + "/" + ExportFileName);
    // The index is a position in m_visible, so it can be looked up only after the page's controls
    // have been shown. The field gets the focus so that the user can type at once.
    SetFocusIndex(static_cast<int32_t>(std::find(m_visible.begin(), m_visible.end(), m_exportPath) -
                                       m_visible.begin()));
    m_background = &m_plainBackground;
    m_page = Page::ExportFile;
}

// With a documents folder /d, "specs" becomes "/d/specs.txt", "specs.log" becomes "/d/specs.log",
// and an absolute path keeps its folder. If the folder cannot be found, a relative name stays
// relative to the current folder.
std::string RMLDialogue::ExportFilePath() const
{
    namespace fs = std::filesystem;
    fs::path path(m_exportPath->GetText());
    if (!path.has_extension())
        path += ".txt";
    if (path.is_relative())
    {
        std::string folder;
        if (PlatformGetKnownFolder(PlatformKnownFolder::Documents, folder))
            path = fs::path(folder) / path;
    }
    return path.string();
}

void RMLDialogue::SaveExportFile()
{
    if (m_exportPath->GetText().empty())
        return;
    const std::string path = ExportFilePath();
    std::wstring widePath;
    // Text typed by the user may not convert, so this is tried before the question about replacing
    // and before the system report is read.
    try
    {
        widePath = VX5ToWide(path);
    }
    catch (const VX5Exception& error)
    {
        m_services.boxes->ShowOk("Cannot open file.", std::string("The file name cannot be used.\n\n") + error.what(),
                                 PlatformMessageBoxIcon::Error);
        return;
    }
    std::error_code error;
    // If the check itself fails, exists answers false and no question is asked; the export then
    // meets the problem itself.
    if (std::filesystem::exists(path, error) &&
        !m_services.boxes->AskYesNo("Confirm Save As",
                                    std::filesystem::path(path).filename().string() +
                                        " already exists.\nDo you want to replace it?",
                                    PlatformMessageBoxIcon::Warning, true))
        return;
    // The page is left only when the export answers true, so that the user can otherwise change
    // the name and try again.
    if (RMLExportSystemSpecs(GetSettings().ReadReport(m_system), widePath, *m_services.boxes))
        ShowOptionsPage(Page::Misc);
}

void RMLDialogue::OnCommand(int32_t id)
{
    switch (id)
    {
    case CommandPlay:
        StartGame();
        break;
    case CommandOptions:
        LoadSettings();
        ShowOptionsPage(Page::Graphics);
        break;
    case CommandUpdate:
        if (m_update != nullptr)
            m_update->OnUpdate();
        break;
    case CommandCancel:
        if (m_update != nullptr)
            m_update->OnCancel();
        // The update machine is told first. Run asks it for its own exit code only later, and by
        // then this quit already stands, as PostQuit keeps the first code.
        PostQuit(0);
        break;
    case CommandOkay:
        SaveSettings();
        break;
    case CommandOptionsCancel:
        ShowMainPage();
        break;
    case CommandReset:
        m_settingsPage.Reset();
        break;
    case CommandBasic:
    case CommandGraphics:
        ShowOptionsPage(Page::Graphics);
        break;
    case CommandAdvanced:
        ShowOptionsPage(Page::Advanced);
        break;
    case CommandMisc:
        ShowOptionsPage(Page::Misc);
        break;
    case CommandExport:
        ExportSpecs();
        break;
    // A notification from the text field does the same as a click on Save.
    case CommandExportPath:
    case CommandExportSave:
        SaveExportFile();
        break;
    case CommandExportCancel:
        ShowOptionsPage(Page::Misc);
        break;
    case CommandSound:
        ShowOptionsPage(Page::Sound);
        break;
    case CommandDetect:
        m_settingsPage.Detect();
        break;
    default:
        // Ids of drop-downs, sliders and the full-screen box end up here.
        m_settingsPage.OnNotification(id);
        break;
    }
}

void RMLDialogue::OnNotification(int32_t id, RMLNotification)
{
    OnCommand(id);
}

// The range check covers both "no focus" (-1) and an index that no longer fits the shown controls.
RMLControl* RMLDialogue::GetFocus() const
{
    return m_focus >= 0 && m_focus < static_cast<int32_t>(m_visible.size())
               ? m_visible[static_cast<size_t>(m_focus)]
               : nullptr;
}

void RMLDialogue::SetFocusIndex(int32_t index)
{
    if (index == m_focus)
        return;
    // The old control must be found before m_focus changes, because GetFocus reads that index.
    if (RMLControl* old = GetFocus())
        old->SetFocus(false);
    m_focus = index;
    if (RMLControl* focus = GetFocus())
        focus->SetFocus(true);
}

void RMLDialogue::MoveFocus(int32_t step)
{
    const int32_t count = static_cast<int32_t>(m_visible.size());
    int32_t index = m_focus;
    // At most one full round, so the loop ends even when no control can take the focus; the focus
    // then stays where it was.
    for (int32_t tries = 0; tries < count; ++tries)
    {
        // Without a focus, forward starts at the first control and backward at the last. Otherwise
        // the index wraps: with 5 controls, step -1 from 0 gives (0 - 1 + 5) % 5 = 4. Adding count
        // keeps the remainder from going negative.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (m_visible[static_cast<size_t>(index)]->TakesFocus() &&
            m_visible[static_cast<size_t>(index)]->IsEnabled())
        {
            SetFocusIndex(index);
            return;
        }
    }
}

RMLControl* RMLDialogue::ControlAt(int32_t x, int32_t y) const
{
    // An open list lies over everything else.
    for (RMLControl* control : m_visible)
        if (auto* dropDown = dynamic_cast<RMLDropDown*>(control);
            dropDown != nullptr && dropDown->IsOpen() && dropDown->GetHitRect().Contains(x, y))
            return control;
    // Searched from the end because later controls are drawn over earlier ones, so the topmost is
    // found first. Disabled controls are passed over, and a press on one can fall through to the
    // window itself.
    for (auto it = m_visible.rbegin(); it != m_visible.rend(); ++it)
        if ((*it)->GetHitRect().Contains(x, y) && (*it)->IsEnabled())
            return *it;
    return nullptr;
}

void RMLDialogue::HandleEvent(const PlatformCanvasEvent& event)
{
    using Type = PlatformCanvasEvent::Type;
    switch (event.type)
    {
    case Type::Quit:
        PostQuit(0);
        break;
    case Type::MouseDown:
    {
        // Looked up before the lists are closed. The other way round, a press on an open list
        // would land on whatever lies beneath it.
        RMLControl* target = ControlAt(event.x, event.y);
        // A press anywhere else closes an open list.
        for (RMLControl* control : m_visible)
            if (auto* dropDown = dynamic_cast<RMLDropDown*>(control);
                dropDown != nullptr && control != target)
                dropDown->SetOpen(false);
        if (target == nullptr)
        {
            // A press on no control starts moving the window. Screen positions are kept because
            // window positions shift along with the window.
            m_dragging = m_window != nullptr;
            m_dragStartX = event.screenX;
            m_dragStartY = event.screenY;
            if (m_window != nullptr)
                m_window->GetPosition(m_windowStartX, m_windowStartY);
            break;
        }
        const auto found = std::find(m_visible.begin(), m_visible.end(), target);
        if (target->TakesFocus())
            SetFocusIndex(static_cast<int32_t>(found - m_visible.begin()));
        // The release goes to this control wherever it happens, which lets a button see that the
        // pointer has left it.
        m_captured = target;
        target->OnMouseDown(event.x, event.y);
        break;
    }
    case Type::MouseUp:
        m_dragging = false;
        if (RMLControl* captured = m_captured)
        {
            // Cleared before the call, since the click may switch pages and change the shown
            // controls while it runs.
            m_captured = nullptr;
            captured->OnMouseUp(event.x, event.y);
        }
        break;
    case Type::MouseMove:
        if (m_dragging && m_window != nullptr)
        {
            // The whole distance since the press is added to the start position: from a window at
            // (100, 50), a press at (300, 200) and a move to (310, 195) give (110, 45).
            m_window->Move(m_windowStartX + event.screenX - m_dragStartX,
                           m_windowStartY + event.screenY - m_dragStartY);
            break;
        }
        // Works on a copy, because a notification sent during a move may change m_visible, which
        // would break a loop running over it. The controls themselves stay alive in m_controls.
        for (RMLControl* control : std::vector<RMLControl*>(m_visible))
            control->OnMouseMove(event.x, event.y);
        break;
    case Type::KeyDown:
    {
        RMLControl* focus = GetFocus();
        if (event.key == PlatformCanvasKey::Tab)
            MoveFocus(event.shift ? -1 : 1);
        else if (focus != nullptr && focus->OnKey(event.key))
            break;
        else if (event.key == PlatformCanvasKey::Return && focus != nullptr)
            focus->Press();
        else if (event.key == PlatformCanvasKey::Escape && m_page == Page::ExportFile)
            ShowOptionsPage(Page::Misc);
        else if (event.key == PlatformCanvasKey::Escape)
            PostQuit(0);
        else if (event.key == PlatformCanvasKey::Right || event.key == PlatformCanvasKey::Down)
            MoveFocus(1);
        else if (event.key == PlatformCanvasKey::Left || event.key == PlatformCanvasKey::Up)
            MoveFocus(-1);
        break;
    }
    case Type::Text:
        if (RMLControl* focus = GetFocus())
            focus->OnText(event.text);
        break;
    default:
        break;
    }
}

const PlatformImage& RMLDialogue::Render()
{
    m_picture.Fill(PlatformRGBA{0, 0, 0, 255});
    if (m_background != nullptr)
        m_background->Copy(m_picture, 0, 0, 0, 0, Width, Height);
    if (m_page == Page::Main && m_progress > 0)
    {
        RMLFillRect(m_picture, RMLRect{20, 440, 600, 20}, PlatformRGBA{30, 30, 30, 255});
        // At 37 percent the bar is 600 * 37 / 100 = 222 pixels wide. SetProgress caps the value at
        // 100, so it does not outgrow the dark strip behind it.
        RMLFillRect(m_picture, RMLRect{20, 440, static_cast<int32_t>(600 * m_progress / 100), 20},
                 PlatformRGBA{200, 150, 60, 255});
    }
    // An open drop-down is held back and drawn last, so that its list covers the controls below
    // it. ControlAt follows the same order for presses.
    const RMLDropDown* open = nullptr;
    for (const RMLControl* control : m_visible)
    {
        const auto* dropDown = dynamic_cast<const RMLDropDown*>(control);
        if (dropDown != nullptr && dropDown->IsOpen())
            open = dropDown;
        else
            control->Draw(m_picture, m_skin);
    }
    if (open != nullptr)
        open->Draw(m_picture, m_skin);
    return m_picture;
}

int32_t RMLDialogue::Run()
{
    // Covers a Start that failed: its exit code is returned and no window appears.
    if (m_quitPosted)
        return m_exitCode;
    PlatformCanvasWindow window(Title, Width, Height);
    if (!window.IsReady())
    {
        ShowError(Title, "The launcher's window cannot be opened: " + window.GetErrorText());
        return 1;
    }
    // Points at a local object, so it is valid only during the loop and is cleared before the
    // function returns. HandleEvent moves the window only while it is set.
    m_window = &window;
    window.Raise();
    window.Show(Render());
    while (!m_quitPosted)
    {
        PlatformCanvasEvent event;
        if (window.WaitEvent(event, RMLUpdateMachine::TimerMilliseconds))
            HandleEvent(event);
        // Runs on each pass while the timer is on, so also straight after an event. OnTimer must
        // therefore not count its calls as even steps of time.
        if (m_update != nullptr && m_update->IsTimerRunning())
            m_update->OnTimer();
        // Asked after OnTimer, so that a quit posted there ends the loop in the same pass.
        if (m_update != nullptr && m_update->IsQuitPosted())
            PostQuit(m_update->GetExitCode());
        window.Show(Render());
    }
    m_window = nullptr;
    return m_exitCode;
}

void RMLDialogue::SetStatusText(const std::wstring& text)
{
    // The update machine may report before CreateControls has made the label; such a text is
    // dropped.
    if (m_statusLabel != nullptr)
        m_statusLabel->SetText(VX5ToNarrow(text));
}

void RMLDialogue::SetDownloadLabel(const std::wstring& text)
{
    if (m_progressLabel != nullptr)
        m_progressLabel->SetText(VX5ToNarrow(text));
}

void RMLDialogue::SetProgress(uint32_t percent)
{
    m_progress = std::min<uint32_t>(percent, 100);
}

void RMLDialogue::SetPlayEnabled(bool enabled)
{
    if (m_playButton != nullptr)
        m_playButton->SetEnabled(enabled);
}

void RMLDialogue::PostQuit(int32_t code)
{
    // The first quit wins: a later call changes neither the flag nor the exit code.
    if (m_quitPosted)
        return;
    m_quitPosted = true;
    m_exitCode = code;
}

void RMLDialogue::ShowError(const std::string& caption, const std::string& text)
{
    m_services.boxes->ShowOk(caption, text, PlatformMessageBoxIcon::Error);
}
