#include "Opponent/Opponent.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <thread>

#include "Game/BreakRules.h"
#include "Game/Respotter.h"
#include "Game/SnookerCheck.h"
#include "Opponent/EscapeFinder.h"
#include "Opponent/FrameWinChance.h"
#include "Opponent/NextShotSearch.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/Referee.h"
#include "Opponent/SwerveFinder.h"
#include "Physics/CueStrike.h"

namespace {
// Pots whose chance by geometry is below this are not tried.
const double LEAST_CHANCE = 0.02;
// The speeds a pot is tried at, as multiples of the least speed that gets the object ball there: a
// level tries the first of them, the top level all. Position is played as much by the pace as by the
// spin, so they lie close together.
const double POT_SPEEDS[] = {1.2, 1.4, 1.65, 1.95, 2.3, 2.75, 3.3, 4.0, 5.0};
// The cue-tip offsets a pot is tried with, in ball radii above the centre (below it: screw), the most
// useful first: a level tries the first of them. Centre ball, screw, follow, deep screw, strong
// follow; with the pace these draw the cue ball back, stop it or run it through for the next ball.
const real POT_TIPS[] = {0.0f, -0.25f, 0.2f, -0.45f, 0.4f};
// The steps by which the best pots' pace and spin are refined: a tenth of the speed either way, and
// 0.15 of a radius more screw or more follow. The cue ball's run after a pot grows with the square of
// its speed, so a tenth of the pace moves it about a fifth of its run: finer than the grid above.
const double REFINED_SPEED_STEP = 0.1;
const double REFINED_TIP_STEP = 0.15;
// Rounds of refining, each round about the best pots so far with steps half as long as the last: the
// third, with speeds 2.5 % apart, still made the top level's breaks longer in duels (from 23.6 to 27.2
// points on average against the ghost-ball player); a fourth did not.
const int REFINING_ROUNDS = 3;
// The fastest pot or safety it plays, m/s: beyond this the cue ball runs about the whole table.
const real FASTEST = 6.0f;
// The contacts of a safety: how far beside the object ball's centre the cue ball's line passes, in
// contact distances (0: full ball, 1: the edge), on each side.
const double SAFETY_CONTACTS[] = {0.0, 0.45, 0.8, 0.95};
// How far the cue ball may roll beyond the object ball on a safety, metres.
const double SAFETY_ROLLS[] = {0.4, 1.4, 3.0};
// A cue ball resting against a ball is played away from it, in directions this far either side of
// straight away, degrees, rolling the SAFETY_ROLLS: played into it, the shot is a push.
const double AWAY_TURNS[] = {0, 15, 30, 45, 60, 75};
// The aim is corrected until the object ball leaves within this of its line to the pocket, radians.
const double AIM_ACCURACY = 2e-5;
const int AIM_CORRECTIONS = 4;
// The best finalists after their first runs are played this many times as often again.
const std::size_t RECHECKED = 3;
const int RECHECK_RUNS = 2;
const double CONTACT_DISTANCE = 2 * BALLRADIUS; // metres
// A shot is played at least this many of the level's speed errors firmer than the pace that just
// reaches the ball: a beginner's cue, 0.2 m/s astray, left many of its slow safeties short.
const double SPEED_MARGIN = 2;
// A tip is played at most this many of the level's tip errors inside the miscue limit: the finer
// steps of follow and screw once took the tip to the limit itself, and half the strokes miscued.
const double MISCUE_MARGIN = 2.5;
// The cue ball is placed in the D at points this far apart, metres.
const double HAND_GRID = 0.07;
// Snookered, it tries swerves at this many of the hidden balls on, the nearest.
const std::size_t SWERVE_TARGETS = 2;

double radians(double degrees) {
    return degrees * PI / 180;
}

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

Vector unitTowards(const Vector& from, const Vector& to) {
    return (to - from).unit();
}

real clampSpeed(double speed) {
    return std::clamp(static_cast<real>(speed), Physics::MIN_POWER, FASTEST);
}

void sortNearestFirst(std::vector<const LaidBall*>& balls, const Vector& from) {
    std::sort(balls.begin(), balls.end(), [&from](const LaidBall* a, const LaidBall* b) {
        return (a->position - from).squareMagnitude() < (b->position - from).squareMagnitude();
    });
}

// The balls on that the cue ball can strike straight, nearest first.
std::vector<const LaidBall*> visibleBallsOn(const Layout& layout, const Referee& referee) {
    const LaidBall* cue = layout.cueBall();
    std::vector<const LaidBall*> visible;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        // Straight at its centre the cue ball stops two radii short, where it meets it: the balls
        // touching it beyond are not in the way.
        const Vector contact = ball.position - unitTowards(cue->position, ball.position) * static_cast<real>(CONTACT_DISTANCE);
        if (layout.isClear(cue->position, contact, cue->number, ball.number))
            visible.push_back(&ball);
    }
    sortNearestFirst(visible, cue->position);
    return visible;
}

