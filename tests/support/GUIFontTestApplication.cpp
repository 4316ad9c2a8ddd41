// GUIFontTestApplication: the registry, the mounted folder and the loaded fonts.
#include "support/GUIFontTestApplication.h"

#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Win32FileSystem.h"

// Writes a font registry into the test's font folder, mounts that folder through a new file
// manager and loads the registry from it. The order matters: the file must exist and the file
// manager must be set before LoadRegistry looks for it.
GUIFontTestApplication::GUIFontTestApplication(const FontTestFolder& fonts, int32_t width, int32_t height,
                                               bool vertexPools)
    : GUITestApplication(width, height, vertexPools)
{
    fonts.Folder().Write("resources/fonts/fontregistry.xnt",
                         "<fontregistry>" +
                             FontFamilyEntry("sans", FontFaceEntry("regular", SansFace) +
                                                         FontFaceEntry("bold", SansBoldFace)) +
                             "</fontregistry>");
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    files->Mount(new VX5Win32FileSystem(fonts.Folder().WideText()), VX5FourCC("ENTS"));
    SetFileManager(files);
    // This is the path written above, relative to the mounted folder, with backslashes for the
    // slashes.
    GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
}
