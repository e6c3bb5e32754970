// The score server's answers, attached to an HTTP server: the version request, the score
// request and the world page on SubmitPath; 404 for anything else, 405 for other methods.
#pragma once

#include "RateLimit.h"
#include "ScoreStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace scoreserver {

class ScoreServer {
  public:
    explicit ScoreServer(ScoreStore& store);
    // Sets the server's limits, answers every request and logs one line per request to stderr.
    void Attach(httplib::Server& http);

  private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    void AnswerScore(std::string_view inf, httplib::Response& response);

    ScoreStore& store_;
    RateLimit rateLimit_;
};

} // namespace scoreserver
