#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Opponent/OpponentLevel.h"
#include "Opponent/Player.h"
#include "Opponent/Referee.h"
#include "Opponent/SeededRandom.h"
#include "Opponent/ShotSimulator.h"

// The computer player. For a layout it lists candidate shots: a pot of every ball on into every
// pocket it can see, aimed by the ghost ball and then corrected by playing the shot ahead until the
// object ball's line meets the pocket, at several speeds and with screw, follow or a centre-ball
// strike at each; safeties, thin to full contacts on the balls on at several speeds; and, when no
// ball on can be struck directly, escapes found by sweeping the cue round; snookered with no pot on,
// swerves round the ball in the way with the cue raised (SwerveFinder). Each candidate is played
// ahead once as meant; the most promising are played again several times with the level's execution
// error, and around the best pots among them a little softer and firmer, with a little more screw
// and more follow, so that the pace and spin it plays position with are finer than its first grid.
// A shot is worth the points it scores plus the chance of the next pot from where the cue
// ball stops, or, when the visit ends, minus the other player's best chance from the layout it
// leaves (and any penalty, and for a missed pot the table given away); it plays the shot worth most,
// a pot aimed at the middle of the directions its noisy runs potted in. In a frame between two
// players, the levels that play for the frame (OpponentLevel::playsForTheFrame) take those points as
// the lead they leave and weigh it by the chance of winning the frame from there (FrameWinChance),
// for each outcome of every noisy run: a lead counts for more late in a frame than early, and a
// player who needs the points risks more than one who is ahead.
//
// Everything it does follows from its seed and the layouts it is shown: each candidate's noisy runs
// draw from a sequence of their own, so the choice does not depend on how the work is shared
// between the threads.
class Opponent : public Player {
public:
    // The points a pot is worth beyond the ball's own value: the break it lets go on.
    static constexpr double CONTINUATION = 5.0;
    static constexpr int DEFAULT_THREADS = 2;
    // The worth of the best pot (bestNextPot) for which it plays on after a foul, points.
    static constexpr double PLAY_ON_WORTH = 2.5;

    Opponent(int level, std::uint64_t seed, int threads = DEFAULT_THREADS);
    // A level numbered levelNumber that plays as `level` says.
    Opponent(int levelNumber, const OpponentLevel& level, std::uint64_t seed, int threads = DEFAULT_THREADS);

    std::string name() const override;
    Choice choose(const Layout& layout, const Referee& referee) override;
    Vector placeInHand(const Layout& layout, const Referee& referee) override;
    Shot strike(const Shot& meant) override;
    // After a miss it has the balls put back; otherwise it plays on when the balls leave it a pot worth
    // PLAY_ON_WORTH, and has the offender play again when they do not.
    FrameRules::Choice afterFoul(const Layout& layout, const Referee& referee,
                                 const std::vector<FrameRules::Choice>& open) override;

    const OpponentLevel& getLevel() const { return level; }
    // Shots played ahead for the last choice.
    int lastShotsPlayedAhead() const { return shotsPlayedAhead; }

    // The points that the best pot from this layout is worth to the striker, with an aim error of
    // aimSigma radians: its chance times the ball's value and CONTINUATION. 0 when no pot is on.
    static double bestNextPot(const Layout& layout, const Referee& referee, double aimSigma);
    // The chance of the likeliest pot from this layout, with an aim error of aimSigma radians.
    static double bestPotChance(const Layout& layout, const Referee& referee, double aimSigma);
    // The direction that sends the numbered ball at the pocket's aim point, struck with the shot's speed
    // and tip (its direction is not used): the ghost ball's, corrected by playing the shot ahead until the
    // ball leaves on its line to the pocket.
    static Vector potAim(const Layout& layout, int object, int pocket, const Shot& shot, ShotSimulator& simulator);

private:
    struct Candidate {
        Choice choice;
        double cleanScore = 0; // from the run as meant, weighed by the chance of a pot
        double total = 0;      // of the values of the noisy runs
        int runs = 0;          // noisy runs
        double score = 0;      // their mean
        int made = 0;          // noisy runs in which the visit went on
        double pottedTurns = 0; // of a pot, the aim errors (radians) of the noisy runs that potted it, summed
        int potted = 0;         // those runs
        // What playing the next shot ahead from the leave of the shot as meant adds to its score, where
        // geometry alone judged that leave (lookTwoShotsAhead); 0 when not looked at.
        double nextShot = 0;
        double judged() const { return score + nextShot; }
    };

