// VX5FontFace: splitting face file specifications and opening faces.
#include "vx5/VX5FontFace.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManagerException.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/types/VX5LexicalCast.h"

#include <limits>

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
// FreeType keeps named instances of variable fonts in the upper half of the index; a registry
// names faces of a collection only.
constexpr int32_t LargestFaceIndex = 0xFFFF;
} // namespace

// For "fonts/body.pfb|afm?2" the result is face file "fonts/body.pfb", metrics file
// "fonts/body.afm" and face index "2". The metrics file takes its base from the text before the
// last ".", so it lies beside the face file.
VX5FontFileSpec VX5FontFileSpec::Split(const std::string& specification)
{
    VX5FontFileSpec parts;
    const size_t dot = specification.rfind('.');
    if (dot == std::string::npos)
    {
        parts.faceFile = specification + ".";
        return parts;
    }
    size_t bar = specification.rfind('|');
    // A "|" ahead of the last "." is part of the path: "a|b.ttf" is one face file with no metrics.
    if (bar != std::string::npos && bar < dot)
        bar = std::string::npos;
    size_t question = specification.rfind('?');
    // In "a.ttf?1|afm" the "?" comes before the "|", so it is dropped as a separator and the face
    // file becomes "a.ttf?1".
    if (question != std::string::npos && (question < dot || (bar != std::string::npos && question < bar)))
        question = std::string::npos;

    const std::string base = specification.substr(0, dot);
    const size_t extensionEnd = bar != std::string::npos ? bar : question;
    // With neither separator extensionEnd is npos, and substr then takes the whole text.
    parts.faceFile = specification.substr(0, extensionEnd);
    if (bar != std::string::npos)
    {
        const std::string metrics = specification.substr(bar + 1, question == std::string::npos
                                                                      ? std::string::npos
                                                                      : question - bar - 1);
        if (!metrics.empty())
            parts.metricsFile = base + "." + metrics;
    }
    if (question != std::string::npos)
    {
        // Set even when nothing follows the "?", so Load hands the empty text to the cast instead
        // of taking it for index 0.
        parts.hasFaceIndex = true;
        parts.faceIndex = specification.substr(question + 1);
    }
    return parts;
}

VX5FontFace::~VX5FontFace()
{
    // The face must close while its bytes still exist, because FreeType reads from them without a
    // copy. Members are destroyed after this body, so the order holds.
    if (m_face != nullptr)
        FT_Done_Face(m_face);
}

bool VX5FontFace::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) const
{
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        return false;
    VX5ConfigFilePtr file(files->LoadFile(VX5FileReference(VX5ToWide(path)), ReadFlags));
    if (file == nullptr)
        return false;
    const uint32_t size = file->GetSize();
    // The upper limit keeps the size within FT_Long, which has only 32 bits on some platforms. An
    // empty file counts as a failure.
    if (size == 0 || size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) || !file->Seek(VX5File::SeekStart, 0))
        return false;
    bytes.resize(size);
    return file->ReadRaw(size, bytes.data()) == size;
}

void VX5FontFace::Load(const std::string& specification)
{
    const VX5FontFileSpec parts = VX5FontFileSpec::Split(specification);
    int32_t index = 0;
    if (parts.hasFaceIndex)
        index = VX5LexicalCast<int32_t>(parts.faceIndex);

    // The order of the tests matters: a bad index stops before any file is read, and FreeType sees
    // the bytes only once they are complete. From here on m_faceBytes must not be resized while
    // m_face is open.
    bool loaded = index >= 0 && index <= LargestFaceIndex && ReadFile(parts.faceFile, m_faceBytes) &&
                  FT_New_Memory_Face(VX5FreeTypeLibrary::Instance().GetHandle(), m_faceBytes.data(),
                                     static_cast<FT_Long>(m_faceBytes.size()), index, &m_face) == 0;
    if (loaded && !parts.metricsFile.empty())
    {
        loaded = ReadFile(parts.metricsFile, m_metricsBytes);
        if (loaded)
        {
            FT_Open_Args metrics = {};
            metrics.flags = FT_OPEN_MEMORY;
            metrics.memory_base = m_metricsBytes.data();
            metrics.memory_size = static_cast<FT_Long>(m_metricsBytes.size());
            loaded = FT_Attach_Stream(m_face, &metrics) == 0;
        }
    }
    if (!loaded)
    {
        // Close the face before clearing the bytes it reads from. The record ends as it began,
        // with IsLoaded false, so Load may be called on it again.
        if (m_face != nullptr)
            FT_Done_Face(m_face);
        m_face = nullptr;
        m_faceBytes.clear();
        m_metricsBytes.clear();
        VX5_THROW(VX5FontManagerException, "Couldn't load font face: " + specification);
    }

    const FT_UInt x = FT_Get_Char_Index(m_face, 'x');
    // FT_LOAD_NO_SCALE gives font units, so no pixel size has to be set first. A glyph that does
    // not load leaves the x-height at 0 and is not an error.
    if (FT_Load_Glyph(m_face, x, FT_LOAD_NO_SCALE) == 0)
        m_xHeight = static_cast<int32_t>(m_face->glyph->metrics.height);
}
