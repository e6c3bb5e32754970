// The score server's answers: the version request, the score request and the world page (all
// scores, or the checked ones) on SubmitPath; a recording's upload (POST), a checked recording's
// download and the list of the best checked scores on ReplayPath; 404 for anything else, 405 for
// other known methods, 501 for unknown ones.
#pragma once

#include "HttpListener.h"
#include "RateLimit.h"
#include "ScoreStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

class ScoreServer {
  public:
    // `trustedProxies`: canonical addresses whose X-Forwarded-For names the client.
    // `maxRecording`: the largest recording taken, in bytes.
    ScoreServer(ScoreStore& store, std::vector<std::string> trustedProxies,
                std::size_t maxRecording = MaxRecordingBytes);
    // The answer to one request, logged in one line to stderr. Safe to call from many threads.
    HttpAnswer Answer(const HttpRequest& request);
    // The body a request may carry (the listener's BodyLimit): a recording's upload only.
    std::size_t BodyLimit(const HttpRequest& request) const;

  private:
    HttpAnswer AnswerUnlogged(const HttpRequest& request, const std::string& client);
    HttpAnswer AnswerScore(std::string_view inf, const std::string& client, bool storing);
    HttpAnswer AnswerUpload(std::string_view p, const std::string& recording,
                            const std::string& client);
    HttpAnswer AnswerDownload(std::string_view scoreNumber);

    ScoreStore& store_;
    std::vector<std::string> trustedProxies_;
    std::size_t maxRecording_;
    RateLimit submissions_;
    RateLimit uploads_;
};

} // namespace scoreserver
