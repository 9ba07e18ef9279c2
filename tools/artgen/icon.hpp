// The game's icon: a smiling girl with a sparkle on a pink round, for the desktop, the
// window and the installed web app.
#pragma once

#include "canvas.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Round: the pink round alone, clear around it (desktop icons, the browser tab).
// FullBleed: pink to every edge with the face inside the middle 80 % circle, which is all
// a platform's mask may keep of a maskable icon (and what iOS rounds the corners of).
enum class IconShape { Round, FullBleed };

struct IconFile {
    std::string path;  // relative to the icons folder
    int size;
    IconShape shape;
};

// Draws the icon on a square canvas centred on (0, 0); at 32 pixels or less only what still
// reads there, bolder.
void drawIcon(Canvas& c, IconShape shape);

// Every icon file written: the freedesktop hicolor sizes, the web app's and the window's.
std::vector<IconFile> iconFiles();

// Writes them all under `dir`; false (with a line on stderr) if one cannot be written.
bool writeIcons(const std::filesystem::path& dir);

}  // namespace artgen
