// VX5FontVariant: one style of a font family: its face, emboldening, transformation and sizes.
#pragma once

#include "vx5/VX5FreeTypeLibrary.h"
#include "vx5/VX5SizedFont.h"

#include <cstdint>
#include <map>
#include <memory>

class VX5FontFace;

/*
 A family's regular, bold, italic or bold italic style: the face the registry gave it (or none
 while no entry has named this style), the emboldening factor, the 2×2 transformation of its
 outlines, and the sized fonts made of it so far, one per pixel size, kept until the family goes.
 The face belongs to the font manager, which outlives the variant's use of it.
*/
class VX5FontVariant
{
public:
    // The transformation's members in 16.16 fixed point, identity by default.
    struct Matrix
    {
        int32_t xx = 65536;
        int32_t xy = 0;
        int32_t yx = 0;
        int32_t yy = 65536;

        FT_Matrix ToFreeType() const;
        bool operator==(const Matrix&) const = default;
    };

    VX5FontVariant() = default;
    VX5FontVariant(const VX5FontVariant&) = delete;
    VX5FontVariant& operator=(const VX5FontVariant&) = delete;

    // The sized font of this pixel size, made on the first request (which sets the face to the
    // size) and the same object on every later one. The variant must have a face.
    VX5SizedFont& GetSizedFont(uint32_t pixelSize);

    VX5FontFace* GetFace() const { return m_face; }
    void SetFace(VX5FontFace* face) { m_face = face; }
    float GetEmbolden() const { return m_embolden; }
    void SetEmbolden(float factor) { m_embolden = factor; }
    const Matrix& GetTransform() const { return m_transform; }
    Matrix& GetTransform() { return m_transform; }
    const std::map<uint32_t, std::unique_ptr<VX5SizedFont>>& GetSizedFonts() const { return m_sizedFonts; }

    // The vector through the transformation (FreeType's fixed-point product, rounded).
    FT_Vector Transform(FT_Vector vector) const;

private:
    std::map<uint32_t, std::unique_ptr<VX5SizedFont>> m_sizedFonts;
    float m_embolden = 0.0f;
    Matrix m_transform;
    VX5FontFace* m_face = nullptr;
};
