// PlatformGLTexture: the OpenGL textures of the device, their formats, level copies and uploads.
#include "platform/PlatformGLTexture.h"

#include "platform/PlatformGLSurface.h"
#include "platform/PlatformGraphicsStates.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// How a format's texels reach OpenGL.
struct GLFormat
{
    // The sized format OpenGL stores. For compressed formats it also names the layout of the data
    // sent.
    GLenum internal;
    GLenum format; // 0 for compressed formats
    GLenum type;
    // The swizzle of the four channels OpenGL samples.
    GLint swizzle[4];
};

GLFormat FormatOf(PlatformFormat format)
{
    constexpr GLint rgba[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    constexpr GLint rgb1[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    const auto make = [](GLenum internal, GLenum layout, GLenum type, const GLint (&swizzle)[4])
    { return GLFormat{internal, layout, type, {swizzle[0], swizzle[1], swizzle[2], swizzle[3]}}; };
    switch (format)
    {
    case PlatformFormat::A8R8G8B8:
        // The REV type reads each texel as one 32-bit word with alpha in the top byte: 0x80FF4020
        // gives alpha 0x80, red 0xFF, green 0x40 and blue 0x20.
        return make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rgba);
    case PlatformFormat::X8R8G8B8:
        // The unused top byte is stored as alpha all the same; the swizzle makes shaders read 1
        // instead of it.
        return make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rgb1);
    case PlatformFormat::R8G8B8:
        return make(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, rgb1);
    case PlatformFormat::R5G6B5:
        return make(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, rgb1);
    case PlatformFormat::X1R5G5B5:
        return make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, rgb1);
    case PlatformFormat::A1R5G5B5:
        return make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, rgba);
    case PlatformFormat::A4R4G4B4:
        return make(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, rgba);
    case PlatformFormat::A8:
    {
        // The single channel is stored as red and read back as alpha, with colour 0.
        constexpr GLint alpha[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        return make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, alpha);
    }
    case PlatformFormat::DXT1:
        return make(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, rgba);
    case PlatformFormat::DXT3:
        return make(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, rgba);
    case PlatformFormat::DXT5:
        return make(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, rgba);
    default:
        // A format without a case of its own is sent as 32-bit texels, so its memory must hold
        // four bytes for each texel.
        return make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rgba);
    }
}

GLenum TargetOf(PlatformTextureKind kind)
{
    switch (kind)
    {
    case PlatformTextureKind::Cube:
        // This target serves for binding and parameters; the images of a cube go to the targets of
        // its six faces.
        return GL_TEXTURE_CUBE_MAP;
    case PlatformTextureKind::Volume:
        return GL_TEXTURE_3D;
    case PlatformTextureKind::Texture2D:
        break;
    }
    return GL_TEXTURE_2D;
}

// Binds the texture on the work unit for the lifetime of the object.
class WorkBinding
{
public:
    WorkBinding(GLenum target, GLuint name) : m_target(target)
    {
        // A unit set apart for this work keeps the textures bound on the drawing units in place.
        glActiveTexture(GL_TEXTURE0 + PlatformGLTexture::WorkUnit);
        glBindTexture(target, name);
    }
    ~WorkBinding()
    {
        glBindTexture(m_target, 0);
        // Unit 0 is active afterwards, whichever unit was active before.
        glActiveTexture(GL_TEXTURE0);
    }
    // A copy would unbind a second time, possibly while another binding is in use.
    WorkBinding(const WorkBinding&) = delete;
    WorkBinding& operator=(const WorkBinding&) = delete;

private:
    GLenum m_target;
};

// Sends one level (null data: only its storage) with the size of texels, to the face's target.
void SendLevel(GLenum target, GLint level, const GLFormat& gl, uint32_t width, uint32_t height, uint32_t depth,
               const void* data, size_t size, bool allocate)
{
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    const auto d = static_cast<GLsizei>(depth);
    const auto bytes = static_cast<GLsizei>(size);
    // Compressed calls take a byte count in place of a pixel layout, and OpenGL refuses a count
    // that does not match the level's blocks. With allocate the level is defined anew; without it
    // the whole of an already defined level is overwritten from offset 0.
    if (gl.format == 0)
    {
        if (target == GL_TEXTURE_3D)
            allocate ? glCompressedTexImage3D(target, level, gl.internal, w, h, d, 0, bytes, data)
                     : glCompressedTexSubImage3D(target, level, 0, 0, 0, w, h, d, gl.internal, bytes, data);
        else
            allocate ? glCompressedTexImage2D(target, level, gl.internal, w, h, 0, bytes, data)
                     : glCompressedTexSubImage2D(target, level, 0, 0, w, h, gl.internal, bytes, data);
        return;
    }
    if (target == GL_TEXTURE_3D)
        allocate ? glTexImage3D(target, level, static_cast<GLint>(gl.internal), w, h, d, 0, gl.format, gl.type, data)
                 : glTexSubImage3D(target, level, 0, 0, 0, w, h, d, gl.format, gl.type, data);
    else
        allocate ? glTexImage2D(target, level, static_cast<GLint>(gl.internal), w, h, 0, gl.format, gl.type, data)
                 : glTexSubImage2D(target, level, 0, 0, w, h, gl.format, gl.type, data);
}
} // namespace

