/*
 * Builds the score table's HTML by appending fixed pieces and one table row per score to a single
 * string. ScorePage picks the wording by PageKind, then writes the top, the link to the other
 * page, the table or a note that it is empty, and the footer. Names and countries pass through
 * EscapeHtml in Cell on their way into the page. The link and file name helpers serve the download
 * of recordings.
 */
#include "ScorePage.h"

#include "records/SubmissionFormat.h"

#include <ctime>

namespace scoreserver {

namespace {

// Leaves main, body and html open; PageEnd closes them, so whatever is appended in between lands
// inside main.
constexpr std::string_view PageTop = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Brellomantikor &middot; World High Scores</title>
<style>
:root { color-scheme: dark; }
* { box-sizing: border-box; }
body { margin: 0; background: #0f1320; color: #e9e7e2;
       font: 16px/1.5 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; }
main { max-width: 46rem; margin: 0 auto; padding: 2.5rem 1rem 3rem; }
h1 { margin: 0; font-size: 2rem; letter-spacing: .06em; text-transform: uppercase; color: #ffb347; }
.lead { margin: .2rem 0 1.75rem; color: #98a2b8; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: .6rem .75rem; text-align: left; white-space: nowrap; }
th { font-size: .72rem; font-weight: 600; letter-spacing: .1em; text-transform: uppercase;
     color: #98a2b8; border-bottom: 2px solid #283049; }
tbody tr:nth-child(odd) { background: #151b2d; }
.rank { width: 3rem; color: #98a2b8; }
tbody tr:nth-child(-n+3) .rank { color: #ffb347; font-weight: 700; }
.name { font-weight: 600; }
.score { text-align: right; font-weight: 700; }
.date { color: #98a2b8; text-align: right; width: 7.5rem; }
.check { white-space: nowrap; font-size: .85rem; color: #687390; }
.checked { color: #7bd88f; font-weight: 600; }
.failed { color: #e07a7a; }
a { color: #ffb347; }
.switch { margin: -1rem 0 1.25rem; font-size: .9rem; }
.empty { padding: 3rem 1rem; text-align: center; color: #98a2b8; background: #151b2d; }
footer { margin-top: 2rem; font-size: .8rem; color: #687390; }
@media (max-width: 32rem) {
  main { padding-top: 1.5rem; }
  h1 { font-size: 1.5rem; }
  th, td { padding: .5rem .4rem; }
  .date { display: none; }
}
</style>
</head>
<body>
<main>
<h1>Brellomantikor</h1>
)html";

// The six headings must keep the order in which ScorePage appends its cells. The table and tbody
// opened here are closed there after the last row.
constexpr std::string_view TableHead = R"html(<table>
<thead><tr><th class="rank">#</th><th class="name">Name</th><th>Country</th><th class="score">Score</th><th class="date">Date</th><th class="check">Replay</th></tr></thead>
<tbody>
)html";

// What tells the page of every score from the page of the checked ones.
struct PageKind {
    // These go into the page without escaping, except otherQuery, which PageLink escapes. The
    // footer starts with a space because it follows a number.
    std::string_view lead, otherQuery, otherLink, empty, footer;
};

constexpr PageKind AllScores{
    "World high scores", CheckedPageQuery, "Show checked scores only",
    "No scores yet. Finish a game with a record and send it!",
    " best scores sent from the game. A checked score's replay was played again by the server "
    "and ended with that score."};
constexpr PageKind CheckedScores{
    "World high scores, checked", WorldPageQuery, "Show all scores",
    "No checked scores yet. The game sends the replay of each record with it.",
    " best scores whose replays the server played to the same score; anyone may download "
    "them."};

constexpr std::string_view PageEnd = R"html(</main>
</body>
</html>
)html";

// The day in UTC, so the page does not depend on the server's time zone: 86400 gives 1970-01-02.
// When gmtime_r cannot convert the time, the text stays empty and so does the cell.
std::string Date(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[16] = "";
    if (gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Only the text is escaped; cssClass goes in as it is and must be a fixed name from this code. An
// empty class leaves the attribute out.
std::string Cell(std::string_view cssClass, std::string_view text) {
    std::string cell = "<td";
    if (!cssClass.empty())
        cell.append(" class=\"").append(cssClass).append("\"");
    return cell.append(">").append(EscapeHtml(text)).append("</td>");
}

// Escaped because it is placed inside an href attribute, where an ampersand in the query must be
// written as an entity.
std::string PageLink(std::string_view query) {
    return EscapeHtml(std::string(SubmitPath) + "?" + std::string(query));
}

// Checked: a link to the recording; failed: its replay did not end with this score.
std::string CheckCell(const StoredScore& row) {
    // Checked and failed rows return from the switch; everything else falls out of it to the dash
    // below.
    switch (row.check) {
    case CheckState::Checked:
        return "<td class=\"check\"><span class=\"checked\">&#10003; checked</span> <a href=\"" +
               EscapeHtml(RecordingLink(row.id)) + "\">recording</a></td>";
    case CheckState::Failed:
        return "<td class=\"check\"><span class=\"failed\">replay differs</span></td>";
    case CheckState::Unchecked:
        break;
    }
    return "<td class=\"check\">&ndash;</td>";
}

} // namespace

// Returned without HTML escaping, so a caller that puts it into a page escapes it, as CheckCell
// does.
std::string RecordingLink(std::int64_t scoreId) {
    return std::string(ReplayPath) + "?" + std::string(ReplayDownloadQueryPrefix) +
           std::to_string(scoreId);
}

// Score 42 gives brellomantikor-score-42.rec. The name holds no quotes or spaces, so it can stand
// between quotes in a header unchanged.
std::string RecordingFileName(std::int64_t scoreId) {
    return "brellomantikor-score-" + std::to_string(scoreId) + ".rec";
}

std::string EscapeHtml(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        // Each input character is looked at once, so the ampersand of an entity added here is not
        // escaped again.
        switch (c) {
        case '&':
            safe += "&amp;";
            break;
        case '<':
            safe += "&lt;";
            break;
        case '>':
            safe += "&gt;";
            break;
        case '"':
            safe += "&quot;";
            break;
        case '\'':
            safe += "&#39;";
            break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative,
            // count as below 0x20 and be replaced. With it they pass unchanged. Tabs and line
            // breaks are replaced as well.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                safe += "&#xFFFD;";
            else
                safe += c;
        }
    }
    return safe;
}

std::string ScorePage(const std::vector<StoredScore>& best, bool checkedOnly) {
    const PageKind& kind = checkedOnly ? CheckedScores : AllScores;
    std::string page(PageTop);
    page.append("<p class=\"lead\">")
        .append(kind.lead)
        .append("</p>\n<p class=\"switch\"><a href=\"")
        .append(PageLink(kind.otherQuery))
        .append("\">")
        .append(kind.otherLink)
        .append("</a></p>\n");
    if (best.empty())
        page.append("<p class=\"empty\">").append(kind.empty).append("</p>\n");
    else {
        page.append(TableHead);
        // The rank is the row's place in the list, so best must come sorted, and equal scores
        // still get different ranks.
        int rank = 0;
        for (const StoredScore& row : best) {
            page.append("<tr>")
                .append(Cell("rank", std::to_string(++rank)))
                .append(Cell("name", row.name))
                .append(Cell("", row.country))
                .append(Cell("score", std::to_string(row.score)))
                .append(Cell("date", Date(row.received)))
                .append(CheckCell(row))
                .append("</tr>\n");
        }
        page.append("</tbody>\n</table>\n");
    }
    // The number is the most rows that the page shows, not how many it has now: three scores still
    // read "The 100 best scores".
    page.append("<footer>The ")
        .append(std::to_string(WorldPageRows))
        .append(kind.footer)
        .append("</footer>\n")
        .append(PageEnd);
    return page;
}

} // namespace scoreserver
