/*
 * Builds the text of each log line as a JSON object and returns it; writing it out is left to the
 * caller. A shot line joins three sources: the shot as chosen, the layout and frame state before
 * it, and the judgement that followed. The ordered JSON type keeps keys in the order they are
 * added, so the order of the statements is the order in the line. Nothing is kept between calls.
 */
#include "Opponent/DuelLog.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Opponent/FrameReferee.h"
#include "Opponent/FrameWinChance.h"
#include "Opponent/Layout.h"
#include "Opponent/PotGeometry.h"

namespace {
const double DEGREES_PER_RADIAN = 180 / PI;

// The foul is tested first, so a pot that goes down on a foul still reads "foul". A shot chosen as
// a safety that scores points reads "potted", not "made".
const char* outcomeOf(const Player::Choice& choice, const FrameRules::Judgement& judgement, int striker) {
    if (judgement.foul)
        return "foul";
    if (choice.kind == Player::Choice::Kind::POT)
        return DuelLog::potMade(judgement, striker) ? "made" : "missed";
    return judgement.points > 0 ? "potted" : "safe";
}

// Every choice without a case of its own is written as "play".
const char* choiceName(FrameRules::Choice choice) {
    switch (choice) {
    case FrameRules::Choice::OFFENDER_AGAIN:
        return "offender_again";
    case FrameRules::Choice::PUT_BACK:
        return "put_back";
    default:
        return "play";
    }
}

// Where the target lies from the cue ball, and for a pot from the pocket, with the cut between the
// cue ball's path to the ghost ball and the object ball's line to the pocket.
void addGeometry(nlohmann::ordered_json& line, const Player::Choice& choice, const Layout& before) {
    const LaidBall* cue = before.cueBall();
    const LaidBall* target = before.numbered(choice.target);
    // Without both balls there is nothing to measure: the distance is written as null and the
    // pot's keys are left out of the line.
    if (cue == nullptr || target == nullptr) {
        line["cue_to_object_m"] = nullptr;
        return;
    }
    line["cue_to_object_m"] = (target->position - cue->position).magnitude();
    // A safety stops here with the one distance. The range check keeps a pocket index outside 0 to
    // POCKETCOUNT - 1 from reaching pocketAim.
    if (choice.kind != Player::Choice::Kind::POT || choice.pocket < 0 || choice.pocket >= POCKETCOUNT)
        return;
    const Vector aim = PotGeometry::pocketAim(choice.pocket);
    line["object_to_pocket_m"] = (aim - target->position).magnitude();
    // Rounding can carry the cosine of a straight pot just past 1, where acos gives NaN; clamped,
    // it gives 0 degrees. A cosine of 0.5 gives a cut of 60 degrees.
    const double cosine = std::clamp(PotGeometry::cutCosine(cue->position, target->position, aim), -1.0, 1.0);
    line["cut_deg"] = std::acos(cosine) * DEGREES_PER_RADIAN;
}
} // namespace

bool DuelLog::potMade(const FrameRules::Judgement& judgement, int striker) {
    if (judgement.foul)
        return false;
    // Once the frame is over, whose turn is next says nothing, so the points decide: a last shot
    // worth 7 counts as made, one worth 0 does not.
    return judgement.frameOver ? judgement.points > 0 : judgement.nextToPlay == striker;
}

std::string DuelLog::shotLine(const Shot& shot, const Layout& before, const FrameRules::State& stateBefore,
                              const FrameRules::Judgement& judgement) {
    const bool snookered = FrameRules::isSnookered(stateBefore, FrameReferee::tableLayoutOf(before));
    const int striker = stateBefore.toPlay;
    // Any striker but 1 maps to 0, which keeps both score indices inside the array. With scores 30
    // and 42 and striker 1, the lead is 42 - 30 = 12.
    const std::size_t me = striker == 1 ? 1 : 0;
    const bool pot = shot.choice.kind == Player::Choice::Kind::POT;
    // A safety keeps the pocket and chance keys but holds null there, since a default-constructed
    // JSON value is null.
    nlohmann::ordered_json line{{"frame", shot.frame},
                                {"shot", shot.number},
                                {"side", striker},
                                {"player", shot.player},
                                {"kind", pot ? "pot" : "safety"},
                                {"target", shot.choice.target},
                                {"pocket", pot ? nlohmann::ordered_json(shot.choice.pocket) : nlohmann::ordered_json()},
                                {"chance", pot ? nlohmann::ordered_json(shot.choice.chance)
                                               : nlohmann::ordered_json()},
                                {"expected", shot.choice.expected},
                                {"scores", stateBefore.scores},
                                {"lead", stateBefore.scores[me] - stateBefore.scores[1 - me]},
                                {"points_left", FrameRules::pointsRemaining(stateBefore)},
                                {"reds_left", stateBefore.redsLeft},
                                {"in_hand", shot.fromHand},
                                {"snookered", snookered},
                                {"elevation_deg", shot.choice.shot.getElevation()}};
    addGeometry(line, shot.choice, before);
    line["outcome"] = outcomeOf(shot.choice, judgement, striker);
    line["points"] = judgement.points;
    line["foul"] = judgement.foul ? nlohmann::ordered_json(judgement.foul->what) : nlohmann::ordered_json();
    line["penalty"] = judgement.foul ? judgement.foul->penalty : 0;
    // Both chances are the striker's, even when the turn has passed to the other side in the next
    // state, so their difference is what the shot gained or cost.
    line["win_before"] = FrameWinChance::of(stateBefore, striker);
    line["win_after"] = FrameWinChance::of(judgement.next, striker);
    line["think_s"] = shot.thinkSeconds;
    return line.dump();
}

// Only the frame, number and player of the shot are read; the side comes separately because Shot
// does not hold one.
std::string DuelLog::afterFoulLine(const Shot& shot, int side, FrameRules::Choice choice) {
    return nlohmann::ordered_json{{"frame", shot.frame},
                                  {"shot", shot.number},
                                  {"side", side},
                                  {"player", shot.player},
                                  {"kind", "after_foul"},
                                  {"choice", choiceName(choice)}}
        .dump();
}

std::string DuelLog::frameLine(int frame, const std::array<int, 2>& scores, int winner) {
    return nlohmann::ordered_json{{"frame", frame}, {"kind", "frame"}, {"scores", scores}, {"winner", winner}}.dump();
}