    void addPots(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates);
    void addSafeties(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates) const;
    // A cue ball resting against a ball: shots played away from it, which the rules count as striking it
    // when it is on (a safety), where every shot into it is a push.
    void addShotsAwayFromTouchingBalls(const Layout& layout, std::vector<Candidate>& candidates) const;
    void addEscapes(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates);
    // Snookered with no pot on, swerves round the balls in the way of the nearest balls on
    // (SwerveFinder), those that strike the ball meant first when played as meant.
    void addSwerves(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates);
    void scoreAsMeant(const Layout& layout, const Referee& referee, std::vector<Candidate>& candidates);
    std::vector<Candidate*> finalistsOf(std::vector<Candidate>& candidates) const;
    // Plays each finalist `runs` more times with the level's execution error, each from a sequence of
    // its own, and adds them to its score.
    void scoreWithNoise(const Layout& layout, const Referee& referee, const std::vector<Candidate*>& finalists,
                        std::uint64_t seedOfRound, int runs);
    // Position is played to within a few centimetres by the pace and the spin, finer than the grid of
    // the first candidates: in rounds, about the level's refinedPots best pots among the contenders,
    // shots a step softer and firmer, with more screw and more follow, are played with noise too and
    // join the contenders.
    void refinePaceAndSpin(const Layout& layout, const Referee& referee, std::uint64_t planSeed,
                           std::vector<Candidate*>& contenders, std::deque<Candidate>& neighbours);
    // The four shots about each of the best pots, `step` times the refining steps away, aimed to pot
    // the same ball in the same pocket; returns those it added.
    std::vector<Candidate*> addNeighbours(const Layout& layout, const std::vector<Candidate*>& contenders, double step,
                                          std::deque<Candidate>& neighbours);
    // Sets the direction of each pot with potAim, on the threads.
    void aimPots(const Layout& layout, const std::vector<Candidate*>& pots);
    // A pot's noisy runs that went down strayed, on average, towards the middle of the directions that
    // pot it: each pot among these that sometimes missed is turned by that much, and its runs are
    // forgotten so that it is judged again at its new aim.
    static void aimAtTheMiddleOfWhatPots(const std::vector<Candidate*>& pots);
    // What a played shot is worth, and whether the visit goes on after it; a pot meant that missed
    // also gives the table away (missCost).
    double valueOf(const Layout& before, const ShotSimulator::Result& result, const Referee& referee, bool potMeant,
                   bool& visitGoesOn) const;
    // The same from the shot's verdict and the rules after it (next), the player to play next
    // expecting nextPot points from its next pot.
    double worthOfVerdict(const Referee& referee, const Referee& next, const Referee::Verdict& verdict,
                          bool potMeant, double nextPot) const;
    // Two shots ahead: the level's lookedAhead best contenders by score have the leave of their shot as
    // meant judged by the next player's best pot played ahead (NextShotSearch) in place of geometry,
    // for the share of their noisy runs that ended as that shot did (Candidate::nextShot).
    void lookTwoShotsAhead(const Layout& layout, const Referee& referee, std::uint64_t seedOfRound,
                           const std::vector<Candidate*>& contenders);
    // In a frame, a shot's worth is the striker's chance of winning the frame from the state it leaves,
    // the lead of the player to play counted with the points it may expect from its next pot
    // (nextPot), and a penalty likely given again (givenAgain, points).
    double frameWorth(const FrameRules::State& after, int striker, double nextPot, bool missedPot,
                      int givenAgain) const;
    // What a pot that misses is worth before it is played: the table given away.
    double worthOfAMiss(const Referee& referee) const;
    bool playsForTheFrame(const Referee& referee) const;
    double aimSigma() const;
    // How much firmer than the pace that just reaches the ball its softest shots are, m/s: a level
    // that plays each shot ahead only a few times would not see its cue leave one short one time in
    // ten. The top level, which refines its pace in fine steps and plays each contender dozens of
    // times, sees it, and plays its softest pots as soft as they will go (firmer, it potted 77 % of
    // its pots against itself over 20 frames, where it pots 82 % without).
    double speedMargin() const;
    // A tip's height above the centre (ball radii, below it negative) kept far enough inside the
    // miscue limit that the level's tip error seldom takes it past.
    real tipWithinSafeReach(double height) const;
    // Runs job(index, simulator) for every index below count on the threads, each with its own simulator.
    void forEach(int count, const std::function<void(int, ShotSimulator&)>& job);
    Choice fallback(const Layout& layout, const Referee& referee) const;

    const int levelNumber;
    const OpponentLevel level;
    const std::uint64_t seed;
    std::uint64_t choicesMade;
    SeededRandom cue; // the execution error of the shots it plays
    std::vector<std::unique_ptr<ShotSimulator>> simulators; // one per thread
    int shotsPlayedAhead;
};
