#pragma once

#include <vector>

#include "Common/Vector.h"
#include "Game/FrameForTwo.h"
#include "Render/FramePicture.h"

class Camera;
class Cue;
class DepthHalves;
class GameState;
class MenuScreens;
class Physics;
class PlayOverlays;
class Scene;
class Session;
class Shot;
class ShotGuide;

// The lamp: a positional light 5 m above the centre of the table, given under the camera's view so
// that it stays fixed in the world.
const float LAMP_POSITION[4] = {0.0f, 5.0f, 0.0f, 1.0f};
// The lamp as a point of the world, metres: where the balls' shadows are cast from.
inline Vector lampPosition() {
    return Vector(LAMP_POSITION[0], LAMP_POSITION[1], LAMP_POSITION[2]);
}

// The frame of play, in the parts that frames by rectangles need (FramePicture): the room and the
// table, then the balls, their shadows, the cue and the shot's preview, then the texts.
class PlayPicture : public FramePicture {
public:
    // What a frame of play shows; none of it owned.
    struct Sources {
        const GameState& state;
        Scene& scene;
        const Physics& physics;
        const Camera& camera;
        const Session& session;
        Cue& cue;
        ShotGuide& shotGuide;
        const MenuScreens& screens;
    };

    PlayPicture(const Sources& sources, DepthHalves& depthHalves, PlayOverlays& overlays);
    // What every frame of play draws under the current camera: the lamp, the scene, the shadows.
    static void drawPlayFrame(Scene& scene);
    // The cue behind the cue ball for the shot, clear of the other balls in play; with no cue ball
    // it stays as it is.
    static void aimCue(Cue& cue, const Physics& physics, const Shot& shot);

    void beginFrame(FrameKind kind) override;
    void drawStill() override;
    std::vector<Part> movingParts() override;
    void beginMovingParts() override;
    void beforeOverlays() override;
    void drawOverlays() override;
    void endFrame() override;

private:
    // The preview as the frame's setting has it (none: OFF), played ahead for the shot in hand.
    FrameForTwo::Preview shotGuideShown();
    Part cuePart();
    Part guidePart();

    Sources sources;
    DepthHalves& depthHalves;
    PlayOverlays& overlays;
};
