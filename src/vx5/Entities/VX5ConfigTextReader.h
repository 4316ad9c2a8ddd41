// VX5ConfigTextReader: one brace-form configuration text in memory, and the search for its
// statements, fields and numbers.
#pragma once

#include "vx5/Entities/VX5ConfigIncludeChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class VX5App;
class VX5ExpressionNode;
class VX5File;

// One output of VX5ConfigTextReader::ScanFields, by its conversion: "%b" a bool, "%d" a signed
// integer, "%f" a float, "%s" a string.
using VX5ConfigFieldOutput = std::variant<bool*, int32_t*, float*, std::string*>;

/*
 * The brace text form: lines of statements "keyword = value" (a blank before the '=' is
 * required), '#' comments to the end of the line, values of comma-separated fields, brace blocks
 * that continue a value over lines, "@{...}" blocks of statements, numbers or text,
 * "_include = file" (replaced by the file's text) and "_requires = class, type, file" (the file is
 * read to define the entity type when it is not defined yet).
 *
 * FindKeyword moves from statement to statement; the current statement's value is a window that
 * ReadField reads and NextField narrows, field by field. Keywords are compared ignoring case and
 * are at most 254 characters long.
 *
 * Includes nest at most 10 levels deep (deeper "_include" statements stay in the text); a file
 * that is already being read (included or required further out) is refused with an error. Blocks
 * know which included file their text came from, so that a file cannot include itself through a
 * block either. Missing included and required files are skipped without a message.
 */
class VX5ConfigTextReader
{
public:
    // A reader for a file read directly (level 0) or through includeLevel includes.
    VX5ConfigTextReader(VX5App* owner, uint32_t includeLevel);
    // A reader for text read inside the chain of files.
    VX5ConfigTextReader(VX5App* owner, uint32_t includeLevel, const VX5ConfigIncludeChain& chain);
    VX5ConfigTextReader(const VX5ConfigTextReader&) = delete;
    VX5ConfigTextReader& operator=(const VX5ConfigTextReader&) = delete;

    // Reads the whole stream as the text, then expands its includes and requirements. A stream
    // whose state is not ok afterwards writes "Error reading file" to the log and what was read
    // is used. Answers 0 for a missing or empty stream, else 1.
    uint32_t LoadFile(VX5File* stream);
    // The same from memory; 0 for a null text or a length of 0.
    uint32_t LoadBuffer(const char* text, uint32_t length);
    // Drops the text. Answers 1.
    uint32_t Free();
    // The next search starts at the beginning; no statement is current.
    void Rewind();
    // Finds the next statement whose keyword is keyword (lower case; empty: any keyword), from
    // where the last search ended, and makes its value current. Answers 0 when there is none, and
    // also at a stray '}' or a first word followed by a blank but no '=', which end the search.
    uint32_t FindKeyword(const std::string& keyword);
    uint32_t FindKeywordFromStart(const std::string& keyword);
    // The current statement's keyword as written, or "".
    std::string ReadKeyword() const;
    // The current field: quotes and "@{...}" braces enclose text that may hold commas; '#'
    // ends it (trailing blanks dropped) and so does ','; "\\" and "\n" are escapes. Answers 0
    // without a current value.
    uint32_t ReadField(std::string& out) const;
    // Moves the value window past the next ',' outside quotes and the blanks after it. Answers 1
    // when a field follows.
    uint32_t NextField();
    // The numbers of the current value (and the character after it), separated by anything but
    // digits, '.', '-' and spaces (a space inside a number is passed over). Answer: how many were
    // stored, at most maximum.
    uint32_t ReadFloats(float* out, uint32_t maximum) const;
    uint32_t ReadInts(int32_t* out, uint32_t maximum) const;
    uint32_t ReadShorts(int16_t* out, uint32_t maximum) const;
    // The first of "1"-"9", "y", "t" (true) or "0", "n", "f" (false, either case) in the value;
    // out stays unchanged when there is none. Answers 0 only without a current value.
    uint32_t ReadBool(bool* out) const;
    // Reads one field per conversion ("%b", "%d", "%f", "%s", either case) and moves to the next
    // field after each. Answers 0 when the fields run out before the conversions do. Raises
    // VX5Exception when an output's type does not fit its conversion or there are too few outputs.
    template <class... Outputs> uint32_t ScanFields(const char* format, Outputs*... outputs)
    {
        const std::vector<VX5ConfigFieldOutput> list{VX5ConfigFieldOutput(outputs)...};
        return ScanFieldOutputs(format, list);
    }
    uint32_t ScanFieldOutputs(const char* format, const std::vector<VX5ConfigFieldOutput>& outputs);
    // Parses the current field and the ones after it into up to count expression chains (count at
    // least 1; the first entry is always written), owned by the caller. Answers 1 when exactly
    // count were stored.
    uint32_t ReadExpressions(VX5ExpressionNode** chains, uint32_t count);
    // Up to four integers red, green, blue, alpha (missing ones 0), stored as the bytes blue,
    // green, red, alpha. Answers 0, leaving bytes unchanged, when the value holds no integer.
    uint32_t ReadColorBytes(uint8_t (&bytes)[4]) const;
    // Whether the current value begins with '@' (after spaces and tabs).
    bool IsBlock() const;
    // A new reader holding the text between the current value's first '{' and its matching '}'
    // (its includes and requirements expanded); null when there is no such pair or it encloses
    // nothing.
    std::unique_ptr<VX5ConfigTextReader> ExtractBlock() const;
    // Replaces each "_include" statement by the text of the file it names (opened in the entity
    // file system). Answers 0 without an owner with a file manager or at a level deeper than 10.
    uint32_t ProcessIncludes();
    // Reads the file of each "_requires" statement whose type is not defined yet and defines the
    // type, ending at the first statement whose type is defined. Answers 0 without an owner with a
    // file manager and an entity manager.
    uint32_t ProcessRequires();

    const std::string& GetText() const { return m_text; }
    uint32_t GetLength() const { return m_length; }
    // The length of what is left of the current value.
    uint32_t GetValueLength() const { return m_valueLength; }
    uint32_t GetIncludeLevel() const { return m_includeLevel; }
    VX5App* GetOwner() const { return m_owner; }
    // The chain of files around the current statement (the reader's own, or that of the included
    // file the statement came from).
    const VX5ConfigIncludeChain& GetChainAt(uint32_t position) const;

private:
    // A stretch of the text that came from an included file, and the chain it was read in.
    struct IncludedSpan
    {
        uint32_t start = 0;
        uint32_t length = 0;
        uint32_t includeLevel = 0;
        VX5ConfigIncludeChain chain;
    };

    template <class Number, class Convert>
    uint32_t ReadNumbers(Number* out, uint32_t maximum, Convert convert) const;
    void SetText(std::string text);
    const IncludedSpan* SpanAt(uint32_t position) const;

    VX5App* m_owner;
    std::string m_text;
    uint32_t m_length = 0;
    uint32_t m_keywordStart = 0;
    uint32_t m_keywordSpan = 0;
    uint32_t m_scanPosition = 0;
    uint32_t m_valueStart = 0;
    uint32_t m_valueLength = 0;
    uint32_t m_includeLevel;
    VX5ConfigIncludeChain m_chain;
    std::vector<IncludedSpan> m_spans;
    bool m_hasText = false;
};
