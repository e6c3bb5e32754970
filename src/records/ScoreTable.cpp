/*
 * Ranks a score against the table, puts an entry in at its rank and formats entries as text lines.
 * Insertion does not compare scores, so the order, highest first, rests on passing it the rank
 * found for that same score.
 */
#include "records/ScoreTable.h"

std::int32_t NewRecordRank = 0;

namespace {

constexpr const char* NoName = "Anonymous";

} // namespace

std::int32_t RecordRankFor(std::int32_t score) {
    std::int32_t rank = 0;
    // Going from last place up, the final match is the best rank; a tie stays below its equal, and
    // 0 means no place.
    for (std::int32_t n = RecordCount; n >= 1; --n) {
        if (score > Records[n - 1].Score) {
            rank = n;
        }
    }
    return rank;
}

bool InsertRecord(std::int32_t rank, const TShortString& name, std::int32_t score) {
    if (rank < 1 || rank > RecordCount) {
        return false;
    }
    // Bottom up, so each entry is copied before it is overwritten; the last drops out.
    for (std::int32_t n = RecordCount - 1; n >= rank; --n) {
        Records[n] = Records[n - 1];
    }
    Records[rank - 1].Name = name;
    Records[rank - 1].Score = score;
    return true;
}

TShortString KeptName(const TShortString& typed) {
    if (typed.Length != 0) {
        return typed;
    }
    TShortString name;
    name.Assign(NoName);
    return name;
}

void ClearRecords() {
    for (std::int32_t n = 1; n <= RecordCount; ++n) {
        Records[n - 1].Name.Assign(NoName);
        // The first gets RecordCount * 1000, the last 1000.
        Records[n - 1].Score = (RecordCount + 1 - n) * 1000;
    }
}

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
    // Longer text stays whole, and the unsigned subtraction cannot wrap.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

std::string RecordLine(const TRecordEntry& entry) {
    return RecordLine(entry.Name.Text(), entry.Score);
}

std::string RecordLine(const std::string& name, std::int32_t score) {
    return RightAligned(name, 10) + "  " + RightAligned(std::to_string(score), 6);
}
