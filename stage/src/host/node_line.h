#pragma once

#include <string>

namespace stage {

class Node;

// The driver's description of one node:
// "node DEPTH CLASS NAME pic=FILE pos=X,Y scale=SX,SY rot=R opacity=O visible=0|1 z=Z box=X,Y,W,H".
[[nodiscard]] std::string describeNode(const Node& node, int depth);
// A number with at most two decimals and no trailing zeros.
[[nodiscard]] std::string formatNumber(double value);

}  // namespace stage
