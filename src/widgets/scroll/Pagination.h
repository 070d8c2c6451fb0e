#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace appui {

/// A row of dots, one for each page. Its opacity reaches the dots.
class Pagination : public engine::Node {
public:
    static constexpr int kNoPage = -1;

    static Pagination* create(std::string_view currentImage, std::string_view otherImage) {
        return engine::create<Pagination>(currentImage, otherImage);
    }
    using Node::init;
    bool init(std::string_view currentImage, std::string_view otherImage);

    /// A new count makes the first page current.
    void setTotalPages(int count);
    /// A page that does not exist is ignored.
    void setCurrentPage(int page);
    int getCurrentPage() const { return m_iCurrentPage; }

private:
    void _showDots();

    std::string m_sCurrentImage;
    std::string m_sOtherImage;
    int m_iPageCount = 0;
    int m_iCurrentPage = 0;
};

}
