// VX5AppIdentity: the application's four identity texts (window title, maker, language, product).
#pragma once

#include <string>

// Filled by the derived application before it creates its managers. The file manager reads the
// maker's and the product's folder names to name the user's folders; the game writes the window
// title into its saved games.
struct VX5AppIdentity
{
    std::wstring windowTitle;
    std::wstring makerFolderName;
    std::wstring languageName;
    std::wstring productFolderName;
};
