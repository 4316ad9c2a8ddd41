// RMLSpecExport: writing the graphics adapter report to a file the user chose.
#pragma once

#include <string>

class PlatformMessageBox;
class VX5Caps;

/*
 Replaces the file at the path with exactly the text of the report (the settings record's, which
 its owner has enumerated). The path is wide text turned into UTF-8 for the system; a path
 that cannot be turned is shown in a box ("The file name cannot be used."), not raised. A file that
 cannot be opened shows "Couldn't open the specified file for writing." / "Cannot open file.", one
 that refuses the text shows the write-error box, "Couldn't write to file." (what was written
 stays). Answers whether the whole report was written.
*/
bool RMLExportSystemSpecs(const VX5Caps& caps, const std::wstring& path, PlatformMessageBox& boxes);
