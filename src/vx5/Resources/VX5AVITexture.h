// VX5AVITexture: a dynamic texture that plays the uncompressed frames of an AVI file.
#pragma once

#include "vx5/Resources/VX5AVIReader.h"
#include "vx5/Resources/VX5VideoTexture.h"

/*
 Plays a RIFF AVI file of 24-bit or 32-bit uncompressed frames through VX5AVIReader, looping:
 the texture is the frame's size, its texels B, G, R and A (255 for 24-bit frames), top row
 first. Files the reader refuses throw from Cache with its reason.
*/
class VX5AVITexture : public VX5VideoTexture
{
public:
    VX5AVITexture();

protected:
    void StartStream(VX5File& file) override;
    void StopStream() override { m_reader.SetFile(nullptr); }
    uint32_t GetFrameWidth() const override { return m_reader.GetWidth(); }
    uint32_t GetFrameHeight() const override { return m_reader.GetHeight(); }
    void NextFrame() override { m_reader.ReadFrame(); }
    bool HasFrame() const override { return m_reader.IsFrameRead(); }
    void CopyFrame(const VX5RasterRegion& region) override { m_reader.CopyFrame(region); }

private:
    VX5AVIReader m_reader;
};
