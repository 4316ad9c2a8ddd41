// Benchmarks of Fast Infoset reading and writing on a generated saved-game-sized document, with the Java peer
// timed on the same document.
#include "support/FastInfosetPeer.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace
{
// The size the generated document grows to.
constexpr size_t kDocumentOctets = 10u * 1000u * 1000u;
// Rounds the peer times (after as many rounds of warm-up).
constexpr int kPeerRounds = 5;

VX5XMLAttribute* Attribute(const wchar_t* name, VX5XMLDataAny* value)
{
    return new VX5XMLAttribute(name, value);
}

// One unit of a saved game: names repeated everywhere, a few texts repeated often, numbers mostly
// distinct, typed values and lists as the serializers write them.
VX5XMLTree* Unit(int32_t i)
{
    static const wchar_t* const kKinds[] = {L"pikeman", L"archer",   L"knight",  L"scout",
                                            L"wagon",   L"catapult", L"militia", L"builder",
                                            L"healer",  L"herald",   L"ranger",  L"sapper"};
    static const wchar_t* const kOwners[] = {L"north", L"south", L"east", L"west"};
    const float x = static_cast<float>(i % 2000) * 1.5f;
    const float y = static_cast<float>((i * 7) % 2000) * 0.75f;
    return new VX5XMLTree(
        L"unit", Attribute(L"id", new VX5XMLInt(i)), Attribute(L"kind", new VX5XMLCData(kKinds[i % 12])),
        Attribute(L"owner", new VX5XMLCData(kOwners[i % 4])),
        Attribute(L"hp", new VX5XMLShort(static_cast<int16_t>(i % 100))),
        Attribute(L"alive", new VX5XMLBool(i % 7 != 0)),
        new VX5XMLTree(L"position", new VX5XMLFloatList({x, y, 0.0f}), nullptr),
        new VX5XMLTree(L"orders", new VX5XMLCData(L"move to waypoint " + std::to_wstring(i % 500)), nullptr),
        new VX5XMLTree(L"inventory", new VX5XMLIntList({i % 10, i % 3, 100 + i % 50, i, -i}), nullptr),
        new VX5XMLTree(L"path", new VX5XMLDoubleList({x * 0.5, y * 0.25, x + y, i * 0.001}), nullptr),
        new VX5XMLTree(L"speed", new VX5XMLFloat(1.0f + static_cast<float>(i % 13) * 0.125f), nullptr),
        new VX5XMLTree(L"flags", new VX5XMLBoolList({i % 2 == 0, i % 3 == 0, i % 5 == 0, true, false}),
                       nullptr),
        nullptr);
}

std::string Write(const VX5XMLTree& tree)
{
    // The document is taken from the stream, not copied: the peer's time holds no copy either.
    std::ostringstream out(std::ios::binary);
    tree.WriteFastInfoset(out);
    return std::move(out).str();
}

// Reads octets in memory without copying them.
class MemoryBuffer : public std::streambuf
{
public:
    explicit MemoryBuffer(const std::string& octets)
    {
        char* begin = const_cast<char*>(octets.data());
        setg(begin, begin, begin + octets.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? gptr() - eback()
                                                          : egptr() - eback();
        return seekpos(pos_type(base + offset), std::ios_base::in);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode) override
    {
        if (position < 0 || position > egptr() - eback())
            return pos_type(off_type(-1));
        setg(eback(), eback() + static_cast<off_type>(position), egptr());
        return position;
    }
};

struct Sample
{
    std::unique_ptr<VX5XMLTree> tree;
    std::string document;
};

// Built once: the tree and our document of it, grown to the size wanted.
const Sample& TheSample()
{
    static const Sample sample = []
    {
        Sample built{std::make_unique<VX5XMLTree>(L"scenario",
                                                  Attribute(L"name", new VX5XMLCData(L"Benchmark")), nullptr),
                     {}};
        // Grown in steps estimated from the size so far, until the document is large enough.
        int32_t units = 0;
        for (int32_t step = 1000; built.document.size() < kDocumentOctets;)
        {
            for (int32_t i = 0; i < step; ++i)
                built.tree->AddChild(Unit(units++));
            built.document = Write(*built.tree);
            const size_t perUnit = built.document.size() / static_cast<size_t>(units) + 1;
            const size_t missing = kDocumentOctets - std::min(kDocumentOctets, built.document.size());
            step = static_cast<int32_t>(missing / perUnit) + 1;
        }
        return built;
    }();
    return sample;
}

struct PeerTimes
{
    double readSeconds = 0;
    double writeSeconds = 0;
    double writtenOctets = 0;
    std::string failure;
};

// The peer's timing of the same document, run once for both benchmarks.
const PeerTimes& ThePeerTimes()
{
    static const PeerTimes times = []
    {
        PeerTimes measured;
        if (!FastInfosetPeerAvailable())
        {
            measured.failure = FastInfosetPeerMissingReason();
            return measured;
        }
        const FastInfosetPeerScratch scratch;
        const std::filesystem::path path = scratch.Path() / "sample.fi";
        std::ofstream(path, std::ios::binary) << TheSample().document;
        // A heap for the recorded document, and the optimising compiler: this run is timed.
        const FastInfosetPeerRun run = RunFastInfosetPeer(
            {"bench", path.string(), std::to_string(kPeerRounds)}, {"-Xmx4g", "-XX:TieredStopAtLevel=4"});
        std::istringstream report(run.output);
        std::string field;
        while (report >> field)
        {
            const size_t equals = field.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = field.substr(0, equals);
            const double value = std::stod(field.substr(equals + 1));
            if (key == "read_seconds")
                measured.readSeconds = value;
            else if (key == "write_seconds")
                measured.writeSeconds = value;
            else if (key == "written_octets")
                measured.writtenOctets = value;
        }
        if (!run.succeeded || measured.readSeconds <= 0 || measured.writeSeconds <= 0)
            measured.failure = "the Java peer did not report its times: " + run.output;
        return measured;
    }();
    return times;
}

// Our mean seconds per round, for the ratios the peer's benchmarks print.
struct OurSeconds
{
    double write = 0;
    double writeReadTree = 0;
    double read = 0;
};

OurSeconds& TheOurSeconds()
{
    static OurSeconds seconds;
    return seconds;
}

// Times the benchmark's rounds of run in wall time (as the peer is timed) and keeps the mean. What
// run answers (a document, a tree) is freed outside the timing.
template <class Run> void TimeOurs(benchmark::State& state, double& seconds, Run&& run)
{
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto made = run();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        {
            const auto freed = std::move(made);
        }
        state.ResumeTiming();
    }
    seconds = total / static_cast<double>(state.iterations());
}

// Above 1 when ours is faster than the peer.
void ReportRatio(benchmark::State& state, double peerSeconds, double ourSeconds,
                 const char* counter = "ours_vs_peer")
{
    if (ourSeconds > 0)
        state.counters[counter] = peerSeconds / ourSeconds;
}

void ReportOctets(benchmark::State& state, size_t octetsPerIteration)
{
    const double octets = static_cast<double>(octetsPerIteration) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(octets));
    state.counters["MB/s"] = benchmark::Counter(octets / 1e6, benchmark::Counter::kIsRate);
    state.counters["octets"] = static_cast<double>(octetsPerIteration);
}
} // namespace

