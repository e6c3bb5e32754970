#include "Query.h"

#include "records/SubmissionFormat.h"

namespace scoreserver {

ScoreRequest ReadTarget(std::string_view target) {
    std::size_t mark = target.find('?');
    if (mark == std::string_view::npos || target.substr(0, mark) != SubmitPath)
        return {};
    std::string_view query = target.substr(mark + 1);
    if (query == VersionQuery)
        return {RequestKind::Version, {}};
    if (query == WorldPageQuery)
        return {RequestKind::WorldPage, {}};
    if (query.starts_with(ScoreQueryPrefix))
        return {RequestKind::Score, query.substr(ScoreQueryPrefix.size())};
    return {};
}

} // namespace scoreserver
