// VX5BoundSerializerABC: the entry points, with the accessor's fetch before every operation and store after
// loads.
#include "vx5/types/VX5BoundSerializerABC.h"

void VX5BoundSerializerABC::Fetch()
{
    if (m_accessor)
        m_accessor->Fetch();
}

void VX5BoundSerializerABC::Store()
{
    if (m_accessor)
        m_accessor->Store();
}

void VX5BoundSerializerABC::ToText(std::wstring& text)
{
    Fetch();
    DoToText(text);
}

void VX5BoundSerializerABC::FromText(const std::wstring& text)
{
    Fetch();
    DoFromText(text);
    Store();
}

void VX5BoundSerializerABC::SaveTo(VX5XMLTree& element)
{
    Fetch();
    DoSave(element);
}

void VX5BoundSerializerABC::LoadFrom(const VX5XMLTree& element)
{
    Fetch();
    DoLoad(element);
    Store();
}

void VX5BoundSerializerABC::SaveAttribute(const std::wstring& name, VX5XMLTree& element)
{
    Fetch();
    DoSaveAttribute(name, element);
}

void VX5BoundSerializerABC::LoadAttribute(const std::wstring& name, const VX5XMLTree& element)
{
    Fetch();
    if (DoLoadAttribute(name, element))
        Store();
}

void VX5BoundSerializerABC::SaveChild(const std::wstring& name, VX5XMLTree& element)
{
    Fetch();
    DoSaveChild(name, element);
}

void VX5BoundSerializerABC::LoadChildren(const std::wstring& name, const VX5XMLTree& element)
{
    Fetch();
    if (DoLoadChildren(name, element))
        Store();
}

void VX5BoundSerializerABC::AppendParam(std::wstring& line)
{
    Fetch();
    DoAppendParam(line);
}

void VX5BoundSerializerABC::ReadNextParam(SerializerKeyList& list)
{
    Fetch();
    DoReadNextParam(list);
    Store();
}

void VX5BoundSerializerABC::AppendNamedParam(const std::wstring& name, std::wstring& line)
{
    Fetch();
    DoAppendNamedParam(name, line);
}

void VX5BoundSerializerABC::ReadNamedParam(const std::wstring& name, SerializerKeyList& list)
{
    Fetch();
    if (DoReadNamedParam(name, list))
        Store();
}
