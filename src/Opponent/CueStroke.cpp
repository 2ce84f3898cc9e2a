#include "Opponent/CueStroke.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"

void CueStroke::begin(const Sample& down) {
    received.assign(1, down);
    started = true;
    struck = false;
}

// The strike needs a draw back since the pointer last stood at or ahead of the ball.
bool CueStroke::add(const Sample& moved) {
    if (!started || struck)
        return false;
    received.push_back(moved);
    const int startY = received.front().y;
    if (moved.y > startY)
        return false;
    int deepest = 0;
    for (std::size_t i = received.size() - 1; i-- > 1 && received[i].y > startY;)
        deepest = std::max(deepest, received[i].y - startY);
    struck = deepest >= MIN_DRAW_BACK_PIXELS;
    return struck;
}

int CueStroke::drawnBackPixels() const {
    return started && !struck ? std::max(0, received.back().y - received.front().y) : 0;
}

std::size_t CueStroke::pushStart() const {
    std::size_t start = received.size() - 1;
    for (std::size_t i = received.size() - 1; i-- > 1;) {
        if (received[i].y > received[start].y)
            start = i;
        else if (received[i].y < received[start].y - TREMOR_PIXELS)
            break;
    }
    return start;
}

namespace {
// The root mean square of what is left of y after the least-squares parabola in t: zero for a push
// at an even speed or speeding up evenly. With fewer than three distinct times no parabola is
// determined, and the push counts as smooth.
double rootMeanSquareOffParabola(const std::vector<double>& t, const std::vector<double>& y) {
    const std::size_t n = t.size();
    double meanT = 0;
    for (const double value : t)
        meanT += value / static_cast<double>(n);
    // The normal equations for y = a + b s + c s^2, s = t - meanT (centred, for conditioning).
    double m[3][4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const double s = t[i] - meanT;
        const double powers[3] = {1, s, s * s};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                m[row][col] += powers[row] * powers[col];
            m[row][3] += powers[row] * y[i];
        }
    }
    for (int pivot = 0; pivot < 3; ++pivot) {
        if (std::abs(m[pivot][pivot]) < 1e-12 * (1 + std::abs(m[0][0])))
            return 0;
        for (int row = 0; row < 3; ++row) {
            if (row == pivot)
                continue;
            const double factor = m[row][pivot] / m[pivot][pivot];
            for (int col = pivot; col < 4; ++col)
                m[row][col] -= factor * m[pivot][col];
        }
    }
    const double a = m[0][3] / m[0][0], b = m[1][3] / m[1][1], c = m[2][3] / m[2][2];
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = t[i] - meanT;
        const double off = y[i] - (a + b * s + c * s * s);
        sum += off * off;
    }
    return std::sqrt(sum / static_cast<double>(n));
}
} // namespace

CueStroke::Faults CueStroke::faults() const {
    Faults faults;
    if (!struck)
        return faults;
    const std::size_t first = pushStart();
    const double length = received[first].y - received.back().y; // pixels, at least the least draw back
    std::vector<double> times, forward;
    double sideways = 0;
    for (std::size_t i = first; i < received.size(); ++i) {
        const double off = received[i].x - received.front().x;
        sideways += off * off;
        times.push_back(received[i].milliseconds / 1000.0);
        forward.push_back(received[i].y);
    }
    const double samples = static_cast<double>(times.size());
    const auto share = [length](double pixels) {
        return std::min(std::max(0.0, pixels - ROUNDING_PIXELS) / length, MOST_FAULT);
    };
    faults.wander = share(std::sqrt(sideways / samples));
    faults.roughness = share(rootMeanSquareOffParabola(times, forward));
    return faults;
}

ExecutionNoise CueStroke::noiseOf(const Faults& faults, const ExecutionNoise& player) {
    const double wander = std::clamp(faults.wander, 0.0, MOST_FAULT);
    const double roughness = std::clamp(faults.roughness, 0.0, MOST_FAULT);
    ExecutionNoise noise = player;
    noise.aimDegrees += AIM_DEGREES_PER_WANDER * wander + AIM_DEGREES_PER_ROUGHNESS * roughness;
    noise.speed += SPEED_PER_ROUGHNESS * roughness;
    noise.tip += TIP_PER_FAULT * (wander + roughness) / BALLRADIUS;
    return noise;
}
