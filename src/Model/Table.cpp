#include "Model/Table.h"

#include <GL/freeglut.h>

#include "Common/Constants.h"
#include "Render/GraphicDefinitions.h"
#include "Render/TableQuarter.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"

namespace {

// Each leg: 0.86 m high, 0.2 m square, under the corner of the playing area of its quarter.
const real LEG_HEIGHT = 0.86f;
const real LEG_SECTION = 0.2f;
const real LEG_X = static_cast<real>(TABLEWIDTH / 2);
const real LEG_Z = static_cast<real>(TABLELENGTH / 2);
// The centre of a leg below the cloth, metres: its top hides inside the frame.
const GLdouble LEG_CENTRE_Y = -TABLEHEIGHT / 2 - 0.1;

} // namespace

Table::Table(Vector ballPosition)
    : GameObject(), textMan(TextureManager::getInstance()), position(ballPosition) {}

// The other three quarters are mirror images of the first. Mirroring turns the winding of two of them
// inside out; nothing culls faces, so all are drawn, and the normals are renormalised after scaling.
// Ends with lighting off, the colour white and texturing off: the room drawn next relies on it.
void Table::draw() {
    if (!visible)
        return;
    glPushMatrix();
    glTranslated(0, -BALLRADIUS, 0); // the cloth lies where balls centred on y = 0 touch it
    glPushMatrix();
    drawQuarter(); // x >= 0, z >= 0
    glScaled(1, 1, -1);
    drawQuarter(); // x >= 0, z <= 0
    glScaled(-1, 1, 1);
    drawQuarter(); // x <= 0, z <= 0
    glScaled(1, 1, -1);
    drawQuarter(); // x <= 0, z >= 0
    glPopMatrix();
    drawPockets();
    markings.draw();
    glPopMatrix();
}

void Table::drawShadow(Vector& lightPosition) {
    (void)lightPosition;
}

// The cloth is lit in green through the cloth texture; frame and leg come after the cloth list has
// switched lighting off and set white, so the wood shows at full brightness.
void Table::drawQuarter() {
    glEnable(GL_TEXTURE_2D);
    glColor3fv(TableQuarter::CLOTH_GREEN);
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(TABLE_CLOTH));
    glCallList(BRELLIX_TABLE);
    drawFrameQuarter();
    drawLeg(LEG_HEIGHT, LEG_SECTION, LEG_X, LEG_Z);
    glDisable(GL_TEXTURE_2D);
}

// All four quarters' pockets at once, in their own texture.
void Table::drawPockets() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(POCKET_LINING));
    glCallList(BRELLIX_POCKET_LININGS);
}

void Table::drawFrameQuarter() {
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(TABLE_FRAME));
    glCallList(BRELLIX_TABLE_FRAME);
}

// The cube issues no texture coordinates: the leg takes the frame wood at the coordinate the frame
// list left current.
void Table::drawLeg(real H, real R, real x, real z) {
    glPushMatrix();
    glTranslated(x, LEG_CENTRE_Y, z);
    glScaled(R, H, R);
    glutSolidCube(1.0);
    glPopMatrix();
}
