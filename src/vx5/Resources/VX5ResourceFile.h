// VX5ResourceFile: the image file of a device resource, read whole through the application's file manager.
#pragma once

#include "vx5/Entities/VX5ConfigFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

/*
 Opens a file by its name in every mounted file system in turn (read, binary) through the file
 manager of the resource manager's application, and reads it whole into memory. The file is
 closed when the object goes.
*/
class VX5ResourceFile
{
public:
    // Whether there is a file manager to ask at all.
    static bool HasFileManager();

    // Opens the file; false when there is no file manager or no system holds it.
    bool Open(const std::string& name);
    // The whole contents (the file's own memory when it keeps the contents, else a copy); empty
    // before Open.
    void Read();
    const uint8_t* GetBytes() const { return m_bytes; }
    size_t GetSize() const { return m_size; }

private:
    VX5ConfigFilePtr m_file;
    std::string m_copy;
    const uint8_t* m_bytes = nullptr;
    size_t m_size = 0;
};
