// The score server's reading of a request target, and of the inf a score request carries.
#include "FuzzSupport.h"
#include "Query.h"
#include "records/SubmissionFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    const scoreserver::ScoreRequest request = scoreserver::ReadTarget(target);
    if (request.kind != scoreserver::RequestKind::Score) {
        Expect(request.inf.empty(), "only a score request carries inf");
        return 0;
    }
    Expect(request.inf.data() >= target.data() &&
               request.inf.data() + request.inf.size() == target.data() + target.size(),
           "inf is the end of the target");
    if (const Checked<std::string> text = DecodeSubmission(request.inf))
        ReadSubmissionText(text.value);
    return 0;
}
