// What a request asks for, read from its target exactly as sent (nothing unescaped).
#pragma once

#include <string_view>

namespace scoreserver {

enum class RequestKind {
    Unknown,
    Version,
    Score,
    WorldPage,
    CheckedPage,
    RecordingUpload,
    RecordingDownload,
    WorldList
};

struct ScoreRequest {
    RequestKind kind = RequestKind::Unknown;
    // Unchecked: the score request's inf, the upload's p, or the download's score number.
    std::string_view value;
};

// The path must be SubmitPath with one of the queries the game and its page send, or ReplayPath
// with an upload's, a download's or the list's query, word for word; anything else is Unknown.
ScoreRequest ReadTarget(std::string_view target);

} // namespace scoreserver
