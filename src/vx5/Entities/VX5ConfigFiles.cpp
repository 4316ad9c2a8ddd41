// VX5ConfigFiles: opening included and required files, and reading a file whole.
#include "vx5/Entities/VX5ConfigFiles.h"

#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"

// Opens files in the entity file system and reads them whole, with the closer shutting down and
// deleting each opened file when its pointer goes.
static_assert(VX5ConfigEntityFileSystem == VX5FourCC("ENTS"));

void VX5ConfigFileCloser::operator()(VX5File* file) const
{
    VX5ShutdownAndDelete(file);
}

VX5ConfigFilePtr VX5OpenConfigFile(VX5App* owner, const std::string& path)
{
    VX5FileManager* files = owner ? owner->GetFileManager() : nullptr;
    if (files == nullptr)
        return nullptr;
    return VX5ConfigFilePtr(files->LoadFile(VX5FileReference(path, VX5ConfigEntityFileSystem),
                                            VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary));
}

bool VX5ReadWholeConfigFile(VX5File& file, std::string& text)
{
    text.clear();
    const uint32_t size = file.GetSize();
    // 0xFFFFFFFF stands for an unknown size and must not reach the resize below.
    if (size == 0 || size == 0xFFFFFFFFu)
        return false;
    file.Seek(VX5File::SeekStart, 0);
    text.resize(size);
    const uint32_t read = file.ReadRaw(size, text.data());
    // A short read trims the text to the bytes received, so no zeros trail it; the answer is still
    // true.
    if (read < size)
        text.resize(read);
    return true;
}