// Snookered (no ball on can be struck at both its edges in a straight line past the balls not on),
// the balls on, nearest first; not snookered, none.
std::vector<const LaidBall*> hiddenBallsOn(const Layout& layout, const Referee& referee) {
    const LaidBall* cue = layout.cueBall();
    std::vector<const LaidBall*> ballsOn;
    std::vector<Vector> centresOn;
    std::vector<Vector> obstacles;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE)
            continue;
        if (referee.isOn(ball.colour)) {
            ballsOn.push_back(&ball);
            centresOn.push_back(ball.position);
        } else {
            obstacles.push_back(ball.position);
        }
    }
    if (!SnookerCheck::isSnookered(cue->position, centresOn, obstacles))
        return {};
    sortNearestFirst(ballsOn, cue->position);
    return ballsOn;
}
} // namespace

Opponent::Opponent(int levelNumber, std::uint64_t seed, int threads)
    : Opponent(levelNumber, OpponentLevel::of(levelNumber), seed, threads) {}

Opponent::Opponent(int levelNumber, const OpponentLevel& level, std::uint64_t seed, int threads)
    : levelNumber(std::clamp(levelNumber, OpponentLevel::LOWEST, OpponentLevel::HIGHEST)), level(level), seed(seed),
      choicesMade(0), cue(SeededRandom::mix(seed, 0)), shotsPlayedAhead(0) {
    for (int i = 0; i < std::max(1, threads); ++i)
        simulators.push_back(std::make_unique<ShotSimulator>());
}

std::string Opponent::name() const {
    return std::to_string(levelNumber);
}

double Opponent::speedMargin() const {
    return level.refinedPots > 0 ? 0 : SPEED_MARGIN * level.noise.speed;
}

real Opponent::tipWithinSafeReach(double height) const {
    const double reach = CueStrike::MISCUE_OFFSET - MISCUE_MARGIN * level.noise.tip;
    return static_cast<real>(std::clamp(height, -reach, reach));
}

double Opponent::aimSigma() const {
    return radians(level.noise.aimDegrees);
}

FrameRules::Choice Opponent::afterFoul(const Layout& layout, const Referee& referee,
                                      const std::vector<FrameRules::Choice>& open) {
    const auto isOpen = [&open](FrameRules::Choice c) { return std::find(open.begin(), open.end(), c) != open.end(); };
    if (isOpen(FrameRules::Choice::PUT_BACK))
        return FrameRules::Choice::PUT_BACK;
    if (isOpen(FrameRules::Choice::OFFENDER_AGAIN) && bestNextPot(layout, referee, aimSigma()) < PLAY_ON_WORTH)
        return FrameRules::Choice::OFFENDER_AGAIN;
    return FrameRules::Choice::PLAY;
}

Shot Opponent::strike(const Shot& meant) {
    return level.noise.apply(meant, cue);
}

