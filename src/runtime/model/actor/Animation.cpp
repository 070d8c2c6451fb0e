#include "runtime/model/actor/Animation.h"

#include "util/Time.h"

namespace runtime {
namespace {

constexpr uint32_t kClockMask = 0x7FFFFFFF;

}

uint32_t Animation::now() {
    return static_cast<uint32_t>(static_cast<int64_t>(Utils::now()) & kClockMask);
}

float Animation::elapsed() const {
    return static_cast<float>((now() - startTime) & kClockMask);
}

}
