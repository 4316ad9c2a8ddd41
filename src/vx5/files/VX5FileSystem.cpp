// VX5FileSystem: the base's narrow forms, its empty folder operations and the one-time id.
#include "vx5/files/VX5FileSystem.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Narrow Exists decodes its path and calls the wide form, folder operations do nothing unless
// overridden, and SetID accepts one id per system.
bool VX5FileSystem::Exists(const std::string& path)
{
    return Exists(VX5ToWide(path));
}

int32_t VX5FileSystem::ListFolders(const std::string&, std::list<std::string>&)
{
    return 0;
}

bool VX5FileSystem::CreateFolder(const std::wstring&)
{
    return false;
}

bool VX5FileSystem::CreateFolder(const std::string&)
{
    return false;
}

void VX5FileSystem::SetID(uint32_t id)
{
    // Zero stands for no id yet, so setting 0 leaves the id open.
    if (m_id != 0)
    {
        VX5_THROW(VX5Exception, VX5FormatWString(L"Cannot set file system ID (%d). ID already set (%d).",
                                                 static_cast<int32_t>(id), static_cast<int32_t>(m_id)));
    }
    m_id = id;
}

std::string VX5FileSystem::GetFileName(const std::string& path)
{
    const size_t last = path.find_last_of("/\\:");
    // "a/b.txt" has its last separator at 1 and gives "b.txt"; for "a/" the cut starts at the end
    // and is empty.
    return last == std::string::npos ? path : path.substr(last + 1);
}
