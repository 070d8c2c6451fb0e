#pragma once

// Node trees in the log, for debugging.

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace utils {

/// The name of the node's class; "Unknown" for null.
std::string _getNodeClass(const engine::Node* node);

/// The node's ancestors, then its descendants.
void debugDumpNodeHierarchy(const engine::Node* node);
void debugDumpParentHierarchy(const engine::Node* node, int depth = 0);
void debugDumpChildHierarchy(const engine::Node* node, int depth = 0);
void debugDumpNodeDetails(std::string_view label, const engine::Node* node);

}
