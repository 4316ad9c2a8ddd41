// FastInfosetSamples: small Fast Infoset documents whose every octet is known, shared by the codec's tests.
#pragma once

#include <string>

// A document whose tree is only a root element named "a": the header E0 00 00 01 00; 3C for the
// element bit 0, the attributes bit 0, the literal-name form 1111 and the prefix and namespace
// bits 0 0; 00 61 for the one-octet literal local name "a"; FF for the element's terminator and
// the document's.
inline const std::string kFastInfosetRootOnlyDocument("\xE0\x00\x00\x01\x00\x3C\x00\x61\xFF", 9);

// The XML text of that document.
inline const std::string kFastInfosetRootOnlyText = "<a/>";
