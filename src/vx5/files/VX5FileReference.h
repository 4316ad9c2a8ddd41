// VX5FileReference: a file's address: file-system id, relative path and modification time.
#pragma once

#include <cstdint>
#include <string>

// A plain record, copied by value. The path is relative to the file system's root (loose files)
// or is an archive entry's name; "\" and "/" separate its elements alike. A system id of 0 means
// any mounted file system, searched in ascending id.
struct VX5FileReference
{
    VX5FileReference() = default;
    explicit VX5FileReference(const std::wstring& path, uint32_t systemId = 0, int64_t modifiedTime = 0);
    // The path is UTF-8; raises VX5UnicodeException when it is not.
    explicit VX5FileReference(const std::string& utf8Path, uint32_t systemId = 0, int64_t modifiedTime = 0);
    explicit VX5FileReference(const char* utf8Path, uint32_t systemId = 0, int64_t modifiedTime = 0)
        : VX5FileReference(std::string(utf8Path), systemId, modifiedTime)
    {
    }
    explicit VX5FileReference(const wchar_t* path, uint32_t systemId = 0, int64_t modifiedTime = 0)
        : VX5FileReference(std::wstring(path), systemId, modifiedTime)
    {
    }

    // Orders by path only, element by element (each element compared case-sensitively), so that
    // "a\b" and "a/b" are one key; id and time are ignored.
    bool operator<(const VX5FileReference& other) const;

    // Orders by modified time, older first.
    struct TimeModifiedPredicate
    {
        bool operator()(const VX5FileReference& a, const VX5FileReference& b) const
        {
            return a.modifiedTime < b.modifiedTime;
        }
    };

    uint32_t systemId = 0;
    std::wstring path;
    // Last write in seconds since 1970-01-01 00:00 UTC; 0 for archive entries and built references.
    int64_t modifiedTime = 0;
};

// Compares two paths element by element as VX5FileReference orders them: negative, 0 or positive.
int32_t VX5ComparePathElements(const std::wstring& a, const std::wstring& b);
