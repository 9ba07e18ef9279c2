#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stage/base/geometry.h"

namespace stage::script {

// One line of a headless script. Points are on the game's design grid.
// clang-format off
struct Wait { double seconds; };
struct Tap { Vec2 at; };
struct Down { Vec2 at; };
struct Move { Vec2 at; };
struct Up { Vec2 at; };
struct Drag { Vec2 from, to; int steps; };
struct TapNode { std::string name; };
struct DragNode { std::string name; Vec2 to; int steps; };
// A stroke through several points: a move to the first, then `steps` evenly spaced moves
// along each leg, ending on each next point; the points between are rounded to whole
// design-grid numbers, as move lines would give them.
struct Path { std::vector<Vec2> points; int steps; };
struct Background {};
struct Foreground {};
struct Shot { std::string file; };
struct State {};
struct Tree { std::string name; };  // empty: every node
struct Memory {};                   // the process's peak and current resident memory
struct Frames {};                   // frames run and composed since the last `frames`
struct Blank {};                    // empty line or comment
// One phase of finger N, a touch of its own: the current touch of down, move and up is
// finger 0, so that several fingers can be down at once.
enum class Phase { Down, Move, Up };
struct Finger { int finger; Phase phase; Vec2 at; };
// clang-format on

using Command = std::variant<Wait, Tap, Down, Move, Up, Drag, TapNode, DragNode, Background, Foreground, Shot, State,
                             Tree, Memory, Frames, Blank, Path, Finger>;

// The command on a line, or the reason it is not one.
[[nodiscard]] std::variant<Command, std::string> parseLine(std::string_view line);

// Limits that keep a bad script from hanging the driver.
inline constexpr double MaxWaitSeconds = 6 * 3600;
inline constexpr float MaxCoordinate = 100000;
inline constexpr int MaxDragSteps = 10000;
inline constexpr std::size_t MaxPathPoints = 1000;  // and a path makes at most MaxDragSteps moves in all
inline constexpr std::size_t MaxLineBytes = 64 * 1024;
inline constexpr int MaxFinger = 9;

enum class LineRead { Line, End, TooLong };
// Reads the next line into `line`, without its '\n'. A line longer than MaxLineBytes is
// not read past that, so an endless one costs nothing: the script ends there.
[[nodiscard]] LineRead readLine(std::istream& in, std::string& line);

}  // namespace stage::script
