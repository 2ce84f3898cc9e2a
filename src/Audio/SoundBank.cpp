#include "Audio/SoundBank.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"

namespace {
// One mode of the struck body ringing down: a sine that starts at its loudest.
struct Partial {
    double hertz;
    double amplitude;
    double decaySeconds; // the time in which it falls to 1/e
};

// One blow within a sound: the ball dropping into a pocket knocks on the rail, then on the netting.
struct Blow {
    double atSeconds;
    double loudness; // of the sound's first blow
};

struct Recipe {
    std::vector<Partial> partials;
    double noiseAmplitude;    // the burst of the blow itself
    double noiseDecaySeconds; // the time in which the burst falls to 1/e
    double noiseSmoothing;    // 0: white noise; towards 1, duller (a one-pole low-pass)
    std::vector<Blow> blows;
    double lengthSeconds;
};

// Phenolic balls ring high and briefly; the rubber cushion gives a dull thump; a pocket takes the
// ball with a knock on its rail and two softer ones on the leather below; the leather tip on the cue
// ball is a short, soft click.
Recipe recipeOf(SoundBank::Sound sound) {
    switch (sound) {
    case SoundBank::Sound::BALL:
        return {
            {{2900, 0.5, 0.008}, {4700, 0.35, 0.005}, {7300, 0.2, 0.003}}, 0.3, 0.0015, 0.0, {{0, 1}}, 0.06};
    case SoundBank::Sound::CUSHION:
        return {{{140, 0.6, 0.03}, {260, 0.3, 0.02}, {600, 0.15, 0.01}}, 0.25, 0.004, 0.9, {{0, 1}}, 0.2};
    case SoundBank::Sound::POCKET:
        return {{{95, 0.6, 0.05}, {210, 0.3, 0.04}, {900, 0.1, 0.01}},
                0.3,
                0.006,
                0.8,
                {{0, 1}, {0.07, 0.45}, {0.15, 0.2}},
                0.4};
    case SoundBank::Sound::CUE:
        return {{{1700, 0.4, 0.004}, {3300, 0.2, 0.003}}, 0.4, 0.002, 0.5, {{0, 1}}, 0.04};
    }
    return {};
}

// The same noise every run, so the sounds are the same every run: a linear congruential generator
// (the constants of Numerical Recipes), giving -1 to 1.
class Noise {
public:
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state = 22u;
};

// One blow at full loudness, t seconds after it, before the noise is smoothed.
double toneAt(const Recipe& recipe, double t) {
    double value = 0;
    for (const Partial& partial : recipe.partials)
        value +=
            partial.amplitude * std::exp(-t / partial.decaySeconds) * std::sin(2 * PI * partial.hertz * t);
    return value;
}

std::vector<double> render(const Recipe& recipe) {
    const std::size_t length = static_cast<std::size_t>(recipe.lengthSeconds * SoundBank::SAMPLE_RATE);
    std::vector<double> samples(length, 0.0);
    Noise noise;
    double smoothed = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double now = static_cast<double>(i) / SoundBank::SAMPLE_RATE;
        smoothed = recipe.noiseSmoothing * smoothed + (1 - recipe.noiseSmoothing) * noise.next();
        for (const Blow& blow : recipe.blows) {
            const double t = now - blow.atSeconds;
            if (t < 0)
                continue;
            const double burst = recipe.noiseAmplitude * std::exp(-t / recipe.noiseDecaySeconds) * smoothed;
            samples[i] += blow.loudness * (toneAt(recipe, t) + burst);
        }
    }
    return samples;
}

std::vector<std::int16_t> toSixteenBits(const std::vector<double>& samples) {
    double loudest = 0;
    for (const double s : samples)
        loudest = std::max(loudest, std::fabs(s));
    const double scale = loudest > 0 ? SoundBank::PEAK * 32767 / loudest : 0;
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (const double s : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
    return out;
}
} // namespace

std::vector<std::int16_t> SoundBank::synthesize(Sound sound) {
    return toSixteenBits(render(recipeOf(sound)));
}
