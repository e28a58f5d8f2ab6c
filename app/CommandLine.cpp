/*
 * Turns the argument vector into a CommandLine value, or into nothing plus an error text, and
 * builds the help text. parse walks the arguments once from left to right with its own chain of
 * comparisons, while the flag table feeds only usage, so a new option has to be added in both
 * places. Checks that involve two options wait until the walk is over. A repeated option
 * overwrites its earlier value.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {
// Succeeds only when the number uses up the whole text: "12x" stops at the x and is refused, as
// are empty text, a leading space or plus sign, and a value too large for T. A refused "12x" has
// still written 12 to out, so callers must not use out after a false.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

std::span<const CommandLine::Flag> CommandLine::flags() {
    // Static storage keeps the returned span valid after the call.
    static constexpr Flag kFlags[] = {
        {"--headless", "", "same game, null backends, fixed frame delta"},
        {"--frames", "N", "stop after N frames"},
        {"--scene", "PATH", "load one template as the whole scene (engine demos, tests)"},
        {"--level", "N", "start at level N"},
        {"--autoplay", "", "a bot plays"},
        {"--autoplay-idle", "", "a bot only starts the level and never steers: proves every run ends"},
        {"--autoplay-bad", "", "a bot that takes bad items and the worse door: proves bad play misses the top"},
        {"--seed", "S", "seed of the random source"},
        {"--data-dir", "DIR", "where the preference store lives (default $XDG_DATA_HOME/vitalrun, else ~/.local/share/vitalrun)"},
        {"--screenshot", "FILE", "write the last frame as PNG (window mode)"},
        {"--ad-outcome", "OUTCOME", "what every advert does: reward (default), skip, fail, nofill or silent"},
        {"--window", "WxH", "window size in points for this run, e.g. 540x960"},
        {"--version", "", "print the version and build number"},
        {"--help", "", "print this help (also -h)"},
    };
    return kFlags;
}

std::string CommandLine::usage() {
    constexpr size_t kColumn = 24;
    std::string text = "usage: vitalrun [options]   plays Vital Run in a window\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name;
        if (*f.value) left += std::string(" ") + f.value;
        // Pads the left part to 24 characters so the help texts line up: "  --frames N" has 12 and
        // gets 12 spaces. A left part of 24 or more would still get one space.
        left.resize(std::max(kColumn, left.size() + 1), ' ');
        text += left + f.help + "\n";
    }
    return text;
}

// Expects error to be empty on entry, because the range checks below write their message only if
// nothing is there yet. argv[0], the program name, is skipped. --help and --version only set a
// field, so a bad argument after them still fails the parse.
std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps i past the value so that the loop doesn't read it as an option. The next argument
        // is taken whatever it looks like: "--scene --headless" makes "--headless" the path.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        auto number = [&](auto& out) {
            auto v = value();
            if (!v) return false;
            if (!parseNumber(*v, out)) {
                error = std::string(arg) + ": not a number: " + std::string(*v);
                return false;
            }
            return true;
        };
        if (arg == "--headless") cl.headless = true;
        else if (arg == "--autoplay") cl.autoplay = true;
        else if (arg == "--autoplay-idle") cl.autoplay = cl.autoplayIdle = true;
        else if (arg == "--autoplay-bad") cl.autoplay = cl.autoplayBad = true;
        else if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--version") cl.version = true;
        else if (arg == "--frames") {
            // Two failures meet here: "abc" has already set its message inside number, while -5
            // parses well and leaves error empty, so the range message is filled in. 0 is
            // accepted.
            if (!number(cl.frames) || cl.frames < 0) {
                if (error.empty()) error = "--frames must be 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--level") {
            if (!number(cl.level) || cl.level < 1) {
                if (error.empty()) error = "--level must be 1 or more";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            // The field is unsigned, so a negative seed is already refused by the number parser
            // and needs no range check.
            if (!number(cl.seed)) return std::nullopt;
        } else if (arg == "--ad-outcome") {
            auto v = value();
            if (!v) return std::nullopt;
            if (*v != "reward" && *v != "skip" && *v != "fail" && *v != "nofill" && *v != "silent") {
                error = "--ad-outcome must be reward, skip, fail, nofill or silent";
                return std::nullopt;
            }
            cl.adOutcome = std::string(*v);
        } else if (arg == "--window") {
            auto v = value();
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            // The missing x must be tested first, since x + 1 would wrap to 0 on npos. "540x960"
            // splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is not a whole
            // number.
            if (x == std::string_view::npos || !parseNumber(v->substr(0, x), cl.windowWidth) ||
                !parseNumber(v->substr(x + 1), cl.windowHeight) || cl.windowWidth < 1 || cl.windowHeight < 1) {
                error = "--window must be WxH, e.g. 540x960";
                return std::nullopt;
            }
        } else if (arg == "--scene" || arg == "--data-dir" || arg == "--screenshot") {
            auto v = value();
            if (!v) return std::nullopt;
            (arg == "--scene" ? cl.scene : arg == "--data-dir" ? cl.dataDir : cl.screenshot) = std::string(*v);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two flags doesn't matter.
    if (cl.headless && !cl.screenshot.empty()) {
        error = "--screenshot needs a window; drop --headless";
        return std::nullopt;
    }
    return cl;
}
