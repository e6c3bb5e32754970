// A mixing desk for one seamless music loop: voices are added at frames that wrap around the
// loop's end, and the reverb and the echo run over the loop twice so their tails wrap too.
#pragma once

#include "Wav.h"

#include <vector>

namespace audio {

struct Voice {
    double gain = 1.0;
    double pan = 0.0;    // -1 left ... 1 right
    double reverb = 0.0; // send levels
    double echo = 0.0;
    bool ducked = false; // dips under every kick
};

class LoopMix {
  public:
    // Where one voice's note goes: its pan and sends worked out once.
    class Feed {
      public:
        // One frame of the note, `frame` counted from the loop's start; wraps once.
        void Add(long frame, double left, double right) {
            const long i = frame < frames_ ? frame : frame - frames_;
            left_[i] += static_cast<float>(gainLeft_ * left);
            right_[i] += static_cast<float>(gainRight_ * right);
            const double mono = left + right;
            reverb_[i] += static_cast<float>(reverbGain_ * mono);
            echo_[i] += static_cast<float>(echoGain_ * mono);
        }

      private:
        friend class LoopMix;
        long frames_ = 0;
        float *left_ = nullptr, *right_ = nullptr, *reverb_ = nullptr, *echo_ = nullptr;
        double gainLeft_ = 0, gainRight_ = 0, reverbGain_ = 0, echoGain_ = 0;
    };

    LoopMix(double beatsPerMinute, int bars); // four beats a bar

    // Frame of a beat, within the loop.
    long FrameAt(double beat) const;
    double SecondsPerBeat() const { return secondsPerBeat_; }

    Feed FeedFor(const Voice& voice);
    // The ducked voices dip under a kick at `beat`.
    void Duck(double beat, double depth);

    SoundData Render(double reverbLevel, double echoLevel, double echoBeats) const;

  private:
    long Wrap(long frame) const { return ((frame % frames_) + frames_) % frames_; }

    double secondsPerBeat_;
    long frames_;
    // Single precision: a loop is millions of frames and the mix only needs 16 bits.
    std::vector<float> left_, right_, duckedLeft_, duckedRight_, reverbSend_, echoSend_;
    std::vector<float> duck_;
};

} // namespace audio
