// The score server's reading of a submission: inf decoded to the plain text, the text's fields
// checked, the score read. What passes must be exactly what the game would have sent.
#include "FuzzSupport.h"
#include "records/SubmissionFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto score = ParseSubmitScore(input))
        Expect(std::to_string(*score) == input, "a score reads only as the game writes it");

    const Checked<std::string> text = DecodeSubmission(input);
    if (!text)
        return 0;
    Expect(input.size() <= MaxInfLength && text.value.size() == input.size() / 8 * 5,
           "inf decodes to five bytes for every eight characters");
    Expect(EncodeSubmission(text.value) == input, "decoded inf encodes back to itself");
    const Checked<Submission> fields = ReadSubmissionText(text.value);
    if (!fields)
        return 0;
    const Submission& s = fields.value;
    Expect(SubmissionText(s.name, s.score, s.p, s.country) == text.value,
           "an accepted text is the one the game makes of its fields");
    return 0;
}
