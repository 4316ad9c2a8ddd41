// PlatformKnownFolders: the user's folders for settings, program data, saved games and caches (XDG base
// directories).
#pragma once

#include <string>

// The folders a Windows program asks its shell for, and where they are found here:
//   RoamingAppData (settings)            $XDG_CONFIG_HOME, else ~/.config
//   ProgramData (machine-wide data)      $XDG_DATA_HOME,   else ~/.local/share
//   SavedGames                           $XDG_DATA_HOME,   else ~/.local/share
//   Cache (caches that can be rebuilt)   $XDG_CACHE_HOME,  else ~/.cache
//   Documents (files the user keeps)     XDG_DOCUMENTS_DIR of user-dirs.dirs in the settings folder, else
//                                        ~/Documents; the home folder when that does not exist (never created)
// A variable that is unset, empty or not an absolute path is ignored, as the XDG rules say.
// The home folder is $HOME, else the user database's entry.
enum class PlatformKnownFolder
{
    RoamingAppData,
    ProgramData,
    SavedGames,
    Cache,
    Documents,
};

// Puts the folder's UTF-8 path into path, creating it when missing (all but Documents). False when no folder can be
// named or it cannot be created (path is then unchanged).
bool PlatformGetKnownFolder(PlatformKnownFolder folder, std::string& path);
