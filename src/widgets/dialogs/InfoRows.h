#pragma once

#include "widgets/dialogs/InfoItem.h"

namespace appui {

/// The paragraph and the picture of `item` as a row of `width`, with `gap` left free below them.
/// An item that has neither takes no room.
engine::Node* makeInfoRow(const InfoItem& item, float width, float gap);

}
