#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>

#include "Game/FrameForTwo.h"

// What the player chooses once and the game keeps between runs: the players' names, the shot preview
// in each kind of play, the computer's level, the length of a match, the sound and the camera's
// field of view. As JSON (the options file):
//   {"names": ["PLAYER 1", "PLAYER 2"],
//    "preview": {"practice": "whole", "frames": "short", "computer": "off"},
//    "level": 3, "difficulty": "club", "best_of": 5, "sound": true, "volume": 80, "field_of_view": 50}
struct Options {
    using Preview = FrameForTwo::Preview;

    static constexpr std::size_t LONGEST_NAME = 16; // characters
    static constexpr int LOWEST_LEVEL = 1;
    static constexpr int HIGHEST_LEVEL = 5;
    static constexpr int LOUDEST = 100;     // the volume, percent of full loudness
    static constexpr int NARROWEST_VIEW = 30; // the field of view, degrees, vertically
    static constexpr int WIDEST_VIEW = 80;
    // The difficulties of the person's cue, in the cue's own order: assisted, club, professional.
    static constexpr int DIFFICULTIES = 3;

    std::array<std::string, 2> names{{"PLAYER 1", "PLAYER 2"}};
    Preview practicePreview = Preview::WHOLE;
    Preview framesPreview = Preview::WHOLE;
    Preview computerPreview = Preview::WHOLE;
    int level = 3;
    int difficulty = 0; // of the person's cue, 0 to DIFFICULTIES - 1
    int bestOf = 1;
    bool sound = true;
    int volume = LOUDEST;
    int fieldOfView = 50; // degrees, as the camera starts

    bool operator==(const Options& other) const;
    bool operator!=(const Options& other) const { return !(*this == other); }

    nlohmann::json toJson() const;
    // Reads every option the document holds soundly; each one missing, of the wrong type or out of
    // range keeps its default. Returns an empty string when all were read, otherwise what was wrong
    // with the first one that was not and how many more there were.
    static std::string read(const nlohmann::json& document, Options& options);
    // Whether a name can be shown: 1 to LONGEST_NAME printable ASCII characters.
    static bool isName(const std::string& name);
    static std::string wordOf(Preview preview);
    static bool previewOf(const std::string& word, Preview& preview);
    // "assisted", "club", "professional".
    static const char* difficultyWord(int difficulty);
};
