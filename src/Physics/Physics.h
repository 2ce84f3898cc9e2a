#pragma once

#include <utility>
#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Physics/Contact.h"
#include "Physics/PocketDrop.h"
#include "Physics/ShotRecord.h"

class ContactGenerator;
class ContactResolver;
class RigidBody;

// The world in which the balls move: the balls in play, the pockets and the cue ball. It reports what a
// shot did (the shot record) and knows nothing of players, rules or the shot in hand.
//
// Time advances in fixed steps of STEP_MICROSECONDS, fed from an accumulator: the result of a shot
// does not depend on how the real time arrives, and no ball moves more than a quarter of its radius
// in one step even at MAX_POWER, so balls cannot pass through each other.
class Physics {
public:
    static constexpr double STEP_MICROSECONDS = 500;
    static constexpr real STEP_SECONDS = 0.0005f;
    // The most real time one call may simulate. After a stalled frame (a dragged window, a debugger)
    // the world falls behind the clock instead of freezing the game to catch up: 500 steps at most.
    static constexpr double MAX_ELAPSED_MICROSECONDS = 250000;
    // About the fastest a person can strike a ball, m/s.
    static constexpr real MAX_POWER = 13.0f;
    // The gentlest strike: the cue ball still rolls some 4.5 cm, about a ball's width, m/s.
    static constexpr real MIN_POWER = 0.1f;

    // A world that belongs to the game prints its "IS IN POCKET" lines; a silent one (a shot played
    // ahead for the preview, the simulator, the computer's planning) prints nothing.
    enum class Reporting { TO_GAME, SILENT };

    explicit Physics(Reporting reporting = Reporting::TO_GAME);

    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Forgets the frame's balls and cue ball; the pockets return to their defaults.
    void reset();
    // Forgets the frame's balls and cue ball, which belong to the rack, before a new frame is racked.
    void forgetFrame();
    void add(RigidBody* b);
    void setCueBall(RigidBody* b);
    // Wakes the cue ball and adds -normal * speed (m/s) to its velocity: normal is the strike's
    // backward axis. stick is where the cue tip meets the ball, (side, height, 0) in ball radii from
    // its centre, and sets the spin the ball leaves with (Spin::fromCueTip). The shot's clock and its
    // record start from zero.
    // On the snooker table (potting mode) the strike is CueStrike's: the ball leaves at speed with
    // the angular velocity the tip gives it, the cue raised by elevationDegrees, squirted by side;
    // a tip past the miscue limit miscues ("MISCUE" on the console, ShotRecord::miscue).
    void hitCueBall(const Vector& normal, real speed, const Vector& stick, real elevationDegrees = 0);
    const std::vector<RigidBody*>& getBodies() const { return bodies; }
    const RigidBody* getCueBall() const { return white; }
    // Advances the world by the real time elapsed since the previous call, in microseconds, in whole
    // fixed steps; the remainder waits for the next call. Once no ball is awake the shot is over: the
    // remainder is dropped and the record is complete.
    void physicsUpdate(real durationInMicroSec);
    void integrate(real duration);
    bool isAnimationFinished();
    // Every body's position, "[x y z]" one after the other, then a line feed; flushed at once.
    void debug();
    // In potting mode the cushions stop at the pockets' jaws (PocketGeometry), and a moving ball whose
    // centre passes a pocket's fall line falls over its drop (PocketDrop); once in, it leaves play and
    // is reported once. Out of it, the cushions run unbroken and a ball in a pocket is only reported
    // and stays in play. A ball lying still in a pocket when the mode is switched on stays where it is
    // until something moves it. Off at start.
    void setPottingMode(bool on);
    bool isPottingMode() const { return pottingMode; }
    const ShotRecord& getLastShot() const { return shot; }
    // Puts a ball that left play back on the table, at rest, centred there.
    void returnToPlay(RigidBody* b, const Vector& centre);

private:
    // One fixed step: integrate, pockets, contacts, then neighbours and resolve if any. Returns whether a ball is
    // still awake. The first step of a call looks for every ball in the pockets.
    bool step(bool firstOfCall);
    // A step in which no ball can meet another or a cushion: only the moving balls roll.
    bool stepContactFree(bool firstOfCall);
    // The contact passes of a full step, once the balls have moved and the pockets and the least
    // distances are seen to: contacts, impacts, neighbours and their resolution, then the next plan.
    void passContacts();
    // Counts the coming steps in which no awake ball can get near another ball or a cushion, so that
    // the neighbour and contact passes would find nothing new, and lists the awake balls. When
    // watching, the few balls nearest to contact do not cut the stretch short: they are listed in
    // watches instead, to be looked at after every step of it.
    int planContactFreeSteps(bool watching);
    // Whether an awake ball that cannot move touches another that cannot move either.
    bool stillBallsTouch() const;
    // Whether a watched pair touches or a watched ball is past a cushion, as the contact pass would find.
    bool watchedTouchNow() const;
    // Lists the awake balls in moving and every ball's speed in plannedSpeed.
    void listMovingBalls();
    // How many steps ball i surely stays clear of the cushions, and of ball j.
    double stepsClearOfCushions(std::size_t i) const;
    double stepsClearOf(std::size_t i, std::size_t j, double atMost) const;
    // Ball i can move no farther on its own (plannedSpeed): it is asleep or, on the snooker table,
    // spinning in place.
    bool cannotMove(std::size_t i) const;
    double admissibleElapsed(real durationInMicroSec) const;
    void findBallsInPocket();
    // The one comparison that settles it for most balls, which are nowhere near a pocket.
    bool clearOfPockets(const RigidBody* b) const;
    void reportIfInPocket(std::size_t i);
    void pot(RigidBody& b, int pocket);
    void noteBallsLyingInPockets();
    // Only the balls in play meet each other and the cushions.
    void collectBodiesInPlay();
    void noteFirstStruck();
    // Lowers the shot record's least distances from the cue ball to each ball in play to where they lie
    // now; in a contact-free step, of the balls planCueBallNearest could not rule out, each found
    // farther than its least distance ruled out again for as long as it surely stays farther.
    void noteCueBallNearest(bool contactFree = false);
    void noteCueBallNearest(const RigidBody& body);
    // For the coming stretch of contact-free steps, the last in which each ball surely stays farther
    // from the cue ball than its least distance noted, and the balls for which that comes sooner.
    void planCueBallNearest(long stretch);
    // The last shot step in which body i, margin (metres) farther from the cue ball than its least
    // distance, surely stays farther: its distance falls by at most closingPerStep of their top
    // speeds a step, and not at all while neither can move. 0 without a margin.
    long quietFromCueBallWhile(std::size_t i, double margin) const;
    // Adds an event for every contact in which two bodies close that were not closing in the step
    // before, so a push held over several steps is one impact.
    void recordImpacts();
    double shotTime() const { return shotSteps * static_cast<double>(STEP_SECONDS); }
    // Body i's free motion for duration seconds: on the snooker table BallMotion's, or its flight
    // over a pocket's drop; otherwise the designed rolling and spin.
    void advance(std::size_t i, real duration) const;
    double topSpeedOnItsOwn(const RigidBody& body) const;
    // Closer to the long axis of the table than this, a ball is clear of every pocket, metres.
    real pocketClearHalfWidth() const;
    // The index of the pocket whose radius holds pos, or -1.
    int pocketAt(const Vector& pos) const;

