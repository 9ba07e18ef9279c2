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

void register_face(Registry& r);
void register_body(Registry& r);
void register_tools(Registry& r);
void register_ui(Registry& r);
void register_items(Registry& r);
void register_scenes(Registry& r);
void register_album(Registry& r);

inline Registry all_painters()
{
    Registry r;
    register_face(r);
    register_body(r);
    register_tools(r);
    register_ui(r);
    register_items(r);
    register_scenes(r);
    register_album(r);
    return r;
}

}  // namespace artgen
