// The game's reading of the score server's version answer: the p it sends back.
#include "FuzzSupport.h"
#include "records/SubmissionFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> p = VersionAnswerP(body);
    if (!p)
        return 0;
    Expect(body.starts_with("OK") && IsSubmitP(*p), "p is fit to send");
    Expect(VersionAnswerP(VersionAnswer(*p)) == p, "the server's answer of p reads as p");
    return 0;
}
