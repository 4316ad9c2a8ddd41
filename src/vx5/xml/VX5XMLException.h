// VX5XMLException: the error of the XML layer, and the texts of its messages.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/VX5LanguageNames.h"

#include <string>

// Raised for XML errors that have no position in a text: an exhausted walk, a doubled byte-order
// mark, the located report of a parse error, a document file that could not be read and the
// errors of the Fast Infoset codec.
VX5_DECLARE_EXCEPTION(VX5XMLException, VX5Exception);

// The text of a message of the XML table "VX5X" (VX5XMLStrings), placeholders still in it. While
// the table has no text for the message (not loaded yet, or a language file without it), the
// built-in English text with the same placeholders, so that an XML error never turns into a
// language error.
std::wstring VX5XMLMessageText(VX5XMLStrings::Index message);
