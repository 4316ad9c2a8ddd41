// RMLSpecExport: the report's text into the file.
#include "RMLSpecExport.h"

#include "platform/PlatformMessageBox.h"
#include "vx5/VX5Caps.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <fstream>
#include <sstream>

// Renders the caps report in memory and writes it in one go. The path becomes narrow text first,
// so a name that can't be turned ends the export before a file is touched. Opening truncates, and
// binary mode keeps the line ends as the report has them. The stream is tested after close,
// because close flushes buffered text and can be where a full disk shows up.
bool RMLExportSystemSpecs(const VX5Caps& caps, const std::wstring& path, PlatformMessageBox& boxes)
{
    std::string narrowPath;
    try
    {
        narrowPath = VX5ToNarrow(path);
    }
    catch (const VX5Exception& error)
    {
        boxes.ShowOk("Cannot open file.", std::string("The file name cannot be used.\n\n") + error.what(),
                     PlatformMessageBoxIcon::Error);
        return false;
    }
    std::ofstream file(narrowPath, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        boxes.ShowOk("Cannot open file.", "Couldn't open the specified file for writing.",
                     PlatformMessageBoxIcon::Error);
        return false;
    }
    std::ostringstream report;
    report << caps;
    const std::string text = report.str();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file)
    {
        boxes.ShowOk("Couldn't write to file.", "An error occurred while writing to the specs file.",
                     PlatformMessageBoxIcon::Error);
        return false;
    }
    return true;
}
