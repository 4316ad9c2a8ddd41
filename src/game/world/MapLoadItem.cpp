// MapLoadItem: one stage of the map reader a step.
#include "game/world/MapLoadItem.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

MapLoadItem::MapLoadItem(RMApp* application) : MapLoadItem(application, VX5ToNarrow(FileName)) {}

MapLoadItem::MapLoadItem(RMApp* application, std::string path) : LoadItem(application), m_reader(std::move(path)) {}

int32_t MapLoadItem::Step(float* progress)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"The map cannot be read without a running game.");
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