Player::Choice Opponent::choose(const Layout& layout, const Referee& referee) {
    const std::uint64_t planSeed = SeededRandom::mix(seed, ++choicesMade);
    shotsPlayedAhead = 0;
    if (layout.cueBall() == nullptr || !layout.cueBall()->inPlay)
        return Choice();
    std::vector<Candidate> candidates;
    addPots(layout, referee, candidates);
    const bool noPot = candidates.empty();
    if (level.playsSafe || noPot)
        addSafeties(layout, referee, candidates);
    addShotsAwayFromTouchingBalls(layout, candidates);
    if (visibleBallsOn(layout, referee).empty())
        addEscapes(layout, referee, candidates);
    if (noPot)
        addSwerves(layout, referee, candidates);
    if (candidates.empty())
        return fallback(layout, referee);
    scoreAsMeant(layout, referee, candidates);
    const std::vector<Candidate*> finalists = finalistsOf(candidates);
    scoreWithNoise(layout, referee, finalists, SeededRandom::mix(planSeed, 1), level.samplesPerFinalist);
    std::vector<Candidate*> best = finalists;
    std::deque<Candidate> neighbours; // where they stay while each round adds more
    refinePaceAndSpin(layout, referee, planSeed, best, neighbours);
    lookTwoShotsAhead(layout, referee, SeededRandom::mix(planSeed, 6), best);
    // The best few were measured with noise of their own too: the one that is best again after more
    // runs is played, rather than the luckiest of the first runs.
    const auto judgedBetter = [](const Candidate* a, const Candidate* b) {
        return a->judged() > b->judged();
    };
    std::stable_sort(best.begin(), best.end(), judgedBetter);
    best.resize(std::min<std::size_t>(best.size(), RECHECKED));
    aimAtTheMiddleOfWhatPots(best);
    scoreWithNoise(layout, referee, best, SeededRandom::mix(planSeed, 2), RECHECK_RUNS * level.samplesPerFinalist);
    const Candidate* chosen = *std::min_element(best.begin(), best.end(), judgedBetter);
    Choice choice = chosen->choice;
    choice.expected = chosen->judged();
    if (choice.kind == Choice::Kind::POT)
        choice.chance = static_cast<double>(chosen->made) / chosen->runs;
    return choice;
}

void Opponent::addPots(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) {
    struct Pot {
        int object;
        int pocket;
        double chance;
        double worth;
    };
    std::vector<Pot> pots;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        for (int pocket = 0; pocket < POCKETCOUNT; ++pocket) {
            const double chance = PotGeometry::potChance(layout, ball.number, pocket, aimSigma());
            if (chance >= LEAST_CHANCE)
                pots.push_back({ball.number, pocket, chance, chance * BreakRules::valueOf(ball.colour)});
        }
    }
    std::stable_sort(pots.begin(), pots.end(), [](const Pot& a, const Pot& b) { return a.worth > b.worth; });
    if (static_cast<int>(pots.size()) > level.pocketsTried)
        pots.resize(static_cast<std::size_t>(level.pocketsTried));
    const Vector from = layout.cueBall()->position;
    const std::size_t first = candidates.size();
    for (const Pot& pot : pots) {
        const Vector object = layout.numbered(pot.object)->position;
        const Vector target = PotGeometry::pocketAim(pot.pocket);
        const double least = PotGeometry::leastSpeed(from, object, target, PotGeometry::cutCosine(from, object, target));
        // The softest pace is firm enough that the level's speed error seldom leaves the ball short.
        const double softest = std::max(least, (least + speedMargin()) / POT_SPEEDS[0]);
        for (int s = 0; s < std::min<int>(level.speedsPerPot, std::size(POT_SPEEDS)); ++s) {
            for (int t = 0; t < std::min<int>(level.tipsPerPot, std::size(POT_TIPS)); ++t) {
                Candidate candidate;
                candidate.choice.shot = Shot(Vector(0, 0, 1), clampSpeed(softest * POT_SPEEDS[s]), Vector(0, tipWithinSafeReach(POT_TIPS[t]), 0));
                candidate.choice.kind = Choice::Kind::POT;
                candidate.choice.target = pot.object;
                candidate.choice.pocket = pot.pocket;
                candidate.choice.chance = pot.chance;
                candidates.push_back(candidate);
            }
        }
    }
    std::vector<Candidate*> added;
    for (std::size_t i = first; i < candidates.size(); ++i)
        added.push_back(&candidates[i]);
    aimPots(layout, added);
}

