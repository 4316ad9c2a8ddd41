// VX5MemoryTextureResource: a texture made from an image file that is already in memory.
#pragma once

#include "vx5/Resources/VX5TextureResource.h"

#include <cstdint>
#include <vector>

/*
 A texture whose image file's bytes its creator holds (saved-game thumbnails): Cache makes the
 texture from them with LoadImage (as "In-memory texture") when it does not exist. Without bytes
 attached Cache answers true and the texture stays uncached. The bytes stay the creator's and
 must outlive the resource. Made by its users, not registered with the resource manager.
*/
class VX5MemoryTextureResource : public VX5TextureResource
{
public:
    VX5MemoryTextureResource() = default;

    bool Cache() override;

    // The image file's bytes (null: none).
    void SetData(const std::vector<uint8_t>* data) { m_data = data; }
    const std::vector<uint8_t>* GetData() const { return m_data; }

private:
    const std::vector<uint8_t>* m_data = nullptr;
};
