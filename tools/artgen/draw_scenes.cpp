#include "painters.hpp"
namespace artgen {
void register_scenes(Registry&) {}
}
