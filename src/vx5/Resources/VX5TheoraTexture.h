// VX5TheoraTexture: a dynamic texture that plays an Ogg Theora video.
#pragma once

#include "vx5/Resources/VX5TheoraDecoder.h"
#include "vx5/Resources/VX5VideoTexture.h"

/*
 Plays the first logical stream of an Ogg file through VX5TheoraDecoder, looping. The texture
 is the size of the full encoded frame (multiples of 16) and holds the raw Y'CbCr samples: Y in
 blue, Cb in green, Cr in red, alpha 255; whatever draws it converts them to colours. A stream
 that yields no frame throws "Error caching theora texture. Stream could not be initialized."
 from Cache. The page and packet states start afresh at each Cache, as the reopened file does.
*/
class VX5TheoraTexture : public VX5VideoTexture
{
public:
    VX5TheoraTexture();
    ~VX5TheoraTexture() override;

protected:
    void StartStream(VX5File& file) override;
    void StopStream() override { m_decoder.SetFile(nullptr); }
    uint32_t GetFrameWidth() const override { return m_decoder.GetFrameWidth(); }
    uint32_t GetFrameHeight() const override { return m_decoder.GetFrameHeight(); }
    void NextFrame() override { m_decoder.DecodeNextFrame(); }
    bool HasFrame() const override { return m_decoder.IsFrameDecoded(); }
    void CopyFrame(const VX5RasterRegion& region) override { m_decoder.CopyFrame(region); }

private:
    VX5TheoraDecoder m_decoder;
};
