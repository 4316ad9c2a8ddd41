// VX5FontManager: the application's fonts: the faces and families of the font registry.
#pragma once

#include "vx5/VX5FontDesc.h"
#include "vx5/VX5FontFace.h"
#include "vx5/VX5FontFamily.h"
#include "vx5/VX5FontManagerException.h"
#include "vx5/VX5SizedFont.h"

#include <map>
#include <memory>
#include <string>

class VX5App;
class VX5ConfigNode;

/*
 Holds the fonts that texts are laid out and drawn with; a member of the application, which loads
 the font registry into it during its start-up. It starts empty: a family asked for before then
 is not found.

 The registry names font families, each with up to four faces (regular, bold, italic, bold
 italic), a face being a font file with an optional emboldening factor and transformation. Each
 distinct face file is opened once, however many families and styles name it. Faces and families
 are never removed; references to them, and to the sized fonts made of them, stay valid for the
 manager's life.
*/
class VX5FontManager
{
public:
    explicit VX5FontManager(VX5App* owner) : m_owner(owner) {}
    VX5FontManager(const VX5FontManager&) = delete;
    VX5FontManager& operator=(const VX5FontManager&) = delete;

    // Reads the font registry at path through the owner's file manager: each "family" with its
    // "name" (lower-cased) and its "face" entries ("style", "file", optional "embolden" and
    // "transform" with "xx", "xy", "yx", "yy"), opening each face file on its first mention. A
    // later face of a family's style replaces the earlier one; families whose names differ only
    // in case are one. Raises VX5FontManagerException "Couldn't open font registry file", "Font
    // registry file does not contain root node 'fontregistry'", "Invalid data for font family in
    // font registry", "Found a family with no name in the font registry", "Style name missing
    // from <family> face", "File name missing from <style> <family> face", "'<style>' is not a
    // valid style name for font family '<family>'", "Invalid data for transformation matrix of
    // <style> <family> face" and "Couldn't load font face: <specification>", and "Bad lexical
    // cast." for a face index that is not a number. What was read before a failure stays.
    void LoadRegistry(const std::wstring& path);

    // The family of that name, compared without case. Raises VX5FontManagerException "Couldn't
    // find font family: <name>" (the name as given) when there is none.
    VX5FontFamily& GetFamily(const std::string& name);
    // The family of that name, compared without case, or null.
    VX5FontFamily* FindFamily(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<VX5FontFamily>>& GetFamilies() const { return m_families; }
    const std::map<std::string, std::unique_ptr<VX5FontFace>>& GetFaces() const { return m_faces; }

    // The sized font of the description's family, style (bold and italic) and pixel size. A style
    // that the registry gave no face falls back to the family's regular style. Raises
    // VX5FontManagerException "Font description names no family" without a family, and "Font
    // family '<name>' has no face" when neither the style nor the regular style has a face.
    static VX5SizedFont& GetSizedFont(const VX5FontDesc& description);

    // A description read from a definition node's children, every key optional: "family" (looked
    // up in the application's font manager, raising there when missing), "size" (size factor),
    // "emheight", "colour" or else "color" (a colour-list text), "bold", "italic", "underline",
    // "strikethrough". Missing keys keep the defaults of VX5FontDesc.
    static VX5FontDesc ReadFontDescription(VX5App* application, VX5ConfigNode& node);

    VX5App* GetOwner() const { return m_owner; }

private:
    void ReadFace(VX5ConfigNode& face, const std::string& family);
    VX5FontFace& FaceFor(const std::string& specification);

    VX5App* m_owner;
    // Declared before the families so that they are destroyed after them.
    std::map<std::string, std::unique_ptr<VX5FontFace>> m_faces;
    std::map<std::string, std::unique_ptr<VX5FontFamily>> m_families;
};
