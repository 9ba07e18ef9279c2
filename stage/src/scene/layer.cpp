/*
 * Gives a new layer the director's visible size as its content size.
 */
#include "stage/scene/layer.h"

#include "stage/director/director.h"

namespace stage {

Layer::Layer() { setContentSize(director().visibleSize()); }

}  // namespace stage