static void BM_FastInfosetWrite(benchmark::State& state)
{
    const Sample& sample = TheSample();
    TimeOurs(state, TheOurSeconds().write,
             [&]
             {
                 std::string document = Write(*sample.tree);
                 benchmark::DoNotOptimize(document.data());
                 return document;
             });
    ReportOctets(state, sample.document.size());
}
BENCHMARK(BM_FastInfosetWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same document as read back: the tree every loaded saved game is, its nodes in the reader's
// arena rather than spread over the heap.
static void BM_FastInfosetWriteReadTree(benchmark::State& state)
{
    const Sample& sample = TheSample();
    MemoryBuffer buffer(sample.document);
    std::istream in(&buffer);
    VX5XMLTree tree;
    tree.ReadFastInfoset(in);
    TimeOurs(state, TheOurSeconds().writeReadTree,
             [&]
             {
                 std::string document = Write(tree);
                 benchmark::DoNotOptimize(document.data());
                 return document;
             });
    ReportOctets(state, sample.document.size());
}
BENCHMARK(BM_FastInfosetWriteReadTree)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_FastInfosetRead(benchmark::State& state)
{
    const Sample& sample = TheSample();
    // Freeing the tree is not reading: the peer builds none.
    TimeOurs(state, TheOurSeconds().read,
             [&]
             {
                 MemoryBuffer buffer(sample.document);
                 std::istream in(&buffer);
                 auto tree = std::make_unique<VX5XMLTree>();
                 tree->ReadFastInfoset(in);
                 benchmark::DoNotOptimize(tree->GetChildren().size());
                 return tree;
             });
    ReportOctets(state, sample.document.size());
}
BENCHMARK(BM_FastInfosetRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Java peer writing the same infoset (recorded from our document) into memory. Its ratio to our
// writing of the hand-built tree, and to our writing of the tree read from the same document, which
// is what the peer writes from: the infoset as read, held in one place.
static void BM_JavaPeerWrite(benchmark::State& state)
{
    const PeerTimes& times = ThePeerTimes();
    if (!times.failure.empty())
    {
        state.SkipWithError(times.failure.c_str());
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(times.writeSeconds);
    ReportOctets(state, TheSample().document.size());
    state.counters["peer_octets"] = times.writtenOctets;
    ReportRatio(state, times.writeSeconds, TheOurSeconds().write);
    ReportRatio(state, times.writeSeconds, TheOurSeconds().writeReadTree, "read_tree_vs_peer");
}
BENCHMARK(BM_JavaPeerWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The Java peer reading our document into a handler that keeps nothing.
static void BM_JavaPeerRead(benchmark::State& state)
{
    const PeerTimes& times = ThePeerTimes();
    if (!times.failure.empty())
    {
        state.SkipWithError(times.failure.c_str());
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(times.readSeconds);
    ReportOctets(state, TheSample().document.size());
    ReportRatio(state, times.readSeconds, TheOurSeconds().read);
}
BENCHMARK(BM_JavaPeerRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
