/*
 * Sorts a request target into a RequestKind by splitting it at the first question mark and
 * comparing both halves with fixed texts. The returned value is a view into the target, so the
 * target must outlive it.
 */
#include "Query.h"

#include "records/SubmissionFormat.h"

namespace scoreserver {

ScoreRequest ReadTarget(std::string_view target) {
    // A target without a question mark is Unknown, even when its path is right. A second question
    // mark stays part of the query.
    std::size_t mark = target.find('?');
    if (mark == std::string_view::npos)
        return {};
    std::string_view path = target.substr(0, mark), query = target.substr(mark + 1);
    if (path == ReplayPath) {
        if (query == WorldListQuery)
            return {RequestKind::WorldList, {}};
        if (query.starts_with(ReplayUploadQueryPrefix))
            return {RequestKind::RecordingUpload, query.substr(ReplayUploadQueryPrefix.size())};
        if (query.starts_with(ReplayDownloadQueryPrefix))
            return {RequestKind::RecordingDownload, query.substr(ReplayDownloadQueryPrefix.size())};
        return {};
    }
    if (path != SubmitPath)
        return {};
    if (query == VersionQuery)
        return {RequestKind::Version, {}};
    if (query == WorldPageQuery)
        return {RequestKind::WorldPage, {}};
    if (query == CheckedPageQuery)
        return {RequestKind::CheckedPage, {}};
    if (query.starts_with(ScoreQueryPrefix))
        return {RequestKind::Score, query.substr(ScoreQueryPrefix.size())};
    return {};
}

} // namespace scoreserver
