#include "Model/Scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Model/Ball.h"
#include "Model/GameObject.h"
#include "Render/GraphicDefinitions.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"

namespace {

// Where the eye is in the room, from the modelview matrix that the camera loaded: a turn and a shift,
// so the eye is the shift turned back and negated.
Vector eyeOfView() {
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double eye[3];
    for (int axis = 0; axis < 3; ++axis)
        eye[axis] = -(m[4 * axis] * m[12] + m[4 * axis + 1] * m[13] + m[4 * axis + 2] * m[14]);
    return Vector(static_cast<real>(eye[0]), static_cast<real>(eye[1]), static_cast<real>(eye[2]));
}

// How far from the eye the nearest points drawn can lie, metres: the corners of the near clipping
// plane of the perspective projection loaded (by gluPerspective), whose matrix holds the tangents of
// the half view angles and the near distance.
double nearPlaneReach() {
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    const double nearDistance = p[14] / (p[10] - 1);
    const double halfWidth = 1 / p[0], halfHeight = 1 / p[5];
    return nearDistance * std::sqrt(1 + halfWidth * halfWidth + halfHeight * halfHeight);
}

} // namespace

Scene::Scene() : elements(), textMan(TextureManager::getInstance()) {}

Scene::~Scene() {}

void Scene::reset() {
    elements.clear();
}

void Scene::add(GameObject* element) {
    elements.push_back(element);
}

void Scene::draw() {
    drawStill();
    for (GameObject* element : movingObjects())
        element->draw();
}

std::vector<GameObject*> Scene::movingObjects() const {
    std::vector<GameObject*> moving;
    for (GameObject* element : elements)
        if (element->moves())
            moving.push_back(element);
    return moving;
}

// The room sets neither lighting nor colour: it shows whatever the last object left, which in play
// is the table, ending unlit and white, so floor and walls show their textures at full brightness.
// It comes after the table, so that the floor hidden under it fails the depth test before it is
// textured. The eye never leaves the room, so only the inner faces of the floor and the walls can
// be seen: the outer ones are culled. The balls come after it all: what they draw never depends on
// the still picture's state, nor the still picture on theirs.
void Scene::drawStill() {
    Ball::useMaterial();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    for (GameObject* element : elements)
        if (!element->moves())
            element->draw();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    drawFloor();
    drawWalls();
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
}

// The floor that the table's top hides is left out: though it would fail the depth test, the
// software renderer still spends time on every one of its pixels.
void Scene::drawFloor() {
    const bool tableShown =
        std::any_of(elements.begin(), elements.end(), [](const GameObject* e) { return e->drawsTableTop(); });
    const std::optional<FloorArea> hidden =
        tableShown ? floorHiddenByTable(eyeOfView(), nearPlaneReach()) : std::nullopt;
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(FLOOR));
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    if (hidden)
        drawFloorAround(*hidden);
    else
        glCallList(BRELLIX_FLOOR);
    glPopMatrix();
}

// The walls' list winds clockwise as seen from inside the room.
void Scene::drawWalls() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(WALL));
    glFrontFace(GL_CW);
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    glCallList(BRELLIX_WALL);
    glPopMatrix();
    glFrontFace(GL_CCW);
}

// Drawn after the whole scene, with texturing already off; each shadow switches lighting off itself.
void Scene::drawShadows(Vector& lightPosition) {
    for (GameObject* element : elements)
        element->drawShadow(lightPosition);
}
