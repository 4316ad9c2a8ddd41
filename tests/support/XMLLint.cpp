// XMLLint: starts xmllint through the shell with quoted arguments and reads back its output.
#include "support/XMLLint.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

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

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh name in the temporary folder for the captured output.
std::filesystem::path CapturePath(const char* what)
{
    static std::mt19937_64 random{std::random_device{}()};
    std::ostringstream name;
    name << "quendral-xmllint-" << std::hex << random() << '.' << what;
    return std::filesystem::temp_directory_path() / name.str();
}
} // namespace

bool XMLLintInstalled()
{
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

XMLLintRun RunXMLLint(const std::vector<std::string>& options, const std::filesystem::path& file)
{
    const std::filesystem::path output = CapturePath("out");
    const std::filesystem::path errors = CapturePath("err");
    std::string command = "xmllint";
    for (const std::string& option : options)
        command += " " + ShellQuote(option);
    command += " " + ShellQuote(file.string()) + " >" + ShellQuote(output.string()) + " 2>" +
               ShellQuote(errors.string());
    XMLLintRun run;
    run.succeeded = std::system(command.c_str()) == 0;
    run.output = ReadAll(output);
    run.errors = ReadAll(errors);
    std::filesystem::remove(output);
    std::filesystem::remove(errors);
    return run;
}
