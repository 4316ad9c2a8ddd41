// VX5TheoraTexture: the decoder started on the opened file.
#include "vx5/Resources/VX5TheoraTexture.h"

#include "vx5/VX5Exception.h"

VX5TheoraTexture::VX5TheoraTexture() : VX5VideoTexture("theora") {}

VX5TheoraTexture::~VX5TheoraTexture() = default;

void VX5TheoraTexture::StartStream(VX5File& file)
{
    // The resource's name, set after construction, is what the decoder's failure texts name.
    m_decoder.SetName(GetName());
    m_decoder.SetFile(&file);
    m_decoder.DecodeNextFrame();
    if (!m_decoder.IsReady())
        VX5_THROW(VX5Exception, "Error caching theora texture. Stream could not be initialized.");
}
