/*
 * Collects notes in loop-long buffers and turns them into finished stereo sound. Feeds write to a
 * plain or a ducked pair and to two mono sends; Duck only shapes a gain curve, which Render
 * applies to the ducked pair, so notes and ducks may come in any order. A Feed points into these
 * buffers and must not outlive its LoopMix.
 */
#include "LoopMix.h"

#include "Dsp.h"
#include "Mixdown.h"
#include "Reverb.h"

#include <cmath>

namespace audio {

LoopMix::LoopMix(double beatsPerMinute, int bars)
    : secondsPerBeat_(60.0 / beatsPerMinute),
      frames_(std::lround(bars * 4 * secondsPerBeat_ * SampleRate)), left_(frames_),
      right_(frames_), duckedLeft_(frames_), duckedRight_(frames_), reverbSend_(frames_),
      echoSend_(frames_), duck_(frames_, 1.0) {}

// Rounds from the absolute beat, so errors don't add up along the loop. The beat at the loop's end
// gives frame 0.
long LoopMix::FrameAt(double beat) const {
    return Wrap(std::lround(beat * secondsPerBeat_ * SampleRate));
}

LoopMix::Feed LoopMix::FeedFor(const Voice& voice) {
    Feed feed;
    feed.frames_ = frames_;
    feed.left_ = (voice.ducked ? duckedLeft_ : left_).data();
    feed.right_ = (voice.ducked ? duckedRight_ : right_).data();
    feed.reverb_ = reverbSend_.data();
    feed.echo_ = echoSend_.data();
    PanGains(voice.pan, feed.gainLeft_, feed.gainRight_);
    feed.gainLeft_ *= voice.gain;
    feed.gainRight_ *= voice.gain;
    // Half, because Add sums left and right, which doubles a mono note. Pan doesn't affect the
    // sends.
    feed.reverbGain_ = 0.5 * voice.gain * voice.reverb;
    feed.echoGain_ = 0.5 * voice.gain * voice.echo;
    return feed;
}

void LoopMix::Duck(double beat, double depth) {
    const long start = FrameAt(beat);
    const long length = SampleRate / 4;
    const double fall = DecayPerSample(0.09);
    double dip = depth;
    for (long k = 0; k < length; ++k, dip *= fall) {
        // A 64-frame ramp keeps the dip from clicking.
        const double attack = k < 64 ? static_cast<double>(k) / 64 : 1.0;
        float& gain = duck_[Wrap(start + k)];
        // The minimum, not a product, so overlapping dips don't deepen each other.
        gain = std::fmin(gain, static_cast<float>(1.0 - dip * attack));
    }
}

SoundData LoopMix::Render(double reverbLevel, double echoLevel, double echoBeats) const {
    std::vector<double> left(frames_), right(frames_);
    for (long i = 0; i < frames_; ++i) {
        left[i] = static_cast<double>(left_[i]) + duck_[i] * duckedLeft_[i];
        right[i] = static_cast<double>(right_[i]) + duck_[i] * duckedRight_[i];
    }
    // Ping-pong echo; it feeds the reverb a little so repeats sit in the same room.
    const long delay = FrameAt(echoBeats);
    std::vector<double> echoLeft(delay, 0.0), echoRight(delay, 0.0);
    std::vector<double> reverbIn(reverbSend_.begin(), reverbSend_.end());
    double damp = 0;
    // The first pass only fills the delay lines; the second is heard, with the end's repeats
    // already sounding at the start.
    for (long pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < frames_; ++i) {
            // Counts on across passes, since the loop need not be a multiple of the delay. The
            // delay must not be zero.
            const long slot = (pass * frames_ + i) % delay;
            const double outLeft = echoLeft[slot], outRight = echoRight[slot];
            damp += 0.35 * (outRight - damp);
            // Sound enters on the left, crosses to the right at 0.42, and returns left duller and
            // quieter.
            echoLeft[slot] = echoSend_[i] + 0.42 * damp;
            echoRight[slot] = 0.42 * outLeft;
            if (pass == 1) {
                left[i] += echoLevel * outLeft;
                right[i] += echoLevel * outRight;
                reverbIn[i] += 0.3 * (outLeft + outRight);
            }
        }
    }
    // One reverb serves both passes, so its tail carries over the seam.
    Reverb reverb;
    for (long pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < frames_; ++i) {
            double wetLeft = 0, wetRight = 0;
            reverb.Process(reverbIn[i], wetLeft, wetRight);
            if (pass == 1) {
                left[i] += reverbLevel * wetLeft;
                right[i] += reverbLevel * wetRight;
            }
        }
    }
    return FinishMusic(std::move(left), std::move(right));
}

} // namespace audio
