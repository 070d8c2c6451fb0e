#pragma once

#include <string>
#include <string_view>

namespace runtime {

/// Takes apart the url of a costume that shows a block: "block://" + the block as JSON + optionally "/" + a scale.
class ActorImageUriParser {
public:
    void parse(std::string_view url);

    bool isCodeBlock() const { return m_bCodeBlock; }
    const std::string& getCode() const { return m_sCode; }
    /// Always above 0.
    float getScale() const { return m_fScale; }

private:
    bool m_bCodeBlock = false;
    std::string m_sCode;
    float m_fScale = 1;
};

}
