// The score server's answers: the version request, the score request and the world page on
// SubmitPath; 404 for anything else, 405 for other known methods, 501 for unknown ones.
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
    ScoreServer(ScoreStore& store, std::vector<std::string> trustedProxies);
    // The answer to one request, logged in one line to stderr. Safe to call from many threads.
    HttpAnswer Answer(const HttpRequest& request);

  private:
    HttpAnswer AnswerUnlogged(const HttpRequest& request, const std::string& client);
    HttpAnswer AnswerScore(std::string_view inf, const std::string& client, bool storing);

    ScoreStore& store_;
    std::vector<std::string> trustedProxies_;
    RateLimit submissions_;
};

} // namespace scoreserver
