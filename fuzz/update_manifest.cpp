// Fuzz target: the update list reader, given the input as it comes and signed with a fixed key, either refuses it
// with VX5Exception or answers plain paths, each named once.
#include "RMLUpdateManifest.h"
#include "vx5/VX5Exception.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sodium.h>
#include <string>

namespace
{
struct FixedKey
{
    RMLUpdateManifest::PublicKey publicKey{};
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secretKey{};

    FixedKey()
    {
        RMLInitCrypto();
        // The key pair is derived from a constant seed, not drawn at random, so the same input
        // gets the same signature in every run and a crash can be replayed.
        const std::array<uint8_t, crypto_sign_SEEDBYTES> seed{};
        crypto_sign_seed_keypair(publicKey.data(), secretKey.data(), seed.data());
    }
};

// A refusal by VX5Exception ends the check quietly; any other exception escapes and stops the run.
void Check(const std::string& body, const RMLUpdateManifest::PublicKey& key)
{
    try
    {
        const RMLUpdateManifest manifest = RMLUpdateManifest::Read(body, key);
        // One set serves both loops, so a path that is both added and deleted aborts just like one
        // listed twice.
        std::set<std::wstring> paths;
        for (const RMLUpdateFile& file : manifest.GetAdditions())
        {
            if (!RMLUpdateManifest::IsPlainPath(file.path) || !paths.insert(file.path).second)
                std::abort();
        }
        for (const std::wstring& path : manifest.GetDeletions())
        {
            if (!RMLUpdateManifest::IsPlainPath(path) || !paths.insert(path).second)
                std::abort();
        }
    }
    catch (const VX5Exception&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FixedKey key;
    const std::string list(reinterpret_cast<const char*>(data), size);
    Check(list, key.publicKey);

    std::array<uint8_t, crypto_sign_BYTES> signature{};
    // The signature covers the input bytes alone, without the "sig " label that follows them.
    crypto_sign_detached(signature.data(), nullptr, data, size, key.secretKey.data());
    static constexpr char Digits[] = "0123456789abcdef";
    std::string signedList = list + "sig ";
    for (const uint8_t byte : signature)
    {
        // High nibble first: 0xA7 becomes "a7".
        signedList += Digits[byte >> 4];
        signedList += Digits[byte & 15];
    }
    Check(signedList + "\n", key.publicKey);
    return 0;
}
