// XMLTreeCompare: compares XML trees in tests and shows them as compact markup when they differ.
#pragma once

#include "vx5/VX5XMLElement.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The node's compact markup (typed values show as their text).
inline std::string XMLMarkup(const VX5XMLElement& node)
{
    std::ostringstream out;
    node.WriteContent(out);
    return out.str();
}

// The node's indented document text, as WriteText gives it without indentation to start from.
inline std::string XMLIndentedText(const VX5XMLElement& node)
{
    std::ostringstream out;
    node.WriteText(out, "");
    return out.str();
}

// Structural equality (names, attributes, children and the kinds of value nodes), for
// EXPECT_TRUE; the failure shows both trees.
inline testing::AssertionResult SameTree(const VX5XMLElement& expected, const VX5XMLElement& actual)
{
    if (expected.Equals(actual))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << XMLMarkup(expected) << "\n  actual " << XMLMarkup(actual);
}
