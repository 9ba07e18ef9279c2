/*
 * A new scene takes the director's visible size as its own.
 */
#include "stage/scene/scene.h"

#include "stage/director/director.h"

namespace stage {

Scene::Scene() { setContentSize(director().visibleSize()); }

}  // namespace stage
