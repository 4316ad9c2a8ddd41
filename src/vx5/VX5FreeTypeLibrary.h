// VX5FreeTypeLibrary: the process-wide FreeType library handle.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

/*
 The one FreeType library of the process. It is made on the first call of Instance and released
 when the process exits, after every font manager (and so every face and outline made with it)
 is gone. Everything runs on the main thread; nothing is locked.
*/
class VX5FreeTypeLibrary
{
public:
    // The holder, created on the first call. Raises VX5FontManagerException "Couldn't initialize
    // FreeType" when FreeType does not start (and tries again on the next call).
    static VX5FreeTypeLibrary& Instance();

    VX5FreeTypeLibrary(const VX5FreeTypeLibrary&) = delete;
    VX5FreeTypeLibrary& operator=(const VX5FreeTypeLibrary&) = delete;

    FT_Library GetHandle() const { return m_handle; }

private:
    VX5FreeTypeLibrary();
    ~VX5FreeTypeLibrary();

    FT_Library m_handle = nullptr;
};
