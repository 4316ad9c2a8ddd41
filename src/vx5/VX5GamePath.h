// VX5GamePath: the test that a path taken from outside the game names a file of the game folder.
#pragma once

#include <string>

// True for a path that stays inside the game folder (the current folder): not empty, relative,
// without a root, a drive ("C:"), a ".." element or a control character, and, with its links
// followed as far as they exist, inside the folder. Either separator may be used. Texts that
// came with a saved game or a quest file are held to it before they name files to read or run.
bool VX5IsGamePath(const std::wstring& path);
