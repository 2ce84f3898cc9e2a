#include "UI/PlayPicture.h"

#include <GL/gl.h>

#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Model/Cue.h"
#include "Model/GameObject.h"
#include "Model/Scene.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/DepthHalves.h"
#include "Render/ShotGuide.h"
#include "Render/TextureManager.h"
#include "Session/Session.h"
#include "UI/MenuScreens.h"
#include "UI/PlayOverlays.h"

PlayPicture::PlayPicture(const Sources& sources, DepthHalves& depthHalves, PlayOverlays& overlays)
    : sources(sources), depthHalves(depthHalves), overlays(overlays) {}

void PlayPicture::aimCue(Cue& cue, const Physics& physics, const Shot& shot) {
    const RigidBody* cueBall = physics.getCueBall();
    if (cueBall == nullptr)
        return;
    std::vector<Vector> otherBalls;
    for (const RigidBody* other : physics.getBodies())
        if (other != cueBall && other->isInPlay())
            otherBalls.push_back(other->getPosition());
    cue.aim(cueBall->getPosition(), shot, otherBalls);
}

void PlayPicture::drawPlayFrame(Scene& scene) {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    Vector lightPosition = lampPosition();
    scene.draw();
    scene.drawShadows(lightPosition);
}

// Where the room fills the whole picture, every pixel of the frame before is drawn over and the
// colour buffer is not cleared, nor the depth buffer after a frame like it (DepthHalves): on a
// software renderer each clear costs about a tenth of a frame. A frame drawn by rectangles over the
// one before keeps that frame's depth set-up, since it puts back that frame's depths.
void PlayPicture::beginFrame(FrameKind kind) {
    TextureManager::getInstance()->useNearestTexels(kind == FrameKind::MOVING);
    glClearColor(0, 0, 0, 0);
    if (kind == FrameKind::OVER_LAST) {
        depthHalves.repeatFrame(false);
    } else if (kind == FrameKind::REFERENCE) {
        glClear(GL_COLOR_BUFFER_BIT);
        depthHalves.repeatFrame(true);
    } else {
        const bool roomFillsPicture = !sources.camera.seesOverWalls();
        const bool clearDepth = depthHalves.beginFrame(roomFillsPicture);
        glClear((roomFillsPicture ? 0 : GL_COLOR_BUFFER_BIT) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    }
}

void PlayPicture::drawStill() {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    sources.scene.drawStill();
}

// The balls, then their shadows, then the cue, then the preview: the shadows are blended over the
// balls' depths, and the cue and the lines over the shadows.
std::vector<FramePicture::Part> PlayPicture::movingParts() {
    std::vector<Part> parts;
    const std::vector<GameObject*> balls = sources.scene.movingObjects();
    for (GameObject* ball : balls)
        parts.push_back(Part{ball->hull(), [ball] { ball->draw(); }});
    const Vector lamp = lampPosition();
    for (GameObject* ball : balls)
        parts.push_back(Part{ball->shadowHull(lamp), [ball, lamp] {
                                 Vector from = lamp;
                                 ball->drawShadow(from);
                             }});
    parts.push_back(cuePart());
    parts.push_back(guidePart());
    return parts;
}

// While aiming the cue follows the shot in hand; in a shot it makes its stroke and is put away.
FramePicture::Part PlayPicture::cuePart() {
    const GameState::State current = sources.state.getCurrentState();
    Cue& cue = sources.cue;
    if (current == GameState::HIT_BALL)
        aimCue(cue, sources.physics, sources.session.shotInHand());
    const bool cueDrawn =
        current == GameState::HIT_BALL || current == GameState::ANIMATION || current == GameState::PAUSE_ANI;
    return Part{cueDrawn ? cue.hull() : std::vector<Vector>(), [&cue, cueDrawn] {
                    if (cueDrawn)
                        cue.draw();
                }};
}

// The preview is a part in every frame, drawing nothing when it is not shown, so that the parts stay
// the same from aiming to the shot.
FramePicture::Part PlayPicture::guidePart() {
    const FrameForTwo::Preview guide = shotGuideShown();
    const bool shortGuide = guide == FrameForTwo::Preview::SHORT;
    const ShotGuide& shotGuide = sources.shotGuide;
    return Part{guide == FrameForTwo::Preview::OFF ? std::vector<Vector>() : shotGuide.hull(shortGuide),
                [&shotGuide, guide, shortGuide] {
                    if (guide == FrameForTwo::Preview::OFF)
                        return;
                    if (shortGuide)
                        shotGuide.drawShort();
                    else
                        shotGuide.draw();
                }};
}

// In a frame for two the preview is as the menu set it: whole, short or none; in practice and the
// drills as the options have it.
FrameForTwo::Preview PlayPicture::shotGuideShown() {
    if (sources.state.getCurrentState() != GameState::HIT_BALL || !sources.shotGuide.isShown())
        return FrameForTwo::Preview::OFF;
    const Match& match = sources.session.getMatch();
    const bool alone = match.isPractice() || match.isDrill();
    const FrameForTwo::Preview setting =
        alone ? sources.screens.getOptions().practicePreview : match.getFrameForTwo().getPreview();
    if (setting != FrameForTwo::Preview::OFF) {
        const Shot& shot = sources.session.shotInHand();
        sources.shotGuide.update(sources.physics, shot.strikeNormal(), shot.getSpeed(), shot.getTip(),
                                 shot.getElevation());
    }
    return setting;
}

// What the still picture leaves and each rectangle starts from alike; the lamp is given under the
// camera's view.
void PlayPicture::beginMovingParts() {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColor3f(1, 1, 1);
}

void PlayPicture::beforeOverlays() {
    overlays.countFrame();
}

void PlayPicture::drawOverlays() {
    overlays.draw(sources.state.getCurrentState());
}

void PlayPicture::endFrame() {
    DepthHalves::endFrame();
}
