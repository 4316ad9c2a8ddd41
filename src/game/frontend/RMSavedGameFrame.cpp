// RMSavedGameFrame: the controls, the list, the selection, the deletion and the error box of the saved-game scenes.
#include "game/frontend/RMSavedGameFrame.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5GUIDialog.h"
#include "vx5/Resources/VX5MemoryTextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace
{
// Does the shared work of the saved-game scenes: it finds their controls, lists the saved-game
// folder as links, shows the chosen file's header and screenshot, and deletes files. The owning
// scene passes in its link handlers and keeps the header and texture, which this code fills and
// releases through references. SetUp comes first, then FillList once; RefillList rebuilds the rows
// later and keeps the handler. A texture reads its bytes from the header, so ReleaseScreenshot
// must run before that header changes or goes away.
constexpr const char* ScreenshotParam = "TexClr";
// GUI sound "buttondefault".
constexpr int32_t ClickSound = 0;
constexpr MsgBox QuestionFlags = MsgBox::Yes | MsgBox::No | MsgBox::CloseOnAnswer | MsgBox::Modal;

// A sprite in the sample; any drawn element takes the texture parameter.
VX5EntityGUIElement& FindElement(const VX5EntityGUIWindow& scene, const char* name)
{
    // Looked up as any entity and then narrowed by the cast, so a control of the wrong kind is
    // reported like a missing one.
    auto* sprite = dynamic_cast<VX5EntityGUIElement*>(&RMFrontEndControl(scene, name, VX5EntityBaseType::ClassId, true));
    if (sprite == nullptr)
        VX5_THROW(VX5Exception, std::string("Front-end control not found: ") + name);
    return *sprite;
}

// The parent holds the new element; the returned pointer is for filling it in place.
VX5XMLTree* AppendElement(VX5XMLTree& parent, const wchar_t* name)
{
    auto* element = new VX5XMLTree(name);
    parent.AddChild(element);
    return element;
}
} // namespace

// Takes the address of each control found, so the pointers are set for the frame's whole life and
// later methods use them without null tests.
RMSavedGameFrame::RMSavedGameFrame(VX5GUIDialog& scene)
    : m_scene(scene), m_files(&RMFrontEndPage(scene, "Files", true)), m_screenshot(&FindElement(scene, "Screenshot")),
      m_details(&RMFrontEndPage(scene, "Details", true)), m_activate(&RMFrontEndPage(scene, "Activate", true)),
      m_back(&RMFrontEndPage(scene, "Back", true))
{
}

// Null when the scene has no application or it is not an RMApp; callers test for that.
RMApp* RMSavedGameFrame::App() const
{
    return dynamic_cast<RMApp*>(m_scene.GetApplication());
}

RMGame* RMSavedGameFrame::Game() const
{
    RMApp* application = App();
    return application != nullptr ? application->GetGame() : nullptr;
}

void RMSavedGameFrame::SetUp(const char* activateString, LinkHandler onBack, LinkHandler onAction)
{
    // Nothing is selected yet, so the screenshot, details and action links start hidden.
    HideSelection();
    m_back->SetAnchorCallback(std::move(onBack));
    m_activate->SetAnchorCallback(std::move(onAction));
    // A saved game's texts are shown, never followed: the pane keeps no link of the default kind.
    m_details->SetAnchorCallback([](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) {});
    m_back->SetString(*RMFrontEndMarkup("MenuBack"), true);
    m_activate->SetString(*RMFrontEndMarkup(activateString), true);
    // Alpha is set to 0 first so that the fade-in starts from an invisible scene.
    m_scene.SetAlpha(0.0f);
    m_scene.FadeIn(FadeTime);
}

