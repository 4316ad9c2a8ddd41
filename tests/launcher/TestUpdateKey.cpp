// TestUpdateKey: libsodium key pairs and detached signatures.
#include "TestUpdateKey.h"

#include "RMLDigest.h"

#include <sodium.h>

// Makes an Ed25519 key pair with libsodium, signs list text with it, and hashes content for "add"
// lines. RMLInitCrypto has to run before the key pair is generated.
TestUpdateKey::TestUpdateKey()
{
    RMLInitCrypto();
    crypto_sign_keypair(m_public.data(), m_secret.data());
}

std::string TestUpdateKey::PublicKeyText() const
{
    return RMLHexText(m_public);
}

std::string TestUpdateKey::Sign(const std::string& list) const
{
    std::array<uint8_t, crypto_sign_BYTES> signature{};
    // Covers the list's bytes including its last newline, but not the "sig" line. The length may
    // be null because it is fixed.
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(list.data()), list.size(),
                         m_secret.data());
    return list + "sig " + RMLHexText(signature) + "\n";
}

std::string TestUpdateKey::AddLine(const std::string& path, const std::string& content)
{
    RMLSha256 hash;
    hash.Update(content.data(), content.size());
    return "add " + std::to_string(content.size()) + " " + RMLHexText(hash.Final()) + " " + path + "\n";
}
