#include "painters.hpp"
namespace artgen {
void register_tools(Registry&) {}
}
