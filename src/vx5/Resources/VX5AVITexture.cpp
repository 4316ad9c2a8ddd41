// VX5AVITexture: the reader started on the opened file.
#include "vx5/Resources/VX5AVITexture.h"

VX5AVITexture::VX5AVITexture() : VX5VideoTexture("AVI") {}

void VX5AVITexture::StartStream(VX5File& file)
{
    m_reader.SetFile(&file);
    m_reader.Parse();
    m_reader.ReadFrame();
}