// The error of the object ball's line, measured in the game's physics, is driven to zero by the secant
// method, started with the slope of the ghost-ball geometry. The physics finds a contact within a step,
// which turns the line a little differently from the ideal geometry, and more so at speed.
Vector Opponent::potAim(const Layout& layout, int object, int pocket, const Shot& shot, ShotSimulator& simulator) {
    const Vector target = PotGeometry::pocketAim(pocket);
    const Vector from = layout.cueBall()->position;
    const Vector centre = layout.numbered(object)->position;
    const Vector wanted = unitTowards(centre, target);
    const auto lineError = [&](const Vector& aim, double& error) {
        Vector heading;
        Shot aimed = shot;
        aimed.setDirection(aim);
        if (simulator.firstContact(layout, aimed, heading) != object)
            return false;
        error = PotGeometry::angleBetween(heading, wanted);
        return true;
    };
    const Vector start = unitTowards(from, PotGeometry::ghostBall(centre, target));
    double startError = 0;
    const double gain = PotGeometry::headingGain(from, start, centre);
    if (!lineError(start, startError) || std::fabs(startError) < AIM_ACCURACY || gain == 0)
        return start;
    double previousTurn = 0; // radians from the start
    double previousError = startError;
    double turn = startError / gain;
    Vector best = start;
    double bestError = std::fabs(startError);
    for (int i = 0; i < AIM_CORRECTIONS; ++i) {
        const Vector aim = PotGeometry::turned(start, turn);
        double error = 0;
        if (!lineError(aim, error))
            break;
        if (std::fabs(error) < bestError) {
            best = aim;
            bestError = std::fabs(error);
        }
        if (bestError < AIM_ACCURACY || error == previousError)
            break;
        const double slope = (error - previousError) / (turn - previousTurn);
        previousTurn = turn;
        previousError = error;
        turn -= error / slope;
    }
    return best;
}

void Opponent::addSafeties(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) const {
    const Vector from = layout.cueBall()->position;
    const double deceleration = ShotSimulator::rollingDeceleration();
    std::vector<const LaidBall*> targets = visibleBallsOn(layout, referee);
    if (static_cast<int>(targets.size()) > level.safetiesTried)
        targets.resize(static_cast<std::size_t>(level.safetiesTried));
    for (const LaidBall* target : targets) {
        const Vector line = unitTowards(from, target->position);
        const double distance = (target->position - from).magnitude();
        const double reaching = std::sqrt(2 * deceleration * distance) + speedMargin();
        for (const double contact : SAFETY_CONTACTS) {
            for (const int side : {1, -1}) {
                if (contact == 0 && side < 0)
                    continue;
                const double beside = std::min(1.0, side * contact * CONTACT_DISTANCE / distance);
                const Vector aim = PotGeometry::turned(line, std::asin(beside));
                for (const double roll : SAFETY_ROLLS) {
                    Candidate candidate;
                    const double speed = std::max(std::sqrt(2 * deceleration * (distance + roll)), reaching);
                    candidate.choice.shot = Shot{aim, clampSpeed(speed), Vector()};
                    candidate.choice.target = target->number;
                    candidates.push_back(candidate);
                }
            }
        }
    }
}

void Opponent::addShotsAwayFromTouchingBalls(const Layout& layout, std::vector<Candidate>& candidates) const {
    const Vector from = layout.cueBall()->position;
    const double deceleration = ShotSimulator::rollingDeceleration();
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || (ball.position - from).magnitude() > FrameRules::TOUCHING_DISTANCE)
            continue;
        const Vector away = unitTowards(ball.position, from);
        for (const double turn : AWAY_TURNS) {
            for (const int side : {1, -1}) {
                if (turn == 0 && side < 0)
                    continue;
                for (const double roll : SAFETY_ROLLS) {
                    Candidate candidate;
                    candidate.choice.shot =
                        Shot{PotGeometry::turned(away, side * radians(turn)), clampSpeed(std::sqrt(2 * deceleration * roll)), Vector()};
                    candidate.choice.target = ball.number;
                    candidates.push_back(candidate);
                }
            }
        }
    }
}

// Every direction round the cue ball, at a gentle and a firm speed, played ahead as meant; those
// whose first contact is a ball on are the escapes.
void Opponent::addEscapes(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) {
    const int count = EscapeFinder::SHOTS;
    std::vector<int> struck(static_cast<std::size_t>(count), -1);
    forEach(count, [&](int i, ShotSimulator& simulator) {
        ShotSimulator::Result result;
        simulator.play(layout, EscapeFinder::shotNumbered(i), result);
        struck[static_cast<std::size_t>(i)] = result.record.firstStruck;
    });
    shotsPlayedAhead += count;
    for (int i = 0; i < count; ++i) {
        const LaidBall* first = layout.numbered(struck[static_cast<std::size_t>(i)]);
        if (first == nullptr || !referee.isOn(first->colour))
            continue;
        Candidate candidate;
        candidate.choice.shot = EscapeFinder::shotNumbered(i);
        candidate.choice.target = first->number;
        candidates.push_back(candidate);
    }
}

