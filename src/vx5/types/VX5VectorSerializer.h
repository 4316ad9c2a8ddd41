// VX5VectorSerializer: the bound serializers of the 2-D and 3-D float vectors.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5BuiltInSerializer.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

/*
 * A vector of float coordinates (x, y and for 3-D z). In a document it is one float list of its
 * coordinates; it reads a single value node by word (a float list, or character data of two or
 * three numbers), and otherwise the child elements "x", "y" and "z", a coordinate without its
 * child keeping its value. As command parameters it is one word per coordinate, read and
 * written whole or not at all: a failed read gives back the words it took and leaves the vector
 * as it was, a failed write leaves the line as it was. It has no text form.
 */
template <class V, size_t N> class VX5VectorSerializer : public VX5BoundSerializerBase<V>
{
public:
    using VX5BoundSerializerBase<V>::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        std::vector<float> coordinates;
        for (float V::*coordinate : Coordinates())
            coordinates.push_back(this->Object().*coordinate);
        element.AddChild(new VX5XMLFloatList(coordinates));
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        const VX5XMLTree::ChildList& children = element.GetChildren();
        if (children.size() == 1 && children.front()->AsDataAny() != nullptr)
        {
            const VX5XMLDataAny& value = *children.front()->AsDataAny();
            V read = this->Object();
            for (uint32_t i = 0; i < N; ++i)
                read.*Coordinates()[i] = value.GetFloat(i);
            this->Object() = read;
            return;
        }
        for (uint32_t i = 0; i < N; ++i)
            VX5Serializer<float>().Bind(this->Object().*Coordinates()[i])->LoadChildren(Names()[i], element);
    }

    void DoAppendParam(std::wstring& line) override
    {
        const size_t length = line.size();
        try
        {
            for (float V::*coordinate : Coordinates())
                VX5Serializer<float>().Bind(this->Object().*coordinate)->AppendParam(line);
        }
        catch (...)
        {
            line.resize(length);
            throw;
        }
    }
    void DoReadNextParam(SerializerKeyList& list) override
    {
        if (this->TakeDefaultAtEnd(list))
            return;
        const SerializerKeyList::Position start = list.GetPosition();
        V read = this->Object();
        try
        {
            for (float V::*coordinate : Coordinates())
                VX5Serializer<float>().Bind(read.*coordinate)->ReadNextParam(list);
        }
        catch (...)
        {
            list.TrimTo(start);
            throw;
        }
        this->Object() = read;
    }

private:
    static const std::array<float V::*, N>& Coordinates()
    {
        if constexpr (N == 2)
        {
            static const std::array<float V::*, N> coordinates{&V::x, &V::y};
            return coordinates;
        }
        else
        {
            static const std::array<float V::*, N> coordinates{&V::x, &V::y, &V::z};
            return coordinates;
        }
    }
    static constexpr std::array<const wchar_t*, 3> Names() { return {L"x", L"y", L"z"}; }
};

template <> class VX5BoundSerializer<VX5Vector> : public VX5VectorSerializer<VX5Vector, 2>
{
public:
    using VX5VectorSerializer::VX5VectorSerializer;
};

template <> class VX5BoundSerializer<VX5Vector3D> : public VX5VectorSerializer<VX5Vector3D, 3>
{
public:
    using VX5VectorSerializer::VX5VectorSerializer;
};
