// ScenarioLoadItem: the scenario step's states: parse, clear, load.
#include "game/world/ScenarioLoadItem.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameSerializers.h"
#include "game/world/RMScenarioLoadRecoverableException.h"
#include "game/world/RMScenarioReader.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformFiles.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <exception>
#include <fstream>
#include <memory>

namespace
{
// Reads a scenario or saved game into the running game, one stage per call of Step. Parse builds
// the document and keeps it in m_document, Clear empties the game, and Load fills the game from
// that document and then frees it. The order matters: whatever can be refused early is refused in
// Parse, while the old game is still whole. Each stage turns its exceptions into a message built
// by ErrorText, and the two later stages also pause the game.
constexpr int GzipFirst = 0x1F;
constexpr int GzipSecond = 0x8B;

// One line for each faction that holds anything: its cities, brigades and their units.
void LogHoldings(RMGame& game)
{
    for (const std::unique_ptr<RMEntityFaction>& faction : game.GetFactions())
    {
        uint32_t brigades = 0;
        uint32_t units = 0;
        // An entry whose brigade handle is no longer valid is skipped, so it adds neither to the
        // brigades nor to the units.
        for (const RMEntityFaction::BrigadeEntry& entry : faction->GetBrigades())
            if (const RMBrigade* brigade = entry.brigade.IsValid() ? entry.brigade.Get() : nullptr)
            {
                ++brigades;
                units += brigade->GetUnitCount();
            }
        const uint32_t cities = faction->GetCityCount();
        if (brigades != 0 || cities != 0)
            VX5WriteLog(VX5FormatString("Scenario: %s holds %u cities and %u brigades of %u units.",
                                        faction->GetTypeName().c_str(), cities, brigades, units));
    }
}

// Engine exceptions carry a wide message that is taken as it is; any other standard exception is
// turned into text by the engine's helper.
std::wstring MessageOf(const std::exception& error)
{
    if (const auto* engine = dynamic_cast<const VX5Exception*>(&error))
        return engine->GetMessage();
    return VX5CaughtExceptionText(error);
}

// A child whose AsTree answers null is not counted, so a root that holds only such children is
// treated like an empty one.
bool HasChildElements(const VX5XMLTree& root)
{
    for (const VX5XMLElement* child : root.GetChildren())
        if (child->AsTree() != nullptr)
            return true;
    return false;
}

// Whether the stream stands at gzip data; the stream stays where it was.
bool AtGzipData(std::istream& in)
{
    const std::istream::pos_type start = in.tellg();
    const int first = in.get();
    const int second = in.get();
    // Reading past the end of a very short file sets the stream's fail state, and seekg would then
    // do nothing, so the state is cleared before going back.
    in.clear();
    in.seekg(start);
    return first == GzipFirst && second == GzipSecond;
}
} // namespace

ScenarioLoadItem::ScenarioLoadItem(RMApp* application, const std::wstring& path)
    : LoadItem(application), m_path(path)
{
}

ScenarioLoadItem::~ScenarioLoadItem() = default;

// Runs the work of the current state, then moves on by one. An exception leaves through the
// switch, so neither the state nor the progress changes after a failure.
int32_t ScenarioLoadItem::Step(float* progress)
{
    switch (m_state)
    {
    case 0:
        Parse();
        break;
    case 1:
        Clear();
        break;
    case 2:
        Load();
        break;
    default:
        break;
    }
    // State 3 has no case of its own and only advances here; at DoneState the number stays put, so
    // further calls do nothing.
    if (m_state < DoneState)
        ++m_state;
    // The new state is what counts: after the parse it is 1 and progress is 0.25, after the load 3
    // and 0.75, and the idle step brings it to 1.0.
    if (progress != nullptr)
        *progress = static_cast<float>(m_state) * 0.25f;
    return 1;
}

