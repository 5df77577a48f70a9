/*
 * Sorts the words of a command line, in one pass from left to right, into platform settings and
 * words left for the program. A value may be joined to its option by an equals sign or follow as
 * the next word; both forms go through one lambda in the loop. The first error ends the pass, so
 * settings read before it stay in the result beside the message. Help and version only set flags,
 * and a bad option after them is still reported.
 */
#include "platform/program/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Accepts the text only when strtod consumes it to the end: "12x" stops at the x and fails.
// Infinities and NaN fail too, and `value` is left as it was on failure.
bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old error would otherwise
    // spoil a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Must list every option whose branch below calls `value`; one left out would work as two words
// but be refused as unknown when written with an equals sign.
bool TakesValue(const std::string& name) {
    for (const char* option : {"--keys", "--seed", "--clock", "--sound-log", "--trace", "--record",
                               "--scale", "--folder"})
        if (name == option) return true;
    return false;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string a = arguments[i];
        if (optionsEnded) {
            o.arguments.push_back(a);
            continue;
        }
        // --keys=FILE is the same as --keys FILE.
        bool hasInlineValue = false;
        std::string inlineValue;
        size_t equals = a.find('=');
        // Splits only after a name that takes a value, so a program word such as "a=b" stays whole
        // and "--headless=1" ends up as an unknown option.
        if (equals != std::string::npos && TakesValue(a.substr(0, equals))) {
            hasInlineValue = true;
            inlineValue = a.substr(equals + 1);
            a.resize(equals);
        }
        // Without a joined value this takes the next word and moves `i` past it, whatever it
        // begins with, so "--seed -5" gives -5.
        auto value = [&](std::string& out) {
            if (hasInlineValue) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                parsed.error = a + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (a == "--") {
            // The "--" itself is not passed on; every later word goes to the program even if it
            // looks like an option.
            optionsEnded = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help") {
            parsed.help = true;
        } else if (a == "--version") {
            parsed.version = true;
        } else if (a == "--keys" || a == "--sound-log" || a == "--trace" || a == "--record") {
            if (!value(text)) break;
            if (text.empty()) {
                parsed.error = a + " needs a file name";
                break;
            }
            (a == "--keys"        ? o.keysFile
             : a == "--sound-log" ? o.soundLog
             : a == "--trace"     ? o.traceFile
                                  : o.recordFile) = text;
        } else if (a == "--folder") {
            if (!value(o.folder)) break;
            if (o.folder.empty()) {
                parsed.error = "--folder needs a folder name";
                break;
            }
        } else if (a == "--seed") {
            if (!value(text)) break;
            if (!ReadNumber(text, o.seed)) {
                parsed.error = "--seed needs a number, not \"" + text + "\"";
                break;
            }
            // Kept apart from the number because 0 is a valid seed.
            o.haveSeed = true;
        } else if (a == "--clock") {
            if (!value(text)) break;
            double s = 0;
            // Fractions pass: 86399.5 is accepted, 86400 is not.
            if (!ReadNumber(text, s) || s < 0 || s >= 86400) {
                parsed.error =
                    "--clock needs seconds after midnight (0 to 86399), not \"" + text + "\"";
                break;
            }
            o.clockStart = s;
            o.haveClock = true;
        } else if (a == "--scale") {
            if (!value(text)) break;
            double s = 0;
            // "2.0" passes as 2 and "2.5" fails; the range check also keeps the cast to int below
            // exact.
            if (!ReadNumber(text, s) || s < 1 || s > 16 || s != std::floor(s)) {
                parsed.error = "--scale needs a whole number from 1 to 16, not \"" + text + "\"";
                break;
            }
            o.scale = static_cast<int>(s);
        } else if (a.size() > 1 && a[0] == '-') {
            // A mistyped option would otherwise start the program as an
            // argument; a lone "-" is a plain word, as everywhere.
            parsed.error = "unknown option " + arguments[i];
            parsed.unknownOption = true;
            break;
        } else {
            o.arguments.push_back(a);
        }
    }
    return parsed;
}

// The bounds between words are lost: "a b" and "c" give the same line as "a", "b" and "c".
std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ' ';
        line += arguments[i];
    }
    return line;
}

}  // namespace platform
