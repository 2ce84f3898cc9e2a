#pragma once

#include "Game/GameState.h"
#include "Render/Camera.h"
#include "Render/DepthHalves.h"
#include "Render/DirtyFrames.h"
#include "UI/MenuPicture.h"
#include "UI/PictureContent.h"
#include "UI/PlayOverlays.h"
#include "UI/PlayPicture.h"

class HelpOverlay;
class TournamentScreen;

// What the window shows: the main menu, or the frames of play, drawn by rectangles while the camera
// stands still (DirtyFrames); and whether a new frame is needed.
class WindowPicture {
public:
    // mostPerSecond: the pace of the main loop, frames a second, for the frame-rate text.
    WindowPicture(const PlayPicture::Sources& sources, const HelpOverlay& help,
                  const TournamentScreen& tournament, int mostPerSecond);

    // The fixed-function state every frame relies on: lighting with light 0, colour material
    // tracking the front diffuse colour, depth test, texturing and renormalised normals.
    static void initOpenGLState();
    // The renderer (its GL_RENDERER string): what the depth halves and the frames by rectangles may
    // rely on.
    void useFor(const char* renderer);
    // The frame of the current state, under the current camera.
    void display();
    // The frame display() would draw now, drawn whole, for comparison; changes nothing the frames
    // after it rely on, and leaves the frame-rate figure as it is.
    void drawReferenceFrame();
    // The buffers' contents are lost (the window changed size): the next frame is drawn whole.
    void forget();
    // Whether the picture changes without any input: a shot runs, the pause orbit turns, or the state,
    // the view or what the picture shows (PictureContent: the computer conceded, say) is no longer
    // that of the last frame drawn, or that frame was drawn for a camera on the move and the camera
    // has stopped: its filtered frame is owed (DirtyFrames::owesStillFrame). Aiming at a still table
    // and the main menu need no new frame until something happens.
    bool pictureMoves() const;

    // Which frames of play are drawn by rectangles, and how many were.
    DirtyFrames& getFrames() { return frames; }
    // The texts of the last frame: where they put the board and the pockets it kept clear of.
    const PlayOverlays& getOverlays() const { return overlays; }

private:
    void drawMenu();
    PictureContent contentNow() const;

    const GameState& state;
    const Camera& camera;
    const Session& session;
    const Physics& physics;
    DepthHalves depthHalves; // which half of the depth range the frames of play draw into
    DirtyFrames frames;      // which frames of play redraw only what changed
    PlayOverlays overlays;
    PlayPicture play;
    MenuPicture menu;
    GameState::State drawnState = GameState::BEFORE_GAME; // what the last frame drawn showed
    Camera::View drawnView{};
    PictureContent drawnContent; // the board, the balls and the shot in hand of the last frame drawn
};
