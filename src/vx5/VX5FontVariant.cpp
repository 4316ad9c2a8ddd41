// VX5FontVariant: the sized fonts of a style and its transformation.
#include "vx5/VX5FontVariant.h"

#include "vx5/VX5FontFace.h"
#include "vx5/VX5FontManagerException.h"

FT_Matrix VX5FontVariant::Matrix::ToFreeType() const
{
    return FT_Matrix{xx, xy, yx, yy};
}

// Works on its own copy of the vector. With xy = 13107 and the rest identity, (0, 640) becomes
// (128, 640), as 13107 × 640 / 65536 is about 127.998.
FT_Vector VX5FontVariant::Transform(FT_Vector vector) const
{
    const FT_Matrix matrix = m_transform.ToFreeType();
    FT_Vector_Transform(&vector, &matrix);
    return vector;
}

VX5SizedFont& VX5FontVariant::GetSizedFont(uint32_t pixelSize)
{
    const auto found = m_sizedFonts.find(pixelSize);
    if (found != m_sizedFonts.end())
        return *found->second;
    if (m_face == nullptr || !m_face->IsLoaded())
        VX5_THROW(VX5FontManagerException, "Font style has no face to size");
    auto font = std::make_unique<VX5SizedFont>(*this, pixelSize);
    // Taken before the pointer is moved into the map; the object itself stays where it is.
    VX5SizedFont& result = *font;
    m_sizedFonts.emplace(pixelSize, std::move(font));
    return result;
}
