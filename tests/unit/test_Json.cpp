// The one JSON string writer of the dumps and tools.
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Quoted(const std::string& bytes)
{
    std::string out;
    Json_AppendString(out, bytes.data(), bytes.size());
    return out;
}

TEST(Json, StringsAreEscapedAsJsonWantsAndStayAscii)
{
    const struct { std::string in, out; } cases[] = {
        // What the dumps hold today comes out as it always did.
        {"menu", "\"menu\""},
        {"InitialiseCursors OK", "\"InitialiseCursors OK\""},
        {"Error|Could not load bricks  ", "\"Error|Could not load bricks  \""},
        {"data\\levels\\islands\\beach.png|Could not load Island",
         "\"data\\\\levels\\\\islands\\\\beach.png|Could not load Island\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"", "\"\""},
        // Control bytes and Latin-1 letters read back as the same bytes.
        {"a\tb\r\n", "\"a\\u0009b\\u000d\\u000a\""},
        {std::string("x\0y", 3), "\"x\\u0000y\""},
        {"\x7f", "\"\\u007f\""},
        {"FRAN\xc7" "AIS \xe9t\xe9", "\"FRAN\\u00c7AIS \\u00e9t\\u00e9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.out;
}

} // namespace
