/*
 * Edits a text through a cursor that either stands on a letter or on the free place behind the
 * last one. PickLetter first brings the cursor into range, then applies one pick to the text, the
 * cursor or both; the caller keeps both between calls.
 */
#include "menus/LetterPicker.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t LongestText = 10;
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A character that is no letter (from an older file) becomes A going on, z going back.
char Beside(char letter, bool next) {
    const std::size_t at = Letters.find(letter);
    const std::size_t count = Letters.size();
    if (at == std::string_view::npos) {
        return next ? Letters.front() : Letters.back();
    }
    // Going back adds 51 instead of subtracting 1, which keeps the unsigned index from dropping
    // below zero: A at 0 becomes 51, z.
    return Letters[(at + (next ? 1 : count - 1)) % count];
}

} // namespace

int FirstPickPlace(const std::string& text) {
    // A text of 4 letters gives its free place, 4; a full text of 10 has none and gives its last
    // letter, 9.
    return static_cast<int>(std::min(text.size(), LongestText - 1));
}

void PickLetter(std::string& text, int& cursor, TPick pick) {
    // The text may have become shorter since the cursor was last used, so an old place is pulled
    // back before it serves as an index.
    cursor = std::clamp(cursor, 0, FirstPickPlace(text));
    const auto at = static_cast<std::size_t>(cursor);
    const bool onFreePlace = at == text.size();
    switch (pick) {
    case TPick::Next:
    case TPick::Previous:
        if (onFreePlace) {
            text += pick == TPick::Next ? Letters.front() : Letters.back();
        } else {
            text[at] = Beside(text[at], pick == TPick::Next);
        }
        break;
    case TPick::Left:
        cursor = std::max(cursor - 1, 0);
        break;
    case TPick::Right:
        cursor = std::min(cursor + 1, FirstPickPlace(text));
        break;
    case TPick::Erase:
        if (!onFreePlace) {
            text.erase(at, 1);
        } else if (!text.empty()) {
            text.pop_back();
            // With ABC and the cursor at 3, C goes and the cursor follows to 2, again the free
            // place.
            cursor = FirstPickPlace(text);
        }
        break;
    }
}
