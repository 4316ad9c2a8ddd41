// TestUpdateKey: a fresh Ed25519 key pair that signs update lists for one test, and the lines of such lists.
#pragma once

#include "RMLUpdateManifest.h"

#include <array>
#include <cstdint>
#include <string>

class TestUpdateKey
{
public:
    TestUpdateKey();

    const RMLUpdateManifest::PublicKey& PublicKey() const { return m_public; }
    std::string PublicKeyText() const;
    // The list with its signature line appended.
    std::string Sign(const std::string& list) const;

    // "add SIZE SHA256 PATH\n" for the content.
    static std::string AddLine(const std::string& path, const std::string& content);

private:
    RMLUpdateManifest::PublicKey m_public{};
    std::array<uint8_t, 64> m_secret{};
};