// Adds to the document without clearing it, so it suits the first filling; RefillList is the one
// to call afterwards.
void RMSavedGameFrame::FillList(bool newGameRow, LinkHandler onFile)
{
    VX5XMLTree& document = m_files->GetDocument();
    document.SetName(L"p");
    if (newGameRow)
        AppendNewGameRow(document);
    if (VX5FileManager* files = m_scene.GetApplication() != nullptr ? m_scene.GetApplication()->GetFileManager() : nullptr)
        AppendSavedGameList(document, *files);
    // The document was edited in place, so the page has to be told that its text is out of date.
    m_files->InvalidateText();
    m_files->SetAnchorCallback(std::move(onFile));
}

void RMSavedGameFrame::RefillList(bool newGameRow)
{
    VX5XMLTree& document = m_files->GetDocument();
    // Clears the old rows first, without which every file would be listed twice. The element name
    // is set again after the clear.
    document.Clear();
    document.SetName(L"p");
    if (newGameRow)
        AppendNewGameRow(document);
    if (VX5FileManager* files = m_scene.GetApplication() != nullptr ? m_scene.GetApplication()->GetFileManager() : nullptr)
        AppendSavedGameList(document, *files);
    m_files->InvalidateText();
}

void RMSavedGameFrame::AppendNewGameRow(VX5XMLTree& element)
{
    VX5XMLTree* row = AppendElement(element, L"a");
    // The boolean attribute is how the scene tells this row from a file row when it is clicked.
    row->SetAttribute(NewGameAttribute, new VX5XMLBool(true));
    row->AddChild(new VX5XMLCData(RMFrontEndText("MenuNewSavedGame")));
    // The break belongs to this row, so the first file starts on its own line without adding one.
    AppendElement(element, L"br");
}

void RMSavedGameFrame::AppendSavedGameList(VX5XMLTree& element, VX5FileManager& files)
{
    const std::wstring folder = files.GetSavedGamesFolder();
    // No folder means no file rows; the new-game row, if wanted, is already in place.
    if (folder.empty())
        return;
    std::wstring prefix = folder;
    // A folder "Saves" becomes "Saves/", while one that already ends in either kind of slash stays
    // as it is, so the listed paths never get a doubled separator.
    if (prefix.back() != L'/' && prefix.back() != L'\\')
        prefix += L'/';
    // Listed as the title scene lists them, but every file of equal time is kept, the later listed
    // after the earlier, so that walking backwards puts it first.
    VX5Win32FileSystem savedGames(folder);
    std::multiset<VX5FileReference, VX5FileReference::TimeModifiedPredicate> byTime;
    VX5FileSystem::FileNameInserter<decltype(byTime)> inserter(&byTime);
    savedGames.List(RMTitleSceneWindow::SavedGamePattern, prefix, false, inserter);
    bool first = true;
    for (auto file = byTime.rbegin(); file != byTime.rend(); ++file)
    {
        // Breaks go between rows only: three files get two breaks and a single file none.
        if (!first)
            AppendElement(element, L"br");
        first = false;
        const std::wstring name = RMTitleSceneWindow::SavedGameName(file->path);
        VX5XMLTree* row = AppendElement(element, L"a");
        // The name is stored as an attribute as well as shown, so a click reads it back through
        // AttributeOf without parsing the visible text.
        row->SetAttribute(FileNameAttribute, new VX5XMLCData(name));
        row->AddChild(new VX5XMLCData(name));
    }
}

// Builds two paragraphs with the ids "name" and "level" under an unnamed root. Line feeds in the
// second text become "br" elements.
std::unique_ptr<VX5XMLTree> RMSavedGameFrame::BuildDetails(const VX5SavedGame& header)
{
    auto details = std::make_unique<VX5XMLTree>(L"");
    VX5XMLTree* name = AppendElement(*details, L"p");
    name->SetAttribute(L"id", new VX5XMLCData(L"name"));
    name->AddChild(new VX5XMLCData(header.GetText(2)));
    VX5XMLTree* level = AppendElement(*details, L"p");
    level->SetAttribute(L"id", new VX5XMLCData(L"level"));
    const std::wstring& description = header.GetText(3);
    size_t start = 0;
    // For "Keep\nDay 3" the feed is at 4: "Keep" and a break are added and start becomes 5. The
    // next search finds nothing, and the rest, "Day 3", is added after the loop.
    for (size_t feed = description.find(L'\n'); feed != std::wstring::npos; feed = description.find(L'\n', start))
    {
        level->AddChild(new VX5XMLCData(description.substr(start, feed - start)));
        AppendElement(*level, L"br");
        start = feed + 1;
    }
    // Also covers a text without a feed, added whole, and an empty one, which gives a single empty
    // node.
    level->AddChild(new VX5XMLCData(description.substr(start)));
    return details;
}

