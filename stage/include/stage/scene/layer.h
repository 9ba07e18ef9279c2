#pragma once

#include "stage/scene/node.h"

namespace stage {

// A full-screen container: anchored at its lower-left corner, as large as the visible area.
class Layer : public Node {
public:
    Layer();
    // Screens derive from Layer and build themselves here; false means the build failed.
    virtual bool init() { return true; }
};

}  // namespace stage
