// The score server's reading of a request target, and of the inf a score request carries.
#include "FuzzSupport.h"
#include "Query.h"
#include "records/SubmissionFormat.h"

// Reads the input as a request target and holds the result to the rules for its kind. A Score
// value goes on through DecodeSubmission and, once decoded, ReadSubmissionText.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using scoreserver::RequestKind;
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    const scoreserver::ScoreRequest request = scoreserver::ReadTarget(target);
    if (request.kind != RequestKind::Score && request.kind != RequestKind::RecordingUpload &&
        request.kind != RequestKind::RecordingDownload) {
        Expect(request.value.empty(), "only a score, upload or download request carries a value");
        return 0;
    }
    // Compares addresses, not characters: the value must be a view into the input's own bytes that
    // stops where they stop.
    Expect(request.value.data() >= target.data() &&
               request.value.data() + request.value.size() == target.data() + target.size(),
           "the value is the end of the target");
    if (request.kind != RequestKind::Score)
        return 0;
    if (const Checked<std::string> text = DecodeSubmission(request.value))
        ReadSubmissionText(text.value);
    return 0;
}