// Throws when there is no game, and the game's own path lookup may throw too, so callers here use
// it inside a try block.
std::wstring RMSavedGameFrame::PathOf(const std::wstring& name) const
{
    RMGame* game = Game();
    if (game == nullptr)
        VX5_THROW(VX5Exception, "There is no game for saved games.");
    return VX5ToWide(game->GetSavedGamePath(name));
}

// Returns false, after an error box, when the file cannot be located or opened. A file that opens
// but has no usable header still counts as selected: it returns true with the screenshot and
// details hidden.
bool RMSavedGameFrame::ShowSelection(const std::wstring& name, VX5SavedGame& header,
                                     std::unique_ptr<VX5MemoryTextureResource>& texture)
{
    bool headerRead = false;
    try
    {
        // The file is opened before the old texture and header are touched, so a failure here
        // leaves the caller's pair intact and still matching.
        const std::string path = VX5ToNarrow(PathOf(name));
        std::ifstream in(path, std::ios::binary);
        if (!in)
            VX5_THROW(VX5Exception, "Could not open saved game file '" + VX5ToNarrow(name) + "'.");
        // The texture reads the header's thumbnail: it goes before the header is read anew.
        ReleaseScreenshot(texture);
        header = VX5SavedGame();
        try
        {
            // A false result and a VX5SavedGameException lead to the same display; the inner catch
            // keeps the exception from reaching the error box below.
            headerRead = header.Read(in);
        }
        catch (const VX5SavedGameException&)
        {
            // A header this program cannot use: the file is shown as one without a header.
            header = VX5SavedGame();
        }
    }
    catch (const VX5Exception& error)
    {
        HideSelection();
        ShowError(error.GetMessage());
        return false;
    }
    if (!headerRead)
    {
        m_screenshot->SetVisible(false);
        m_details->SetVisible(false);
    }
    else
    {
        // A header can be valid and carry no thumbnail; the details are then shown without a
        // picture.
        if (header.GetThumbnail().empty())
            m_screenshot->SetVisible(false);
        else
        {
            m_screenshot->SetVisible(true);
            auto made = std::make_unique<VX5MemoryTextureResource>();
            // The texture is given a pointer to the thumbnail inside the caller's header, not to a
            // local copy, so that header must stay in place while the texture lives.
            made->SetData(&header.GetThumbnail());
            texture = std::move(made);
            // The sprite's parameter holds one use of the texture, which the scene owns.
            texture->AddRef();
            m_screenshot->SetTextureParam(ScreenshotParam, texture.get());
        }
        m_details->SetString(*BuildDetails(header), true);
        m_details->SetVisible(true);
    }
    // Shown even without a readable header, so such a file can still be acted on, for instance
    // deleted.
    m_activate->SetVisible(true);
    PlayClick();
    return true;
}

