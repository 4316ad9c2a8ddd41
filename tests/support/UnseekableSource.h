// UnseekableSource: a stream buffer over fixed octets that cannot seek, like a pipe.
#pragma once

#include <streambuf>
#include <string>

// Neither the length nor the start of the source can be found again: readers that need to
// measure or rewind must cope without.
class UnseekableSource : public std::streambuf
{
public:
    explicit UnseekableSource(const std::string& octets) : m_octets(octets)
    {
        setg(m_octets.data(), m_octets.data(), m_octets.data() + m_octets.size());
    }

private:
    std::string m_octets;
};
