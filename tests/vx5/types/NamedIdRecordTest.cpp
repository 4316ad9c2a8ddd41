// Tests of NamedIdRecord: the UTF-8 name and the stored integers.
#include "vx5/types/NamedIdRecord.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

TEST(NamedIdRecord, ShouldDecodeTheNameAndKeepTheIntegers)
{
    const NamedIdRecord r("zoom_caf\xC3\xA9", 17, -1, 300);
    EXPECT_EQ(17u, r.id);
    EXPECT_EQ(L"zoom_caf\u00E9", r.name);
    EXPECT_EQ(-1, r.first);
    EXPECT_EQ(300, r.second);
}

TEST(NamedIdRecord, ShouldRefuseAMalformedName)
{
    EXPECT_THROW(NamedIdRecord("\xC3", 1, 0, 0), VX5UnicodeException);
}