// Takes the texture out of the sprite, then out of the shader registry, and only then destroys it,
// so neither is left with a dangling pointer. A null texture returns at once, which makes repeated
// calls harmless.
void RMSavedGameFrame::ReleaseScreenshot(std::unique_ptr<VX5MemoryTextureResource>& texture)
{
    if (texture == nullptr)
        return;
    m_screenshot->SetTextureParam(ScreenshotParam, nullptr);
    // The shader registry keeps the texture last drawn with; it must not outlive it there.
    if (VX5ShaderManager* shaders = m_scene.GetApplication() != nullptr ? m_scene.GetApplication()->GetShaderManager() : nullptr)
    {
        VX5TextureResource* current = nullptr;
        // The registry is cleared only if it still holds this very texture; one set since by
        // another element stays.
        if (shaders->GetTextureParamByName(ScreenshotParam, current) && current == texture.get())
            shaders->SetTextureParamByName(ScreenshotParam, nullptr);
    }
    texture.reset();
}

// Changes visibility only; the header, the texture and the selected name stay with the scene.
void RMSavedGameFrame::HideSelection()
{
    m_screenshot->SetVisible(false);
    m_details->SetVisible(false);
    m_activate->SetVisible(false);
}

void RMSavedGameFrame::ShowActivate(bool shown)
{
    m_activate->SetVisible(shown);
}

void RMSavedGameFrame::AskDelete(const std::wstring& name, std::function<void()> onYes)
{
    std::wstring question = RMFrontEndText("MenuDeleteConfirm");
    // The name is escaped before it goes into the question, so that its characters are shown as
    // text and not read as box mark-up.
    VX5StringReplaceAll(question, L"%FILENAME%", RMEscapeBoxText(name));
    VX5EntityGUIMessageBox* box = m_scene.ShowMessageBox(question, std::wstring(), QuestionFlags);
    // The handler is attached to Yes alone, so No just closes the box and leaves the file.
    if (box != nullptr)
        box->SetCallback(static_cast<uint32_t>(MsgBox::Yes), std::move(onYes));
}

// Reports a failure in the error box and returns false, whether the path could not be made or the
// file could not be removed.
bool RMSavedGameFrame::RemoveSavedGame(const std::wstring& name)
{
    try
    {
        std::error_code error;
        // Removing a file that is already gone sets no error, so that case counts as success.
        std::filesystem::remove(std::filesystem::path(VX5ToNarrow(PathOf(name))), error);
        if (error)
            VX5_THROW(VX5Exception, "Could not remove saved game file '" + VX5ToNarrow(name) + "': " + error.message());
    }
    catch (const VX5Exception& error)
    {
        ShowError(error.GetMessage());
        return false;
    }
    return true;
}

// The list is read from the folder again whatever the removal returned, so a file that could not
// be deleted still appears in it.
void RMSavedGameFrame::DeleteSavedGame(const std::wstring& name, bool newGameRow)
{
    RemoveSavedGame(name);
    HideSelection();
    RefillList(newGameRow);
}

void RMSavedGameFrame::GoBack(RMTitleSceneWindow* owner)
{
    // The menu is brought back before the fade-out starts; without an owner the scene just fades.
    if (owner != nullptr)
        owner->ShowMenu();
    m_scene.FadeOut(FadeTime);
    PlayClick();
}

std::wstring RMSavedGameFrame::AttributeOf(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor,
                                           const wchar_t* name)
{
    // A missing anchor and a missing attribute both give an empty string, which callers treat as
    // no name or no id.
    const VX5XMLDataAny* value = anchor.anchor != nullptr ? anchor.anchor->GetAttribute(name) : nullptr;
    return value != nullptr ? *value->GetText() : std::wstring();
}

void RMSavedGameFrame::ShowError(const std::wstring& message)
{
    // Only the message is escaped; the paragraph around it is real mark-up that aligns the text to
    // the left.
    m_scene.ShowMessageBox(L"<p align='left'>" + RMEscapeBoxText(message) + L"</p>", RMFrontEndText("Error"),
                           RMErrorBoxFlags);
}

// Stays silent when there is no game application or no sound designer, so callers need no test of
// their own.
void RMSavedGameFrame::PlayClick() const
{
    if (RMApp* application = App())
        if (RMSoundDesigner* sounds = application->GetSoundDesigner())
            sounds->PlayGUISound(ClickSound);
}
