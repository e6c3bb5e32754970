#pragma once

#include <vector>

namespace audio {

// A small stereo room: parallel damped combs into series allpasses, the right side's delays
// a little longer than the left's.
class Reverb {
  public:
    Reverb();
    void Process(double in, double& left, double& right);

  private:
    struct Comb {
        std::vector<double> line;
        long at = 0;
        double store = 0;
        double Process(double in);
    };
    struct Allpass {
        std::vector<double> line;
        long at = 0;
        double Process(double in);
    };
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

} // namespace audio
