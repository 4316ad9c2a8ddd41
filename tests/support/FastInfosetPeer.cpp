// FastInfosetPeer: starts the Java peer through the shell with quoted arguments and collects its output.
#include "support/FastInfosetPeer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace
{
#if defined(QUENDRAL_FASTINFOSET_PEER_JAVA) && defined(QUENDRAL_FASTINFOSET_PEER_CLASSPATH)
// Each run builds one shell command, waits for the Java peer to end and exchanges data with it
// through files. Encode, decode and dump write their inputs to a scratch folder, call RunOrThrow
// and read the outputs before the folder's destructor removes them. RunFastInfosetPeer uses a
// separate scratch folder for the log and reports a failed run in its result, which RunOrThrow
// turns into an exception. Both build macros must be defined, or a run throws before it starts.
constexpr bool kPeerBuilt = true;
const char* const kJava = QUENDRAL_FASTINFOSET_PEER_JAVA;
const char* const kClassPath = QUENDRAL_FASTINFOSET_PEER_CLASSPATH;
#else
// The same three names exist in both branches so that the code below compiles either way.
constexpr bool kPeerBuilt = false;
const char* const kJava = "";
const char* const kClassPath = "";
#endif

// One shell word whatever the text holds: single quotes, with each quote written as '\''.
std::string ShellQuote(const std::string& text)
{
    // A single-quoted shell word cannot contain a quote, so each one closes the word, adds an
    // escaped quote and opens the word again: it's becomes 'it'\''s'. An empty text still yields a
    // pair of quotes and so remains an argument of its own.
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the octets unchanged on every platform. An empty file gives an empty
    // string, while a file that cannot be opened throws.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void RunOrThrow(const std::vector<std::string>& arguments)
{
    const FastInfosetPeerRun run = RunFastInfosetPeer(arguments);
    if (!run.succeeded)
        throw std::runtime_error("the Fast Infoset peer failed: " + run.output);
}
} // namespace

bool FastInfosetPeerAvailable()
{
    return kPeerBuilt;
}

const char* FastInfosetPeerMissingReason()
{
    return "the Java Fast Infoset peer is not built (needs a JDK and libfastinfoset-java)";
}

FastInfosetPeerScratch::FastInfosetPeerScratch()
{
    std::random_device random;
    std::uniform_int_distribution<uint64_t> any;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::ostringstream name;
        name << "quendral-fi-peer-" << std::hex << any(random);
        const std::filesystem::path candidate = base / name.str();
        // create_directory answers false when the folder already exists, so a name in use by
        // another run leads to a new random name instead of a shared folder. Other failures, such
        // as a missing permission, throw at once without using up the attempts.
        if (std::filesystem::create_directory(candidate))
        {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch folder for the Fast Infoset peer");
}

FastInfosetPeerScratch::~FastInfosetPeerScratch()
{
    std::error_code ignored; // a folder left behind in the temporary area harms no test
    // The overload with an error code does not report a failed removal by throwing, which inside a
    // destructor would end the program.
    std::filesystem::remove_all(m_path, ignored);
}

FastInfosetPeerRun RunFastInfosetPeer(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& javaOptions)
{
    if (!kPeerBuilt)
        throw std::runtime_error(FastInfosetPeerMissingReason());
    // This folder lives until the function returns, so the log has to be copied into the result
    // before then.
    const FastInfosetPeerScratch scratch;
    const std::filesystem::path log = scratch.Path() / "peer.log";
    // Short-lived runs: a small heap, one collector thread and the quick compiler start fastest.
    std::string command = ShellQuote(kJava) + " -XX:+UseSerialGC -XX:TieredStopAtLevel=1 -Xmx256m";
    const auto addWord = [&command](const std::string& word)
    {
        command += ' ';
        command += ShellQuote(word);
    };
    // These words must come before the class name, because java hands everything after it to the
    // program instead of reading it as an option.
    for (const std::string& option : javaOptions)
        addWord(option);
    command += " -cp";
    addWord(kClassPath);
    command += " FiPeer";
    for (const std::string& argument : arguments)
        addWord(argument);
    // The empty standard input keeps the peer from waiting on a terminal or consuming input meant
    // for the test program.
    command += " </dev/null >";
    command += ShellQuote(log.string());
    // The order matters: standard error is sent wherever standard output points at that moment, so
    // this must follow the redirection to the log.
    command += " 2>&1";
    FastInfosetPeerRun run;
    // A nonzero status covers both a peer that exits with an error and a shell that cannot start
    // java; the shell's own message then lands in the log too.
    run.succeeded = std::system(command.c_str()) == 0;
    std::error_code missing;
    // The log may not exist if the shell never got as far as creating it; the output then stays
    // empty.
    if (std::filesystem::exists(log, missing))
        run.output = ReadFileBytes(log);
    return run;
}

std::string FastInfosetPeerEncode(const std::string& xmlText)
{
    const FastInfosetPeerScratch scratch;
    const std::filesystem::path in = scratch.Path() / "in.xml";
    const std::filesystem::path out = scratch.Path() / "out.fi";
    WriteFileBytes(in, xmlText);
    RunOrThrow({"encode", in.string(), out.string()});
    return ReadFileBytes(out);
}

std::string FastInfosetPeerDecode(const std::string& document)
{
    const FastInfosetPeerScratch scratch;
    const std::filesystem::path in = scratch.Path() / "in.fi";
    const std::filesystem::path out = scratch.Path() / "out.xml";
    WriteFileBytes(in, document);
    RunOrThrow({"decode", in.string(), out.string()});
    return ReadFileBytes(out);
}

void FastInfosetPeerEncodeFiles(
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& files)
{
    // One Java start serves the whole list: two pairs give the words encode, in1, out1, in2, out2.
    std::vector<std::string> arguments{"encode"};
    for (const auto& [in, out] : files)
    {
        arguments.push_back(in.string());
        arguments.push_back(out.string());
    }
    RunOrThrow(arguments);
}

std::vector<std::string> FastInfosetPeerDump(const std::vector<std::string>& documents)
{
    const FastInfosetPeerScratch scratch;
    std::vector<std::string> arguments{"dump"};
    for (size_t i = 0; i < documents.size(); ++i)
    {
        // The index in the file names ties each output to its input: document 0 uses in0.fi and
        // out0.txt. The loop after the run rebuilds the same names, so dumps[i] describes
        // documents[i].
        const std::filesystem::path in = scratch.Path() / ("in" + std::to_string(i) + ".fi");
        WriteFileBytes(in, documents[i]);
        arguments.push_back(in.string());
        arguments.push_back((scratch.Path() / ("out" + std::to_string(i) + ".txt")).string());
    }
    RunOrThrow(arguments);
    std::vector<std::string> dumps;
    for (size_t i = 0; i < documents.size(); ++i)
        dumps.push_back(ReadFileBytes(scratch.Path() / ("out" + std::to_string(i) + ".txt")));
    return dumps;
}
