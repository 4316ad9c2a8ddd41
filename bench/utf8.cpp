// Benchmark: UTF-8 encoding and decoding of a 10 MB mixed text, beside glibc's iconv on the same text.
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>

namespace
{
// A lower bound rather than the exact size: the text ends with the character that reaches it, so
// it can run up to 3 bytes over when that character takes four.
constexpr size_t TextBytes = 10 * 1024 * 1024;

// Mostly ASCII with Latin, Cyrillic and Greek, CJK and symbols, and some characters beyond the
// basic plane, the way translated game texts mix them.
const std::wstring& MixedWideText()
{
    // Built once, on the first call, and then shared. Callers fetch it before their timing loop,
    // so its cost is not measured.
    static const std::wstring text = []
    {
        // The fixed seed gives every run the same text.
        VX5Random random(7);
        std::wstring out;
        size_t bytes = 0;
        while (bytes < TextBytes)
        {
            // The shares are of characters, not bytes: 55, 20, 20 and 5 in a hundred for one to
            // four bytes. That averages 1.75 bytes a character, so about 6 million characters fill
            // the 10 MB.
            const int32_t kind = random.Next() % 100;
            const uint32_t r =
                static_cast<uint32_t>(random.Next()) << 15 | static_cast<uint32_t>(random.Next());
            uint32_t c;
            if (kind < 55)
            {
                // Yields 0x20 to 0x7E. No zero character can arise, which the by-character loop
                // depends on, as it stops at the first zero byte.
                c = 0x20 + r % 0x5F;
                bytes += 1;
            }
            else if (kind < 75)
            {
                c = 0xA0 + r % (0x800 - 0xA0);
                bytes += 2;
            }
            else if (kind < 95)
            {
                // Stops at 0xD7FF, just below the surrogates, which have no valid UTF-8 form and
                // would make iconv fail.
                c = 0x800 + r % (0xD800 - 0x800);
                bytes += 3;
            }
            else
            {
                c = 0x10000 + r % (0x110000 - 0x10000);
                bytes += 4;
            }
            // One element per character, which needs a 32-bit wchar_t as on Linux, because the
            // last range goes up to 0x10FFFF.
            out += static_cast<wchar_t>(c);
        }
        return out;
    }();
    return text;
}

const std::string& MixedUTF8Text()
{
    static const std::string text = VX5ToNarrow(MixedWideText());
    return text;
}

// One iconv conversion of the whole input into a buffer large enough for it.
size_t IconvConvert(iconv_t converter, const char* input, size_t inputSize, char* output, size_t outputSize)
{
    // Null buffers put the converter back into its initial state, as the same one is used for
    // every iteration.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input);
    char* out = output;
    size_t inLeft = inputSize;
    size_t outLeft = outputSize;
    // A failed conversion answers 0 bytes, which can never equal the expected size, so the
    // callers' check after the loop catches it.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        return 0;
    return outputSize - outLeft;
}

void VX5Encode(benchmark::State& state)
{
    const std::wstring& wide = MixedWideText();
    std::string out;
    for (auto _ : state)
    {
        VX5EncodeUTF8(wide, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Encoding is also measured in UTF-8 bytes rather than wide ones, so that its rate can be set
    // beside the decoders'.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(MixedUTF8Text().size()));
}

void VX5Decode(benchmark::State& state)
{
    const std::string& utf8 = MixedUTF8Text();
    std::wstring out;
    for (auto _ : state)
    {
        VX5DecodeUTF8(utf8, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}

// The per-character form that the text readers call.
void VX5DecodeByCharacter(benchmark::State& state)
{
    const std::string& utf8 = MixedUTF8Text();
    for (auto _ : state)
    {
        // Summing uses every decoded character, so the compiler cannot drop the calls.
        uint32_t sum = 0;
        for (const char* p = utf8.c_str(); *p != '\0'; ++p)
        {
            int32_t length = 0;
            sum += static_cast<uint32_t>(VX5UTF8DecodeChar(p, length));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}

void IconvEncode(benchmark::State& state)
{
    const std::wstring& wide = MixedWideText();
    iconv_t converter = iconv_open("UTF-8", "WCHAR_T");
    // Four bytes is the longest UTF-8 form of a character, so the output always fits.
    std::string out(wide.size() * 4, '\0');
    size_t written = 0;
    for (auto _ : state)
    {
        written = IconvConvert(converter, reinterpret_cast<const char*>(wide.data()),
                               wide.size() * sizeof(wchar_t), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(converter);
    if (written != MixedUTF8Text().size())
        state.SkipWithError("iconv did not convert the whole text");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(MixedUTF8Text().size()));
}

void IconvDecode(benchmark::State& state)
{
    const std::string& utf8 = MixedUTF8Text();
    iconv_t converter = iconv_open("WCHAR_T", "UTF-8");
    // Each character takes at least one byte of UTF-8, so one element per input byte is always
    // enough.
    std::wstring out(utf8.size(), L'\0');
    size_t written = 0;
    for (auto _ : state)
    {
        written = IconvConvert(converter, utf8.data(), utf8.size(), reinterpret_cast<char*>(out.data()),
                               out.size() * sizeof(wchar_t));
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(converter);
    // IconvConvert counts bytes, hence the factor. Only the last iteration's result is compared.
    if (written != MixedWideText().size() * sizeof(wchar_t))
        state.SkipWithError("iconv did not convert the whole text");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
} // namespace

// Registered so that each VX5 figure is listed beside the iconv figure for the same direction.
BENCHMARK(VX5Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(VX5Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(VX5DecodeByCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvDecode)->Unit(benchmark::kMillisecond);
