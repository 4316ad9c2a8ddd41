// Benchmark: reading and writing a generated 10 MB XML text document, beside libxml2's tree reader and
// pugixml reading the same text in this program (and xmllint reading the same file), with the ratios.
#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr size_t DocumentBytes = 10 * 1024 * 1024;

// A saved-game-like document: many units with attributes, typed values, lists, a little free
// text with markup characters and non-ASCII letters, nested orders, in the indented form.
std::unique_ptr<VX5XMLTree> MakeDocument()
{
    VX5Random random(5);
    auto root = std::make_unique<VX5XMLTree>(L"scenario");
    root->SetAttribute(L"version", new VX5XMLInt(3));
    size_t estimate = 0;
    for (int32_t id = 1; estimate < DocumentBytes; ++id)
    {
        auto* unit = new VX5XMLTree(
            L"unit", new VX5XMLAttribute(L"id", new VX5XMLInt(id)),
            new VX5XMLAttribute(L"type", new VX5XMLCData(random.Next() % 2 ? L"archer" : L"knight")),
            new VX5XMLAttribute(L"pos",
                                new VX5XMLFloatList({random.Next() * 0.061f, random.Next() * 0.061f})),
            new VX5XMLTree(L"health", new VX5XMLFloat(random.Next() / 327.67f), nullptr),
            new VX5XMLTree(L"name", new VX5XMLCData(L"Sir \u00C9tienne & <the \"bold\">"), nullptr),
            new VX5XMLTree(
                L"orders",
                new VX5XMLTree(L"move", new VX5XMLAttribute(L"to", new VX5XMLIntList({id, id * 3})), nullptr),
                new VX5XMLTree(L"hold", new VX5XMLBool(random.Next() % 2 == 0), nullptr), nullptr),
            nullptr);
        root->AddChild(unit);
        std::ostringstream out;
        unit->WriteText(out, "\t");
        estimate += out.str().size();
    }
    return root;
}

const VX5XMLTree& Document()
{
    static const std::unique_ptr<VX5XMLTree> document = MakeDocument();
    return *document;
}

const std::string& DocumentText()
{
    static const std::string text = []
    {
        std::ostringstream out;
        Document().WriteText(out, "");
        return out.str();
    }();
    return text;
}

// The text in a file for the readers that take one; removed when the program ends. The file is the process's own:
// the benchmark runs of the tests run several programs side by side, and one's end would remove another's file.
class DocumentFile
{
public:
    DocumentFile()
        : m_path(std::filesystem::temp_directory_path() /
                 ("quendral-bench-xml-text-" + std::to_string(::getpid()) + ".xml"))
    {
        std::ofstream out(m_path, std::ios::binary);
        out.write(DocumentText().data(), static_cast<std::streamsize>(DocumentText().size()));
    }
    ~DocumentFile() { std::filesystem::remove(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const DocumentFile& File()
{
    static const DocumentFile file;
    return file;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(DocumentText().size()));
}

// A stream buffer over one block of memory that every round writes again from its start, as a
// file stream's buffer is written again and again: a round costs the writer's work, not a string
// that regrows and copies what it holds (the first round gives the block its size).
class ReusedBuffer : public std::streambuf
{
public:
    void Rewind() { m_octets.clear(); }
    size_t Size() const { return m_octets.size(); }

protected:
    std::streamsize xsputn(const char* octets, std::streamsize count) override
    {
        m_octets.append(octets, static_cast<size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        m_octets.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::string m_octets;
};

// The octets one round writes, as the figure per second.
void SetWrittenBytes(benchmark::State& state, size_t written)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written));
}

// Writes the document round after round into one reused buffer: the writing speed's measure.
template <class Write> void WriteRounds(benchmark::State& state, const Write& write)
{
    ReusedBuffer buffer;
    std::ostream out(&buffer);
    for (auto _ : state)
    {
        buffer.Rewind();
        write(out);
        benchmark::DoNotOptimize(buffer.Size());
    }
    SetWrittenBytes(state, buffer.Size());
}

// The same with a new std::ostringstream each round, which regrows and copies as the text grows.
template <class Write> void WriteRoundsToNewStringStream(benchmark::State& state, const Write& write)
{
    size_t written = 0;
    for (auto _ : state)
    {
        std::ostringstream out;
        write(out);
        written = static_cast<size_t>(out.tellp());
        benchmark::DoNotOptimize(written);
    }
    SetWrittenBytes(state, written);
}

void WriteIndented(benchmark::State& state)
{
    WriteRounds(state, [](std::ostream& out) { Document().WriteText(out, ""); });
}

void WriteIndentedToNewStringStream(benchmark::State& state)
{
    WriteRoundsToNewStringStream(state, [](std::ostream& out) { Document().WriteText(out, ""); });
}

// The same document written to a file in the temporary folder, as a saved game is.
void WriteIndentedToFile(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quendral-bench-xml-write-" + std::to_string(::getpid()) + ".xml");
    size_t written = 0;
    for (auto _ : state)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        Document().WriteText(out, "");
        written = static_cast<size_t>(out.tellp());
        benchmark::DoNotOptimize(written);
    }
    std::filesystem::remove(path);
    SetWrittenBytes(state, written);
}

