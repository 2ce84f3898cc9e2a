/*
 * Turns judged shots into counts for each player, one Pair of Figures per frame, and writes them
 * to JSON and reads them back. shotJudged does the main work: it settles a waiting safety, classes
 * the shot as a pot attempt or a safety, copies the scores, and extends the visit or closes it
 * through endVisit, which turns its points into breaks. visitor, visitPoints and safetyBy carry
 * state from one shot to the next, and newFrame resets them. match adds the frames up when asked,
 * so no match total is stored.
 */
#include "Game/Statistics.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"

namespace {
using Figures = Statistics::Figures;

// The counts by their names in JSON, in the order they are written.
const std::pair<const char*, int Figures::*> COUNTS[] = {
    {"points", &Figures::points},
    {"pots_attempted", &Figures::potsAttempted},
    {"pots_made", &Figures::potsMade},
    {"long_pots_attempted", &Figures::longPotsAttempted},
    {"long_pots_made", &Figures::longPotsMade},
    {"safeties", &Figures::safeties},
    {"safeties_leaving_no_pot", &Figures::safetiesLeavingNoPot},
    {"fouls", &Figures::fouls},
    {"points_given_away", &Figures::pointsGivenAway},
    {"highest_break", &Figures::highestBreak},
    {"breaks_50_to_99", &Figures::fiftyBreaks},
    {"centuries", &Figures::centuries},
};
const char* const SECONDS = "seconds_at_table";
// The most a count can sensibly reach in a match kept on disk.
const long MOST = 1000000;

// The pointer leads into layout itself, so it holds only while that vector lives unchanged. Null
// means no ball has the number.
const BallAt* ballNumbered(const TableLayout& layout, int number) {
    const auto found =
        std::find_if(layout.begin(), layout.end(), [&](const BallAt& ball) { return ball.number == number; });
    return found == layout.end() ? nullptr : &*found;
}

const BallAt* cueBallOf(const TableLayout& layout) {
    const auto found =
        std::find_if(layout.begin(), layout.end(), [](const BallAt& ball) { return ball.colour == WHITE; });
    return found == layout.end() ? nullptr : &*found;
}

// A foul outweighs points: a shot judged a foul is not a pot, even if its judgement carries
// points.
bool isMade(const Statistics::Shot& shot) {
    return !shot.judgement.foul && shot.judgement.points > 0;
}

double distanceBetween(const Vector& a, const Vector& b) {
    return static_cast<double>((a - b).magnitude());
}

// Accepts -1, for nobody, as well as a player's index, and leaves player as it was on failure.
bool readPlayer(const nlohmann::json& document, const char* key, int& player) {
    if (!document.contains(key) || !document[key].is_number_integer())
        return false;
    const long value = document[key].get<long>();
    if (value < -1 || value >= FrameRules::PLAYERS)
        return false;
    player = static_cast<int>(value);
    return true;
}
} // namespace

void Figures::add(const Figures& other) {
    // An int figure left out of COUNTS would be missing from totals, comparison and JSON alike.
    // The highest break is skipped here because it is not a sum: breaks of 40 and 60 give 60
    // together, not 100.
    for (const auto& [name, count] : COUNTS)
        if (count != &Figures::highestBreak)
            this->*count += other.*count;
    highestBreak = std::max(highestBreak, other.highestBreak);
    secondsAtTable += other.secondsAtTable;
}

bool Figures::operator==(const Figures& other) const {
    for (const auto& [name, count] : COUNTS)
        if (this->*count != other.*count)
            return false;
    return secondsAtTable == other.secondsAtTable;
}

nlohmann::ordered_json Figures::toJson() const {
    nlohmann::ordered_json document;
    for (const auto& [name, count] : COUNTS)
        document[name] = this->*count;
    document[SECONDS] = secondsAtTable;
    return document;
}

