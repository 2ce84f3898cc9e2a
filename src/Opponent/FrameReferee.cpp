/*
 * Lets the frame rules judge shots on a Layout: the balls in play are converted to the rules'
 * form, and the judgement is written back to the layout and to the state kept here. Each judge
 * call starts from the state the last one left, so shots must be judged in playing order.
 */
#include "Opponent/FrameReferee.h"

#include "Game/Respotter.h"
#include "Opponent/Layout.h"

std::unique_ptr<Referee> FrameReferee::clone() const {
    return std::make_unique<FrameReferee>(*this);
}

TableLayout FrameReferee::tableLayoutOf(const Layout& layout) {
    TableLayout table;
    for (const LaidBall& ball : layout.balls)
        if (ball.inPlay)
            table.push_back({ball.number, ball.colour, ball.position});
    return table;
}

void FrameReferee::putBack(const FrameRules::Judgement& judgement, Layout& layout) {
    for (const FrameRules::Respot& respot : judgement.respots) {
        if (LaidBall* ball = layout.numbered(respot.number)) {
            ball->position = respot.place;
            ball->inPlay = true;
        }
    }
    LaidBall* cue = layout.cueBall();
    // The cue ball comes after the colours, so that its place is chosen with the re-spotted ones
    // already on the table.
    if (cue != nullptr && !cue->inPlay) {
        cue->position = Respotter::cueBallPlace(layout.centresInPlay());
        cue->inPlay = true;
    }
}

Referee::Verdict FrameReferee::judge(const Layout& before, const ShotRecord& record, Layout& after) {
    // Read before current is replaced, since the next state may name the other player.
    const int striker = current.toPlay;
    const FrameRules::Judgement judgement =
        FrameRules::judge(current, tableLayoutOf(before), record, tableLayoutOf(after));
    putBack(judgement, after);
    current = judgement.next;
    Verdict verdict;
    verdict.points = judgement.points;
    verdict.penalty = judgement.foul ? judgement.foul->penalty : 0;
    verdict.visitGoesOn = !judgement.foul && !judgement.frameOver && judgement.nextToPlay == striker;
    return verdict;
}