void Opponent::addSwerves(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) {
    std::vector<const LaidBall*> targets = hiddenBallsOn(layout, referee);
    targets.resize(std::min(targets.size(), SWERVE_TARGETS));
    const real side = tipWithinSafeReach(CueStrike::MISCUE_OFFSET);
    for (const LaidBall* target : targets) {
        const SwerveFinder finder(layout.cueBall()->position, target->position, side);
        std::vector<char> struck(SwerveFinder::TRIES, 0); // not vector<bool>: the threads write apart
        forEach(SwerveFinder::TRIES, [&](int i, ShotSimulator& simulator) {
            Vector heading;
            const int first = simulator.firstContact(layout, finder.tryNumbered(i), heading);
            struck[static_cast<std::size_t>(i)] = first == target->number;
        });
        shotsPlayedAhead += SwerveFinder::TRIES;
        for (const Shot& shot : finder.middlesOfHits(std::vector<bool>(struck.begin(), struck.end()))) {
            Candidate candidate;
            candidate.choice.shot = shot;
            candidate.choice.target = target->number;
            candidates.push_back(candidate);
        }
    }
}

void Opponent::scoreAsMeant(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) {
    const double missed = worthOfAMiss(referee);
    forEach(static_cast<int>(candidates.size()), [&](int i, ShotSimulator& simulator) {
        Candidate& candidate = candidates[static_cast<std::size_t>(i)];
        ShotSimulator::Result result;
        simulator.play(layout, candidate.choice.shot, result);
        bool goesOn = false;
        const bool pot = candidate.choice.kind == Choice::Kind::POT;
        const double value = valueOf(layout, result, referee, pot, goesOn);
        if (pot)
            candidate.cleanScore = goesOn ? candidate.choice.chance * value + (1 - candidate.choice.chance) * missed : value;
        else
            // A safety that pots a ball on is one of the pots, which are aimed better.
            candidate.cleanScore = goesOn ? -std::numeric_limits<double>::infinity() : value;
    });
    shotsPlayedAhead += static_cast<int>(candidates.size());
}

// The best pots and the best safeties by their clean runs, half of the finalists each (the rest to
// the other kind when one has too few), so that the noisy runs decide between playing the pot and
// playing safe.
std::vector<Opponent::Candidate*> Opponent::finalistsOf(std::vector<Candidate>& candidates) const {
    std::vector<Candidate*> pots;
    std::vector<Candidate*> safeties;
    for (Candidate& candidate : candidates) {
        if (!(candidate.cleanScore > -std::numeric_limits<double>::infinity()))
            continue;
        (candidate.choice.kind == Choice::Kind::POT ? pots : safeties).push_back(&candidate);
    }
    const auto better = [](const Candidate* a, const Candidate* b) { return a->cleanScore > b->cleanScore; };
    std::stable_sort(pots.begin(), pots.end(), better);
    std::stable_sort(safeties.begin(), safeties.end(), better);
    const std::size_t wanted = static_cast<std::size_t>(level.finalists);
    const std::size_t potsTaken = std::min(pots.size(), std::max(wanted / 2, wanted - std::min(wanted, safeties.size())));
    std::vector<Candidate*> finalists(pots.begin(), pots.begin() + potsTaken);
    const std::size_t safetiesTaken = std::min(safeties.size(), wanted - potsTaken);
    finalists.insert(finalists.end(), safeties.begin(), safeties.begin() + safetiesTaken);
    if (finalists.empty())
        finalists.push_back(&candidates.front());
    return finalists;
}