std::string Figures::read(const nlohmann::json& document, Figures& figures) {
    if (!document.is_object())
        return "figures: not an object";
    // Filled aside and copied out at the end, so a failure half way leaves the caller's figures
    // untouched.
    Figures read;
    for (const auto& [name, count] : COUNTS) {
        if (!document.contains(name) || !document[name].is_number_integer())
            return std::string(name) + ": not a whole number";
        const long value = document[name].get<long>();
        if (value < 0 || value > MOST)
            return std::string(name) + ": out of range (0 to " + std::to_string(MOST) + ")";
        read.*count = static_cast<int>(value);
    }
    // The test is written as "not at least 0" so that a NaN, for which >= is false, is refused
    // too.
    if (!document.contains(SECONDS) || !document[SECONDS].is_number() || !(document[SECONDS].get<double>() >= 0))
        return std::string(SECONDS) + ": not a number of seconds";
    read.secondsAtTable = document[SECONDS].get<double>();
    figures = read;
    return "";
}

// Drops the visit under way without recording it, so endVisit must have run first if its points
// are to count as a break.
void Statistics::newFrame() {
    perFrame.push_back(Pair());
    visitor = -1;
    visitPoints = 0;
    safetyBy = -1;
}

bool Statistics::sendsTowardsPocket(const Vector& cueCentre, const Vector& direction, const Vector& objectCentre) {
    // Where the cue ball's centre is when the two touch: 2 radii from the object ball's, along the line.
    const Vector toObject = objectCentre - cueCentre;
    // direction must have unit length: only then is this product a distance in metres, and the
    // subtraction below the square of the miss.
    const double along = static_cast<double>(toObject * direction);
    const double contact = 2 * BALLRADIUS;
    const double missBySquared = static_cast<double>(toObject.squareMagnitude()) - along * along;
    // Besides ruling out balls behind or too far aside, this keeps the square root below from a
    // negative number.
    if (along <= 0 || missBySquared > contact * contact)
        return false;
    // The centres touch before the nearest point of the line is reached. For a miss of one radius
    // R that is sqrt(4RR - RR), about 1.73 R, earlier, and the object ball leaves at 30 degrees to
    // the cue ball's line, the sine being R / 2R.
    const double travelled = along - std::sqrt(contact * contact - missBySquared);
    const Vector atContact = cueCentre + direction * static_cast<real>(travelled);
    const Vector sent = (objectCentre - atContact) * static_cast<real>(1 / contact);
    for (const Spot& pocket : POCKETS) {
        const Vector toPocket = Vector(static_cast<real>(pocket.first), 0, static_cast<real>(pocket.second)) - objectCentre;
        // The same split as above, now for the pocket: how far ahead along the object ball's path,
        // and how far to its side. Without the test on ahead, a pocket directly behind the ball
        // would count.
        const double ahead = static_cast<double>(toPocket * sent);
        const double wideSquared = static_cast<double>(toPocket.squareMagnitude()) - ahead * ahead;
        if (ahead > 0 && wideSquared <= POCKETSIZE * POCKETSIZE)
            return true;
    }
    return false;
}

bool Statistics::isPotAttempt(const Shot& shot) {
    // A made pot is an attempt whatever the line shows, so potsMade cannot outgrow potsAttempted.
    if (isMade(shot))
        return true;
    const BallAt* cue = cueBallOf(shot.layout);
    const BallAt* object = ballNumbered(shot.layout, shot.record.firstStruck);
    return cue != nullptr && object != nullptr && FrameRules::isOn(shot.before, object->colour) &&
           sendsTowardsPocket(cue->centre, shot.direction, object->centre);
}

void Statistics::shotJudged(const Shot& shot) {
    // of() takes the last element of perFrame, so there must be one before any figures are
    // touched.
    if (perFrame.empty())
        newFrame();
    const int striker = shot.striker;
    const int other = 1 - striker;
    const FrameRules::Judgement& judgement = shot.judgement;
    Figures& figures = of(striker);
    const bool made = isMade(shot);
    // Settled before this shot can set safetyBy anew. Anything but a made pot counts as leaving no
    // pot, a foul included.
    if (safetyBy == other) {
        of(other).safetiesLeavingNoPot += made ? 0 : 1;
        safetyBy = -1;
    }
    if (isPotAttempt(shot)) {
        const BallAt* cue = cueBallOf(shot.layout);
        const BallAt* object = ballNumbered(shot.layout, shot.record.firstStruck);
        // A made pot gets here even when a ball was not found in the layout, so null is checked
        // again; such a pot is not counted as long.
        const bool isLong = cue != nullptr && object != nullptr && distanceBetween(cue->centre, object->centre) >= LONG_POT;
        ++figures.potsAttempted;
        figures.potsMade += made ? 1 : 0;
        figures.longPotsAttempted += isLong ? 1 : 0;
        figures.longPotsMade += isLong && made ? 1 : 0;
    } else if (!judgement.foul) {
        ++figures.safeties;
        safetyBy = striker;
    }
    // Stands apart from the branches above because a foul can also be a failed pot attempt. A foul
    // with no attempt is neither pot nor safety.
    if (judgement.foul) {
        ++figures.fouls;
        figures.pointsGivenAway += judgement.foul->penalty;
    }
    // Assigned, not added: the judgement's scores replace the old ones for both players.
    for (std::size_t player = 0; player < FrameRules::PLAYERS; ++player)
        of(static_cast<int>(player)).points = judgement.scores[player];
    if (visitor != striker)
        endVisit();
    visitor = striker;
    // Added before the visit can end, so a scoring shot that ends the frame belongs to the break.
    // Shots of 1 and 7 and then a miss make a break of 8, recorded on the miss.
    visitPoints += made ? judgement.points : 0;
    if (!made || judgement.frameOver)
        endVisit();
}

