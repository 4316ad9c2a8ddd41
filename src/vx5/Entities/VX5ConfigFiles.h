// VX5ConfigFiles: how the configuration readers open the files they include or require, and read
// a file whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class VX5App;
class VX5File;

// Closes and deletes a file that a configuration reader opened.
struct VX5ConfigFileCloser
{
    void operator()(VX5File* file) const;
};

using VX5ConfigFilePtr = std::unique_ptr<VX5File, VX5ConfigFileCloser>;

// The entity file system's id ("ENTS"), in which included and required files are found.
constexpr uint32_t VX5ConfigEntityFileSystem = 0x454E5453;

// Opens path for binary reading in the entity file system of owner's file manager. Null without
// an owner or a file manager, and when the file does not open.
VX5ConfigFilePtr VX5OpenConfigFile(VX5App* owner, const std::string& path);

// Reads the whole file from its start into text. Answers false (text empty) for a file of size 0
// or whose size is unknown; the file's state tells whether the read went well.
bool VX5ReadWholeConfigFile(VX5File& file, std::string& text);
