/*
 * Cuts a script into commands, each a verb with its arguments and line number, and reads number
 * words. An open quote is stored in the command, not reported here, so it comes up only when that
 * command's turn arrives.
 */
#include "ScriptCommands.h"

#include <cctype>
#include <charconv>
#include <istream>

namespace {

// The words of one line, up to a "#" outside quotes; false when a quote is left open.
bool SplitWords(const std::string& text, std::vector<std::string>& words) {
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                words.back() += c;
            }
        } else if (c == '#') {
            break;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            inWord = false;
        } else {
            // The word is started before the quote is looked at, so "" gives an empty word, and
            // ab"c d"e gives the single word abc de.
            if (!inWord) {
                words.emplace_back();
                inWord = true;
            }
            if (c == '"') {
                quoted = true;
            } else {
                words.back() += c;
            }
        }
    }
    return !quoted;
}

} // namespace

std::vector<ScriptCommand> ReadScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string text;
    // Skipped lines are counted too, so the numbers match the script as written.
    for (int line = 1; std::getline(in, text); ++line) {
        std::vector<std::string> words;
        const bool closed = SplitWords(text, words);
        // An open quote can't be lost here, because the opening quote has already started a word.
        if (words.empty()) {
            continue;
        }
        ScriptCommand command{line, words.front(), {words.begin() + 1, words.end()}, {}};
        if (!closed) {
            command.error = "a quote is not closed";
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::optional<long double> NumberWord(const std::string& word) {
    long double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}
