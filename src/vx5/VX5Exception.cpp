// VX5Exception: construction from wide or narrow messages and the one-line report.
#include "vx5/VX5Exception.h"

#include "vx5/VX5UTF8Strings.h"

// Keeps each message in both wide and narrow form, converting whichever was not given, so that
// what() can hand out a stored string without converting or throwing. GetReport builds its line
// anew on each call, with the type name a subclass overrides.
VX5Exception::VX5Exception(const std::wstring& message, const char* file, int32_t line)
    : m_message(message), m_narrowMessage(VX5ToNarrow(message)), m_file(file), m_line(line)
{
}

VX5Exception::VX5Exception(const std::string& message, const char* file, int32_t line)
    : m_message(VX5ToWide(message)), m_narrowMessage(message), m_file(file), m_line(line)
{
}

std::wstring VX5Exception::GetReport() const
{
    std::wstring report = VX5ToWide(GetTypeName());
    report += L": ";
    report += GetMessage();
    report += L" (";
    // A null file name is allowed and leaves its place empty, as in "(:12)".
    report += VX5ToWide(m_file ? m_file : "");
    report += L":";
    report += std::to_wstring(m_line);
    report += L")";
    return report;
}

VX5LanguageException::VX5LanguageException(const std::wstring& message)
    : std::runtime_error(VX5ToNarrow(message))
{
}
