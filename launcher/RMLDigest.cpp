// RMLDigest: libsodium's SHA-256, a file's digest and hexadecimal conversions.
#include "RMLDigest.h"

#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"

#include <cstdio>
#include <memory>
#include <mutex>

// Computes SHA-256 digests with libsodium, from pieces or from a whole file, and converts between
// bytes and hexadecimal text. The constructor sets the library up before it starts the hash state,
// so Update and Final need no setup of their own; OfFile feeds a local object block by block.
RMLSha256::RMLSha256()
{
    RMLInitCrypto();
    crypto_hash_sha256_init(&m_state);
}

void RMLSha256::Update(const void* bytes, size_t count)
{
    crypto_hash_sha256_update(&m_state,
                              static_cast<const unsigned char*>(bytes), count);
}

RMLSha256::Digest RMLSha256::Final()
{
    Digest digest{};
    crypto_hash_sha256_final(&m_state, digest.data());
    return digest;
}

bool RMLSha256::OfFile(const std::string& path, Digest& digest)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(PlatformOpenFile(path, "rb"), &std::fclose);
    if (file == nullptr)
        return false;
    RMLSha256 hash;
    std::array<uint8_t, 65536> block;
    size_t count = 0;
    while ((count = std::fread(block.data(), 1, block.size(), file.get())) > 0)
        hash.Update(block.data(), count);
    // A count of zero ends the loop both at the end of the file and on a read error; only this
    // test keeps a partial digest from being returned.
    if (std::ferror(file.get()) != 0)
        return false;
    digest = hash.Final();
    return true;
}

void RMLInitCrypto()
{
    static std::once_flag once;
    static bool ready = false;
    // sodium_init gives 0 on the first setup, 1 when already set up and -1 on failure. A failure
    // is remembered, so later calls throw too.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        VX5_THROW(VX5Exception, L"Could not set up the cryptography library.");
}

namespace
{
int32_t HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool RMLReadHex(std::string_view text, std::span<uint8_t> out)
{
    // Rejects odd lengths as well, so the indexing below stays inside the text.
    if (text.size() != out.size() * 2)
        return false;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const int32_t high = HexValue(text[2 * i]);
        const int32_t low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // For example "a7" gives 10 * 16 + 7 = 167. After a bad digit the earlier bytes are
        // already written, so out counts only on true.
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

std::string RMLHexText(std::span<const uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes)
    {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}
