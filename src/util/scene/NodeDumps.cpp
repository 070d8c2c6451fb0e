#include "util/scene/NodeDumps.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace utils {

namespace {

using engine::Node;

void dumpLine(const Node* node, int depth) {
    const engine::Point anchor = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    engine::log("{:{}}{} (a=[{:.0f},{:.0f}] x={:.0f},y={:.0f},w={:.0f},h={:.0f})", "", depth, _getNodeClass(node),
                anchor.x, anchor.y, node->getPositionX(), node->getPositionY(), size.width, size.height);
}

}

std::string _getNodeClass(const Node* node) {
    if (!node) return "Unknown";
    const char* mangled = typeid(*node).name();
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : mangled;
}

void debugDumpNodeHierarchy(const Node* node) {
    debugDumpParentHierarchy(node);
    debugDumpChildHierarchy(node);
}

void debugDumpParentHierarchy(const Node* node, int depth) {
    for (; node; node = node->getParent()) dumpLine(node, depth++);
}

void debugDumpChildHierarchy(const Node* node, int depth) {
    if (!node) return;
    dumpLine(node, depth);
    for (const Node* child : node->getChildren()) debugDumpChildHierarchy(child, depth + 1);
}

void debugDumpNodeDetails(std::string_view label, const Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Size box = node->getBoundingBox().size;
    engine::log("{} w={:f},h={:f},s={:f},  bbw={:f},bbh={:f}", label, size.width, size.height, node->getScale(),
                box.width, box.height);
}

}
