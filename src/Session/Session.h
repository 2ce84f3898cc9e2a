#pragma once

#include <memory>
#include <vector>

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Game/Match.h"
#include "Game/ShotHistory.h"
#include "Game/ShotReplay.h"
#include "Opponent/EscapeFinder.h"
#include "Opponent/HumanCue.h"
#include "Session/Command.h"
#include "Session/ComputerSeat.h"
#include "Session/TournamentRun.h"

class Referee;

class Physics;
class SessionListener;

// One game at the table: the match, the mode it is played in, the two seats (a person at the keyboard
// and mouse, or the computer) and the shot in hand with its direction. Every move reaches it as a
// command from a seat through one gate, submit(), which refuses a command from a seat that is not
// to play, or one the game's state does not allow, and then changes nothing. It tells its listeners
// what happened: a frame racked, a turn begun, a shot struck and judged, a frame and the match over.
class Session : public INotifiable {
public:
    enum class Mode { PRACTICE, FRAMES_FOR_TWO, AGAINST_THE_COMPUTER, REPLAY, DRILL };
    static const char* const NOTHING_TO_RESUME_LINE;
    enum class Sitter { PERSON, COMPUTER };
    static constexpr int SEATS = 2;

    // Racks into the physics world and its balls, neither owned; owns the game's state.
    Session(Physics* physics, GameLogic* logic);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Carries out the command if the seat may make it now; whether it was carried out. A person's
    // strike while the computer plays makes the computer strike its own plan at once instead.
    bool submit(int seat, const Command& command);
    // Whether submit would take a command of that kind from that seat now, going by the seat and the
    // state alone (the rules may still find it has nothing to do).
    bool allows(int seat, Command::Kind kind) const;

    // Not owned; told of every event in the order added.
    void addListener(SessionListener* listener);
    void removeListener(SessionListener* listener);

    // REPLAY while a shot is played again (or a shot file's shot), then the mode it was played from.
    Mode mode() const { return replay.isRunning() ? Mode::REPLAY : current; }
    Sitter sitter(int seat) const;
    // The seat whose turn it is at the table: the rules' player to play; 0 in practice and once a
    // frame is over.
    int seatToPlay() const;
    // The seat the person at the keyboard plays from: the seat to play, unless the computer sits there.
    int keyboardSeat() const;
    // The shot in hand, as aimed: what the strike would play now.
    const Shot& shotInHand() const { return match.shotInHand(); }
    // A frame for two under way and not over: leaving it from the pause asks first.
    bool isFrameInProgress() const;
    // The player asked to leave the game (from a pause).
    bool isQuitAsked() const { return quit; }

    // Moves the computer's visit on; `now` is a steady clock, seconds. Called while aiming.
    void idle(double now);

    // From the main menu: racks a frame, puts the balls as the shot file has them and plays its shot.
    void playShotFile(const ShotFile::Setup& setup);

    // A new state: a rack, a turn, a strike, a judgement (and a frame or the match over) are told.
    void processNotification(ISubject* subject) override;

    Match& getMatch() { return match; }
    const Match& getMatch() const { return match; }
    ShotHistory& getHistory() { return history; }
    ShotReplay& getReplay() { return replay; }
    ComputerSeat& getComputer() { return computer; }
    // The person's cue: a person's strike plays the shot in hand through it, with the error of its
    // difficulty, which 'd' in the main menu chooses.
    // The rules being played as the computer reads them: which balls are on, what a shot scores.
    std::unique_ptr<Referee> referee() const;
    HumanCue& getHumanCue() { return humanCue; }
    const HumanCue& getHumanCue() const { return humanCue; }
    const ComputerSeat& getComputer() const { return computer; }
    // The game's state, which the engine and the views follow.
    GameState& getState() { return state; }
    const GameState& getState() const { return state; }
    // The tournament against the computer: null until TOURNAMENT opened one.
    const Tournament* tournament() const { return tournaments.get(); }
    // The person's name in a new tournament's draw.
    void setTournamentName(const std::string& name) { tournaments.setPersonName(name); }
    Physics& getPhysics() const { return *physics; }

private:
    void carryOut(const Command& command, bool& done);
    void start(Mode mode);
    // The mode begun and racked, as start() does, without first putting back a tournament tie's settings.
    void begin(Mode mode);
    // The person's next tie of the tournament at the table: the kept one taken up, or a new match
    // against the opponent at the round's length; a new draw when the tournament is over.
    bool playTournamentTie();
    // After a tournament tie: the match's length and the computer's level as they were before it.
    void endTournamentTie();
    // Takes up a match as it was saved; whether it could be.
    bool resumeSaved(const SavedMatch& saved);
    // A drill set out, for one person.
    void startDrill(DrillRules::Kind kind);
    // The match left, from its file: the mode it was played in, the computer's level and the
    // table as it was.
    void resumeMatch();
    // Back to the main menu, keeping a match of frames not yet decided.
    void leave();
    void keepTheMatch();
    void matchDecided();
    void rack();
    void pause();
    void coach();
    void replayLastShot();
    void saveLastShot();
    void togglePotting();
    void concede();
    void setAim(const Command& command);
    bool strike(const Command& command);
    // The plan of the computer's visit is stale: a rack, a concession, a new mode.
    void cancelThePlan() { computer.cancel(); }
    template <typename Event> void tell(Event event);

    Physics* physics; // not owned
    GameState state; // first: the match, the replay and the history follow it
    EscapeFinder escapes; // the frame rules ask it when a snookered striker misses
    Match match;
    ShotReplay replay;
    ShotHistory history;
    ComputerSeat computer;
    HumanCue humanCue; // the cue of the person at the keyboard
    TournamentRun tournaments;
    Mode current;
    bool quit;
    bool playingKeptMatch = false;           // the match was resumed from its file
    GameState::State previous;               // the state before the last one told
    std::vector<SessionListener*> listeners; // not owned
};