// With no visit open, visitor is -1 and nothing is recorded, so a second call changes nothing. A
// visit of 72 adds one to fiftyBreaks, one of 104 adds one to centuries only.
void Statistics::endVisit() {
    if (visitor >= 0 && !perFrame.empty()) {
        Figures& figures = of(visitor);
        figures.highestBreak = std::max(figures.highestBreak, visitPoints);
        figures.fiftyBreaks += visitPoints >= FIFTY && visitPoints < CENTURY ? 1 : 0;
        figures.centuries += visitPoints >= CENTURY ? 1 : 0;
    }
    visitor = -1;
    visitPoints = 0;
}

void Statistics::frameEnded() {
    endVisit();
    // A waiting safety lapses uncounted, so that a shot in the next frame cannot settle it.
    safetyBy = -1;
}

void Statistics::addTime(int player, double seconds) {
    if (perFrame.empty())
        newFrame();
    if (player >= 0 && player < FrameRules::PLAYERS && seconds > 0)
        of(player).secondsAtTable += seconds;
}

// A break still running shows in points, but not in highestBreak or the break counts until
// endVisit records it.
Statistics::Pair Statistics::match() const {
    Pair total;
    for (const Pair& frame : perFrame)
        for (std::size_t player = 0; player < total.size(); ++player)
            total[player].add(frame[player]);
    return total;
}

nlohmann::json Statistics::toJson() const {
    nlohmann::json frames = nlohmann::json::array();
    for (const Pair& frame : perFrame)
        frames.push_back({frame[0].toJson(), frame[1].toJson()});
    return {{"frames", frames}, {"visitor", visitor}, {"visit_points", visitPoints}, {"safety_by", safetyBy}};
}

std::string Statistics::read(const nlohmann::json& document, Statistics& statistics) {
    if (!document.is_object() || !document.contains("frames") || !document["frames"].is_array())
        return "statistics: no list of frames";
    Statistics read;
    for (const nlohmann::json& frame : document["frames"]) {
        if (!frame.is_array() || frame.size() != FrameRules::PLAYERS)
            return "statistics: a frame is not a pair of players' figures";
        Pair pair;
        for (std::size_t player = 0; player < pair.size(); ++player) {
            const std::string why = Figures::read(frame[player], pair[player]);
            if (!why.empty())
                return "statistics: " + why;
        }
        read.perFrame.push_back(pair);
    }
    const bool visitRead = readPlayer(document, "visitor", read.visitor) && document.contains("visit_points") &&
                           document["visit_points"].is_number_integer() &&
                           readPlayer(document, "safety_by", read.safetyBy);
    if (!visitRead)
        return "statistics: the visit under way cannot be read";
    const long points = document["visit_points"].get<long>();
    // Points with no visitor would belong to nobody, so with visitor -1 only 0 is accepted.
    if (points < 0 || points > MOST || (read.visitor < 0 && points != 0))
        return "statistics: visit_points out of range";
    read.visitPoints = static_cast<int>(points);
    statistics = read;
    return "";
}

bool Statistics::operator==(const Statistics& other) const {
    return perFrame == other.perFrame && visitor == other.visitor && visitPoints == other.visitPoints &&
           safetyBy == other.safetyBy;
}
