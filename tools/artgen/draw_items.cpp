#include "painters.hpp"
namespace artgen {
void register_items(Registry&) {}
}