void Opponent::scoreWithNoise(const Layout& layout, const Referee& referee, const std::vector<Candidate*>& finalists,
                              std::uint64_t seedOfRound, int runs) {
    struct Run {
        Shot played;
        double value = 0;
        bool goesOn = false;
        bool potted = false; // a pot's own ball went down
    };
    const std::size_t perFinalist = static_cast<std::size_t>(std::max(runs, 0));
    std::vector<Run> played(finalists.size() * perFinalist);
    // The strokes are drawn first, each finalist's from a sequence of its own, so that the runs can be
    // shared out one by one between the threads and still be added up in the same order.
    for (std::size_t i = 0; i < finalists.size(); ++i) {
        SeededRandom random(SeededRandom::mix(seedOfRound, static_cast<std::uint64_t>(i)));
        for (std::size_t sample = 0; sample < perFinalist; ++sample)
            played[i * perFinalist + sample].played = level.noise.apply(finalists[i]->choice.shot, random);
    }
    forEach(static_cast<int>(played.size()), [&](int k, ShotSimulator& simulator) {
        Run& run = played[static_cast<std::size_t>(k)];
        const Choice& choice = finalists[static_cast<std::size_t>(k) / perFinalist]->choice;
        ShotSimulator::Result result;
        simulator.play(layout, run.played, result);
        run.potted = choice.kind == Choice::Kind::POT && contains(result.record.potted, choice.target);
        run.value = valueOf(layout, result, referee, choice.kind == Choice::Kind::POT, run.goesOn);
    });
    for (std::size_t i = 0; i < finalists.size(); ++i) {
        Candidate& candidate = *finalists[i];
        for (std::size_t sample = 0; sample < perFinalist; ++sample) {
            const Run& run = played[i * perFinalist + sample];
            if (run.potted) {
                candidate.pottedTurns += PotGeometry::angleBetween(candidate.choice.shot.getDirection(), run.played.getDirection());
                ++candidate.potted;
            }
            candidate.total += run.value;
            candidate.made += run.goesOn ? 1 : 0;
        }
        candidate.runs += runs;
        candidate.score = candidate.total / candidate.runs;
    }
    shotsPlayedAhead += static_cast<int>(played.size());
}

void Opponent::refinePaceAndSpin(const Layout& layout, const Referee& referee, std::uint64_t planSeed,
                                 std::vector<Candidate*>& contenders, std::deque<Candidate>& neighbours) {
    double step = 1;
    for (int round = 0; round < REFINING_ROUNDS && level.refinedPots > 0; ++round, step /= 2) {
        const std::vector<Candidate*> added = addNeighbours(layout, contenders, step, neighbours);
        // Half the finalists' runs each: the best of them are played again before the choice.
        scoreWithNoise(layout, referee, added, SeededRandom::mix(planSeed, 3 + static_cast<std::uint64_t>(round)),
                       level.samplesPerFinalist / 2);
        contenders.insert(contenders.end(), added.begin(), added.end());
    }
}

std::vector<Opponent::Candidate*> Opponent::addNeighbours(const Layout& layout, const std::vector<Candidate*>& contenders,
                                                          double step, std::deque<Candidate>& neighbours) {
    std::vector<const Candidate*> best;
    for (const Candidate* candidate : contenders)
        if (candidate->choice.kind == Choice::Kind::POT)
            best.push_back(candidate);
    std::stable_sort(best.begin(), best.end(), [](const Candidate* a, const Candidate* b) { return a->score > b->score; });
    best.resize(std::min(best.size(), static_cast<std::size_t>(level.refinedPots)));
    const std::size_t first = neighbours.size();
    for (const Candidate* candidate : best) {
        const Shot& shot = candidate->choice.shot;
        const real tip = shot.getTip().getY();
        const auto neighbour = [&](double speedFactor, double tipChange) {
            Candidate near;
            near.choice = candidate->choice;
            near.choice.shot.setSpeed(clampSpeed(shot.getSpeed() * speedFactor));
            near.choice.shot.setTip(Vector(0, tipWithinSafeReach(tip + tipChange), 0));
            neighbours.push_back(near);
        };
        neighbour(1 - REFINED_SPEED_STEP * step, 0);
        neighbour(1 + REFINED_SPEED_STEP * step, 0);
        neighbour(1, -REFINED_TIP_STEP * step);
        neighbour(1, REFINED_TIP_STEP * step);
    }
    std::vector<Candidate*> added;
    for (std::size_t i = first; i < neighbours.size(); ++i)
        added.push_back(&neighbours[i]);
    aimPots(layout, added);
    return added;
}

void Opponent::aimPots(const Layout& layout, const std::vector<Candidate*>& pots) {
    forEach(static_cast<int>(pots.size()), [&](int i, ShotSimulator& simulator) {
        Choice& choice = pots[static_cast<std::size_t>(i)]->choice;
        choice.shot.setDirection(potAim(layout, choice.target, choice.pocket, choice.shot, simulator));
    });
}

