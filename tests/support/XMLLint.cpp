// XMLLint: starts xmllint through the shell with quoted arguments and reads back its output.
#include "support/XMLLint.h"

#include "support/TempFolder.h"

#include <cstdlib>

namespace
{
// One shell word whatever the text holds: single quotes, with each quote written as '\''.
std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

bool XMLLintInstalled()
{
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

XMLLintRun RunXMLLint(const std::vector<std::string>& options, const std::filesystem::path& file)
{
    const TempFolder capture;
    const std::filesystem::path output = capture.Path() / "out";
    const std::filesystem::path errors = capture.Path() / "err";
    std::string command = "xmllint";
    for (const std::string& option : options)
        command += " " + ShellQuote(option);
    command += " " + ShellQuote(file.string()) + " >" + ShellQuote(output.string()) + " 2>" +
               ShellQuote(errors.string());
    XMLLintRun run;
    run.succeeded = std::system(command.c_str()) == 0;
    run.output = ReadWholeFile(output);
    run.errors = ReadWholeFile(errors);
    return run;
}
