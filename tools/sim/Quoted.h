#pragma once

#include <string>

// A name or a value given on the command line or in a file, in single quotes, fit for one line of a
// message: line breaks, other control characters, quotes and backslashes come out as escapes
// (\n, \t, \', \\, \xNN), so that a refusal is always one line whatever it echoes.
std::string quotedOnOneLine(const std::string& text);
