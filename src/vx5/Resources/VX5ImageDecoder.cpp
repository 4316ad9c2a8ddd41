// VX5ImageDecoder: choosing the reader by the file's signature.
#include "vx5/Resources/VX5ImageDecoder.h"

#include "vx5/Resources/VX5ImageDDSReader.h"
#include "vx5/Resources/VX5ImageJPEGReader.h"
#include "vx5/Resources/VX5ImagePNGReader.h"
#include "vx5/Resources/VX5ImageSTBReader.h"

// Tells an image file's format by its first bytes and passes the work to the matching reader.
// Describe and Decode test the signatures in the same order, so the same bytes reach the same
// reader in both; a format added to one has to be added to the other. The STB reader comes last
// because it has no test of its own here and receives whatever the others do not recognise.
VX5ImageInfo VX5ImageDecoder::Describe(const uint8_t* data, size_t size)
{
    if (VX5ImageDDSReader::IsDDS(data, size))
        return VX5ImageDDSReader::Describe(data, size);
    if (VX5ImagePNGReader::IsPNG(data, size))
        return VX5ImagePNGReader::Describe(data, size);
    if (VX5ImageJPEGReader::IsJPEG(data, size))
        return VX5ImageJPEGReader::Describe(data, size);
    return VX5ImageSTBReader::Describe(data, size);
}

VX5Image VX5ImageDecoder::Decode(const uint8_t* data, size_t size)
{
    if (VX5ImageDDSReader::IsDDS(data, size))
        return VX5ImageDDSReader::Decode(data, size);
    if (VX5ImagePNGReader::IsPNG(data, size))
        return VX5ImagePNGReader::Decode(data, size);
    if (VX5ImageJPEGReader::IsJPEG(data, size))
        return VX5ImageJPEGReader::Decode(data, size);
    return VX5ImageSTBReader::Decode(data, size);
}
