#include "Model/Scene.h"

#include <GL/gl.h>

#include "Common/Constants.h"
#include "Model/GameObject.h"
#include "Render/GraphicDefinitions.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"

namespace {

const int WALLS = 4;
const GLdouble QUARTER_TURN = 90; // degrees

} // namespace

Scene::Scene() : elements(), textMan(TextureManager::getInstance()) {}

Scene::~Scene() {}

void Scene::reset() {
    elements.clear();
}

void Scene::add(GameObject* element) {
    elements.push_back(element);
}

// The room sets neither lighting nor colour: it shows whatever the last object left, which in play
// is the table, ending unlit and white, so floor and walls show their textures at full brightness.
// It comes after the table, so that the floor hidden under it fails the depth test before it is
// textured. The eye never leaves the room, so only the inner faces of the floor and the walls can
// be seen: the outer ones are culled.
void Scene::draw() {
    for (GameObject* element : elements)
        element->draw();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    drawFloor();
    drawWalls();
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
}

void Scene::drawFloor() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(FLOOR));
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    glCallList(BRELLIX_FLOOR);
    glPopMatrix();
}

// The wall list winds clockwise as seen from inside the room.
void Scene::drawWalls() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(WALL));
    glFrontFace(GL_CW);
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    glCallList(BRELLIX_WALL);
    for (int wall = 1; wall < WALLS; ++wall) {
        glRotated(QUARTER_TURN, 0, 1, 0);
        glCallList(BRELLIX_WALL);
    }
    glPopMatrix();
    glFrontFace(GL_CCW);
}

// Drawn after the whole scene, with texturing already off; each shadow switches lighting off itself.
void Scene::drawShadows(Vector& lightPosition) {
    for (GameObject* element : elements)
        element->drawShadow(lightPosition);
}
