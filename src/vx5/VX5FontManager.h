// VX5FontManager: the application's fonts, a member constructed with the application: the families of the
// font registry.
#pragma once

#include "vx5/VX5Exception.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class VX5App;

// The errors of the font registry.
VX5_DECLARE_EXCEPTION(VX5FontManagerException, VX5Exception);

/*
 Holds the fonts that texts are laid out and drawn with; the derived application loads the font
 registry into it during its initialisation. It starts empty.

 The registry names font families, each with up to four faces (regular, bold, italic, bold
 italic), a face being a font file with an optional emboldening factor and transformation. This
 keeps what the registry says of them. Not here yet: opening the faces with FreeType, sized
 fonts and font descriptions, which come with the GUI framework's text layout.
*/
class VX5FontManager
{
public:
    // The four styles of a family, in their order.
    enum Style : uint32_t
    {
        Regular,
        Bold,
        Italic,
        BoldItalic,
        StyleCount,
    };

    // One style of a family as the registry gives it.
    struct Variant
    {
        std::string faceFile;  // the face file specification, lower-cased; empty without a face
        float embolden = 0.0f; // emboldening factor
        // The transformation's members xx, xy, yx, yy as 16.16 fixed-point numbers.
        std::array<int32_t, 4> transform = {65536, 0, 0, 65536};
    };

    struct Family
    {
        std::array<Variant, StyleCount> variants;
    };

    explicit VX5FontManager(VX5App* owner) : m_owner(owner) {}
    VX5FontManager(const VX5FontManager&) = delete;
    VX5FontManager& operator=(const VX5FontManager&) = delete;

    // Reads the font registry at path through the owner's file manager: each "family" with its
    // "name" (lower-cased) and its "face" entries ("style", "file", optional "embolden" and
    // "transform" with "xx", "xy", "yx", "yy"). A later face of a family's style replaces the
    // earlier one; families whose names differ only in case are one. Raises
    // VX5FontManagerException "Couldn't open font registry file", "Font registry file does not
    // contain root node 'fontregistry'", "Found a family with no name in the font registry",
    // "Style name missing from <family> face", "File name missing from <style> <family> face" and
    // "'<style>' is not a valid style name for font family '<family>'".
    void LoadRegistry(const std::wstring& path);

    // The family of that name, compared without case, or null.
    const Family* FindFamily(const std::string& name) const;
    const std::map<std::string, Family>& GetFamilies() const { return m_families; }

    VX5App* GetOwner() const { return m_owner; }

private:
    VX5App* m_owner;
    std::map<std::string, Family> m_families;
};