// Works out the level count and makes the lockable memory, but calls no OpenGL; the texture name
// comes from Allocate.
PlatformGLTexture::PlatformGLTexture(const void* owner, std::shared_ptr<bool> alive,
                                     const PlatformTextureDescription& description)
    : m_owner(owner), m_alive(std::move(alive)), m_description(description), m_target(TargetOf(description.kind))
{
    const bool volume = description.kind == PlatformTextureKind::Volume;
    // Counts the levels down to 1 by the longest side: 256x64 takes eight halvings, so 9 levels.
    // Depth counts only for volumes.
    uint32_t chain = 1;
    for (uint32_t side = std::max({description.width, description.height, volume ? description.depth : 1u}); side > 1;
         side /= 2)
        ++chain;
    // 0 asks for the full chain, and a larger request is cut to it: 12 levels for 256x64 become 9.
    m_levelCount = description.levels == 0 ? chain : std::min(description.levels, chain);
    if (description.IsLockable())
        for (uint32_t face = 0; face < FaceCount(); ++face)
        {
            uint32_t w = description.width;
            uint32_t h = description.height;
            uint32_t d = volume ? description.depth : 1;
            for (uint32_t level = 0; level < m_levelCount; ++level)
            {
                // The memories lie face by face, each face with all its levels, which is the order
                // Memory computes its index by.
                m_memories.push_back(std::make_unique<PlatformTexelMemory>(w, h, d, description.format, 4));
                w = std::max(w / 2, 1u);
                h = std::max(h / 2, 1u);
                d = std::max(d / 2, 1u);
            }
        }
    m_surfaces.resize(m_levelCount);
}

