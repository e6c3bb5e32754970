#include "ScriptCommands.h"

#include <istream>
#include <sstream>

std::vector<ScriptCommand> ReadScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        ScriptCommand command{line, {}, {}};
        if (!(words >> command.verb)) {
            continue;
        }
        for (std::string word; words >> word;) {
            command.args.push_back(word);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}
