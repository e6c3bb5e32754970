// Score requests the server must refuse, each with one fault, built around a p that is valid
// and unused, so that only the fault named can be the reason.
#pragma once

#include "records/SubmissionFormat.h"

#include <string>
#include <vector>

// A label and the value that follows the score query prefix. The label goes into the failure
// message, because the cases run in one loop and the line of the assertion would not tell them
// apart.
struct MalformedSubmission {
    std::string fault;
    std::string inf;
};

// T with its fewest zeros of filler.
inline std::string Filled(std::string text) {
    return text.append(FillerLength(text.size()), '0');
}

// T with a filler of ones, as long as a filler is due (five when none is).
inline std::string Ones(std::string text) {
    // With no filler due, the plain text would equal what Filled returns and carry no fault at
    // all, so five ones are added then.
    std::size_t length = FillerLength(text.size());
    return text.append(length ? length : 5, '1');
}

// p must be no longer than MaxPLength + 1 characters, since the case of 33 characters pads by the
// unsigned difference, which would wrap. The returned strings are copies and do not depend on p
// afterwards.
inline std::vector<MalformedSubmission> MalformedSubmissions(const std::string& p) {
    // The cases that damage the encoded form, rather than the text inside it, are cut or altered
    // from this one.
    const std::string valid = EncodeSubmission(SubmissionText("Ann", 4200, p, "Peru"));
    std::string lower = valid;
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Puts its arguments between the bars unchecked, so a bar, a zero byte or a second field in
    // one of them ends up in T as it is. The filler is then worked out for the finished length,
    // which keeps it from being a second fault.
    auto text = [&](const std::string& name, const std::string& score, const std::string& key,
                    const std::string& country) {
        return EncodeSubmission(Filled("type=0|name=" + name + "|score=" + score + "|key=" + key +
                                       "|p=" + p + "|add=" + country + "|z="));
    };
    // Ends in the empty z field, so that whatever Filled or Ones appends becomes that field's
    // value.
    const std::string tail = "|key=B|p=" + p + "|add=Peru|z=";
    // Each entry changes one thing. The scores just outside 32 bits are 2147483647 + 1 and
    // -2147483648 - 1. The name with a zero byte gives its length of 4, as a plain literal would
    // stop at the zero and leave the valid name An.
    return {
        {"empty inf", ""},
        {"part of a group", valid.substr(0, 7)},
        {"a group missing", valid.substr(0, valid.size() - 8)},
        {"lower-case letters", lower},
        {"a digit outside the alphabet", "1" + valid.substr(1)},
        {"an equals sign", valid.substr(0, valid.size() - 1) + "="},
        {"longer than the longest T", std::string(MaxInfLength + 8, 'A')},
        {"type 1", EncodeSubmission(Filled("type=1|name=Ann|score=4200" + tail))},
        {"a digit in the name", text("Ann1", "4200", "B", "Peru")},
        {"a space in the name", text("An n", "4200", "B", "Peru")},
        {"eleven letters of name", text("Abcdefghijk", "4200", "B", "Peru")},
        {"a byte above ASCII in the name", text("Ren\xc3\xa9", "4200", "B", "Peru")},
        {"a zero byte in the name", text(std::string("An\0n", 4), "4200", "B", "Peru")},
        {"a bar in the name", text("An|n", "4200", "B", "Peru")},
        {"score above 32 bits", text("Ann", "2147483648", "B", "Peru")},
        {"score below 32 bits", text("Ann", "-2147483649", "B", "Peru")},
        {"leading zeros", text("Ann", "007", "B", "Peru")},
        {"plus sign", text("Ann", "+5", "B", "Peru")},
        {"minus zero", text("Ann", "-0", "B", "Peru")},
        {"empty score", text("Ann", "", "B", "Peru")},
        {"letters in the score", text("Ann", "12a", "B", "Peru")},
        {"wrong key", text("Ann", "4200", "C", "Peru")},
        {"empty key", text("Ann", "4200", "", "Peru")},
        {"key twice", text("Ann", "4200", "BB", "Peru")},
        {"a sign in p",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200|key=B|p=" + p + "!|add=Peru|z="))},
        {"p of 33 characters",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200|key=B|p=" + p +
                                 std::string(MaxPLength + 1 - p.size(), 'x') + "|add=Peru|z="))},
        {"a digit in the country", text("Ann", "4200", "B", "Peru1")},
        {"eleven letters of country", text("Ann", "4200", "B", "Abcdefghijk")},
        {"a forged field in the country", text("Ann", "4200", "B", "Peru|score=9")},
        {"a filler of five zeros",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200" + tail) + "00000")},
        {"a filler of ones", EncodeSubmission(Ones("type=0|name=Ann|score=4200" + tail))},
        {"fields swapped",
         EncodeSubmission(Filled("type=0|score=4200|name=Ann|key=B|p=" + p + "|add=Peru|z="))},
        {"a field added",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200|key=B|p=" + p + "|add=Peru|x=1|z="))},
        {"no filler field",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200|key=B|p=" + p + "|add=Peru0"))},
        {"text after the filler",
         EncodeSubmission(Filled("type=0|name=Ann|score=4200" + tail + "|"))},
    };
}
