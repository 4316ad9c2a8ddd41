// RMSampleGUIOnDisplay: the sample game's files, shaders and fonts behind an application on a real display, for the tests that draw its GUI.
#pragma once

#include "game/app/RMApp.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformImage.h"
#include "support/TestPaths.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

// Mounts the sample game folder after the application's own files (its shaders from their
// archive), reads its font registry and makes the vertex pool the game makes for the sprites'
// quads.
inline void RMMountSampleGUI(RMApp& application)
{
    application.GetResourceManager()->CreateSharedVB(0x102, 1024);
    VX5FileManager& files = *application.GetFileManager();
    auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
    files.Mount(game, 0);
    files.Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), VX5FourCC("SHDR"));
    application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
}

// Draws a frame of the application and answers the screen it shows.
inline PlatformImage RMDrawScreen(RMApp& application, float frameTime)
{
    application.Draw(frameTime);
    PlatformImage image;
    EXPECT_EQ(PlatformResultOk, application.GetDisplay()->GetDevice()->GetFrontBufferData(image));
    return image;
}
