// VX5FreeTypeLibrary: starting and releasing FreeType.
#include "vx5/VX5FreeTypeLibrary.h"

#include "vx5/VX5FontManagerException.h"

VX5FreeTypeLibrary::VX5FreeTypeLibrary()
{
    if (FT_Init_FreeType(&m_handle) != 0)
    {
        m_handle = nullptr;
        VX5_THROW(VX5FontManagerException, "Couldn't initialize FreeType");
    }
}

VX5FreeTypeLibrary::~VX5FreeTypeLibrary()
{
    if (m_handle != nullptr)
        FT_Done_FreeType(m_handle);
}

VX5FreeTypeLibrary& VX5FreeTypeLibrary::Instance()
{
    // A function-local static: made on first use, destroyed at exit; a constructor that throws
    // leaves it unmade, so the next call tries again.
    static VX5FreeTypeLibrary library;
    return library;
}
