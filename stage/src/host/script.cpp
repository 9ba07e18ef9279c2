/*
 * Turns lines of a driver script into Command values, or into a message that says what is wrong
 * with them. readLine() takes one line of bounded length from a stream; parseLine() splits it into
 * words, finds the first in the grammar table, checks the number of arguments and calls that
 * entry's builder. Builders index the words freely because the count has been checked by then;
 * path(), whose entry admits any count, checks it itself. An error travels back as the string
 * alternative of a variant.
 */
#include "stage/host/script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace stage::script {
namespace {

// Splits at blanks, tabs and carriage returns, so lines with Windows endings parse too. The words
// are views into `line` and last no longer than it does, which is why builders copy names into
// std::string.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word has to be used up, so "1.5x" and an empty word fail. from_chars also reads
    // "inf" and "nan", which would slip through later range checks or spoil the arithmetic;
    // isfinite() stops them here.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The whole of `text` as an int, or nothing.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

using Args = std::vector<std::string_view>;
using Result = std::variant<Command, std::string>;

// "'word'"; built by appending, which keeps GCC 12's -Wrestrict false alarm about
// literal + temporary string away.
// Long words are cut, so that an error line stays short.
std::string quoted(std::string_view word) {
    constexpr std::size_t Shown = 60;
    std::string out = "'";
    out.append(word.substr(0, Shown)).append(word.size() > Shown ? "…'" : "'");
    return out;
}

std::string notNumber(std::string_view w) { return quoted(w).append(" is not a number"); }

// Reads the coordinates at args[first], args[first + 1].
std::variant<Vec2, std::string> point(const Args& args, std::size_t first) {
    auto x = number(args[first]);
    if (!x) return notNumber(args[first]);
    auto y = number(args[first + 1]);
    if (!y) return notNumber(args[first + 1]);
    // Checked while still double, before the narrowing to float.
    if (std::abs(*x) > MaxCoordinate || std::abs(*y) > MaxCoordinate) return std::string("coordinates out of range");
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::variant<int, std::string> steps(std::string_view w) {
    const auto n = wholeNumber(w);
    if (!n) return quoted(w).append(" is not a whole number");
    // Zero is refused because drag() in the player divides by the number of moves.
    if (*n < 1 || *n > MaxDragSteps)
        return std::string("the number of moves must be 1 to ").append(std::to_string(MaxDragSteps));
    return *n;
}

// Builds the commands that consist of a single position: tap, down, move and up.
template <class T>
Result onePoint(const Args& a) {
    auto p = point(a, 1);
    if (auto* e = std::get_if<std::string>(&p)) return *e;
    return T{std::get<Vec2>(p)};
}

Result drag(const Args& a) {
    auto from = point(a, 1);
    if (auto* e = std::get_if<std::string>(&from)) return *e;
    auto to = point(a, 3);
    if (auto* e = std::get_if<std::string>(&to)) return *e;
    auto n = steps(a[5]);
    if (auto* e = std::get_if<std::string>(&n)) return *e;
    return Drag{std::get<Vec2>(from), std::get<Vec2>(to), std::get<int>(n)};
}

Result dragNode(const Args& a) {
    auto to = point(a, 2);
    if (auto* e = std::get_if<std::string>(&to)) return *e;
    auto n = steps(a[4]);
    if (auto* e = std::get_if<std::string>(&n)) return *e;
    return DragNode{std::string(a[1]), std::get<Vec2>(to), std::get<int>(n)};
}

// path X1 Y1 X2 Y2 … N
Result path(const Args& a) {
    // The command word and the closing number of moves make two, and each point adds two more, so
    // a good line has an even number of words. "path 0 0 10 0 5" has six, the fewest allowed.
    if (a.size() < 6 || a.size() % 2 != 0) {
        return std::string("'path' takes two or more pairs of coordinates and then the number of moves");
    }
    // Tested before the loop, so an overlong line fails without its points being read.
    if ((a.size() - 2) / 2 > MaxPathPoints) {
        return std::string("a path has at most ").append(std::to_string(MaxPathPoints)).append(" points");
    }
    Path p;
    // The bound keeps the last word, the number of moves, out of the pairs: with six words i takes
    // the values 1 and 3.
    for (std::size_t i = 1; i + 1 < a.size(); i += 2) {
        auto at = point(a, i);
        if (auto* e = std::get_if<std::string>(&at)) return *e;
        p.points.push_back(std::get<Vec2>(at));
    }
    auto n = steps(a.back());
    if (auto* e = std::get_if<std::string>(&n)) return *e;
    p.steps = std::get<int>(n);
    // The moves are given per leg, so steps() alone does not limit the total: three points with 10
    // moves make two legs and 20 moves. The product is taken in long long, so it cannot overflow
    // an int.
    if (static_cast<long long>(p.points.size() - 1) * p.steps > MaxDragSteps) {
        return std::string("a path makes at most ").append(std::to_string(MaxDragSteps)).append(" moves");
    }
    return p;
}

// finger N down|move|up X Y
Result finger(const Args& a) {
    const auto n = wholeNumber(a[1]);
    if (!n || *n < 0 || *n > MaxFinger) {
        return std::string("a finger is a number from 0 to ").append(std::to_string(MaxFinger));
    }
    static const std::map<std::string_view, Phase> phases{
        {"down", Phase::Down}, {"move", Phase::Move}, {"up", Phase::Up}};
    const auto phase = phases.find(a[2]);
    if (phase == phases.end()) return quoted(a[2]).append(" is not down, move or up");
    auto at = point(a, 3);
    if (auto* e = std::get_if<std::string>(&at)) return *e;
    return Finger{*n, phase->second, std::get<Vec2>(at)};
}

Result wait(const Args& a) {
    auto s = number(a[1]);
    if (!s) return notNumber(a[1]);
    // number() has already refused NaN, so these two comparisons cover every bad value.
    if (*s < 0 || *s > MaxWaitSeconds) {
        return std::string("a wait must be 0 to ")
            .append(std::to_string(static_cast<int>(MaxWaitSeconds)))
            .append(" seconds");
    }
    return Wait{*s};
}

// One command's argument limits, not counting the command word, and the function that builds it
// from all the words, where args[0] is the command itself.
struct Grammar {
    std::size_t minArgs, maxArgs;
    std::function<Result(const Args&)> build;
};

// The table is built on the first call and shared from then on. A new command needs an entry here,
// and its limits must cover every index its builder reads.
const std::map<std::string_view, Grammar>& grammar() {
    static const std::map<std::string_view, Grammar> table{
        {"wait", {1, 1, wait}},
        {"tap", {2, 2, onePoint<Tap>}},
        {"down", {2, 2, onePoint<Down>}},
        {"move", {2, 2, onePoint<Move>}},
        {"up", {2, 2, onePoint<Up>}},
        {"drag", {5, 5, drag}},
        {"tapnode", {1, 1, [](const Args& a) -> Result { return TapNode{std::string(a[1])}; }}},
        {"dragnode", {4, 4, dragNode}},
        {"path", {0, std::numeric_limits<std::size_t>::max(), path}},
        {"finger", {4, 4, finger}},
        {"background", {0, 0, [](const Args&) -> Result { return Background{}; }}},
        {"foreground", {0, 0, [](const Args&) -> Result { return Foreground{}; }}},
        {"shot", {1, 1, [](const Args& a) -> Result { return Shot{std::string(a[1])}; }}},
        {"state", {0, 0, [](const Args&) -> Result { return State{}; }}},
        {"memory", {0, 0, [](const Args&) -> Result { return Memory{}; }}},
        {"frames", {0, 0, [](const Args&) -> Result { return Frames{}; }}},
        {"tree",
         {0, 1, [](const Args& a) -> Result { return Tree{a.size() > 1 ? std::string(a[1]) : std::string()}; }}},
    };
    return table;
}

}  // namespace

std::variant<Command, std::string> parseLine(std::string_view line) {
    const Args args = words(line);
    // A comment or empty line is a valid command that does nothing, so callers need no special
    // case. A "#" counts only at the start of the first word; further on it is part of an
    // argument.
    if (args.empty() || args[0].starts_with("#")) return Command{Blank{}};
    const auto it = grammar().find(args[0]);
    if (it == grammar().end()) return std::string("unknown command ").append(quoted(args[0]));
    const std::size_t given = args.size() - 1;
    if (given < it->second.minArgs || given > it->second.maxArgs) {
        const auto& g = it->second;
        // "or" reads correctly because the one entry with differing limits that can fail here is
        // tree, with 0 or 1; path accepts every count and never gets this far.
        const std::string wanted = g.minArgs == g.maxArgs
                                       ? std::to_string(g.minArgs)
                                       : std::to_string(g.minArgs) + " or " + std::to_string(g.maxArgs);
        return quoted(args[0]) + " takes " + wanted + " argument" + (g.maxArgs == 1 ? "" : "s") + ", got " +
               std::to_string(given);
    }
    return it->second.build(args);
}

// Reads up to a newline, which is dropped, and never stores more than MaxLineBytes, however long
// the input line is.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (bool any = false;; any = true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; the call after it finds
            // nothing and returns End.
            return any ? LineRead::Line : LineRead::End;
        }
        if (c == '\n') return LineRead::Line;
        // The newline test comes first, so a line of exactly MaxLineBytes is accepted. On TooLong
        // the rest of the line stays in the stream, and another call would start in the middle of
        // it.
        if (line.size() == MaxLineBytes) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace stage::script
