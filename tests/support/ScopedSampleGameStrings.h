// ScopedSampleGameStrings: the sample game folder's language tables, loaded for one scope.
#pragma once

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "vx5/VX5LanguageNames.h"

// Loads the four language tables from the sample game folder as the start-up code does (its
// compiled name lists, then its files for "en") in place of the registry's tables, and puts the
// previous tables back when the scope ends.
class ScopedSampleGameStrings
{
public:
    ScopedSampleGameStrings()
    {
        const ScopedCurrentFolder folder(SampleGameDir());
        VX5LoadLanguageTables("en");
    }

private:
    ScopedLanguageTables m_tables;
};
