#include "UI/TipPicture.h"

#include <GL/gl.h>

#include <cmath>

#include "Common/Constants.h"
#include "Physics/Spin.h"
#include "Render/TextOverlay.h"

namespace {
const int SEGMENTS = 40;
const GLfloat OUTLINE_COLOUR[] = {0.25f, 0.25f, 0.25f};
const GLfloat REACH_COLOUR[] = {0.7f, 0.7f, 0.7f};
const GLfloat MARK_COLOUR[] = {0.1f, 0.3f, 1.0f}; // the blue of chalk on the cue tip
const GLfloat CUE_LINE_PIXELS = 2;

// Converts pixels of the window, from the left and the top, into the overlay's fractions.
class PixelFrame {
public:
    PixelFrame() {
        GLint viewport[4] = {0, 0, 1, 1};
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2] > 0 ? viewport[2] : 1;
        height = viewport[3] > 0 ? viewport[3] : 1;
    }
    void vertex(float x, float y) const {
        glVertex2f(x / static_cast<float>(width), 1 - y / static_cast<float>(height));
    }
    // The texts' dark panel, a square reaching that far from the centre.
    void panel(const TipPicture::Pixel& centre, float reach) const {
        drawPanel((centre.x - reach) / static_cast<float>(width),
                  1 - (centre.y + reach) / static_cast<float>(height),
                  (centre.x + reach) / static_cast<float>(width),
                  1 - (centre.y - reach) / static_cast<float>(height));
    }
    // A circle round (x, y), filled or as an outline.
    void circle(GLenum mode, const TipPicture::Pixel& centre, float radius) const {
        glBegin(mode);
        for (int i = 0; i < SEGMENTS; ++i) {
            const double angle = 2 * PI * i / SEGMENTS;
            vertex(centre.x + radius * static_cast<float>(std::cos(angle)),
                   centre.y + radius * static_cast<float>(std::sin(angle)));
        }
        glEnd();
    }

    int width;
    int height;
};
} // namespace

TipPicture::Pixel TipPicture::pixelOf(const Vector& offset, int windowWidth, int windowHeight) {
    const float centreX = static_cast<float>(windowWidth) - MARGIN_PIXELS - RADIUS_PIXELS;
    const float centreY = static_cast<float>(windowHeight) - MARGIN_PIXELS - RADIUS_PIXELS;
    return {centreX + offset.getX() * RADIUS_PIXELS, centreY - offset.getY() * RADIUS_PIXELS};
}

// On the texts' dark panel, drawn in order over whatever is there, writing no depth, so that the
// scene cannot hide it and it hides nothing drawn after it.
TipPicture::Pixel TipPicture::cueEndOf(float elevationDegrees, int windowWidth, int windowHeight) {
    const Pixel edge = pixelOf(Vector(-1, 0, 0), windowWidth, windowHeight);
    const double raised = static_cast<double>(elevationDegrees) * PI / 180;
    return {edge.x - CUE_PIXELS * static_cast<float>(std::cos(raised)),
            edge.y - CUE_PIXELS * static_cast<float>(std::sin(raised))};
}

void TipPicture::draw(const Vector& tip, float elevationDegrees) {
    const PixelFrame frame;
    const Pixel centre = pixelOf(Vector(), frame.width, frame.height);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    frame.panel(centre, RADIUS_PIXELS + PANEL_PADDING_PIXELS);
    // The side view stands on a panel of its own, up and left of the ball's left edge.
    const Pixel edge = pixelOf(Vector(-1, 0, 0), frame.width, frame.height);
    frame.panel({edge.x - CUE_PIXELS / 2, edge.y - CUE_PIXELS / 2}, CUE_PIXELS / 2 + PANEL_PADDING_PIXELS);
    const Pixel end = cueEndOf(elevationDegrees, frame.width, frame.height);
    glColor3fv(MARK_COLOUR);
    glLineWidth(CUE_LINE_PIXELS);
    glBegin(GL_LINES);
    frame.vertex(edge.x, edge.y);
    frame.vertex(end.x, end.y);
    glEnd();
    glColor3fv(mat[WHITE]);
    frame.circle(GL_POLYGON, centre, RADIUS_PIXELS);
    glColor3fv(OUTLINE_COLOUR);
    frame.circle(GL_LINE_LOOP, centre, RADIUS_PIXELS);
    glColor3fv(REACH_COLOUR);
    frame.circle(GL_LINE_LOOP, centre, static_cast<float>(Spin::MAX_TIP_OFFSET) * RADIUS_PIXELS);
    glColor3fv(MARK_COLOUR);
    frame.circle(GL_POLYGON, pixelOf(Spin::withinReach(tip), frame.width, frame.height), MARK_RADIUS_PIXELS);
    glPopAttrib();
}
