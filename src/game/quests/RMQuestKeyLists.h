// RMQuestKeyLists: the repeated keys of a subtask's record, one child element an item.
#pragma once

#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <vector>

// Replaces the list with the values of every child of that name, in order.
template <class Text> void RMQuestLoadKeyList(const wchar_t* key, std::vector<Text>& list, const VX5XMLTree& element)
{
    list.clear();
    for (VX5XMLChildIterator child(element, key); !child.AtEnd(); child.Next())
    {
        Text value;
        VX5Serializer<Text>().Bind(value)->LoadFrom(child.Current());
        list.push_back(value);
    }
}

// One child of that name a value, in order.
template <class Text> void RMQuestSaveKeyList(const wchar_t* key, const std::vector<Text>& list, VX5XMLTree& element)
{
    for (Text value : list)
        VX5Serializer<Text>().Bind(value)->SaveChild(key, element);
}
