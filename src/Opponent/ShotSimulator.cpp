/*
 * Plays shots in a private physics world that is refilled from the layout before each one. load()
 * places the balls and finds the cue ball, strike() relies on that cue ball being set, and the
 * world is then stepped in long slices for a whole shot or in single steps up to the first
 * contact.
 */
#include "Opponent/ShotSimulator.h"

#include "Physics/ShotPreview.h"

namespace {
// A shot is played ahead no longer than the preview looks: a minute of play.
const int MAX_CALLS = static_cast<int>(ShotPreview::MAX_STEPS * Physics::STEP_MICROSECONDS /
                                       Physics::MAX_ELAPSED_MICROSECONDS);
} // namespace

ShotSimulator::ShotSimulator() : world(Physics::Reporting::SILENT), bodies(), cueIndex(-1) {}

void ShotSimulator::load(const Layout& layout) {
    world.reset();
    world.setPottingMode(true);
    // Sized before any pointer is handed to the world: growing the vector afterwards could move
    // the bodies and leave those pointers dangling.
    bodies.assign(layout.balls.size(), RigidBody());
    cueIndex = -1;
    for (std::size_t i = 0; i < layout.balls.size(); ++i) {
        const LaidBall& ball = layout.balls[i];
        RigidBody& body = bodies[i];
        body.setNumber(ball.number);
        body.returnToPlay(ball.position);
        if (!ball.inPlay)
            body.leavePlay();
        // Balls out of play are added too, so body i stays ball i of the layout when play() copies
        // the results back.
        world.add(&body);
        if (ball.colour == WHITE)
            cueIndex = static_cast<int>(i);
    }
    if (cueIndex >= 0)
        world.setCueBall(&bodies[static_cast<std::size_t>(cueIndex)]);
}

void ShotSimulator::strike(const Shot& shot) {
    world.hitCueBall(shot.strikeNormal(), shot.getSpeed(), shot.getTip(), shot.getElevation());
}

void ShotSimulator::play(const Layout& before, const Shot& shot, Result& result) {
    load(before);
    // Without a cue ball the result stays the unchanged layout with a fresh record.
    result.after = before;
    result.record = ShotRecord();
    if (cueIndex < 0)
        return;
    strike(shot);
    for (int call = 0; call < MAX_CALLS && !world.isAnimationFinished(); ++call)
        world.physicsUpdate(static_cast<real>(Physics::MAX_ELAPSED_MICROSECONDS));
    result.record = world.getLastShot();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        result.after.balls[i].position = bodies[i].getPosition();
        result.after.balls[i].inPlay = bodies[i].isInPlay();
    }
}

int ShotSimulator::firstContact(const Layout& before, const Shot& shot, Vector& heading) {
    heading = Vector();
    load(before);
    if (cueIndex < 0)
        return -1;
    strike(shot);
    for (int step = 0; step < ShotPreview::MAX_STEPS && !world.isAnimationFinished(); ++step) {
        // A single step per call, so that the velocity read below is the one the struck ball has
        // at the end of the contact step.
        world.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
        const int struck = world.getLastShot().firstStruck;
        if (struck < 0)
            continue;
        for (const RigidBody& body : bodies)
            if (body.getNumber() == struck)
                heading = body.getVelocity().unit();
        return struck;
    }
    return -1;
}

double ShotSimulator::rollingDeceleration() {
    static const double measured = [] {
        const real speed = 0.5f; // m/s: it rolls some 1.25 m, clear of the cushions
        Layout alone;
        alone.balls.push_back({0, WHITE, Vector(0, 0, static_cast<real>(-TABLELENGTH / 4)), true});
        ShotSimulator simulator;
        Result result;
        simulator.play(alone, Shot{Vector(0, 0, 1), speed, Vector()}, result);
        const double travelled = (result.after.balls[0].position - alone.balls[0].position).magnitude();
        // From v^2 = 2as, the average over the whole path: 0.5 m/s spent over 1.25 m gives 0.25 /
        // 2.5 = 0.1 m/s^2.
        return speed * speed / (2 * travelled);
    }();
    return measured;
}
