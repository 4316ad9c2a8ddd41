// VX5LexicalCast: the conversion error's text.
#include "vx5/types/VX5LexicalCast.h"

const char* VX5BadLexicalCast::what() const noexcept
{
    return "Bad lexical cast.";
}
