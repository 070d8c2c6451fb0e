#pragma once

#include <string_view>

#include "widgets/indicators/BlockingOverlay.h"

/// One text in the middle of the dimmed window.
class MessageOverlay : public BlockingOverlay {
public:
    static MessageOverlay* create(std::string_view text) { return engine::create<MessageOverlay>(text); }
    using BlockingOverlay::init;
    bool init(std::string_view text);
};
