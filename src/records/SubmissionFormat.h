// The score server's protocol: what the game sends and what the server (server/) accepts.
// Both include this header, so the two can never disagree.
//
// Conventions
// - Every request of the game's scores is an HTTP GET on SubmitPath with one of the three queries
//   below, sent as written: letters, digits, "=" and "&" only, nothing escaped.
// - The version answer is "OK|<ProtocolVersion>|0|0|<p>|". p is the fifth piece of the answer
//   cut at its bars ("OK" is the first), empty when there are fewer than five bars. A p fit to
//   send is 0 ... MaxPLength letters and digits. The server issues each p once; it can be used
//   for one submission within PLifetimeSeconds.
// - The plain text T of a submission is, with nothing between the parts:
//       "type=0|name=" name "|score=" score "|key=" SubmitKey "|p=" p "|add=" country "|z="
//   and as many "0" as make its length a multiple of 5 (0 ... 4, never more). Name and country
//   are 0 ... MaxSubmitLetters ASCII letters; the score is a 32-bit signed decimal as
//   std::to_string writes it (no "+", no leading zeros, "-" only when negative).
// - inf = EncodeSubmission(T): the bytes of T as bits, most significant first, cut into groups
//   of five, each written as a character of SubmitAlphabet. 5 characters of T make 8 of inf.
// - The server answers a stored submission, or one it already holds, with "OK"; anything else
//   with status 400 and the fault in words. The game trusts no answer: it reads only what this
//   header checks.
// - After a score is answered OK, the game may send the recording of its game: an HTTP POST to
//   ReplayPath "?" ReplayUploadQueryPrefix p, with the p that stored the score and the
//   recording's bytes as the body, at most MaxRecordingBytes, with a Content-Length (no chunks),
//   within PLifetimeSeconds of p's issue. Answers: "OK" when the recording is kept (or the same
//   bytes were kept before for this p); 400 for a p that is unknown, expired or stored no score;
//   409 when p already carries other bytes; 411 without a Content-Length; 413 when too large.
//   The server replays it later; a score whose replay ends with that score shows as checked.
// - Anyone may fetch a checked score's recording: GET ReplayPath "?" ReplayDownloadQueryPrefix
//   and the score's number, as the world page links it.
// - Anyone may fetch the best checked scores: GET ReplayPath "?" WorldListQuery. The answer is
//   text/plain, at most WorldListRows lines, best first (of equal scores the earlier), each
//   WorldListLine: "<score number>|<score>|<name>|<country>" and a line feed. The number is 1 ...
//   MaxScoreNumberDigits digits without a leading zero, the score as in T, name and country as in
//   T. No checked score yet: an empty answer.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view SubmitPath = "/cgi/version.pl";
inline constexpr std::string_view VersionQuery = "version&prg=Brellomantikor";
inline constexpr std::string_view ScoreQueryPrefix = "hs&prg=Brellomantikor&inf=";
inline constexpr std::string_view WorldPageQuery = "prg=Brellomantikor&show&type=0";
// The world page with the checked scores only.
inline constexpr std::string_view CheckedPageQuery = "prg=Brellomantikor&show&type=0&checked";

inline constexpr std::string_view ReplayPath = "/cgi/replay.pl";
inline constexpr std::string_view ReplayUploadQueryPrefix = "p=";
inline constexpr std::string_view ReplayDownloadQueryPrefix = "score=";
inline constexpr std::string_view WorldListQuery = "list";
inline constexpr int WorldListRows = 10;
inline constexpr std::size_t MaxScoreNumberDigits = 18;
// The largest recording a server takes unless its operator sets another (brelloscore
// --max-recording): far above ten minutes of play.
inline constexpr std::size_t MaxRecordingBytes = 256 * 1024;

inline constexpr std::string_view SubmitAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
inline constexpr char SubmitKey = 'B';
inline constexpr int ProtocolVersion = 1;

inline constexpr std::size_t MaxSubmitLetters = 10;
inline constexpr std::size_t MaxPLength = 32;
inline constexpr long PLifetimeSeconds = 10 * 60;

// The parts of T in their order; the value of each follows its tag.
inline constexpr std::string_view TypeTag = "type=";
inline constexpr std::string_view NameTag = "|name=";
inline constexpr std::string_view ScoreTag = "|score=";
inline constexpr std::string_view KeyTag = "|key=";
inline constexpr std::string_view PTag = "|p=";
inline constexpr std::string_view CountryTag = "|add=";
inline constexpr std::string_view FillerTag = "|z=";
inline constexpr std::string_view SubmissionType = "0";