void Opponent::aimAtTheMiddleOfWhatPots(const std::vector<Candidate*>& pots) {
    for (Candidate* candidate : pots) {
        if (candidate->choice.kind != Choice::Kind::POT || candidate->potted == 0 || candidate->potted == candidate->runs)
            continue;
        Shot& shot = candidate->choice.shot;
        shot.setDirection(PotGeometry::turned(shot.getDirection(), candidate->pottedTurns / candidate->potted));
        const Choice choice = candidate->choice;
        const double nextShot = candidate->nextShot;
        *candidate = Candidate();
        candidate->choice = choice;
        candidate->nextShot = nextShot;
    }
}

double Opponent::valueOf(const Layout& before, const ShotSimulator::Result& result, const Referee& referee, bool potMeant,
                         bool& visitGoesOn) const {
    Layout after = result.after;
    const std::unique_ptr<Referee> next = referee.clone();
    const Referee::Verdict verdict = next->judge(before, result.record, after);
    visitGoesOn = verdict.visitGoesOn;
    return worthOfVerdict(referee, *next, verdict, potMeant, bestNextPot(after, *next, aimSigma()));
}

double Opponent::worthOfVerdict(const Referee& referee, const Referee& next, const Referee::Verdict& verdict,
                                bool potMeant, double nextPot) const {
    const bool missed = potMeant && !verdict.visitGoesOn;
    // A foul that is a miss is put back for the striker to play again (the computer always has it
    // put back), and the same stroke fouls again as often: its penalty counts twice.
    const bool putBack = next.frame() != nullptr && next.frame()->mayPutBack;
    const int givenAgain = putBack ? verdict.penalty : 0;
    if (playsForTheFrame(referee))
        return frameWorth(*next.frame(), referee.frame()->toPlay, nextPot, missed, givenAgain);
    const double scored = verdict.points - verdict.penalty - givenAgain - (missed ? level.missCost : 0);
    if (next.isFrameOver())
        return scored;
    if (verdict.visitGoesOn)
        return scored + level.positionWeight * nextPot;
    return scored - nextPot;
}

void Opponent::lookTwoShotsAhead(const Layout& layout, const Referee& referee, std::uint64_t seedOfRound,
                                 const std::vector<Candidate*>& contenders) {
    std::vector<Candidate*> best(contenders);
    std::stable_sort(best.begin(), best.end(),
                     [](const Candidate* a, const Candidate* b) { return a->score > b->score; });
    best.resize(std::min(best.size(), static_cast<std::size_t>(std::max(level.lookedAhead, 0))));
    std::atomic<int> played(0);
    forEach(static_cast<int>(best.size()), [&](int i, ShotSimulator& simulator) {
        Candidate& candidate = *best[static_cast<std::size_t>(i)];
        ShotSimulator::Result result;
        simulator.play(layout, candidate.choice.shot, result);
        played += 1;
        const std::unique_ptr<Referee> next = referee.clone();
        const Referee::Verdict verdict = next->judge(layout, result.record, result.after);
        if (next->isFrameOver() || next->isCueBallInHand())
            return;
        const double byGeometry = bestNextPot(result.after, *next, aimSigma());
        int shots = 0;
        const double byPlay = NextShotSearch::worth(
            result.after, *next, level.noise, NextShotSearch::Budget(),
            SeededRandom::mix(seedOfRound, static_cast<std::uint64_t>(i)), simulator, shots);
        const bool pot = candidate.choice.kind == Choice::Kind::POT;
        // The leave played ahead is that of the shot as meant: it stands for the noisy runs that ended
        // the same way, the visit going on or not.
        const double goneOn = candidate.runs > 0 ? static_cast<double>(candidate.made) / candidate.runs : 1;
        const double share = verdict.visitGoesOn ? goneOn : 1 - goneOn;
        candidate.nextShot = share * (worthOfVerdict(referee, *next, verdict, pot, byPlay) -
                                      worthOfVerdict(referee, *next, verdict, pot, byGeometry));
        played += shots;
    });
    shotsPlayedAhead += played;
}

bool Opponent::playsForTheFrame(const Referee& referee) const {
    return level.playsForTheFrame && referee.frame() != nullptr;
}

