// RMLoadingApplicationSetup: gives an application what a game start's loading reads with: a folder of loose
// files, expressions and the game's entity classes. Header only, for the tests and the fuzz targets.
#pragma once

#include "game/app/RMApp.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <filesystem>

// The folder's files become the loose files ("DFLT"); the entity manager knows the engine's and the
// game's classes. The application owns the three managers.
inline void RMSetUpLoadingApplication(RMApp& application, const std::filesystem::path& folder)
{
    auto* files = new VX5FileManager(&application.GetIdentity());
    application.SetFileManager(files);
    files->Mount(new VX5Win32FileSystem(folder.wstring()), VX5FourCC("DFLT"));
    auto* expressions = new VX5ExpressionManager();
    application.SetExpressionManager(expressions);
    expressions->Initialize(&application);
    auto* entities = new VX5EntityManager();
    application.SetEntityManager(entities);
    entities->Init(&application);
    application.RegisterPrototypes();
}
