/*
 * Decides whether a seat may make a move now, carries it out on the match and its helpers, and
 * reports what follows to the listeners. submit() checks the command against the game state and
 * the turn, then passes it to strike() or carryOut(). Changes of state come back through
 * processNotification(), which turns them into events such as a shot judged or a turn begun. Mode
 * changes share the computer's plan, the kept-match flag and the settings lent to a tournament
 * tie, so a plan is cancelled and the borrowed settings are put back before another match takes
 * over.
 */
#include "Session/Session.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "Game/Drill.h"
#include "Game/FrameForTwo.h"
#include "Game/MatchFile.h"
#include "Game/PracticeRules.h"
#include "Game/ShotArchive.h"
#include "Opponent/BreakReferee.h"
#include "Opponent/FrameReferee.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Session/Coach.h"
#include "Session/SessionListener.h"

const char* const Session::NOTHING_TO_RESUME_LINE = "MATCH:: NONE TO RESUME";

namespace {
// The states a command may be made in, as a set of bits.
using States = unsigned;
// Gives each state a bit of its own, so that a set is built with | and tested with &. The state
// must not be negative, which allows() checks first.
constexpr States in(GameState::State s) {
    return 1u << static_cast<unsigned>(s);
}
constexpr States MENU = in(GameState::MAIN_MENU) | in(GameState::NEW_GAME);
constexpr States AIMING = in(GameState::HIT_BALL);
constexpr States PAUSED = in(GameState::PAUSE_HIT) | in(GameState::PAUSE_ANI);
constexpr States IN_PLAY = AIMING | PAUSED | in(GameState::ANIMATION);

// Who may make a command: the seat whose turn it is at the table, or a person at the keyboard
// whatever the turn (the menu, pausing, and the rack and exit of a pause).
enum class Who { TURN, PERSON };

struct Rule {
    States states;
    Who who;
};

Rule ruleOf(Command::Kind kind) {
    using K = Command::Kind;
    switch (kind) {
    case K::PLAY_PRACTICE:
    case K::PLAY_FRAMES_FOR_TWO:
    case K::PLAY_THE_COMPUTER:
    case K::NEXT_COMPUTER_LEVEL:
    case K::NEXT_BEST_OF:
    case K::NEXT_DIFFICULTY:
    case K::NEXT_PREVIEW:
    case K::PLAY_DRILL:
    case K::RESUME_MATCH:
    case K::TOURNAMENT:
    case K::PLAY_TOURNAMENT_TIE:
        return {MENU, Who::PERSON};
    case K::PAUSE:
        return {IN_PLAY, Who::PERSON};
    case K::QUIT:
    case K::LEAVE:
        return {PAUSED, Who::PERSON};
    case K::RACK:
        return {AIMING | PAUSED, Who::TURN}; // in a pause the person's, whoever is to play
    default:
        // The shot, the frame for two, practice, replay and save all land here, as does a new kind
        // that is not listed above.
        return {AIMING, Who::TURN};
    }
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

Session::Session(Physics* physics, GameLogic* logic)
    : physics(physics), state(), match(physics, logic, &state),
      replay(&match, physics, logic, &state), history(&match, physics, logic, &replay), computer(this),
      humanCue(), current(Mode::PRACTICE), quit(false), previous(state.getCurrentState()), listeners() {
    state.subscribe(&history);
    state.subscribe(this);
    match.getFrameForTwo().setEscapeSearch(&escapes);
}

Session::~Session() {
    // Done while the members still exist, so that a state change cannot reach a history or session
    // that is being destroyed.
    state.unSubscribe(this);
    state.unSubscribe(&history);
}

void Session::addListener(SessionListener* listener) {
    // The pointer is not owned. A listener added twice hears each event twice, and
    // removeListener() takes out both entries.
    listeners.push_back(listener);
}

void Session::removeListener(SessionListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

template <typename Event> void Session::tell(Event event) {
    // A copy: a listener may add or remove listeners while it hears.
    const std::vector<SessionListener*> now = listeners;
    // A listener removed during this round still hears the event, so it must stay alive until the
    // round ends.
    for (SessionListener* listener : now)
        event(*listener);
}

Session::Sitter Session::sitter(int seat) const {
    // Seat 1 is the computer's only in the mode against it; in every other mode both seats are
    // persons'.
    return seat == ComputerSeat::COMPUTER && current == Mode::AGAINST_THE_COMPUTER ? Sitter::COMPUTER
                                                                                   : Sitter::PERSON;
}

// Once a frame is over the table waits for the next rack, which is the first seat's to make.
int Session::seatToPlay() const {
    if (match.isFramesForTwo() && match.getFrameForTwo().getRules().state().over)
        return 0;
    const int seat = match.getRules().playerToPlay();
    // Rules that name no valid seat fall back to the first.
    return seat >= 0 && seat < SEATS ? seat : 0;
}

int Session::keyboardSeat() const {
    const int toPlay = seatToPlay();
    // On the computer's turn, seat 1, the keyboard speaks for seat 1 - 1 = 0; with two persons it
    // speaks for whichever is to play.
    return sitter(toPlay) == Sitter::PERSON ? toPlay : 1 - toPlay;
}

bool Session::allows(int seat, Command::Kind kind) const {
    if (seat < 0 || seat >= SEATS)
        return false;
    const Rule rule = ruleOf(kind);
    const GameState::State now = state.getCurrentState();
    // States before INIT are turned away before in() shifts by them, since a shift by a negative
    // state made unsigned would be undefined.
    if (now < GameState::INIT || (rule.states & in(now)) == 0)
        return false;
    const bool paused = (PAUSED & in(now)) != 0;
    // A person may rack from a pause even on the computer's turn; while aiming, a rack falls
    // through to the test of the turn below.
    if (rule.who == Who::PERSON || (kind == Command::Kind::RACK && paused))
        return sitter(seat) == Sitter::PERSON;
    return seat == seatToPlay();
}

bool Session::submit(int seat, const Command& command) {
    // The strike key on the computer's turn hurries it.
    if (command.kind == Command::Kind::STRIKE && seat >= 0 && seat < SEATS &&
        sitter(seat) == Sitter::PERSON && seat != seatToPlay() && computer.isComputersTurn() &&
        state.getCurrentState() == GameState::HIT_BALL) {
        // This can block until the plan is ready. The person's own strike is not played, but the
        // key counts as accepted.
        computer.skipWait(secondsNow());
        return true;
    }
    if (!allows(seat, command.kind))
        return false;
    if (command.kind == Command::Kind::STRIKE)
        return strike(command);
    // Commands without a result of their own leave this true: REPLAY before any shot only prints a
    // line and still counts as done.
    bool done = true;
    carryOut(command, done);
    return done;
}

void Session::carryOut(const Command& command, bool& done) {
    using K = Command::Kind;
    // The frame-for-two object exists in practice and drills too, so its commands test this first
    // and are refused there without touching it.
    const bool frames = match.isFramesForTwo();
    Shot& inHand = match.shotInHand();
    switch (command.kind) {
    case K::PLAY_PRACTICE:
        start(Mode::PRACTICE);
        break;
    case K::PLAY_FRAMES_FOR_TWO:
        start(Mode::FRAMES_FOR_TWO);
        break;
    case K::PLAY_THE_COMPUTER:
        start(Mode::AGAINST_THE_COMPUTER);
        break;
    case K::NEXT_COMPUTER_LEVEL:
        computer.nextLevel();
        std::cout << "COMPUTER LEVEL:: " << computer.getLevel() << '\n';
        break;
    case K::NEXT_BEST_OF: {
        FrameForTwo& framesForTwo = match.getFrameForTwo();
        framesForTwo.setBestOf(FrameForTwo::nextBestOf(framesForTwo.getBestOf()));
        std::cout << "BEST OF:: " << framesForTwo.getBestOf() << '\n';
        break;
    }
    case K::NEXT_PREVIEW: {
        FrameForTwo& framesForTwo = match.getFrameForTwo();
        framesForTwo.setPreview(FrameForTwo::nextPreview(framesForTwo.getPreview()));
        std::cout << "PREVIEW:: " << FrameForTwo::nameOf(framesForTwo.getPreview()) << '\n';
        break;
    }
    case K::PLAY_DRILL:
        startDrill(command.drill);
        break;
    case K::RESUME_MATCH:
        resumeMatch();
        break;
    case K::TOURNAMENT:
        done = tournaments.open(static_cast<std::uint64_t>(std::time(nullptr)), std::cout);
        break;
    case K::PLAY_TOURNAMENT_TIE:
        done = playTournamentTie();
        break;
    case K::LEAVE:
        leave();
        break;
    case K::NEXT_DIFFICULTY:
        humanCue.setDifficulty(HumanCue::next(humanCue.getDifficulty()));
        std::cout << "DIFFICULTY:: " << HumanCue::nameOf(humanCue.getDifficulty()) << '\n';
        break;
    case K::AIM:
        setAim(command);
        break;
    case K::RAISE_POWER:
        inHand.raiseSpeed();
        break;
    case K::LOWER_POWER:
        inHand.lowerSpeed();
        break;
    case K::SET_POWER:
        inHand.setSpeed(command.speed);
        break;
    case K::MOVE_TIP:
        // Command::tip() stored whole steps as reals, so the casts back lose nothing.
        done = inHand.moveTip(static_cast<int>(command.across), static_cast<int>(command.along));
        break;
    case K::CENTRE_TIP:
        inHand.centreTip();
        inHand.setElevation(0);
        break;
    case K::RAISE_CUE:
        done = inHand.moveElevation(1);
        break;
    case K::LOWER_CUE:
        done = inHand.moveElevation(-1);
        break;
    case K::SET_SHOT:
        inHand.setSpeed(command.shot.getSpeed());
        inHand.setTip(command.shot.getTip());
        inHand.setElevation(command.shot.getElevation());
        break;
    case K::STRIKE:
        break; // struck by strike()
    case K::COACH:
        coach();
        break;
    case K::OFFENDER_AGAIN:
        done = frames && match.getFrameForTwo().offenderPlaysAgain();
        break;
    case K::PUT_BALLS_BACK:
        done = frames && match.getFrameForTwo().putBallsBack();
        break;
    case K::NOMINATE:
        done = frames && match.getFrameForTwo().nominateNext();
        break;
    case K::CONCEDE:
        done = frames;
        if (frames)
            concede();
        break;
    case K::PLACE_CUE_BALL:
        done = frames && match.getFrameForTwo().isBallInHand() &&
               match.getFrameForTwo().placeCueBallAt(command.point);
        break;
    case K::MOVE_CUE_BALL:
        done = frames && match.getFrameForTwo().moveCueBallInHand(command.across, command.along);
        break;
    case K::TOGGLE_POTTING:
        done = match.isPractice();
        if (done)
            togglePotting();
        break;
    case K::UNDO:
        history.undo();
        break;
    case K::REPLAY:
        replayLastShot();
        break;
    case K::SAVE:
        saveLastShot();
        break;
    case K::RACK:
        rack();
        break;
    case K::PAUSE:
        pause();
        break;
    case K::QUIT:
        // Only the flag is set and the listeners told; nothing is shut down here.
        quit = true;
        tell([](SessionListener& l) { l.quitAsked(); });
        break;
    }
}

// Practice, frames for two or frames against the computer, from the next rack on, and that rack.
void Session::start(Mode mode) {
    // Puts back the person's match length and computer level before the new match uses them.
    // playTournamentTie() calls begin() directly instead, after setting the tie's own.
    endTournamentTie();
    begin(mode);
}

void Session::begin(Mode mode) {
    cancelThePlan();
    // A fresh match does not come from the match file, so deciding it must not remove a match kept
    // there.
    playingKeptMatch = false;
    current = mode;
    computer.setPlaying(mode == Mode::AGAINST_THE_COMPUTER);
    if (mode == Mode::PRACTICE) {
        match.playPractice();
    } else {
        // From the menu a match begins afresh, whatever was left of one before.
        match.getFrameForTwo().newMatch();
        match.playFramesForTwo();
    }
    // Last, because the mode, the seat and the match must be set before the balls are racked for
    // them.
    rack();
}

void Session::startDrill(DrillRules::Kind kind) {
    endTournamentTie();
    cancelThePlan();
    playingKeptMatch = false;
    current = Mode::DRILL;
    computer.setPlaying(false);
    match.playDrill(kind);
    rack();
}

bool Session::isFrameInProgress() const {
    // False in practice and drills as well as after a frame's end.
    return match.isFramesForTwo() && !match.getFrameForTwo().getRules().state().over;
}

void Session::resumeMatch() {
    if (!MatchFile::exists()) {
        std::cout << NOTHING_TO_RESUME_LINE << '\n';
        return;
    }
    SavedMatch saved;
    // Nothing has been changed yet, so a file that fails to load leaves the session as it was.
    if (!MatchFile::load(saved, std::cout))
        return;
    // Before resumeSaved(), which sets the saved level; restoring afterwards would overwrite it.
    endTournamentTie();
    playingKeptMatch = resumeSaved(saved);
}

bool Session::resumeSaved(const SavedMatch& saved) {
    cancelThePlan();
    current = saved.againstComputer ? Mode::AGAINST_THE_COMPUTER : Mode::FRAMES_FOR_TWO;
    computer.setPlaying(saved.againstComputer);
    // setLevel() brings a saved level outside 1 to 5 to the nearest one, so 9 becomes 5.
    computer.setLevel(saved.level);
    std::string why;
    const bool resumed = match.resumeFramesForTwo(saved, why);
    if (!resumed)
        std::cout << "MATCH:: CANNOT RESUME: " << why << '\n';
    return resumed;
}

bool Session::playTournamentTie() {
    const Tournament* now = tournaments.get();
    if (now == nullptr)
        return false;
    // A finished tournament only gets a new draw here; it takes another command to play its first
    // tie.
    if (now->isOver()) {
        tournaments.drawAgain(static_cast<std::uint64_t>(std::time(nullptr)), std::cout);
        return true;
    }
    const int opponent = now->personsOpponent();
    if (opponent < 0)
        return false;
    endTournamentTie();
    FrameForTwo& frames = match.getFrameForTwo();
    // Read after endTournamentTie(), so that these are the person's own settings. If their level
    // is 2 and the last tie used 4, reading earlier would keep 4 as theirs.
    const TournamentRun::Settings before{frames.getBestOf(), computer.getLevel()};
    playingKeptMatch = false;
    // A tie left part-way is taken up from its kept match. Otherwise the round gives the match
    // length and the entrant drawn gives the level.
    if (now->getKeptMatch()) {
        if (!resumeSaved(*now->getKeptMatch()))
            return false;
    } else {
        frames.setBestOf(Tournament::bestOf(now->roundNow()));
        computer.setLevel(now->getEntrants()[static_cast<std::size_t>(opponent)].level);
        begin(Mode::AGAINST_THE_COMPUTER);
    }
    // Reported only once the tie is under way, so one that could not be resumed is not marked as
    // begun.
    tournaments.tieBegun(before);
    return true;
}

void Session::endTournamentTie() {
    // Outside a tie there is nothing to restore and this does nothing, so callers need not ask
    // first.
    if (const std::optional<TournamentRun::Settings> before = tournaments.settingsToRestore()) {
        match.getFrameForTwo().setBestOf(before->bestOf);
        computer.setLevel(before->level);
    }
}

void Session::leave() {
    cancelThePlan();
    // Must come before the steps below: it reads the mode, the level, the tie and the match of
    // frames, all of which they change.
    keepTheMatch();
    endTournamentTie();
    current = Mode::PRACTICE;
    computer.setPlaying(false);
    match.playPractice();
    state.setCurrentState(GameState::MAIN_MENU);
}

// A match of frames for two not yet decided goes into the match file, with whom it is played against.
void Session::keepTheMatch() {
    const FrameForTwo& frames = match.getFrameForTwo();
    // Practice, drills and decided matches write nothing.
    if (!match.isFramesForTwo() || frames.isMatchOver())
        return;
    SavedMatch saved = frames.saved();
    saved.againstComputer = current == Mode::AGAINST_THE_COMPUTER;
    saved.level = computer.getLevel();
    // A tie is kept with its tournament, so it does not overwrite an ordinary match in the match
    // file.
    if (tournaments.isPlayingTie())
        tournaments.tieLeft(saved, std::cout);
    else
        MatchFile::save(saved, std::cout);
}

void Session::rack() {
    // A plan made for the old position must not be played on the new rack.
    cancelThePlan();
    match.rack();
}

void Session::concede() {
    cancelThePlan();
    FrameForTwo& frames = match.getFrameForTwo();
    // A frame already over is not conceded again, so its end is not told twice.
    if (frames.getRules().state().over)
        return;
    frames.concede();
    // Told from here because processNotification() reports a frame's end only on the way back to
    // aiming from a new rack or a shot.
    tell([](SessionListener& l) { l.frameOver(); });
    if (match.getFrameForTwo().isMatchOver())
        matchDecided();
}

// A match resumed from its file and now decided is over: its file goes, and the menu offers it no more.
void Session::matchDecided() {
    if (tournaments.isPlayingTie()) {
        // Seat 0 is the person and seat 1 the computer, so the person's frames are passed first.
        const auto& won = match.getFrameForTwo().getFramesWon();
        tournaments.tieDecided(won[0], won[1], std::cout);
    } else if (playingKeptMatch) {
        MatchFile::finished();
    }
    playingKeptMatch = false;
    tell([](SessionListener& l) { l.matchOver(); });
}

void Session::pause() {
    // There is one pause state for aiming and one for moving balls, so the state itself says where
    // to return and nothing else has to be remembered.
    switch (state.getCurrentState()) {
    case GameState::HIT_BALL:
        state.setCurrentState(GameState::PAUSE_HIT);
        break;
    case GameState::PAUSE_HIT:
        state.setCurrentState(GameState::HIT_BALL);
        break;
    case GameState::ANIMATION:
        state.setCurrentState(GameState::PAUSE_ANI);
        break;
    case GameState::PAUSE_ANI:
        state.setCurrentState(GameState::ANIMATION);
        break;
    default:
        break;
    }
}

void Session::setAim(const Command& command) {
    Shot& inHand = match.shotInHand();
    inHand.setDirection(command.direction);
    if (!command.fromView) {
        // Read back from the shot, so that listeners hear the direction it holds. An aim that came
        // from the view is not sent back to it.
        const Vector direction = inHand.getDirection();
        tell([&direction](SessionListener& l) { l.aimSet(direction); });
    }
}

// A person's strike plays the shot in hand through the person's cue, with the error of its
// difficulty and of the stroke that struck it; the computer's comes with its own error.
bool Session::strike(const Command& command) {
    if (state.getCurrentState() != GameState::HIT_BALL)
        return false;
    match.strike(command.withShot
                     ? command.shot
                     : humanCue.strike(match.shotInHand(), match.getFrameNumber(), command.stroke));
    // The match returns no verdict here, so the strike counts as made only if the state has left
    // aiming.
    return state.getCurrentState() != GameState::HIT_BALL;
}

// The world keeps the mode, so that it holds for every shot and a copy of the world keeps it too.
// A frame for two is always played with the pockets open.
void Session::togglePotting() {
    physics->setPottingMode(!physics->isPottingMode());
    std::cout << "POTTING:: " << (physics->isPottingMode() ? "ON" : "OFF") << '\n';
}

std::unique_ptr<Referee> Session::referee() const {
    if (match.isPractice())
        return std::make_unique<BreakReferee>(match.getPractice().getRules());
    // A drill is judged by the same kind of referee as a frame for two, but on the drill's own
    // rules state.
    if (match.isDrill())
        return std::make_unique<FrameReferee>(match.getDrill().getRules().rules().state());
    return std::make_unique<FrameReferee>(match.getFrameForTwo().getRules().state());
}

// The computer's choice for the seat's position becomes the shot in hand: its direction, power, tip
// and elevation, which the view and the preview then show.
void Session::coach() {
    const RigidBody* cue = physics->getCueBall();
    // Without a cue ball on the table there is no shot to advise, and the shot in hand stays as it
    // is.
    if (cue == nullptr || !cue->isInPlay())
        return;
    // The temporary referee lives to the end of this statement, long enough for advise(), which
    // runs on this thread and holds the game up until it has chosen.
    const Player::Choice advice = Coach::advise(*physics, *referee());
    Shot& inHand = match.shotInHand();
    // Speed, tip and elevation go in before the aim, so listeners that hear the new aim find the
    // whole shot in place.
    inHand.setSpeed(advice.shot.getSpeed());
    inHand.setTip(advice.shot.getTip());
    inHand.setElevation(advice.shot.getElevation());
    setAim(Command::aim(advice.shot.getDirection(), false));
    std::cout << Coach::describe(advice) << '\n';
}

void Session::replayLastShot() {
    // Null until a shot is on record, in which case only the line below is printed.
    if (const ShotFile::Setup* last = history.lastShot())
        replay.playAgain(*last);
    else
        std::cout << ShotReplay::NOTHING_TO_REPLAY_LINE << '\n';
}

void Session::saveLastShot() {
    const ShotFile::Setup* last = history.lastShot();
    if (last == nullptr) {
        std::cout << ShotArchive::NOTHING_TO_SAVE_LINE << '\n';
        return;
    }
    std::string error;
    const std::string path = ShotArchive::save(*last, std::time(nullptr), error);
    // An empty path means the save failed, and error then says why.
    std::cout << (path.empty() ? ShotArchive::NOT_SAVED + error : ShotArchive::SAVED + path) << '\n';
}

void Session::playShotFile(const ShotFile::Setup& setup) {
    // Clears away any plan and position in hand before the file's shot is set up. This does not
    // pass through submit(), so no seat or state is checked.
    rack();
    replay.playFile(setup);
}

void Session::idle(double now) {
    // The computer's visit moves on only while aiming; in menus, pauses and while the balls run it
    // is left alone.
    if (state.getCurrentState() == GameState::HIT_BALL)
        computer.idle(now);
}

void Session::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State now = state.getCurrentState();
    const GameState::State before = previous;
    // Updated before anyone is told, because a listener may change the state and bring a
    // notification in here again. The local copies keep this call's own transition.
    previous = now;
    // Resuming a paused animation also enters ANIMATION, but from PAUSE_ANI, so the shot is not
    // announced a second time.
    if (now == GameState::ANIMATION && before == GameState::HIT_BALL) {
        const Shot struck = match.lastStruck();
        tell([&struck](SessionListener& l) { l.shotStruck(struck); });
        return;
    }
    // Coming back to aiming from a pause is not a new turn; only a new rack or the end of a shot
    // goes on.
    if (now != GameState::HIT_BALL || (before != GameState::NEW_GAME && before != GameState::ANIMATION))
        return;
    if (before == GameState::NEW_GAME)
        tell([](SessionListener& l) { l.frameRacked(); });
    else
        tell([](SessionListener& l) { l.shotJudged(); });
    // The end of a frame is told after the rack or the judged shot, then the end of the match if
    // it is decided. No turn begins, as the table waits for a rack.
    if (match.isFramesForTwo() && match.getFrameForTwo().getRules().state().over) {
        tell([](SessionListener& l) { l.frameOver(); });
        if (match.getFrameForTwo().isMatchOver())
            matchDecided();
        return;
    }
    // Asked only now, after the shot has been judged, so it names the seat that plays next.
    const int seat = seatToPlay();
    tell([seat](SessionListener& l) { l.turnBegan(seat); });
}
