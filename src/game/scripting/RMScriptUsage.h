// RMScriptUsage: reading a command's parameters with its usage text in place of the read errors.
#pragma once

#include "vx5/Core/VX5ScriptException.h"

#include <typeinfo>
#include <utility>

/*
 * Runs the read and replaces any error it raises, the engine's (VX5Exception) and the lexical
 * conversion's (VX5BadLexicalCast, a std::bad_cast), by a VX5ScriptException with the usage text,
 * raised from the caller's file and line.
 */
#define RM_READ_OR_USAGE(read, usage)                                                                  \
    do                                                                                                 \
    {                                                                                                  \
        try                                                                                            \
        {                                                                                              \
            read;                                                                                      \
        }                                                                                              \
        catch (const VX5Exception&)                                                                    \
        {                                                                                              \
            VX5_THROW(VX5ScriptException, usage);                                                      \
        }                                                                                              \
        catch (const std::bad_cast&)                                                                   \
        {                                                                                              \
            VX5_THROW(VX5ScriptException, usage);                                                      \
        }                                                                                              \
    } while (false)
