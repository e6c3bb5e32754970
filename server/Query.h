// What a request asks for, read from its target exactly as sent (nothing unescaped).
#pragma once

#include <string_view>

namespace scoreserver {

enum class RequestKind { Unknown, Version, Score, WorldPage };

struct ScoreRequest {
    RequestKind kind = RequestKind::Unknown;
    std::string_view inf; // the score request's inf, unchecked
};

// The path must be SubmitPath and the query one of the three the game and its page link send,
// word for word; anything else is Unknown.
ScoreRequest ReadTarget(std::string_view target);

} // namespace scoreserver
