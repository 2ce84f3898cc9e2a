/*
 * Loads and saves the options as indented JSON text, with KeptFile doing the file work. Both
 * directions ask path for the file name first and carry one reason string along for the console
 * line.
 */
#include "Game/OptionsFile.h"

#include <ostream>

#include "Common/KeptFile.h"

const char* const OptionsFile::DEFAULTS = "OPTIONS:: DEFAULTS: ";
const char* const OptionsFile::SAVED = "OPTIONS:: SAVED ";
const char* const OptionsFile::NOT_SAVED = "OPTIONS:: NOT SAVED: ";

std::string OptionsFile::path(std::string& why) {
    const std::string folder = KeptFile::configFolder(why);
    return folder.empty() ? "" : folder + "/options.json";
}

Options OptionsFile::load(std::ostream& console) {
    Options options;
    std::string why;
    const std::string file = path(why);
    if (file.empty()) {
        console << DEFAULTS << why << '\n';
        return options;
    }
    std::string text;
    switch (KeptFile::read(file, text, why)) {
    case KeptFile::Found::MISSING:
        console << DEFAULTS << file << ": no such file\n";
        return options;
    case KeptFile::Found::UNREADABLE:
        console << DEFAULTS << file << ": " << why << '\n';
        return options;
    case KeptFile::Found::READ:
        break;
    }
    // Parsing runs with exceptions off, so broken text comes back as a discarded value to test
    // instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        why = "not JSON";
    else
        why = Options::read(document, options);
    // A fault is reported but options is not reset: the caller gets whatever Options::read left in
    // it.
    if (!why.empty())
        console << DEFAULTS << file << ": " << why << '\n';
    return options;
}

bool OptionsFile::save(const Options& options, std::ostream& console) {
    std::string why;
    const std::string file = path(why);
    // An empty path is not caught here; it goes on to writeAndReport together with its reason.
    return KeptFile::writeAndReport(file, why, options.toJson().dump(2) + "\n", SAVED, NOT_SAVED, console);
}
