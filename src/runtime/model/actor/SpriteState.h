#pragma once

#include <memory>
#include <string>

#include "util/json/JsonFwd.h"

namespace runtime {

class Sprite;

/// One actor in the project format, kept while another level loads.
class SpriteState {
public:
    void serialize(const Sprite* actor);
    /// A new, registered actor. Null when none was saved.
    Sprite* deserialize() const;

    const std::string& getSpriteName() const { return m_sSpriteName; }

private:
    std::string m_sSpriteName;
    std::shared_ptr<util::JsonDocument> m_pDocument;
};

}