double Opponent::frameWorth(const FrameRules::State& after, int striker, double nextPot, bool missedPot,
                            int givenAgain) const {
    if (after.over)
        return FrameWinChance::of(after, striker);
    const std::size_t toPlay = after.toPlay == 1 ? 1 : 0;
    const bool strikerToPlay = after.toPlay == striker;
    // The points the player to play may count on beyond the scores: its next pot, and the table a
    // missed pot gives away.
    double expected = nextPot * (strikerToPlay ? level.positionWeight : 1);
    if (!strikerToPlay && missedPot)
        expected += level.missCost;
    if (!strikerToPlay)
        expected += givenAgain;
    const double lead = after.scores[toPlay] - after.scores[1 - toPlay] + expected;
    // The turn's worth is counted as the next pot's points, not again as the table's.
    const double worth =
        FrameWinChance::ofLead(FrameWinChance::shipped(), lead, FrameRules::pointsRemaining(after), after.redsLeft);
    return strikerToPlay ? worth : 1 - worth;
}

double Opponent::worthOfAMiss(const Referee& referee) const {
    if (!playsForTheFrame(referee))
        return -level.missCost;
    const FrameRules::State& state = *referee.frame();
    const std::size_t striker = state.toPlay == 1 ? 1 : 0;
    const double otherLead = state.scores[1 - striker] - state.scores[striker] + level.missCost;
    return 1 - FrameWinChance::ofLead(FrameWinChance::shipped(), otherLead, FrameRules::pointsRemaining(state),
                                      state.redsLeft);
}

double Opponent::bestNextPot(const Layout& layout, const Referee& referee, double aimSigma) {
    double best = 0;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        const double worth = BreakRules::valueOf(ball.colour) + CONTINUATION;
        if (worth <= best)
            continue;
        for (int pocket = 0; pocket < POCKETCOUNT; ++pocket)
            best = std::max(best, worth * PotGeometry::potChance(layout, ball.number, pocket, aimSigma));
    }
    return best;
}

double Opponent::bestPotChance(const Layout& layout, const Referee& referee, double aimSigma) {
    double best = 0;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        for (int pocket = 0; pocket < POCKETCOUNT; ++pocket)
            best = std::max(best, PotGeometry::potChance(layout, ball.number, pocket, aimSigma));
    }
    return best;
}

Vector Opponent::placeInHand(const Layout& layout, const Referee& referee) {
    Vector bestPlace = layout.cueBall()->position;
    double best = -1;
    Layout trial = layout;
    LaidBall* cueBall = trial.cueBall();
    cueBall->inPlay = false;
    const std::vector<Vector> occupied = trial.centresInPlay();
    cueBall->inPlay = true;
    for (double x = -DRADIUS; x <= DRADIUS; x += HAND_GRID) {
        for (double behind = 0; behind <= DRADIUS; behind += HAND_GRID) {
            if (x * x + behind * behind >= DRADIUS * DRADIUS)
                continue;
            const Vector place(static_cast<real>(BROWNSPOT.first + x), 0, static_cast<real>(BAULK - behind));
            if (!Respotter::isFree(place, occupied))
                continue;
            cueBall->position = place;
            const double worth = bestNextPot(trial, referee, aimSigma());
            if (worth > best) {
                best = worth;
                bestPlace = place;
            }
        }
    }
    return bestPlace;
}

// Nothing it can see or find by sweeping strikes a ball on: it plays at the nearest ball on.
Player::Choice Opponent::fallback(const Layout& layout, const Referee& referee) const {
    Choice choice;
    const Vector from = layout.cueBall()->position;
    double nearest = -1;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        const double distance = (ball.position - from).magnitude();
        if (nearest < 0 || distance < nearest) {
            nearest = distance;
            choice.target = ball.number;
            choice.shot = Shot{unitTowards(from, ball.position), clampSpeed(2.0), Vector()};
        }
    }
    if (nearest < 0)
        choice.shot = Shot{Vector(0, 0, 1), 1.0f, Vector()};
    return choice;
}

void Opponent::forEach(int count, const std::function<void(int, ShotSimulator&)>& job) {
    std::atomic<int> next(0);
    const auto work = [&](ShotSimulator& simulator) {
        for (int i = next++; i < count; i = next++)
            job(i, simulator);
    };
    const int helpers = std::min(static_cast<int>(simulators.size()), count) - 1;
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work, std::ref(*simulators[static_cast<std::size_t>(t + 1)]));
    work(*simulators.front());
    for (std::thread& thread : threads)
        thread.join();
}
