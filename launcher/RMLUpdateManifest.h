// RMLUpdateManifest: the update server's signed answer to a check: the files to add and to drop, the new version.
#pragma once

#include "RMLDigest.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One file to download: where it goes in the game folder, its size in bytes and its digest.
struct RMLUpdateFile
{
    std::wstring path;
    uint32_t size = 0;
    RMLSha256::Digest sha256{};
};

/*
 The body of a check reply: UTF-8 lines separated by LF (a CR before it, and blanks or tabs at
 either end of a line, are trimmed). A line is a keyword, one blank and a value running to the end
 of the line:

   "ver" TEXT                  the new version
   "size" NUMBER               the total of the download sizes, for the progress bar
   "add" SIZE SHA256 PATH      a file to download: its size in decimal, its SHA-256 in 64
                               hexadecimal digits, its path (blanks inside it are kept)
   "del" PATH                  a file to drop
   "sig" SIGNATURE             the last line: the Ed25519 signature (128 hexadecimal digits) of
                               every byte of the body before this line

 The order of "add" lines is the order of downloading and committing; a later "ver" or "size"
 replaces an earlier one; a "size" that is not a number leaves the total as it was. Lines without
 a blank and lines of other keywords are ignored. The body counts up to its first zero byte.

 Read refuses the whole reply (VX5Exception with the reason) when it is not signed by the key,
 when an "add" or "del" line is malformed or names a path that is not plain (IsPlainPath), when
 a path is named twice (letter case aside, as the game folder's files are found), or when a line
 is not UTF-8.
*/
class RMLUpdateManifest
{
public:
    static constexpr size_t PublicKeySize = 32;
    static constexpr size_t SignatureSize = 64;
    using PublicKey = std::array<uint8_t, PublicKeySize>;

    static RMLUpdateManifest Read(std::string_view body, const PublicKey& key);

    // A path of the game folder as the server may name it: relative, "/" between its parts, no
    // part empty, "." or "..", no "\", ":" or control characters, and not inside the staging or
    // archive folder.
    static bool IsPlainPath(const std::wstring& path);
    // Compares two version texts part by part between their dots, parts of digits as numbers,
    // other parts as text: negative, 0 or positive as a is older than, equal to or newer than b.
    static int32_t CompareVersions(const std::wstring& a, const std::wstring& b);
    // A public key written as 64 hexadecimal digits.
    static bool ReadPublicKey(std::string_view text, PublicKey& key);

    const std::vector<RMLUpdateFile>& GetAdditions() const { return m_additions; }
    const std::vector<std::wstring>& GetDeletions() const { return m_deletions; }
    const std::wstring& GetVersion() const { return m_version; }
    bool HasTotalSize() const { return m_hasTotalSize; }
    uint32_t GetTotalSize() const { return m_totalSize; }
    bool HasChanges() const { return !m_additions.empty() || !m_deletions.empty(); }

private:
    void ReadLine(const std::wstring& line);
    void CheckUnique() const;

    std::vector<RMLUpdateFile> m_additions;
    std::vector<std::wstring> m_deletions;
    std::wstring m_version;
    bool m_hasTotalSize = false;
    uint32_t m_totalSize = 0;
};
