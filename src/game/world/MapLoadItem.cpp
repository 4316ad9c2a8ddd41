// MapLoadItem: one stage of the map reader a step.
#include "game/world/MapLoadItem.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Picks the map file for a scenario and takes a reader it owns through that file, one LoadMap call
// per step. The reader holds the position: IsDone, the detail text and the progress come from it,
// and m_workCounter only mirrors its stage.
MapLoadItem::MapLoadItem(RMApp* application) : MapLoadItem(application, VX5ToNarrow(FileName)) {}

MapLoadItem::MapLoadItem(RMApp* application, std::string path) : LoadItem(application), m_reader(std::move(path)) {}

std::wstring MapLoadItem::ForScenario(const std::wstring& scenarioPath,
                                      const std::function<bool(const std::wstring&)>& exists)
{
    // Either slash divides the game's paths, and the map's path takes the scenario's; the extension
    // is the last dot's of the file name.
    const size_t slash = scenarioPath.find_last_of(L"/\\");
    // Without a slash the folder is empty and a backslash is used, so "a.xml" asks for
    // "data\a.map"; "maps/a.xml" asks for "maps/data/a.map".
    const std::wstring divider = slash == std::wstring::npos ? std::wstring(L"\\") : scenarioPath.substr(slash, 1);
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : scenarioPath.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? scenarioPath : scenarioPath.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    // An empty name, as from a path ending in a slash, takes the campaign map. An empty exists
    // must not be called, since std::function would throw.
    if (!name.empty() && exists)
    {
        const std::wstring own = folder + L"data" + divider + name + L".map";
        if (exists(own))
            return own;
    }
    return FileName;
}

std::wstring MapLoadItem::GetDetail() const
{
    return VX5ToWide(m_reader.GetPath());
}

int32_t MapLoadItem::Step(float* progress)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"The map cannot be read without a running game.");
    // A step after the end leaves the reader alone and only reports the progress again.
    if (!m_reader.IsDone())
    {
        VX5WriteLog(VX5FormatString("Map: stage %u", m_reader.stage));
        game->LoadMap(m_reader);
        if (m_reader.IsDone())
            VX5WriteLog(VX5FormatString("Map: stage %u, done", m_reader.stage));
    }
    m_workCounter = m_reader.stage;
    if (progress != nullptr)
        *progress = static_cast<float>(m_reader.stage) / static_cast<float>(RMMapReader::DoneStage);
    return 1;
}
