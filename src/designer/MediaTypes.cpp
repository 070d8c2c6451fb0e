/*
 * Defines the ready-made sets and turns a kind's number into its bit: Scene, which is 3, becomes
 * 1u << 3, or 8.
 */
#include "designer/MediaTypes.h"

#include <stdexcept>

namespace editor {

const MediaTypes MediaTypes::xImage{Image};
const MediaTypes MediaTypes::xSound{Sound};
const MediaTypes MediaTypes::xSkeleton{Skeleton};
const MediaTypes MediaTypes::xScene{Scene};
const MediaTypes MediaTypes::xCode{Code};
const MediaTypes MediaTypes::xAll = fromBits(kMask);

MediaTypes::MediaTypes(unsigned kind) {
    if (kind > Code) throw std::out_of_range("no such media kind");
    m_bits = 1u << kind;
}

}