    const Reporting reporting;
    ContactResolver* resolver;
    ContactGenerator* generator;
    std::vector<RigidBody*> bodies; // not owned
    std::vector<Contact> contacts;
    std::vector<Vector> pockets;
    real pocketSize; // metres
    // pocketClearHalfWidth() for the pockets above, metres; they change only in reset.
    real clearHalfWidth;
    const real fallsHalfWidth; // the same for the potting table's fall lines, metres (fixed)
    RigidBody* white;
    double accumulatedMicroSec; // real time not yet simulated
    // Steps that may skip the neighbour and contact passes. Valid while the balls change only through
    // the steps: anything that moves or strikes a ball from outside sets it back to 0.
    int contactFreeSteps;
    std::vector<std::size_t> moving;    // the balls awake when the contact-free steps were counted
    std::vector<double> plannedSpeed;   // per body, the top speed it can reach on its own, m/s (0 asleep)
    // Per body on the snooker table, the most its velocity can change a second on its own, m/s^2.
    std::vector<double> plannedAcceleration;
    // A pair of balls (indices into bodies), or a ball and the cushions, looked at after every step
    // of a watched stretch: a touch there ends the stretch with a full contact pass.
    static constexpr std::size_t CUSHION = static_cast<std::size_t>(-1);
    struct Watch {
        std::size_t ball;
        std::size_t other; // CUSHION for the cushions
        double bound;      // the steps in which the two surely stay apart
    };
    std::vector<Watch> watches;
    std::vector<long> quietFromCueBallUntil; // per body, a shot step (shotSteps) from planCueBallNearest
    std::vector<std::size_t> watchedFromCueBall; // the bodies quiet for less than the stretch
    double plannedCueBallSpeed = 0; // the cue ball's plannedSpeed, m/s
    std::vector<char> reportedInPocket; // per body: already reported during the current call
    // Per body: lying still in a pocket at the strike; it drops only once something moves it.
    std::vector<char> lyingInPocket;
    PocketDrop drop; // per body, on the snooker table: over a pocket's drop since when, into which
    bool pottingMode;
    ShotRecord shot; // of the shot running or last run
    long shotSteps;  // fixed steps since the strike
    // The pairs (ball numbers, -1 for a cushion) that were closing in the last step's contacts.
    std::vector<std::pair<int, int>> closingPairs;
    std::vector<std::pair<int, int>> closingNow; // scratch
    std::vector<RigidBody*> inPlay;              // scratch: the bodies still in play, in list order
};
