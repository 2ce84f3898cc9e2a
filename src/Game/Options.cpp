/*
 * Turns the options into JSON and back, checking each value on the way in. Options::read walks a
 * table of fields, each pairing a JSON key with a reader that either stores its value or returns a
 * reason and leaves its target alone. One bad option therefore costs only itself, and the reasons
 * are boiled down to a single line. The words for previews and difficulties are shared by both
 * directions, so what toJson writes can be read again.
 */
#include "Game/Options.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace {
using json = nlohmann::json;

const Options::Preview PREVIEWS[] = {Options::Preview::WHOLE, Options::Preview::SHORT, Options::Preview::OFF};
const char* const DIFFICULTY_WORDS[Options::DIFFICULTIES] = {"assisted", "club", "professional"};

std::string difficultyIn(const json& value, int& difficulty) {
    // The type is tested before get, which would throw on a value that is not a string. The
    // position of the word is the stored number: "club" gives 1.
    for (int d = 0; d < Options::DIFFICULTIES; ++d)
        if (value.is_string() && value.get<std::string>() == DIFFICULTY_WORDS[d]) {
            difficulty = d;
            return "";
        }
    return "not one of assisted, club, professional";
}

// One option's reader: the reason it cannot be read from its value, or empty once it is stored.
struct Field {
    const char* name;
    std::function<std::string(const json&, Options&)> read;
};

std::string wholeIn(const json& value, int lowest, int highest, int& target) {
    if (!value.is_number_integer())
        return "not a whole number";
    const json::number_integer_t number = value.get<json::number_integer_t>();
    // Compared in the wide integer type before the cast: 4294967299 narrowed first would typically
    // become 3 and pass as a level.
    if (number < lowest || number > highest)
        return "out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
    target = static_cast<int>(number);
    return "";
}

std::string previewIn(const json& value, Options::Preview& target) {
    if (!value.is_string() || !Options::previewOf(value.get<std::string>(), target))
        return "not one of whole, short, off";
    return "";
}

std::string namesIn(const json& value, std::array<std::string, 2>& names) {
    if (!value.is_array() || value.size() != names.size())
        return "not a list of two names";
    // Both names are checked before either is stored, so one bad name keeps the old pair.
    for (const json& name : value)
        if (!name.is_string() || !Options::isName(name.get<std::string>()))
            return "a name of 1 to " + std::to_string(Options::LONGEST_NAME) + " plain characters each";
    names = {{value[0].get<std::string>(), value[1].get<std::string>()}};
    return "";
}

std::string bestOfIn(const json& value, int& bestOf) {
    // Read into a local first: an even number can pass the range check, and must not reach bestOf
    // before it is refused.
    int frames = 0;
    const std::string why = wholeIn(value, 1, FrameForTwo::LONGEST_MATCH, frames);
    if (!why.empty())
        return why;
    if (frames % 2 == 0)
        return "not an odd number";
    bestOf = frames;
    return "";
}

std::string previewsIn(const json& value, Options& options) {
    if (!value.is_object())
        return "not an object";
    // Works on a copy so that the three previews are taken together or not at all: a sound
    // "practice" followed by a bad "computer" changes nothing. The copy also carries the options
    // read so far, such as the names, so assigning it back loses none of them.
    Options read = options;
    const std::pair<const char*, Options::Preview*> modes[] = {{"practice", &read.practicePreview},
                                                               {"frames", &read.framesPreview},
                                                               {"computer", &read.computerPreview}};
    for (const auto& [mode, target] : modes) {
        if (!value.contains(mode))
            return std::string(mode) + ": missing";
        const std::string why = previewIn(value[mode], *target);
        if (!why.empty())
            return std::string(mode) + ": " + why;
    }
    options = read;
    return "";
}

const std::vector<Field>& fields() {
    // Built on the first call and kept. The order matters to the message: the earliest entry that
    // fails is the one named in full. A new option needs an entry here as well as in toJson and
    // operator==.
    static const std::vector<Field> all = {
        {"names", [](const json& v, Options& o) { return namesIn(v, o.names); }},
        {"preview", previewsIn},
        {"level",
         [](const json& v, Options& o) { return wholeIn(v, Options::LOWEST_LEVEL, Options::HIGHEST_LEVEL, o.level); }},
        {"difficulty", [](const json& v, Options& o) { return difficultyIn(v, o.difficulty); }},
        {"best_of", [](const json& v, Options& o) { return bestOfIn(v, o.bestOf); }},
        {"sound",
         [](const json& v, Options& o) {
             if (!v.is_boolean())
                 return std::string("not true or false");
             o.sound = v.get<bool>();
             return std::string();
         }},
        {"volume", [](const json& v, Options& o) { return wholeIn(v, 0, Options::LOUDEST, o.volume); }},
        {"field_of_view",
         [](const json& v, Options& o) {
             return wholeIn(v, Options::NARROWEST_VIEW, Options::WIDEST_VIEW, o.fieldOfView);
         }},
    };
    return all;
}
} // namespace

bool Options::operator==(const Options& other) const {
    return names == other.names && practicePreview == other.practicePreview &&
           framesPreview == other.framesPreview && computerPreview == other.computerPreview &&
           level == other.level && difficulty == other.difficulty && bestOf == other.bestOf && sound == other.sound && volume == other.volume &&
           fieldOfView == other.fieldOfView;
}

json Options::toJson() const {
    return {{"names", names},
            {"preview",
             {{"practice", wordOf(practicePreview)},
              {"frames", wordOf(framesPreview)},
              {"computer", wordOf(computerPreview)}}},
            {"level", level},
            {"difficulty", difficultyWord(difficulty)},
            {"best_of", bestOf},
            {"sound", sound},
            {"volume", volume},
            {"field_of_view", fieldOfView}};
}

std::string Options::read(const json& document, Options& options) {
    if (!document.is_object())
        return "not a JSON object";
    std::string first;
    int more = 0;
    for (const Field& field : fields()) {
        // The key is looked up first because the const operator[] may not be used with an absent
        // one. A missing option counts as a failure like a bad value.
        const std::string why =
            document.contains(field.name) ? field.read(document[field.name], options) : std::string("missing");
        if (why.empty())
            continue;
        if (first.empty())
            first = std::string(field.name) + ": " + why;
        else
            ++more;
    }
    // With level 9 and volume 150 in an otherwise sound document, level comes first in the table,
    // so the result is "level: out of range (1 to 5) (and 1 more)".
    if (!first.empty() && more > 0)
        first += " (and " + std::to_string(more) + " more)";
    return first;
}

const char* Options::difficultyWord(int difficulty) {
    // A number outside the table falls back to "assisted", which keeps the index inside the array.
    return DIFFICULTY_WORDS[difficulty >= 0 && difficulty < DIFFICULTIES ? difficulty : 0];
}

bool Options::isName(const std::string& name) {
    // Length is counted in bytes. A byte beyond ASCII fails the range test whether char is signed
    // or not, so accented letters are refused.
    return !name.empty() && name.size() <= LONGEST_NAME &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::string Options::wordOf(Preview preview) {
    std::string word = FrameForTwo::nameOf(preview);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return word;
}

bool Options::previewOf(const std::string& word, Preview& preview) {
    // Each candidate is compared through wordOf, so only the lower-case spelling matches: "Whole"
    // is refused. With no match, preview keeps its value.
    for (const Preview candidate : PREVIEWS)
        if (word == wordOf(candidate)) {
            preview = candidate;
            return true;
        }
    return false;
}
