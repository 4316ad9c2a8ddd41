// RMLUpdateFolders: the names of the update's staging and archive folders in the game folder, and the version file.
#pragma once

namespace RMLUpdateFolders
{
// Downloaded files wait here, at the same paths they will have in the game folder.
inline constexpr const wchar_t* Staging = L".update";
// Game files that an update replaces or drops are moved here until the update is complete.
inline constexpr const wchar_t* Archive = L".archive";
// The installed version: the first line of this file.
inline constexpr const wchar_t* VersionFile = L"Quendral.ver";
} // namespace RMLUpdateFolders
