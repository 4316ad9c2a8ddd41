// VX5File: closing through the owner, and the line reader shared by every kind of file.
#include "vx5/files/VX5File.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5FileSystem.h"

uint32_t VX5File::Close()
{
    if (m_owner == nullptr)
        VX5_THROW(VX5Exception, L"Error closing file. File already closed.");
    VX5FileSystem* owner = m_owner;
    const uint32_t answer = owner->CloseFile(this);
    m_owner = nullptr;
    return answer;
}

bool VX5File::ReadLine(std::string& line)
{
    line.clear();
    if (IsEOF())
        return false;
    for (;;)
    {
        if (GetState() != StateOk)
            return !line.empty();
        const char c = static_cast<char>(ReadInt8());
        if (GetState() != StateOk)
            return !line.empty();
        if (c == '\r' || c == '\n')
        {
            // The other end character right after belongs to the same line end; anything else
            // is put back for the next line.
            const char pair = c == '\r' ? '\n' : '\r';
            if (!IsEOF())
            {
                const char next = static_cast<char>(ReadInt8());
                if (GetState() == StateOk && next != pair)
                    Seek(SeekCurrent, -1);
            }
            return true;
        }
        line += c;
        if (IsEOF())
            return !line.empty();
    }
}

void VX5ShutdownAndDelete(VX5File* file)
{
    if (file == nullptr)
        return;
    if (file->GetOwner() != nullptr)
        file->Close();
    delete file;
}
