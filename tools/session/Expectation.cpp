/*
 * Judges one expectation, given as words, and returns nothing when it holds or a message when it
 * does not. CheckExpectation picks the form from the number of words and from whether the first
 * one names a list. Lists come from the dump passed in and go to CheckList; single fields are
 * looked up through DumpFieldLines and go to CheckField. Both leave the comparing to Holds.
 */
#include "Expectation.h"

#include "ScriptCommands.h"

namespace {

const char* const Usage = "expect needs a dump field, a comparison and a value, or print, sound, "
                          "file or request, a text and maybe a comparison and a count";

// How a found value must stand to the wanted one: order < 0 below it, 0 at it, > 0 above it.
struct Comparison {
    const char* Op;
    bool (*Holds)(int order);
    bool Ordering; // needs numbers
};

// CheckExpectation looks up ">=" here and uses the result without a null test, so that entry must
// stay.
constexpr Comparison Comparisons[] = {
    {"==", [](int order) { return order == 0; }, false},
    {"!=", [](int order) { return order != 0; }, false},
    {"<", [](int order) { return order < 0; }, true},
    {"<=", [](int order) { return order <= 0; }, true},
    {">", [](int order) { return order > 0; }, true},
    {">=", [](int order) { return order >= 0; }, true},
};

// Null for an unknown operator; CheckExpectation tests for this before it uses a scripted one.
const Comparison* FindComparison(const std::string& op) {
    for (const Comparison& comparison : Comparisons) {
        if (op == comparison.Op) {
            return &comparison;
        }
    }
    return nullptr;
}

// Numbers compare by value; other words only as equal or not, by their text.
std::optional<bool> Holds(const std::string& found, const Comparison& comparison,
                          const std::string& wanted) {
    const auto a = NumberWord(found);
    const auto b = NumberWord(wanted);
    if (a && b) {
        // Reduces the pair to a sign the operator can judge: found 3 against wanted 5 gives -1,
        // which holds for "<", "<=" and "!=".
        return comparison.Holds(*a < *b ? -1 : *a > *b ? 1 : 0);
    }
    // Empty means the question has no answer, which differs from false: CheckField reports it with
    // a message of its own.
    if (comparison.Ordering) {
        return std::nullopt;
    }
    // The 1 means only "different", not "above". That is enough because just "==" and "!=" get
    // this far.
    return comparison.Holds(found == wanted ? 0 : 1);
}

// A field by its printed name, or by the part after the object's dot when no other field
// ends the same way.
std::optional<DumpField> FindField(const std::string& name, std::string& error) {
    std::vector<DumpField> matches;
    for (const std::vector<DumpField>& line : DumpFieldLines()) {
        for (const DumpField& field : line) {
            // An exact name wins at once, even when fields with a matching ending were already
            // collected.
            if (field.Name == name) {
                return field;
            }
            if (field.Name.ends_with("." + name)) {
                matches.push_back(field);
            }
        }
    }
    if (matches.size() == 1) {
        return matches.front();
    }
    // With fields "a.x" and "b.x", asking for "x" gives "dump field x could be any of a.x, b.x".
    error = matches.empty() ? "no dump field " + name : "dump field " + name + " could be any of";
    for (std::size_t i = 0; i < matches.size(); ++i) {
        error += (i == 0 ? " " : ", ") + matches[i].Name;
    }
    return std::nullopt;
}

// The result is the complaint: empty when the comparison holds, otherwise a text for an unknown or
// ambiguous field, for values that cannot be ordered, or for a failed comparison.
std::optional<std::string> CheckField(const std::string& name, const Comparison& comparison,
                                      const std::string& wanted) {
    std::string error;
    const std::optional<DumpField> field = FindField(name, error);
    if (!field) {
        return error;
    }
    const auto holds = Holds(field->Value, comparison, wanted);
    if (!holds) {
        return field->Name + " " + field->Value + " and " + wanted + " are not both numbers";
    }
    if (!*holds) {
        return "expected " + field->Name + " " + comparison.Op + " " + wanted + ", found " +
               field->Value;
    }
    return std::nullopt;
}

// Lists the items for a failure message, with a count only above one: the list holds "a", "b" x2.
std::string Describe(const std::vector<std::pair<std::string, int>>& items) {
    if (items.empty()) {
        return "the list is empty";
    }
    std::string text = "the list holds";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? " \"" : ", \"") + items[i].first + "\"";
        if (items[i].second > 1) {
            text += " x" + std::to_string(items[i].second);
        }
    }
    return text;
}

// How often an item stands in a list of the dump, against a count.
std::optional<std::string> CheckList(const std::vector<std::pair<std::string, int>>& items,
                                     const std::string& list, const std::string& item,
                                     const Comparison& comparison, const std::string& wanted) {
    // Must come before the call to Holds below, whose result is used without a test and would be
    // empty for an ordering against a word.
    if (!NumberWord(wanted)) {
        return "expect " + list + " needs a count, not " + wanted;
    }
    // An item that is not listed counts as 0, so "== 0" checks that it is absent.
    int found = 0;
    for (const auto& [text, times] : items) {
        if (text == item) {
            found = times;
        }
    }
    if (!*Holds(std::to_string(found), comparison, wanted)) {
        return "expected " + list + " \"" + item + "\" " + comparison.Op + " " + wanted +
               ", found " + std::to_string(found) + "; " + Describe(items);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckExpectation(const std::vector<std::string>& words,
                                            const StateDump& dump) {
    // With no words there is no first word to look up, and the call falls through to the usage
    // text.
    const auto list = words.empty() ? std::nullopt : dump.List(words[0]);
    // An item without a comparison means "at least once".
    if (list && words.size() == 2) {
        return CheckList(*list, words[0], words[1], *FindComparison(">="), "1");
    }
    if (list && words.size() == 4 && FindComparison(words[2])) {
        return CheckList(*list, words[0], words[1], *FindComparison(words[2]), words[3]);
    }
    // A list name is never tried as a field, so three words after one end in the usage text, as
    // does an unknown operator.
    if (!list && words.size() == 3 && FindComparison(words[1])) {
        return CheckField(words[0], *FindComparison(words[1]), words[2]);
    }
    return Usage;
}
