// RMLDigest: SHA-256 of downloaded bytes and the hexadecimal texts of digests, keys and signatures.
#pragma once

#include <array>
#include <sodium.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A SHA-256 digest computed piece by piece as the bytes arrive (libsodium).
class RMLSha256
{
public:
    static constexpr size_t Size = 32;
    using Digest = std::array<uint8_t, Size>;

    RMLSha256();
    void Update(const void* bytes, size_t count);
    // The digest of everything given since the start; the object is then spent.
    Digest Final();

    // The digest of a file's whole content; false when it cannot be read.
    static bool OfFile(const std::string& path, Digest& digest);

private:
    crypto_hash_sha256_state m_state{};
};

// Sets the libsodium library up once per process; raises VX5Exception when it cannot be.
void RMLInitCrypto();

// Reads exactly out.size() bytes written as 2 * out.size() hexadecimal digits (either case).
bool RMLReadHex(std::string_view text, std::span<uint8_t> out);
// Lower-case hexadecimal digits of the bytes.
std::string RMLHexText(std::span<const uint8_t> bytes);