void ScenarioLoadItem::Parse()
{
    try
    {
        std::ifstream in(PlatformResolvePath(VX5ToNarrow(m_path)), std::ios::in | std::ios::binary);
        if (!in.is_open())
            VX5_THROW(VX5Exception, L"Could not open file");
        // The temporary is dropped at once; the gzip test and the document reader go on from
        // wherever it leaves the stream.
        VX5SavedGame().Read(in);
        const uint32_t start = PlatformSystemClock().GetMilliseconds();
        if (AtGzipData(in))
            VX5_THROW(VX5Exception, L"VX5 was not built with gzip support");
        auto document = std::make_unique<VX5XMLTree>();
        document->ReadStream(in);
        if (!HasChildElements(*document))
            VX5_THROW(VX5Exception, GameString("Strings::ScenarioFileEmpty"));
        // A newer document is refused before the running game is touched.
        RMScenarioReader::CheckVersion(*document);
        RMEntityLoadingScene::WriteLoadStats("ScenarioParse/" + FileName(), start,
                                             PlatformSystemClock().GetMilliseconds());
        // Handed over last, so a document that failed any check above never reaches the member and
        // Load cannot see it.
        m_document = std::move(document);
    }
    catch (const std::exception& error)
    {
        VX5_THROW(RMScenarioLoadRecoverableException,
                  ErrorText("Strings::ScenarioLoadError", MessageOf(error)));
    }
}

void ScenarioLoadItem::Clear()
{
    // Fetched outside the try block because the handler needs it too, to pause the game. A missing
    // game is raised inside the block so that it gets the same message form as other errors.
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    try
    {
        if (game == nullptr)
            VX5_THROW(VX5Exception, L"There is no running game to read the scenario into.");
        game->ClearGame(true);
    }
    catch (const std::exception& error)
    {
        if (game != nullptr)
            game->SetPaused(true);
        VX5_THROW(VX5Exception, ErrorText("Strings::ScenarioLoadUnrecoverableError", MessageOf(error)));
    }
}

void ScenarioLoadItem::Load()
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    try
    {
        if (game == nullptr || m_document == nullptr)
            VX5_THROW(VX5Exception, L"There is no parsed scenario to read.");
        const uint32_t start = PlatformSystemClock().GetMilliseconds();
        // Reads straight into the live game, so an exception partway leaves behind what was
        // already read.
        VX5Serializer<RMGame>().Bind(*game)->LoadFrom(*m_document);
        RMEntityLoadingScene::WriteLoadStats("ScenarioLoad/" + FileName(), start,
                                             PlatformSystemClock().GetMilliseconds());
        // The tree is not needed once the game has its state, so its memory is given back before
        // the item is finished.
        m_document.reset();
        const VX5Vector& focus = game->GetStrategyCamera().GetFocus();
        VX5WriteLog(VX5FormatString("Scenario: %s read: %u factions, the camera at (%.2f, %.2f).",
                                    FileName().c_str(), static_cast<uint32_t>(game->GetFactions().size()),
                                    static_cast<double>(focus.x), static_cast<double>(focus.y)));
        LogHoldings(*game);
    }
    catch (const std::exception& error)
    {
        // What was read stays; the game must not play on from it.
        if (game != nullptr)
            game->SetPaused(true);
        VX5_THROW(VX5Exception, ErrorText("Strings::ScenarioLoadUnrecoverableError", MessageOf(error)));
    }
}

std::wstring ScenarioLoadItem::ErrorText(const char* name, const std::wstring& error) const
{
    std::wstring text = GameString(name);
    // Without its text in the language file the message still says what failed, and where.
    if (text.find(L"%ERROR%") == std::wstring::npos)
        text += L": %ERROR% (%FILE%)";
    // For a text "Failed" without the marker, the error "Could not open file" and the path
    // "a/b.xml", the result is "Failed: Could not open file (a/b.xml)".
    VX5StringReplaceAll(text, L"%ERROR%", error);
    VX5StringReplaceAll(text, L"%FILE%", m_path);
    return text;
}

std::string ScenarioLoadItem::FileName() const
{
    // Both kinds of slash count, whichever comes last: "maps\old/one.xml" gives "one.xml", and a
    // path without a slash is taken whole.
    const size_t separator = m_path.find_last_of(L"\\/");
    const std::wstring name = separator == std::wstring::npos ? m_path : m_path.substr(separator + 1);
    try
    {
        return VX5ToNarrow(name);
    }
    catch (const std::exception&)
    {
        // Load calls this inside its try block, so a throw over a name that cannot be narrowed
        // would report a finished load as failed; an empty name only shortens the log lines.
        return std::string();
    }
}

// Step advances the state after its work, so the title names the work that the next step will do.
std::wstring ScenarioLoadItem::GetTitle() const
{
    switch (m_state)
    {
    case 0:
        return GameString("Strings::ParsingScenario");
    case 2:
        return GameString("Strings::LoadingScenario");
    case 3:
        return GameString("Strings::CleaningScenario");
    default:
        return std::wstring();
    }
}
