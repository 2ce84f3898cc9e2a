#include "Opponent/Duel.h"

#include <chrono>
#include <ostream>

#include "Opponent/BreakReferee.h"
#include "Opponent/GhostPlayer.h"
#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "Opponent/SeededRandom.h"
#include "Opponent/ShotSimulator.h"

namespace {
const int CENTURY = 100;
const char* const GHOST = "ghost";

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

bool Duel::isPlayerName(const std::string& name) {
    if (name == GHOST)
        return true;
    return name.size() == 1 && name[0] >= '0' + OpponentLevel::LOWEST && name[0] <= '0' + OpponentLevel::HIGHEST;
}

std::unique_ptr<Player> Duel::playerNamed(const std::string& name, std::uint64_t seed, int threads) {
    if (!isPlayerName(name))
        return nullptr;
    if (name == GHOST)
        return std::make_unique<GhostPlayer>(seed);
    return std::make_unique<Opponent>(name[0] - '0', seed, threads);
}

Duel::Duel(const std::string& a, const std::string& b, std::uint64_t seed, int threads, int mostShotsPerFrame)
    : names{a, b}, seed(seed), threads(threads), mostShotsPerFrame(mostShotsPerFrame), sides(), frameScores() {
    sides[0].player = a;
    sides[1].player = b;
}

void Duel::play(int frames, std::ostream* progress) {
    for (int frame = 0; frame < frames; ++frame) {
        const int winner = playFrame(frame, frame % 2);
        ++sides[static_cast<std::size_t>(winner)].framesWon;
        if (progress != nullptr)
            *progress << "frame " << frame + 1 << '/' << frames << " won by " << names[static_cast<std::size_t>(winner)]
                      << " (side " << (winner == 0 ? 'A' : 'B') << "): " << sides[0].player << ' ' << sides[0].framesWon
                      << " - " << sides[1].framesWon << ' ' << sides[1].player << std::endl;
    }
}

void Duel::endVisit(Side& side, int visitPoints) const {
    if (visitPoints <= 0)
        return;
    ++side.breaks;
    side.breakPoints += visitPoints;
    side.highestBreak = std::max(side.highestBreak, visitPoints);
    side.centuries += visitPoints >= CENTURY ? 1 : 0;
}

// The frame's rules: snooker's order and values and its fouls; a player concedes once it is behind by
// more than the balls left can give it.
int Duel::playFrame(int frame, int breaker) {
    std::array<std::unique_ptr<Player>, 2> players;
    for (std::size_t i = 0; i < 2; ++i)
        players[i] = playerNamed(names[i], SeededRandom::mix(seed, 2 * static_cast<std::uint64_t>(frame) + i), threads);
    Layout layout = Layout::racked();
    BreakReferee referee;
    ShotSimulator table;
    ShotSimulator::Result result;
    std::array<int, 2> score{0, 0};
    int striker = breaker;
    int visitPoints = 0;
    for (int shot = 0; shot < mostShotsPerFrame && !referee.isFrameOver(); ++shot) {
        Side& side = sides[static_cast<std::size_t>(striker)];
        Player& player = *players[static_cast<std::size_t>(striker)];
        if (score[static_cast<std::size_t>(1 - striker)] - score[static_cast<std::size_t>(striker)] >
            referee.pointsLeft()) {
            frameScores.push_back(score);
            return 1 - striker;
        }
        const auto start = std::chrono::steady_clock::now();
        if (referee.isCueBallInHand())
            layout.cueBall()->position = player.placeInHand(layout, referee);
        const Player::Choice choice = player.choose(layout, referee);
        const double thought = secondsSince(start);
        ++side.shots;
        side.thinkTotal += thought;
        side.thinkMax = std::max(side.thinkMax, thought);
        const bool pot = choice.kind == Player::Choice::Kind::POT;
        side.potsAttempted += pot ? 1 : 0;
        side.safeties += pot ? 0 : 1;
        table.play(layout, player.strike(choice.shot), result);
        layout = result.after;
        const Referee::Verdict verdict = referee.judge(result.firstStruck, result.potted, layout);
        side.potsMade += pot && verdict.visitGoesOn ? 1 : 0;
        side.fouls += verdict.penalty > 0 ? 1 : 0;
        score[static_cast<std::size_t>(striker)] += verdict.points;
        score[static_cast<std::size_t>(1 - striker)] += verdict.penalty;
        side.points += verdict.points;
        sides[static_cast<std::size_t>(1 - striker)].points += verdict.penalty;
        visitPoints += verdict.points;
        if (!verdict.visitGoesOn) {
            endVisit(side, visitPoints);
            visitPoints = 0;
            striker = 1 - striker;
        }
    }
    endVisit(sides[static_cast<std::size_t>(striker)], visitPoints);
    frameScores.push_back(score);
    // Level scores: the side that did not break off wins, where a re-spotted black would decide.
    if (score[0] == score[1])
        return 1 - breaker;
    return score[0] > score[1] ? 0 : 1;
}
