// VX5HttpReplyHeader: the status code and the announced length read from a reply's header block.
#pragma once

#include <cstdint>
#include <string_view>

/*
 What the update machine needs of a reply's header block, read strictly, since the text comes
 from the network. The block's first line must be a status line: "HTTP/", a version of digits
 with at most one ".", one blank, a three-digit code from 100 to 599, then the end of the line or
 a blank and any reason text. The header lines follow up to the first empty line; lines end with
 LF or CR LF. A "Content-Length:" line (any letter case) must hold, after optional blanks or tabs,
 only decimal digits of a value below 2^32, then optional blanks or tabs; a second one must agree
 with the first. Anything else makes the block malformed: Read then answers false and the fields
 are not to be used. Lines after the empty line are not read.
*/
struct VX5HttpReplyHeader
{
    uint32_t statusCode = 0;
    bool hasContentLength = false;
    uint32_t contentLength = 0;

    // Reads a header block (with or without its closing empty line) into out; answers whether it
    // is well formed.
    static bool Read(std::string_view block, VX5HttpReplyHeader& out);
};