inline constexpr std::size_t FillerLength(std::size_t textLength) {
    return (5 - textLength % 5) % 5;
}

inline constexpr std::size_t MaxScoreDigits = 11; // "-2147483648"
inline constexpr std::size_t MaxSubmissionTextLength = [] {
    std::size_t length = TypeTag.size() + SubmissionType.size() + NameTag.size() +
                         MaxSubmitLetters + ScoreTag.size() + MaxScoreDigits + KeyTag.size() + 1 +
                         PTag.size() + MaxPLength + CountryTag.size() + MaxSubmitLetters +
                         FillerTag.size();
    return length + FillerLength(length);
}();
inline constexpr std::size_t MaxInfLength = MaxSubmissionTextLength / 5 * 8;

static_assert(SubmitAlphabet.size() == 32);
static_assert(MaxSubmissionTextLength == 100 && MaxInfLength == 160);

inline constexpr bool IsSubmitLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline constexpr bool IsSubmitLetters(std::string_view text) {
    if (text.size() > MaxSubmitLetters)
        return false;
    for (char c : text)
        if (!IsSubmitLetter(c))
            return false;
    return true;
}

inline constexpr bool IsSubmitP(std::string_view p) {
    if (p.size() > MaxPLength)
        return false;
    for (char c : p)
        if (!IsSubmitLetter(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

// The letters of a typed or stored text, at most MaxSubmitLetters of them: what the name entry
// lets a player type, so a country read from disk cannot forge fields of T.
inline std::string SubmitLetters(std::string_view text) {
    std::string letters;
    for (char c : text)
        if (IsSubmitLetter(c) && letters.size() < MaxSubmitLetters)
            letters += c;
    return letters;
}

// --- Version answer ------------------------------------------------------------------------

inline std::string VersionAnswer(std::string_view p) {
    return "OK|" + std::to_string(ProtocolVersion) + "|0|0|" + std::string(p) + "|";
}

// p from a version answer's body, or nothing when the body does not start with "OK" or its p
// is not fit to send.
inline std::optional<std::string> VersionAnswerP(std::string_view body) {
    if (!body.starts_with("OK"))
        return std::nullopt;
    std::string_view p;
    for (int piece = 0; piece < 5; ++piece) {
        std::size_t bar = body.find('|');
        if (bar == std::string_view::npos) {
            p = {};
            break;
        }
        p = body.substr(0, bar);
        body.remove_prefix(bar + 1);
    }
    if (!IsSubmitP(p))
        return std::nullopt;
    return std::string(p);
}

// --- The plain text T ----------------------------------------------------------------------

struct Submission {
    std::string name;
    std::int32_t score = 0;
    std::string p;
    std::string country;
};

// T for a record. Only the letters of name and country are sent (SubmitLetters).
inline std::string SubmissionText(std::string_view name, std::int32_t score, std::string_view p,
                                  std::string_view country) {
    std::string text;
    text.append(TypeTag).append(SubmissionType);
    text.append(NameTag).append(SubmitLetters(name));
    text.append(ScoreTag).append(std::to_string(score));
    text.append(KeyTag) += SubmitKey;
    text.append(PTag).append(p);
    text.append(CountryTag).append(SubmitLetters(country));
    text.append(FillerTag);
    text.append(FillerLength(text.size()), '0');
    return text;
}

// A value that passed its checks, or the fault that stopped it (in words, for the answer).
template <class T> struct Checked {
    T value{};
    std::string_view fault;
    explicit operator bool() const { return fault.empty(); }
};

inline std::optional<std::int32_t> ParseSubmitScore(std::string_view text) {
    std::int32_t score = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (error != std::errc() || end != text.data() + text.size() || std::to_string(score) != text)
        return std::nullopt;
    return score;
}

// The fields of T, checked against the exact layout above.
inline Checked<Submission> ReadSubmissionText(std::string_view text) {
    Checked<Submission> out;
    const std::string_view whole = text;
    auto field = [&text](std::string_view tag, std::string_view& value) {
        if (!text.starts_with(tag))
            return false;
        text.remove_prefix(tag.size());
        value = text.substr(0, text.find('|'));
        text.remove_prefix(value.size());
        return true;
    };
    std::string_view type, name, score, key, p, country, filler;
    if (!field(TypeTag, type) || !field(NameTag, name) || !field(ScoreTag, score) ||
        !field(KeyTag, key) || !field(PTag, p) || !field(CountryTag, country) ||
        !field(FillerTag, filler) || !text.empty()) {
        out.fault = "the fields are not type, name, score, key, p, add, z in this order";
        return out;
    }
    std::optional<std::int32_t> value = ParseSubmitScore(score);
    if (type != SubmissionType)
        out.fault = "the type is not 0";
    else if (!IsSubmitLetters(name))
        out.fault = "the name is not 0 to 10 letters";
    else if (!value)
        out.fault = "the score is not a 32-bit decimal number";
    else if (key != std::string_view(&SubmitKey, 1))
        out.fault = "the key is wrong";
    else if (!IsSubmitP(p))
        out.fault = "p is not 0 to 32 letters and digits";
    else if (!IsSubmitLetters(country))
        out.fault = "the country is not 0 to 10 letters";
    else if (filler != std::string(FillerLength(whole.size() - filler.size()), '0'))
        out.fault = "the filler is not the fewest zeros that fill the last group";
    else
        out.value = {std::string(name), *value, std::string(p), std::string(country)};
    return out;
}

// --- inf -----------------------------------------------------------------------------------

inline std::string EncodeSubmission(std::string_view text) {
    std::string inf;
    unsigned bits = 0;
    int bitCount = 0;
    for (unsigned char byte : text) {
        bits = (bits << 8) | byte;
        bitCount += 8;
        while (bitCount >= 5) {
            bitCount -= 5;
            inf += SubmitAlphabet[(bits >> bitCount) & 31u];
        }
    }
    if (bitCount > 0) // only when T's length is no multiple of 5, which T's filler prevents
        inf += SubmitAlphabet[(bits << (5 - bitCount)) & 31u];
    return inf;
}

inline Checked<std::string> DecodeSubmission(std::string_view inf) {
    Checked<std::string> out;
    if (inf.empty())
        out.fault = "inf is empty";
    else if (inf.size() > MaxInfLength)
        out.fault = "inf is too long";
    else if (inf.size() % 8 != 0)
        out.fault = "inf is not whole groups of 8 characters";
    else if (inf.find_first_not_of(SubmitAlphabet) != std::string_view::npos)
        out.fault = "inf holds a character outside the alphabet";
    if (!out)
        return out;
    unsigned bits = 0;
    int bitCount = 0;
    for (char c : inf) {
        bits = (bits << 5) | static_cast<unsigned>(SubmitAlphabet.find(c));
        bitCount += 5;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.value += static_cast<char>((bits >> bitCount) & 255u);
        }
    }
    return out;
}

// --- The list of checked scores ------------------------------------------------------------

// A score's number, as a download's query and the list carry it.
inline std::optional<std::int64_t> ParseScoreNumber(std::string_view text) {
    std::int64_t number = 0;
    if (text.empty() || text.size() > MaxScoreNumberDigits || text[0] < '1' || text[0] > '9')
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

struct WorldListEntry {
    std::int64_t number = 0;
    std::int32_t score = 0;
    std::string name;
    std::string country;
};

inline std::string WorldListLine(const WorldListEntry& entry) {
    return std::to_string(entry.number) + "|" + std::to_string(entry.score) + "|" + entry.name +
           "|" + entry.country + "\n";
}

// The entries of a list answer, or nothing when any line breaks the layout above.
inline std::optional<std::vector<WorldListEntry>> ReadWorldList(std::string_view body) {
    std::vector<WorldListEntry> entries;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos || entries.size() == WorldListRows)
            return std::nullopt;
        std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        std::string_view fields[4];
        for (int i = 0; i < 3; ++i) {
            const std::size_t bar = line.find('|');
            if (bar == std::string_view::npos)
                return std::nullopt;
            fields[i] = line.substr(0, bar);
            line.remove_prefix(bar + 1);
        }
        fields[3] = line;
        const std::optional<std::int64_t> number = ParseScoreNumber(fields[0]);
        const std::optional<std::int32_t> score = ParseSubmitScore(fields[1]);
        if (!number || !score || !IsSubmitLetters(fields[2]) || !IsSubmitLetters(fields[3]))
            return std::nullopt;
        entries.push_back({*number, *score, std::string(fields[2]), std::string(fields[3])});
    }
    return entries;
}
