/*
 * Sizes a dialog's body to enclose its nodes with a margin around them, then moves the nodes into
 * it. The nodes need their positions beforehand, since those decide the size.
 */
#include "editor/values/DialogLayout.h"

#include <algorithm>
#include <vector>

#include "widgets/dialogs/Dialog.h"

namespace editor {

namespace {

std::vector<engine::Node*> laidOutNodes(const Dialog& dialog) {
    std::vector<engine::Node*> nodes;
    for (engine::Node* child : dialog.getBody()->getChildren()) {
        // The buttons are measured and moved one by one in place of the menu that holds them.
        if (child->getTag() != kDialogButtonsTag) {
            nodes.push_back(child);
            continue;
        }
        for (engine::Node* item : child->getChildren()) nodes.push_back(item);
    }
    return nodes;
}

}

void fitBodyAround(Dialog& dialog, float margin) {
    const std::vector<engine::Node*> nodes = laidOutNodes(dialog);
    float minX = 1'000'000;
    float minY = 1'000'000;
    float maxX = 0;
    float maxY = 0;
    for (const engine::Node* node : nodes) {
        const engine::Rect box = node->getBoundingBox();
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    // Without nodes the huge starting minimum would make the size negative; this leaves two
    // margins each way.
    if (nodes.empty()) minX = minY = 0;

    const engine::Size wanted{maxX - minX + 2 * margin, maxY - minY + 2 * margin};
    dialog.setBodySize(wanted);
    // A screen too small for the body gets all of it, smaller, rather than a part.
    const engine::Size body = dialog.getBodySize();
    // A body 600 wide where 800 was wanted gives 0.75; the 1 keeps nodes from growing.
    const float scale = std::min({1.f, wanted.width > 0 ? body.width / wanted.width : 1.f,
                                  wanted.height > 0 ? body.height / wanted.height : 1.f});
    const engine::Point shift{margin - minX, margin - minY};
    for (engine::Node* node : nodes) {
        // Shifting before scaling shrinks the margin along with the nodes.
        node->setPosition((node->getPosition() + shift) * scale);
        if (scale < 1) node->setScale(node->getScale() * scale);
    }
}

}
