// Painters draw one kind of picture; the manifest names the kind.
#pragma once

#include "canvas.hpp"
#include "manifest.hpp"

#include <functional>
#include <map>
#include <string>

namespace artgen {

using Painter = std::function<void(Canvas&, const Picture&)>;
using Registry = std::map<std::string, Painter>;

void registerFace(Registry& r);
void registerBody(Registry& r);
void registerTools(Registry& r);
void registerUi(Registry& r);
void registerItems(Registry& r);
void registerScenes(Registry& r);
void registerAlbum(Registry& r);

// Builds a new map on each call, with every register function adding to the same one. A manifest
// kind can be drawn only if one of these calls registers it; writePictures reports the others.
inline Registry allPainters()
{
    Registry r;
    registerFace(r);
    registerBody(r);
    registerTools(r);
    registerUi(r);
    registerItems(r);
    registerScenes(r);
    registerAlbum(r);
    return r;
}

}  // namespace artgen
