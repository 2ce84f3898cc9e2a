#include "Game/GameLogic.h"

#include <cmath>

#include "Game/GameState.h"
#include "Model/Ball.h"
#include "Model/Scene.h"
#include "Model/Table.h"
#include "Physics/Physics.h"

namespace {
const int RED_ROWS = 5;
const double BALL_DIAMETER = 2 * BALLRADIUS; // metres: the distance of two touching centres
// The apex red stands this far (metres) from the pink ball, surface to surface, so that the two
// do not touch before the break.
const double PINK_GAP = 0.01;
// Metres between two rows of touching reds: the height of an equilateral triangle of touching
// centres, with the square root taken in single precision.
const double ROW_SPACING = BALLRADIUS * std::sqrt(3.0f);
} // namespace

GameLogic::GameLogic(Physics* physics, Scene* scene)
    : physics(physics), scene(scene), state(GameState::getInstance()), table(nullptr), num(0) {}

GameLogic::~GameLogic() {
    for (Ball* ball : balle)
        delete ball;
    delete table;
}

void GameLogic::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    if (static_cast<GameState*>(subject)->getCurrentState() != GameState::NEW_GAME)
        return;
    resetTable();
    makeNewTable();
    // A nested change: every observer has already seen NEW_GAME, since the game logic is the last
    // one, so the whole start of a game happens within the key event that asked for it.
    state->setCurrentState(GameState::HIT_BALL);
}

// The physics world, an earlier observer, has already forgotten the old balls on NEW_GAME; the
// scene forgets them here, before they are freed, so neither holds a freed object.
void GameLogic::resetTable() {
    scene->reset();
    for (Ball* ball : balle)
        delete ball;
    balle.clear();
    delete table;
    table = nullptr;
    num = 0;
}

void GameLogic::makeNewTable() {
    table = new Table(Vector(0, 0, 0));
    for (const BallPlacement& placement : frameLayout())
        addBall(placement.color, placement.position);
    physics->setCueBall(balle.back());
    // Last, so the balls are drawn before it (the room that follows relies on the state it leaves).
    scene->add(table);
}

std::vector<GameLogic::BallPlacement> GameLogic::frameLayout() {
    std::vector<BallPlacement> layout;
    // Five rows of touching reds widening towards the top cushion, each centred on the long axis.
    real x = PINKSPOT.first;
    real z = PINKSPOT.second + BALL_DIAMETER + PINK_GAP;
    for (int row = 0; row < RED_ROWS; ++row) {
        for (int j = 0; j <= row; ++j)
            layout.push_back({RED, Vector(x + j * BALL_DIAMETER, 0, z)});
        x = x - BALLRADIUS;
        z = z + ROW_SPACING;
    }
    for (const ColourSpot& colour : COLOUR_SPOTS)
        layout.push_back({colour.colour, onTable(colour.spot)});
    layout.push_back({WHITE, cueBallStart()});
    return layout;
}

Vector GameLogic::cueBallStart() {
    return Vector((YELLOWSPOT.first + BROWNSPOT.first) / 2, 0, YELLOWSPOT.second);
}

void GameLogic::addBall(Color colour, const Vector& position) {
    Ball* ball = new Ball(colour, position);
    scene->add(ball);
    physics->add(ball);
    balle.push_back(ball);
    ball->setNumber(num);
    ++num;
}
