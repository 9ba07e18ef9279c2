#include "painters.hpp"
namespace artgen {
void register_ui(Registry&) {}
}
