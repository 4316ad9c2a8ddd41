// VX5FontFace: one font file opened through FreeType.
#pragma once

#include "vx5/VX5FreeTypeLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

class VX5App;

/*
 A face file specification split into its parts: "base.ext", optionally "|metrics extension",
 optionally "?face index". The last "." splits base and extension; the last "|" starts the
 metrics extension only when it lies after that "."; the last "?" starts the face index only when
 it lies after the "|" (when there is one). Without any "." the whole text is the base and the
 face file is the text followed by ".".
*/
struct VX5FontFileSpec
{
    std::string faceFile;
    std::string metricsFile; // empty when the specification names no metrics extension
    std::string faceIndex;   // the text after "?", empty without one
    bool hasFaceIndex = false;

    static VX5FontFileSpec Split(const std::string& specification);
};

/*
 A face file of the font registry, opened once however many families and styles name it, and
 closed when the record is destroyed. The file (and its metrics file) is read whole through the
 application's file manager, so paths may use either separator and any letter case, as every
 content path does; FreeType then reads the face from that memory, which the record keeps for
 the face's life. Not copyable: the FreeType face belongs to this record alone.
*/
class VX5FontFace
{
public:
    explicit VX5FontFace(VX5App* application) : m_application(application) {}
    ~VX5FontFace();
    VX5FontFace(const VX5FontFace&) = delete;
    VX5FontFace& operator=(const VX5FontFace&) = delete;

    // Opens the face that the specification names, attaching its metrics file when it names
    // one, and reads the x-height (the unscaled height of the glyph for "x"). Raises "Bad
    // lexical cast." (VX5Exception) for a face index that is not a decimal whole number, and
    // VX5FontManagerException "Couldn't load font face: " + specification when a file does not
    // open or FreeType refuses it.
    void Load(const std::string& specification);

    bool IsLoaded() const { return m_face != nullptr; }
    FT_Face GetFace() const { return m_face; }
    // In font units; 0 until loaded or when the face has no "x".
    int32_t GetXHeight() const { return m_xHeight; }

private:
    // The whole file, or false when it does not open or cannot be read whole.
    bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) const;

    VX5App* m_application;
    FT_Face m_face = nullptr;
    int32_t m_xHeight = 0;
    std::vector<uint8_t> m_faceBytes;
    std::vector<uint8_t> m_metricsBytes;
};
