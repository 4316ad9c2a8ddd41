// VX5FreeTypeLibrary: the process-wide FreeType library handle.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

/*
 The one FreeType library of the process, made on the first call of Instance or Share. It is
 released at process exit, but never before the faces and outlines made with it: each of them
 holds a share, so a face of a static object destroyed after the holder still closes against a
 live library. Everything runs on the main thread; nothing is locked.
*/
class VX5FreeTypeLibrary
{
public:
    // The holder, created on the first call. Raises VX5FontManagerException "Couldn't initialize
    // FreeType" when FreeType does not start (and tries again on the next call).
    static VX5FreeTypeLibrary& Instance();
    // A share in the holder, for objects that FreeType must outlive; raises as Instance does.
    static std::shared_ptr<VX5FreeTypeLibrary> Share();

    VX5FreeTypeLibrary(const VX5FreeTypeLibrary&) = delete;
    VX5FreeTypeLibrary& operator=(const VX5FreeTypeLibrary&) = delete;

    FT_Library GetHandle() const { return m_handle; }

private:
    VX5FreeTypeLibrary();
    ~VX5FreeTypeLibrary();

    FT_Library m_handle = nullptr;
};
