// A short sound, played from its samples in memory. The samples of a file are converted to the
// device's format once and shared by every voice made from that file.
#pragma once

#include "engine/Voice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SampleVoice : public Voice {
  public:
    using Samples = std::shared_ptr<const std::vector<Uint8>>;

    // The samples of a WAV file in the output format; nullptr when it cannot be read or holds
    // none.
    static Samples Load(const std::string& path, const Output& output);

    explicit SampleVoice(Samples samples) : samples_(std::move(samples)) {}

  private:
    bool Rewind() override;
    int Read(Uint8* into, int bytes) override;

    Samples samples_;
    std::size_t position_ = 0;
};

} // namespace engine