// The same document as read back from its text: the tree every loaded document is, its nodes in
// the reader's arena rather than spread over the heap.
void WriteIndentedReadTree(benchmark::State& state)
{
    const VX5XMLTree document(DocumentText(), false);
    WriteRounds(state, [&](std::ostream& out) { document.WriteText(out, ""); });
}

void WriteIndentedReadTreeToNewStringStream(benchmark::State& state)
{
    const VX5XMLTree document(DocumentText(), false);
    WriteRoundsToNewStringStream(state, [&](std::ostream& out) { document.WriteText(out, ""); });
}

void WriteCompact(benchmark::State& state)
{
    WriteRounds(state, [](std::ostream& out) { Document().WriteContent(out); });
}

void WriteCompactToNewStringStream(benchmark::State& state)
{
    WriteRoundsToNewStringStream(state, [](std::ostream& out) { Document().WriteContent(out); });
}

// The mean round of each tree reader (freeing included), for the ratios.
struct ReaderSeconds
{
    double ours = 0;
    double libxml2 = 0;
    double pugixml = 0;
};

ReaderSeconds& MeanSeconds()
{
    static ReaderSeconds seconds;
    return seconds;
}

// Runs the benchmark's rounds of read and keeps their mean processor time in seconds (the readers
// run on one thread, and a shared machine makes wall time wander). The mean, not the fastest
// round: a first round on a fresh heap frees and reuses memory unlike every later one.
template <class Read> void TimeRounds(benchmark::State& state, double& seconds, Read&& read)
{
    const std::clock_t start = std::clock();
    for (auto _ : state)
        read();
    seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
    SetBytes(state);
}

// One round of each tree reader over the text, freeing included; false when the peer refused it.
bool ReadOurs(const std::string& text)
{
    const VX5XMLTree tree(text, false);
    benchmark::DoNotOptimize(tree.GetChildren().size());
    return true;
}

// libxml2's tree reader on the same text: parse into its tree, then free it. Blank text nodes are
// kept, as ours keeps them.
bool ReadLibXml2(const std::string& text)
{
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "bench.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_HUGE);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
    return document != nullptr;
}

// pugixml on the same text, copied into its own buffer, white-space-only text kept as ours keeps it;
// the document frees its tree when it goes.
bool ReadPugixml(const std::string& text)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    benchmark::DoNotOptimize(document.first_child());
    return static_cast<bool>(result);
}

template <class Read> void ReadRounds(benchmark::State& state, double& seconds, const char* refusal, Read read)
{
    const std::string& text = DocumentText();
    TimeRounds(state, seconds,
               [&]
               {
                   if (!read(text))
                       state.SkipWithError(refusal);
               });
}

void ReadFromMemory(benchmark::State& state)
{
    ReadRounds(state, MeanSeconds().ours, "our reader refused the document", ReadOurs);
}

void LibXml2ReadMemory(benchmark::State& state)
{
    xmlInitParser();
    ReadRounds(state, MeanSeconds().libxml2, "libxml2 did not read the document", ReadLibXml2);
}

void PugixmlLoadBuffer(benchmark::State& state)
{
    ReadRounds(state, MeanSeconds().pugixml, "pugixml did not read the document", ReadPugixml);
}

void SetRatios(benchmark::State& state, const ReaderSeconds& mean)
{
    if (mean.ours <= 0 || mean.libxml2 <= 0 || mean.pugixml <= 0)
    {
        state.SkipWithError("a reader did not run");
        return;
    }
    state.counters["vs_libxml2"] = mean.libxml2 / mean.ours;
    state.counters["vs_pugixml"] = mean.pugixml / mean.ours;
    state.counters["ours_MB/s"] = static_cast<double>(DocumentText().size()) / mean.ours / 1e6;
}

