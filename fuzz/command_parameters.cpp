// Fuzz target: command lines split into parameters without leaving their buffers, written tokens
// split back unchanged, and reads over any line consume each token at most once.
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
size_t AvailableCount(const SerializerKeyList& list)
{
    size_t count = 0;
    for (const SerializerKeyList::Entry& entry : list.GetTokens())
        count += entry.available ? 1 : 0;
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = VX5WidenBytes(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::wstring> tokens;
    try
    {
        tokens = SerializerTokenize(text);
    }
    catch (const VX5Exception&)
    {
        return 0;
    }

    // Writing the tokens as parameters gives a line that splits back into exactly them.
    std::wstring line;
    for (const std::wstring& token : tokens)
        SerializerAppendParamText(line, token);
    if (SerializerTokenize(line) != tokens || EndsWithOddBackslashes(line))
        __builtin_trap();

    // Named reads for every token that looks like an option, then everything left positionally.
    SerializerKeyList list(text);
    const size_t total = AvailableCount(list);
    for (const std::wstring& token : tokens)
    {
        if (token.empty() || token[0] != L'-')
            continue;
        const size_t before = AvailableCount(list);
        const SerializerKeyList::Position start = list.GetPosition();
        try
        {
            std::wstring value;
            VX5Serializer<std::wstring> serializer;
            serializer.SetDefault(std::wstring());
            serializer.Bind(value)->ReadNamedParam(token, list);
        }
        catch (const VX5ExceptionUnexpectedEndOfParams&)
        {
            // A name without a value leaves the cursor on the value's place.
            list.SetPosition(start);
        }
        bool flag = false;
        VX5Serializer<bool>().Bind(flag)->ReadNamedParam(token, list);
        if (AvailableCount(list) > before)
            __builtin_trap();
    }
    std::vector<float> numbers;
    std::vector<std::wstring> rest;
    try
    {
        VX5SznContainer numberAdapter(numbers);
        VX5Serializer<decltype(numberAdapter)>().Bind(numberAdapter)->ReadNextParam(list);
    }
    catch (const std::bad_cast&)
    {
    }
    VX5SznContainer restAdapter(rest);
    VX5Serializer<decltype(restAdapter)>().Bind(restAdapter)->ReadNextParam(list);
    if (!list.AtEnd() || AvailableCount(list) != 0 || numbers.size() + rest.size() > total)
        __builtin_trap();
    return 0;
}
