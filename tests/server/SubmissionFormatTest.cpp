#include "records/SubmissionFormat.h"

#include "MalformedSubmissions.h"

#include <gtest/gtest.h>

namespace {

// The alphabet is the standard base32 one, so any base32 encoder gives the same inf.
TEST(EncodeSubmission, ThreeLettersFourDigitsNoCountryNoPMake43CharactersTwoZerosAnd72) {
    std::string text = SubmissionText("abc", 1234, "", "");
    EXPECT_EQ(text, "type=0|name=abc|score=1234|key=B|p=|add=|z=00");
    EXPECT_EQ(text.size(), 43u + 2u);
    EXPECT_EQ(EncodeSubmission(text),
              "OR4XAZJ5GB6G4YLNMU6WCYTDPRZWG33SMU6TCMRTGR6GWZLZHVBHY4B5PRQWIZB5PR5D2MBQ");
}

TEST(EncodeSubmission, NegativeScoreAndFullFieldsMatchStandardBase32AndDecodeBack) {
    std::string text = SubmissionText("Zoe", -2147483648, "Ab3", "Peru");
    EXPECT_EQ(text, "type=0|name=Zoe|score=-2147483648|key=B|p=Ab3|add=Peru|z=000");
    std::string inf = EncodeSubmission(text);
    EXPECT_EQ(inf,
              "OR4XAZJ5GB6G4YLNMU6VU33FPRZWG33SMU6S2MRRGQ3TIOBTGY2DQ7DLMV4T2QT4OA6UCYRTPRQWIZB5"
              "KBSXE5L4PI6TAMBQ");
    Checked<std::string> decoded = DecodeSubmission(inf);
    ASSERT_TRUE(decoded) << decoded.fault;
    EXPECT_EQ(decoded.value, text);
    Checked<Submission> read = ReadSubmissionText(decoded.value);
    ASSERT_TRUE(read) << read.fault;
    EXPECT_EQ(read.value.name, "Zoe");
    EXPECT_EQ(read.value.score, -2147483648);
    EXPECT_EQ(read.value.p, "Ab3");
    EXPECT_EQ(read.value.country, "Peru");
}

// A country read from disk may hold anything; only its letters are sent, ten at most.
TEST(SubmissionText, SendsOnlyTheFirstTenLettersOfNameAndCountry) {
    std::string text = SubmissionText("Jo Ann-Marie Smith", 7, "p1", "Peru|score=99999\x01Xy");
    Checked<Submission> read = ReadSubmissionText(text);
    ASSERT_TRUE(read) << read.fault;
    EXPECT_EQ(read.value.name, "JoAnnMarie");
    EXPECT_EQ(read.value.score, 7);
    EXPECT_EQ(read.value.country, "PeruscoreX");
}

TEST(SubmissionText, LongestRecordFitsTheLongestInf) {
    std::string text =
        SubmissionText(std::string(MaxSubmitLetters, 'W'), -2147483648,
                       std::string(MaxPLength, '9'), std::string(MaxSubmitLetters, 'Q'));
    EXPECT_EQ(text.size(), MaxSubmissionTextLength);
    EXPECT_TRUE(DecodeSubmission(EncodeSubmission(text)));
    EXPECT_TRUE(ReadSubmissionText(text));
}

TEST(VersionAnswerP, IsTheFifthPieceOrEmpty) {
    struct Case {
        std::string body;
        std::optional<std::string> p;
    } cases[] = {
        {"OK|1|2|3|4|5", "4"},
        {"OK|1|2|3|4", ""},
        {"OK", ""},
        {"OK|1|0|0|xY7|", "xY7"},
        {"OK|1|0|0||", ""},
        {"", std::nullopt},
        {"O", std::nullopt},
        {"NO|1|0|0|p|", std::nullopt},
        {"ok|1|0|0|p|", std::nullopt},
        {"OK|1|0|0|p&inf=X|", std::nullopt},
        {"OK|1|0|0|a b|", std::nullopt},
        {"OK|1|0|0|" + std::string(MaxPLength + 1, 'a') + "|", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionAnswerP(c.body), c.p) << c.body;
    EXPECT_EQ(VersionAnswerP("OK|1|0|0|" + std::string(MaxPLength, 'a') + "|"),
              std::string(MaxPLength, 'a'));
}

TEST(VersionAnswerP, ReadsThePOfTheServersAnswer) {
    EXPECT_EQ(VersionAnswerP(VersionAnswer("q8Zr")), "q8Zr");
}

TEST(ReadSubmissionText, RefusesEveryMalformedSubmission) {
    for (const MalformedSubmission& malformed : MalformedSubmissions("Pq4Pq4Pq4Pq4Pq4Z")) {
        Checked<std::string> text = DecodeSubmission(malformed.inf);
        EXPECT_FALSE(text && ReadSubmissionText(text.value)) << malformed.fault;
    }
}

TEST(ReadSubmissionText, AcceptsTheRecordTheTableIsBuiltAround) {
    std::string inf = EncodeSubmission(SubmissionText("Ann", 4200, "Pq4Pq4Pq4Pq4Pq4Z", "Peru"));
    Checked<std::string> text = DecodeSubmission(inf);
    ASSERT_TRUE(text) << text.fault;
    EXPECT_TRUE(ReadSubmissionText(text.value));
}

// The game reads the list from an untrusted server: any line off the layout refuses the whole.
TEST(ReadWorldList, ReadsWhatTheServerWritesAndRefusesAnyOtherLine) {
    const WorldListEntry ann{1, 4200, "Ann", ""},
        zoe{999999999999999999, -2147483648, "Zoe", "Peru"};
    const std::optional<std::vector<WorldListEntry>> read =
        ReadWorldList(WorldListLine(ann) + WorldListLine(zoe));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].number, zoe.number);
    EXPECT_EQ((*read)[1].score, zoe.score);
    EXPECT_EQ((*read)[1].name, "Zoe");
    EXPECT_EQ((*read)[1].country, "Peru");
    EXPECT_TRUE(ReadWorldList("") && ReadWorldList("")->empty());

    std::string eleven;
    for (int i = 1; i <= WorldListRows + 1; ++i)
        eleven += WorldListLine({i, 100, "A", ""});
    for (std::string bad :
         {std::string("1|4200|Ann|"), std::string("1|4200|Ann\n"), std::string("1|4200|Ann||\n"),
          std::string("0|4200|Ann|\n"), std::string("01|4200|Ann|\n"),
          std::string("-1|4200|Ann|\n"), std::string("1|+4200|Ann|\n"),
          std::string("1|2147483648|Ann|\n"), std::string("1|4200|A<b|\n"),
          std::string("1|4200|Annabelle|LongerThanTen\n"), std::string("1|4200|Ann|\n\n"), eleven})
        EXPECT_FALSE(ReadWorldList(bad)) << bad;
}

} // namespace
