#include "Game/GameLogic.h"

#include <cmath>

#include "Game/BallFactory.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {
const int RED_ROWS = 5;
const double BALL_DIAMETER = 2 * BALLRADIUS; // metres: the distance of two touching centres
// The apex red stands this far (metres) from the pink ball, surface to surface, so that the two
// do not touch before the break.
const double PINK_GAP = 0.01;
// Metres between two rows of touching reds: the height of an equilateral triangle of touching
// centres, with the square root taken in single precision.
const double ROW_SPACING = BALLRADIUS * std::sqrt(3.0f);

BallFactory& plainFactory() {
    static BallFactory* const plain = new BallFactory();
    return *plain;
}
} // namespace

GameLogic::GameLogic(Physics* physics, BallFactory* factory)
    : physics(physics), factory(factory != nullptr ? factory : &plainFactory()), num(0) {}

GameLogic::~GameLogic() {
    for (RigidBody* ball : balle)
        delete ball;
}

void GameLogic::rack() {
    resetTable();
    for (const BallPlacement& placement : frameLayout())
        addBall(placement.color, placement.position);
    physics->setCueBall(balle.back());
    factory->rackComplete();
}

// The physics world and the factory's users forget the old balls before they are freed, so none
// holds a freed object.
void GameLogic::resetTable() {
    physics->forgetFrame();
    factory->forgetBalls();
    for (RigidBody* ball : balle)
        delete ball;
    balle.clear();
    num = 0;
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

Color GameLogic::colourOf(int number) {
    static const std::vector<BallPlacement> layout = frameLayout();
    if (number < 0 || number >= static_cast<int>(layout.size()))
        return WHITE;
    return layout[static_cast<std::size_t>(number)].color;
}

RigidBody* GameLogic::ballNumbered(int number) const {
    for (RigidBody* ball : balle)
        if (ball->getNumber() == number)
            return ball;
    return nullptr;
}

void GameLogic::addBall(Color colour, const Vector& position) {
    RigidBody* ball = factory->makeBall(colour, position);
    physics->add(ball);
    balle.push_back(ball);
    ball->setNumber(num);
    ++num;
}

TableLayout GameLogic::layout() const {
    TableLayout balls;
    for (const RigidBody* ball : balle)
        if (ball->isInPlay())
            balls.push_back({ball->getNumber(), colourOf(ball->getNumber()), ball->getPosition()});
    return balls;
}