PlatformResult PlatformGLTexture::Create(const void* owner, std::shared_ptr<bool> alive,
                                         const PlatformTextureDescription& description,
                                         std::shared_ptr<PlatformGLTexture>& out)
{
    // The extension query needs a current context. On this failure out is left as it was.
    if (PlatformIsCompressedFormat(description.format) && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"))
        return PlatformResultNotAvailable;
    std::shared_ptr<PlatformGLTexture> texture(new PlatformGLTexture(owner, std::move(alive), description));
    // A texture in system memory gets no OpenGL name; m_name stays 0, which Upload and the
    // destructor test for.
    if (description.pool != PlatformPool::SystemMemory)
        texture->Allocate();
    out = std::move(texture);
    return PlatformResultOk;
}

PlatformGLTexture::~PlatformGLTexture()
{
    // Names may be deleted only while the context lives; the flag is shared with the device's
    // other objects.
    if (m_name != 0 && *m_alive)
    {
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
}

uint32_t PlatformGLTexture::FaceCount() const
{
    return m_description.kind == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1;
}

void PlatformGLTexture::Allocate()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
    // The parameter and image calls below act on the bound texture, so the binding must last to
    // the end of the function.
    const WorkBinding binding(m_target, name);
    const GLFormat gl = FormatOf(m_description.format);
    glTexParameteri(m_target, GL_TEXTURE_BASE_LEVEL, 0);
    // OpenGL expects levels down to 1x1 unless told otherwise, and a shorter chain would count as
    // incomplete when sampled with mipmaps. With 9 levels the last one is 8.
    glTexParameteri(m_target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levelCount - 1));
    glTexParameteri(m_target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(m_target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The swizzle belongs to the texture, so shaders need not know which format they sample.
    glTexParameteriv(m_target, GL_TEXTURE_SWIZZLE_RGBA, gl.swizzle);
    const bool volume = m_description.kind == PlatformTextureKind::Volume;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (uint32_t face = 0; face < FaceCount(); ++face)
    {
        // The six face targets are consecutive values, so the face number is simply added.
        const GLenum target = m_description.kind == PlatformTextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face
                                                                              : m_target;
        uint32_t w = m_description.width;
        uint32_t h = m_description.height;
        uint32_t d = volume ? m_description.depth : 1;
        for (uint32_t level = 0; level < m_levelCount; ++level)
        {
            // Compressed levels are given zero blocks; the others are left undefined until written.
            std::vector<uint8_t> zero;
            // Blocks cover 4x4 texels and partial blocks count as whole ones: a 10x6 level takes 3
            // x 2 blocks for each slice.
            if (gl.format == 0)
                zero.assign(static_cast<size_t>((w + 3) / 4) * ((h + 3) / 4) * d * PlatformBlockBytes(m_description.format),
                            0);
            // A null pointer makes OpenGL reserve the level without reading any texels.
            SendLevel(target, static_cast<GLint>(level), gl, w, h, d, zero.empty() ? nullptr : zero.data(), zero.size(),
                      true);
            // These steps must match the constructor's, or the sizes Upload sends would not fit
            // the storage made here.
            w = std::max(w / 2, 1u);
            h = std::max(h / 2, 1u);
            d = std::max(d / 2, 1u);
        }
    }
}

void PlatformGLTexture::Upload(uint32_t face, uint32_t level, const PlatformTexelMemory& texels) const
{
    // Textures in system memory have no OpenGL side; their texels stay in m_memories.
    if (m_name == 0)
        return;
    const WorkBinding binding(m_target, m_name);
    const GLFormat gl = FormatOf(m_description.format);
    // OpenGL takes rows as tight as the texels are; padded rows are packed first.
    std::vector<uint8_t> packed;
    const uint8_t* data = texels.GetData();
    // Slices follow each other directly in memory, so the rows of all slices are handled as one
    // run.
    const size_t rows = static_cast<size_t>(texels.GetRows()) * texels.GetDepth();
    // Five R5G6B5 texels take 10 bytes, but rows padded to 4 are 12 apart.
    if (texels.GetPitch() != texels.GetRowBytes())
    {
        packed.resize(rows * texels.GetRowBytes());
        for (size_t row = 0; row < rows; ++row)
            std::memcpy(packed.data() + row * texels.GetRowBytes(), data + row * texels.GetPitch(),
                        texels.GetRowBytes());
        data = packed.data();
    }
    // Tight rows may end at any byte: five R8G8B8 texels take 15 bytes, and OpenGL's default
    // alignment of 4 would step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const GLenum target =
        m_description.kind == PlatformTextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : m_target;
    // The whole level is sent, even if only a part of it was locked, into storage that Allocate
    // has already made.
    SendLevel(target, static_cast<GLint>(level), gl, texels.GetWidth(), texels.GetHeight(), texels.GetDepth(), data,
              rows * texels.GetRowBytes(), false);
}

std::shared_ptr<PlatformGraphicsSurface> PlatformGLTexture::GetSurfaceLevel(uint32_t level)
{
    if (m_description.kind != PlatformTextureKind::Texture2D || level >= m_levelCount)
        return nullptr;
    // The slot is weak because the surface holds its texture strongly; a strong slot would keep
    // both alive for good. While someone holds the surface, further calls return the same one.
    std::shared_ptr<PlatformGLSurface> surface = m_surfaces[level].lock();
    if (!surface)
    {
        // shared_from_this needs a texture already owned by a shared_ptr, as Create makes it.
        surface = PlatformGLSurface::MakeTextureLevel(shared_from_this(), level);
        m_surfaces[level] = surface;
    }
    return surface;
}

PlatformTexelMemory* PlatformGLTexture::Memory(uint32_t face, uint32_t level) const
{
    const size_t index = static_cast<size_t>(face) * m_levelCount + level;
    // The level needs its own test: with 9 levels, face 0 level 9 would give index 9, which is
    // level 0 of face 1. A texture that is not lockable has no memories and gives null here.
    if (level >= m_levelCount || index >= m_memories.size())
        return nullptr;
    return m_memories[index].get();
}

const PlatformTexelMemory* PlatformGLTexture::GetMemory(uint32_t face, uint32_t level) const
{
    return Memory(face, level);
}

bool PlatformGLTexture::IsLocked() const
{
    // One locked level of any face is enough; without memories the answer is false.
    return std::any_of(m_memories.begin(), m_memories.end(), [](const auto& memory) { return memory->IsLocked(); });
}

PlatformResult PlatformGLTexture::LockRect(uint32_t face, uint32_t level, const PlatformRect* rect, uint32_t,
                                           PlatformLockedRect& out)
{
    PlatformTexelMemory* memory = Memory(face, level);
    // Volumes are locked through LockBox, and the flags are ignored.
    if (memory == nullptr || m_description.kind == PlatformTextureKind::Volume)
        return PlatformResultInvalidCall;
    return memory->Lock(rect, out);
}

PlatformResult PlatformGLTexture::UnlockRect(uint32_t face, uint32_t level)
{
    PlatformTexelMemory* memory = Memory(face, level);
    if (memory == nullptr || m_description.kind == PlatformTextureKind::Volume)
        return PlatformResultInvalidCall;
    const PlatformResult result = memory->Unlock();
    // Only a successful unlock is sent on, and only while the context lives. Without it the unlock
    // still succeeds and the texels stay in memory.
    if (PlatformSucceeded(result) && *m_alive)
        Upload(face, level, *memory);
    return result;
}

PlatformResult PlatformGLTexture::LockBox(uint32_t level, uint32_t, PlatformLockedBox& out)
{
    PlatformTexelMemory* memory = Memory(0, level);
    // A volume has one face, so its level alone picks the memory.
    if (memory == nullptr || m_description.kind != PlatformTextureKind::Volume)
        return PlatformResultInvalidCall;
    return memory->LockBox(out);
}

PlatformResult PlatformGLTexture::UnlockBox(uint32_t level)
{
    PlatformTexelMemory* memory = Memory(0, level);
    if (memory == nullptr || m_description.kind != PlatformTextureKind::Volume)
        return PlatformResultInvalidCall;
    const PlatformResult result = memory->Unlock();
    // As in UnlockRect, the upload follows the unlock; it sends every slice of the level.
    if (PlatformSucceeded(result) && *m_alive)
        Upload(0, level, *memory);
    return result;
}
