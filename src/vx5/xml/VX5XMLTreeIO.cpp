// VX5XMLTree: reading whole documents from files, streams and texts, told apart by their first octets.
#include "vx5/xml/VX5XMLTree.h"

#include "platform/PlatformFiles.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5FastInfosetReader.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTextParser.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <string>

namespace
{
using Traits = std::streambuf::traits_type;

// The first octets of a Fast Infoset document and of gzip-compressed data.
constexpr int FastInfosetFirst = 0xE0;
constexpr int FastInfosetSecond = 0x00;
constexpr int GzipFirst = 0x1F;
constexpr int GzipSecond = 0x8B;

struct Signature
{
    int first = Traits::eof();
    int second = Traits::eof();
};

// The stream's next two octets (eof where it has fewer), leaving the stream where it was.
Signature PeekSignature(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        VX5_THROW(VX5XMLException, L"The XML stream has no buffer to read from.");
    Signature signature;
    signature.first = buffer->sbumpc();
    if (signature.first == Traits::eof())
        return signature;
    signature.second = buffer->sgetc();
    if (buffer->sputbackc(Traits::to_char_type(signature.first)) == Traits::eof())
        VX5_THROW(VX5XMLException, L"The XML stream cannot go back to its first octet.");
    return signature;
}

// Text from a standard exception, which need not be UTF-8.
std::wstring WideWhat(const std::exception& error)
{
    try
    {
        return VX5ToWide(error.what());
    }
    catch (const VX5UnicodeException&)
    {
        return VX5WidenBytes(error.what());
    }
}

[[noreturn]] void RaiseInFile(const std::wstring& path, const std::wstring& error)
{
    // The path goes in first, so that text taken from the file is never searched for a token.
    std::wstring message = VX5XMLMessageText(VX5XMLStrings::XMLErrorInFile);
    VX5StringReplaceAll(message, L"%FILE%", path);
    VX5StringReplaceAll(message, L"%ERROR%", error);
    VX5_THROW(VX5XMLException, message);
}
} // namespace

VX5XMLTree::VX5XMLTree(std::string_view text, bool content)
{
    try
    {
        VX5XMLParseText(*this, text, content ? VX5XMLTextMode::Content : VX5XMLTextMode::Document);
    }
    catch (...)
    {
        // A constructor that fails runs no destructor: what was read so far goes here.
        Clear();
        throw;
    }
}

VX5XMLTree::VX5XMLTree(const VX5UTF8String& text, bool content)
    : VX5XMLTree(text.HasText()
                     ? std::string_view(text.GetBegin(), static_cast<size_t>(text.GetEnd() - text.GetBegin()))
                     : std::string_view(),
                 content)
{
}

VX5XMLTree& VX5XMLTree::LoadFile(const std::wstring& path)
{
    try
    {
        // Content paths separate folders with either slash and spell names in any letter case.
        std::ifstream file(PlatformResolvePath(VX5ToNarrow(path)), std::ios::in | std::ios::binary);
        if (!file.is_open())
            VX5_THROW(VX5XMLException, L"Could not open file");
        const Signature signature = PeekSignature(file);
        if (signature.first == GzipFirst && signature.second == GzipSecond)
            VX5_THROW(VX5XMLException, L"VX5 was not built with gzip support");
        ReadStream(file);
        return *this;
    }
    catch (const VX5Exception& error)
    {
        RaiseInFile(path, error.GetMessage());
    }
    catch (const std::exception& error)
    {
        RaiseInFile(path, WideWhat(error));
    }
}

VX5XMLTree& VX5XMLTree::ReadStream(std::istream& in)
{
    const Signature signature = PeekSignature(in);
    if (signature.first == FastInfosetFirst && signature.second == FastInfosetSecond)
        VX5XMLReadFastInfoset(*this, in);
    else
        ReadText(in);
    return *this;
}

VX5XMLTree& VX5XMLTree::ReadText(std::istream& in)
{
    VX5XMLParseText(*this, in);
    return *this;
}

VX5XMLTree& VX5XMLTree::ReadWideText(const std::wstring& text)
{
    VX5XMLParseWideText(*this, text);
    return *this;
}
