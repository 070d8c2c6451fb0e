#include "runtime/scheduler/Args.h"

#include "runtime/scheduler/Script.h"

namespace runtime {

std::vector<std::string> Args::texts(int first) const {
    std::vector<std::string> result;
    for (int i = first; i < size(); ++i) result.push_back(text(i));
    return result;
}

std::string Args::joinedText(int first, int end) const {
    std::string joined;
    for (int i = first; i < end; ++i) {
        const BlockValue piece = value(i);
        if (joined.size() <= BlockValue::kMaxTextBytes) piece.appendTo(joined);
    }
    BlockValue::cutToMaxTextBytes(joined);
    return joined;
}

}
