// VX5ResourceFile: opening through the file manager and reading whole.
#include "vx5/Resources/VX5ResourceFile.h"

#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;

// Walks from the resource manager to its application to the file manager; a null at any step gives
// null instead of a dereference.
VX5FileManager* FileManager()
{
    const VX5ResourceManager* manager = VX5ResourceManager::GetInstance();
    const VX5App* application = manager != nullptr ? manager->GetApplication() : nullptr;
    return application != nullptr ? application->GetFileManager() : nullptr;
}
} // namespace

bool VX5ResourceFile::HasFileManager()
{
    return FileManager() != nullptr;
}

bool VX5ResourceFile::Open(const std::string& name)
{
    VX5FileManager* files = FileManager();
    if (files == nullptr)
        return false;
    m_file.reset(files->LoadFile(VX5FileReference(name), ReadFlags));
    return m_file != nullptr;
}

void VX5ResourceFile::Read()
{
    // Without an open file the bytes and size stay as they were.
    if (!m_file)
        return;
    m_size = m_file->GetSize();
    m_bytes = m_file->GetData();
    // A file that keeps no contents is read into m_copy, and the size becomes the copied length.
    // m_bytes points into either m_file or m_copy, so it must not be used after this object goes.
    if (m_bytes == nullptr)
    {
        VX5ReadWholeConfigFile(*m_file, m_copy);
        m_bytes = reinterpret_cast<const uint8_t*>(m_copy.data());
        m_size = m_copy.size();
    }
}
