/*
 * Compares EscapeHtml's output with the expected text for single strings, then looks for raw and
 * escaped values in a whole page made by ScorePage.
 */
#include "ScorePage.h"

#include <gtest/gtest.h>

namespace {

using scoreserver::EscapeHtml;

TEST(EscapeHtml, LeavesNoMarkupOrControlCharacters) {
    // The length of 5 keeps the zero byte in the string; it, the newline and 0x7f each become
    // U+FFFD. Bytes of UTF-8 letters pass unchanged.
    struct Case {
        std::string text, safe;
    } cases[] = {
        {"Ann", "Ann"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\" onmouseover='x'", "&quot; onmouseover=&#39;x&#39;"},
        {"&lt;", "&amp;lt;"},
        {"</td><td>", "&lt;/td&gt;&lt;td&gt;"},
        {std::string("a\0b\n\x7f", 5), "a&#xFFFD;b&#xFFFD;&#xFFFD;"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeHtml(c.text), c.safe) << c.text;
}

TEST(ScorePage, HasNoScriptAndEscapesEveryValue) {
    // The second row gets rank 2 from its position, and 86400 seconds is one day after 1970-01-01.
    std::string page = scoreserver::ScorePage(
        {{"<img src=x onerror=alert(1)>", 5, "<script>", 0}, {"Ann", -7, "Peru", 86400}});
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"rank\">2</td><td class=\"name\">Ann</td><td>Peru</td>"
                        "<td class=\"score\">-7</td><td class=\"date\">1970-01-02</td>"),
              std::string::npos)
        << page;
}

} // namespace
