// TutorialCaptionStrings: the tutorial steps' captions, for the worlds that run the steps without the sample game's strings.
#pragma once

#include <cstdint>
#include <string>

// The captions "Num::1648" to "Num::1692" as entries of a language file, each "Caption <number>".
inline std::string TutorialCaptionStrings()
{
    std::string strings;
    for (uint32_t number = 1648; number <= 1692; ++number)
        strings += "%%NAME=Num::" + std::to_string(number) + "\n%%STRING=Caption " + std::to_string(number) + "\n";
    return strings;
}
