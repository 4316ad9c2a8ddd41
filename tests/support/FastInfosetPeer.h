// FastInfosetPeer: runs the independent Java Fast Infoset implementation for interoperability tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

/*
 The peer is tools/fastinfoset-peer/FiPeer.java, built when a JDK and libfastinfoset-java are
 installed. "encode" turns XML text into a Fast Infoset document; "decode" turns a document into
 compact canonical XML text (no declaration, attributes in name order, empty elements as "<a/>").
 Typed values travel as the text forms "#int:1 2 3", "#short:", "#long:", "#boolean:true false",
 "#float:1.5", "#double:": in the XML given to encode (text runs and attribute values) they become
 values of that built-in encoding algorithm, and decode writes such values in that form.

 A test that needs the peer starts with
     if (!FastInfosetPeerAvailable()) GTEST_SKIP() << FastInfosetPeerMissingReason();
 The helpers throw std::runtime_error with the peer's own output when it fails.
*/

// Whether this build has the peer.
bool FastInfosetPeerAvailable();
// Why a peer test is skipped.
const char* FastInfosetPeerMissingReason();

struct FastInfosetPeerRun
{
    bool succeeded = false;
    // What the peer printed, standard output and standard error together.
    std::string output;
};

// Runs the peer with the given arguments ("encode"/"decode", then input and output file pairs;
// "bench", a document and a round count). The peer starts tuned for short runs; javaOptions come
// after those settings and override them (a larger heap, the optimising compiler for timing).
FastInfosetPeerRun RunFastInfosetPeer(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& javaOptions = {});

// Encodes UTF-8 XML text; answers the document's octets.
std::string FastInfosetPeerEncode(const std::string& xmlText);
// Decodes a document's octets; answers the canonical XML text (UTF-8).
std::string FastInfosetPeerDecode(const std::string& document);
// Lists the items of each document in one run of the peer ("dump": one item per line, each chunk
// on its own line, floating values as their bits; FastInfosetDumpOf gives the same for a tree).
std::vector<std::string> FastInfosetPeerDump(const std::vector<std::string>& documents);
// Encodes each (XML input, document output) pair of files in one run of the peer.
void FastInfosetPeerEncodeFiles(
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& files);

// A temporary folder, removed with everything in it when the object goes.
class FastInfosetPeerScratch
{
public:
    FastInfosetPeerScratch();
    ~FastInfosetPeerScratch();
    FastInfosetPeerScratch(const FastInfosetPeerScratch&) = delete;
    FastInfosetPeerScratch& operator=(const FastInfosetPeerScratch&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
