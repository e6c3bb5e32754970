#include "menus/KeyName.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyName, NamesTheBindableKeysAndNothingElse) {
    const std::pair<int, std::string> cases[] = {
        {1, "ESCAPE"}, {2, "1"},    {11, "0"}, {14, "BACKSPACE"}, {15, "TAB"}, {16, "Q"},
        {27, "]"},     {28, ""},    {29, ""},  {30, "A"},         {38, "L"},   {39, ""},
        {44, "Z"},     {50, "M"},   {57, ""},  {59, "F1"},        {68, "F10"}, {69, ""},
        {87, "F11"},   {88, "F12"}, {200, ""}};
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(KeyName(static_cast<std::uint16_t>(code)), name) << code;
    }
}

} // namespace
