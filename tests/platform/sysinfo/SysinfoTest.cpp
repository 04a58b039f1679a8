/*
 * Checks two system-information text parsers: OsReleaseFieldOf takes one KEY=value field from
 * os-release style text and unquotes it, and ParseColonFigures maps "Key: number" lines to their
 * numbers.
 */
#include <gtest/gtest.h>

#include "platform/sysinfo/OsInfo.h"
#include "platform/sysinfo/Proc.h"

namespace orvane::sysinfo {
namespace {

TEST(OsRelease, FieldsWithAndWithoutQuotes) {
    const char* text =
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME_X=no\nPRETTY_NAME=\"Debian \\\"12\\\" (bookworm)\"\n"
        "ID=debian\nVERSION_ID='12'\n";
    // PRETTY_NAME_X must not match, so the key has to be whole; backslash-escaped quotes come out
    // bare.
    EXPECT_EQ(OsReleaseFieldOf(text, "PRETTY_NAME"), "Debian \"12\" (bookworm)");
    EXPECT_EQ(OsReleaseFieldOf(text, "NAME"), "Debian GNU/Linux");
    EXPECT_EQ(OsReleaseFieldOf(text, "ID"), "debian");
    EXPECT_EQ(OsReleaseFieldOf(text, "VERSION_ID"), "12");
    EXPECT_EQ(OsReleaseFieldOf(text, "VERSION"), std::nullopt);
}

TEST(Proc, ColonFigures) {
    auto figures =
        ParseColonFigures("MemTotal:   16318480 kB\nHugePages_Total:       0\nName:\tbash\nbad line\n");
    EXPECT_EQ(figures.at("MemTotal"), 16318480);
    EXPECT_EQ(figures.at("HugePages_Total"), 0);
    // A value that is not a number is left out, just like the line without a colon.
    EXPECT_EQ(figures.count("Name"), 0u);
    EXPECT_EQ(figures.size(), 2u);
}

}  // namespace
}  // namespace orvane::sysinfo
