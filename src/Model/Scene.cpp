#include "Model/Scene.h"

#include <GL/gl.h>

#include "Common/Constants.h"
#include "Render/GraphicDefinitions.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"
#include "Model/GameObject.h"

namespace {

const GLdouble FLOOR_SCALE = 2; // the floor list is 6 m square; the floor reaches 1 m beyond the walls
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
void Scene::draw() {
    for (GameObject* element : elements)
        element->draw();
    glEnable(GL_TEXTURE_2D);
    drawFloor();
    drawWalls();
    glDisable(GL_TEXTURE_2D);
}

void Scene::drawFloor() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(FLOOR));
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    glScaled(FLOOR_SCALE, 1, FLOOR_SCALE);
    glCallList(BRELLIX_FLOOR);
    glPopMatrix();
}

void Scene::drawWalls() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(WALL));
    glPushMatrix();
    glTranslated(0, -TABLEHEIGHT, 0);
    glCallList(BRELLIX_WALL);
    for (int wall = 1; wall < WALLS; ++wall) {
        glRotated(QUARTER_TURN, 0, 1, 0);
        glCallList(BRELLIX_WALL);
    }
    glPopMatrix();
}

// Drawn after the whole scene, with texturing already off; each shadow switches lighting off itself.
void Scene::drawShadows(Vector& lightPosition) {
    for (GameObject* element : elements)
        element->drawShadow(lightPosition);
}
