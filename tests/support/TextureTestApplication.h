// TextureTestApplication: a headless application whose file manager reads a temporary folder, for the
// tests of textures and surfaces loaded from files.
#pragma once

#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <string>
#include <vector>

// Init as HeadlessApplication does, with a file manager over a folder of its own mounted first:
// files written with Write are found by every texture and surface name.
class TextureTestApplication : public HeadlessApplication
{
public:
    TextureTestApplication();

    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const { m_folder.Write(relative, bytes); }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
};

// A PNG file of width x height whose texels are the given 0xAARRGGBB values, row by row.
std::vector<uint8_t> MakePNG(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels);
