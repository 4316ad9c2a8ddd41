// XMLLint: runs libxml2's xmllint, the independent XML parser that the text reader and writer are checked
// against.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct XMLLintRun
{
    bool succeeded = false;
    std::string output;
    std::string errors;
};

// Whether xmllint can be started (scripts/install-deps.sh installs it).
bool XMLLintInstalled();
// Runs xmllint with the options on the file and collects what it printed.
XMLLintRun RunXMLLint(const std::vector<std::string>& options, const std::filesystem::path& file);
