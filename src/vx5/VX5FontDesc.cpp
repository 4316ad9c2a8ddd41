// VX5FontDesc: the pixel size of a font request.
#include "vx5/VX5FontDesc.h"

#include <cmath>
#include <limits>

uint32_t VX5FontDesc::GetPixelSize() const
{
    const double size = std::trunc(static_cast<double>(static_cast<uint32_t>(emHeight)) * sizeFactor);
    if (!(size >= 0.0 && size <= static_cast<double>(std::numeric_limits<uint32_t>::max())))
        return 0;
    return static_cast<uint32_t>(size);
}
