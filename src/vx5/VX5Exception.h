// VX5Exception: the engine's error type with its report, and the two exceptions of the text layer.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

// Every error of the system travels as a VX5Exception or a subclass. It carries its message as
// wide text for display and as UTF-8 for what(), plus the raising source file and line.
// The file name is a static literal: the exception neither copies nor frees it.
class VX5Exception : public std::exception
{
public:
    VX5Exception(const std::wstring& message, const char* file, int32_t line);
    // Raises VX5UnicodeException when the narrow message is not well-formed UTF-8.
    VX5Exception(const std::string& message, const char* file, int32_t line);
    VX5Exception(const char* message, const char* file, int32_t line)
        : VX5Exception(std::string(message), file, line)
    {
    }
    VX5Exception(const wchar_t* message, const char* file, int32_t line)
        : VX5Exception(std::wstring(message), file, line)
    {
    }
    VX5Exception(const VX5Exception&) = default;
    VX5Exception& operator=(const VX5Exception&) = default;
    ~VX5Exception() override = default;

    const char* what() const noexcept override { return m_narrowMessage.c_str(); }
    virtual const char* GetTypeName() const { return "VX5Exception"; }
    virtual const std::wstring& GetMessage() const { return m_message; }
    // "<class>: <message> (<file>:<line>)"
    virtual std::wstring GetReport() const;

    const char* GetFile() const { return m_file; }
    int32_t GetLine() const { return m_line; }

private:
    std::wstring m_message;
    std::string m_narrowMessage;
    const char* m_file;
    int32_t m_line;
};

// Raised by the UTF-8 conversions.
class VX5UnicodeException : public VX5Exception
{
public:
    VX5UnicodeException(const std::string& message, const char* file, int32_t line)
        : VX5Exception(message, file, line)
    {
    }
    const char* GetTypeName() const override { return "VX5UnicodeException"; }
};

// Raised by the language string tables. Deliberately not a VX5Exception: it has no source
// position, and handlers of VX5Exception do not catch it.
class VX5LanguageException : public std::runtime_error
{
public:
    explicit VX5LanguageException(const std::wstring& message);
};

// Declares a subclass of VX5Exception that adds nothing but its name.
#define VX5_DECLARE_EXCEPTION(Name, Base)                                                              \
    class Name : public Base                                                                           \
    {                                                                                                  \
    public:                                                                                            \
        using Base::Base;                                                                              \
        const char* GetTypeName() const override { return #Name; }                                     \
    }

// Throws an exception of the given class with the raising file and line.
#define VX5_THROW(Type, message) throw Type((message), __FILE__, __LINE__)
