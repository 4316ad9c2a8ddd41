// VX5DefinitionLists: reading a definition's numeric list whose length another key of the definition
// gives, so that the count is checked against the values that are really there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class VX5ConfigNode;

/*
 Each reader looks for the child key of node (from the first child on). Without one it answers
 false and leaves out untouched. With one, the list must hold at least count values (text items
 or Base64 values); out then holds the first count of them and the answer is true. A list that
 holds fewer raises VX5Exception "Error loading definition. "<key>" holds <n> values, <count>
 wanted." before anything is made for them, so that a count from the file never sizes memory
 on its own and no value stays unset.
*/
bool VX5ReadFloatList(VX5ConfigNode& node, const char* key, size_t count, std::vector<float>& out);
bool VX5ReadIndexList(VX5ConfigNode& node, const char* key, size_t count, std::vector<uint16_t>& out);
