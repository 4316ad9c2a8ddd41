// Benchmarks of the bit stream and the Fast Infoset primitives: the per-field cost under the codec.
#include "vx5/VX5BitStream.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{
// A run of what a document is made of: index references, short literals and their lengths.
std::string EncodeSample(int64_t values)
{
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    for (int64_t i = 0; i < values; ++i)
    {
        // Indexes run from 1 to 3000 and start over, never 0, as Fast Infoset counts table entries
        // from 1: i = 2999 gives 3000 and i = 3000 gives 1.
        const uint32_t index = static_cast<uint32_t>(i % 3000) + 1;
        FIPutNonIdentifyingIndex(bits, index);
        FIPutNonIdentifyingText(bits, L"value", true);
    }
    // Bits still pending in the stream must reach the buffer before its content is copied out.
    bits.FlushByte();
    return buffer.str();
}
} // namespace

static void BM_EncodeIndexesAndTexts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeSample(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_EncodeIndexesAndTexts)->Arg(10000);

static void BM_DecodeIndexesAndTexts(benchmark::State& state)
{
    const std::string sample = EncodeSample(state.range(0));
    for (auto _ : state)
    {
        // Reading uses up the source, so each iteration starts a new one; its copy of the sample
        // is timed.
        std::stringbuf source(sample);
        VX5BitStream bits(&source, true);
        // Twice the value count, because EncodeSample writes an index and a text for each value.
        for (int64_t i = 0; i < state.range(0) * 2; ++i)
        {
            const FINonIdentifyingHeader header = FIGetNonIdentifyingHeader(bits);
            // The octets of a literal must be read even though nobody uses them, or the next
            // header would be taken from the middle of the text.
            if (!header.isIndex)
                benchmark::DoNotOptimize(FIGetOctets(bits, header.octetCount));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample.size()));
}
BENCHMARK(BM_DecodeIndexesAndTexts)->Arg(10000);

static void BM_ReadWholeOctets(benchmark::State& state)
{
    const std::string sample(static_cast<size_t>(state.range(0)), '\x5A');
    for (auto _ : state)
    {
        std::stringbuf source(sample);
        VX5BitStream bits(&source, true);
        benchmark::DoNotOptimize(FIGetOctets(bits, sample.size()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadWholeOctets)->Arg(1 << 20);
