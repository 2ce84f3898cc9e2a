/*
 * Puts text in single quotes with control characters, quotes and backslashes escaped, so that a
 * message stays on one line.
 */
#include "Quoted.h"

#include <cstdio>

std::string quotedOnOneLine(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\'' || c == '\\')
            out += std::string("\\") + c;
        else if (byte < 0x20 || byte == 0x7f) {
            // Holds four characters, such as \x1b, and the closing null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else
            out += c;
    }
    return out + "'";
}