// The ratios of the mean rounds above: ours against each peer (above 1 is faster than the peer).
// Each reader met the heap as the benchmarks before it left it: a reader whose freed memory stays
// below glibc's trimming threshold finds it again, one whose tree is larger does not.
void TreeReaderRatios(benchmark::State& state)
{
    const ReaderSeconds& mean = MeanSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(mean.ours);
    SetRatios(state, mean);
}

// The processor time of one round of the named benchmark, in milliseconds, as this program run
// anew with only that benchmark reports it; 0 when that run fails.
double MillisecondsInAProgramOfItsOwn(const std::string& name)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--benchmark_filter=^" + name + "$";
    const std::string format = "--benchmark_format=json";
    char* const arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                               const_cast<char*>(format.c_str()), nullptr};
    int output[2];
    if (pipe(output) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string report;
    char chunk[4096];
    for (ssize_t count; (count = read(output[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, static_cast<size_t>(count));
    close(output[0]);
    int status = 0;
    if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    // The report names the benchmark, then gives its times in the unit it was registered with.
    const size_t entry = report.find("\"name\": \"" + name + "\"");
    const size_t time = report.find("\"cpu_time\": ", entry);
    if (entry == std::string::npos || time == std::string::npos ||
        report.find("\"time_unit\": \"ms\"", time) == std::string::npos)
        return 0;
    return std::strtod(report.c_str() + time + std::strlen("\"cpu_time\": "), nullptr);
}

// The same ratios with each reader in a program of its own, started anew from this one: each
// meets glibc's heap as a program that has just made the document does, and none inherits what
// the other benchmarks of this run freed (whether that memory is found again depends on the size
// of what each reader frees, which favours the reader with the smaller tree).
void TreeReaderRatiosEachInAProgramOfItsOwn(benchmark::State& state)
{
    ReaderSeconds mean;
    for (auto _ : state)
    {
        mean.ours = MillisecondsInAProgramOfItsOwn("ReadFromMemory") / 1e3;
        mean.libxml2 = MillisecondsInAProgramOfItsOwn("LibXml2ReadMemory") / 1e3;
        mean.pugixml = MillisecondsInAProgramOfItsOwn("PugixmlLoadBuffer") / 1e3;
    }
    state.counters["ours_ms"] = mean.ours * 1e3;
    state.counters["pugixml_ms"] = mean.pugixml * 1e3;
    SetRatios(state, mean);
}

// The same without the time that freeing the tree takes.
void ReadFromMemoryWithoutFreeing(benchmark::State& state)
{
    const std::string& text = DocumentText();
    for (auto _ : state)
    {
        auto* tree = new VX5XMLTree(text, false);
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
    SetBytes(state);
}
void ReadFromStream(benchmark::State& state)
{
    const std::string& text = DocumentText();
    for (auto _ : state)
    {
        std::istringstream in(text);
        VX5XMLTree tree;
        tree.ReadStream(in);
        benchmark::DoNotOptimize(tree.GetChildren().size());
    }
    SetBytes(state);
}

void LoadFile(benchmark::State& state)
{
    const std::wstring path = File().Path().wstring();
    for (auto _ : state)
    {
        VX5XMLTree tree;
        tree.LoadFile(path);
        benchmark::DoNotOptimize(tree.GetChildren().size());
    }
    SetBytes(state);
}

// libxml2 parsing the same file into its tree and freeing it, timed in real time with the start
// of its process (a few milliseconds).
void XmllintNoout(benchmark::State& state)
{
    const std::string command = "xmllint --noout '" + File().Path().string() + "'";
    for (auto _ : state)
    {
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError(
                "xmllint failed or is missing (scripts/install-deps.sh installs libxml2-utils)");
            return;
        }
    }
    SetBytes(state);
}
} // namespace

BENCHMARK(WriteIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteIndentedToNewStringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteIndentedToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteIndentedReadTree)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteIndentedReadTreeToNewStringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCompactToNewStringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(LibXml2ReadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlLoadBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeReaderRatios)->Iterations(1);
BENCHMARK(TreeReaderRatiosEachInAProgramOfItsOwn)->Iterations(1);
BENCHMARK(ReadFromMemoryWithoutFreeing)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->UseRealTime();
