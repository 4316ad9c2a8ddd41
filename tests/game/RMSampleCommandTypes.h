// RMLoadSampleCommandTypes: the sample game's command types, read as the game reads them, for the
// benchmarks and tests that give or show the sample's commands.
#pragma once

#include "game/app/RMApp.h"
#include "game/app/RMCursorIds.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <filesystem>

// The sample's cursor registry with the game's cursor ids, which the command types name, then
// every command file of the sample.
inline void RMLoadSampleCommandTypes(RMApp& application)
{
    VX5XMLTree registry;
    registry.LoadFile((SampleGameDir() / "Resources/data/cursorregistry.xnt").wstring());
    VX5CursorManager& cursors = application.GetCursorManager();
    cursors.LoadRegistry(registry);
    for (uint32_t id = 0; id < RMCursorIdCount; ++id)
        cursors.RegisterCursorId(RMCursorNames()[id], id);
    for (const auto& file : std::filesystem::directory_iterator(SampleGameDir() / "Resources/Entities/commands"))
        application.GetEntityManager()->LoadEntityFile(
            VX5FileReference(L"resources/entities/commands/" + file.path().filename().wstring()));
}
