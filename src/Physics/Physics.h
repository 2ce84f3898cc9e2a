#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/INotifiable.h"
#include "Physics/Contact.h"

class ContactGenerator;
class ContactResolver;
class GameState;
class RigidBody;

// The world in which the balls move: the balls in play, the pockets, the cue ball and the shot power.
//
// Time advances in fixed steps of STEP_MICROSECONDS, fed from an accumulator: the result of a shot
// does not depend on how the real time arrives, and no ball moves more than a quarter of its radius
// in one step even at MAX_POWER, so balls cannot pass through each other.
class Physics : public INotifiable {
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

    // A world that belongs to the game reports balls in pockets and ends the shot by setting HIT_BALL;
    // a silent one (a shot played ahead for the preview) prints nothing and leaves the game state alone.
    enum class Reporting { TO_GAME, SILENT };

    explicit Physics(Reporting reporting = Reporting::TO_GAME);

    // What one shot did, from the strike to the end of the shot: the number of the first ball the
    // cue ball touched (-1 while it has touched none) and the numbers of the balls that dropped into
    // a pocket, in the order they dropped.
    struct ShotRecord {
        int firstStruck = -1;
        std::vector<int> potted;
    };

    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Forgets the frame's balls and cue ball; the power and the pockets return to their defaults.
    void reset();
    void add(RigidBody* b);
    void setCueBall(RigidBody* b);
    // Wakes the cue ball and adds -normal * power * _power to its velocity. The shot's clock starts
    // from zero. stick plays no part.
    void hitCueBall(const Vector& normal, real _power, const Vector& stick);
    // x1.1 up to MAX_POWER; x0.9 down to MIN_POWER.
    void increasePower();
    void decreasePower();
    // The speed a strike gives the cue ball, m/s.
    real getPower() const { return power; }
    // Sets the power directly, kept within [MIN_POWER, MAX_POWER]; a value that is not above zero
    // (or not a number) is ignored.
    void setPower(real metresPerSecond);
    const std::vector<RigidBody*>& getBodies() const { return bodies; }
    const RigidBody* getCueBall() const { return white; }
    // Advances the world by the real time elapsed since the previous call, in microseconds, in whole
    // fixed steps; the remainder waits for the next call. Once no ball is awake the shot is over: the
    // remainder is dropped and the game returns to HIT_BALL.
    void physicsUpdate(real durationInMicroSec);
    void integrate(real duration);
    bool isAnimationFinished();
    // Every body's position, "[x y z]" one after the other, then a line feed; flushed at once.
    void debug();
    // The main menu resets the world; a frame being racked (NEW_GAME, from whatever state) makes it
    // forget the previous frame's balls, which are freed, before the new ones are added.
    void processNotification(ISubject* subject) override;

    // In potting mode a ball whose centre reaches a pocket leaves play at once and is reported once;
    // out of it, a ball in a pocket is only reported and stays in play. Off at start.
    void setPottingMode(bool on) { pottingMode = on; }
    bool isPottingMode() const { return pottingMode; }
    const ShotRecord& getLastShot() const { return shot; }
    // Puts a ball that left play back on the table, at rest, centred there.
    void returnToPlay(RigidBody* b, const Vector& centre);

private:
    void forgetFrame();
    // One fixed step: integrate, pockets, neighbours, contacts, resolve. Returns whether a ball is
    // still awake. The first step of a call looks for every ball in the pockets.
    bool step(bool firstOfCall);
    // A step in which no ball can meet another or a cushion: only the moving balls roll.
    bool stepContactFree(bool firstOfCall);
    // Counts the coming steps in which no awake ball can get near another ball or a cushion, so that
    // the neighbour and contact passes would find nothing new, and lists the awake balls.
    int planContactFreeSteps();
    // Lists the awake balls in moving and every ball's speed in plannedSpeed.
    void listMovingBalls();
    // How many steps ball i surely stays clear of the cushions, and of ball j.
    double stepsClearOfCushions(std::size_t i) const;
    double stepsClearOf(std::size_t i, std::size_t j, double atMost) const;
    double admissibleElapsed(real durationInMicroSec) const;
    void findBallsInPocket();
    // The one comparison that settles it for most balls, which are nowhere near a pocket.
    bool clearOfPockets(const RigidBody* b) const;
    void reportIfInPocket(std::size_t i);
    void pot(RigidBody& b);
    // Only the balls in play meet each other and the cushions.
    void collectBodiesInPlay();
    void noteFirstStruck();
    // Closer to the long axis of the table than this, a ball is clear of every pocket, metres.
    real pocketClearHalfWidth() const;
    bool isInPocket(const Vector& pos);

    const Reporting reporting;
    ContactResolver* resolver;
    ContactGenerator* generator;
    std::vector<RigidBody*> bodies; // not owned
    std::vector<Contact> contacts;
    std::vector<Vector> pockets;
    real pocketSize; // metres
    // pocketClearHalfWidth() for the pockets above, metres; they change only in reset.
    real clearHalfWidth;
    RigidBody* white;
    GameState* state;
    real power;                 // m/s
    double accumulatedMicroSec; // real time not yet simulated
    // Steps that may skip the neighbour and contact passes. Valid while the balls change only through
    // the steps: anything that moves or strikes a ball from outside sets it back to 0.
    int contactFreeSteps;
    std::vector<std::size_t> moving;    // the balls awake when the contact-free steps were counted
    std::vector<double> plannedSpeed;   // per body, m/s then (0 while asleep)
    std::vector<char> reportedInPocket; // per body: already reported during the current call
    bool pottingMode;
    ShotRecord shot;                // of the shot running or last run
    std::vector<RigidBody*> inPlay; // scratch: the bodies still in play, in list order
};
