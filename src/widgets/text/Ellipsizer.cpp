/*
 * Shortens texts by byte count or by measured size. Both label versions share `fit`, which tries
 * texts on the label itself and measures them there; they differ in the side they compare, passed
 * as a member pointer.
 */
#include "widgets/text/Ellipsizer.h"

#include "data/i18n/VexlorI18N.h"
#include "util/text/Utf8.h"

using namespace engine;

namespace {

/// Each pass drops as large a share of the characters as the text is too long, so a few measurements are enough.
std::string fit(std::string_view text, Label* label, float Size::*side, float limit, std::string_view suffix) {
    const std::string whole = util::utf8::repair(text);
    std::string shown = whole;
    label->setString(shown);

    size_t count = util::utf8::length(whole);
    while (count > 0 && label->getTextSize().*side > limit) {
        const float ratio = limit / label->getTextSize().*side;
        // If each character and dot is 10 wide, 20 characters against a limit of 100 go to 10,
        // which with dots measure 130, then to 7, which measure 100 and fit. The `count - 1` makes
        // each pass drop at least one character, so the loop ends.
        count = std::min(count - 1, static_cast<size_t>(ratio * static_cast<float>(count)));
        const size_t bytes = util::utf8::firstCharacters(whole, count).size();
        // Cut from `whole`, not from the last try, so suffixes do not pile up.
        shown = whole.substr(0, util::utf8::letterStart(whole, bytes)).append(suffix);
        if (count > 0) label->setString(shown);
    }
    return shown;
}

}

std::string Ellipsizer::ellipsize(std::string_view text, size_t maxBytes, bool asciiOnly) {
    if (text.size() <= maxBytes || (asciiOnly && VexlorI18N::isMultiByte(text))) return std::string(text);
    // The dots come on top of the limit: "abcdef" with 4 bytes gives "abcd...", 7 bytes long.
    return std::string(util::utf8::cut(text, maxBytes)).append(kDots);
}

std::string Ellipsizer::ellipsize(std::string_view text, Label* label, float maxWidth, std::string_view suffix) {
    return maxWidth < 0 ? std::string() : fit(text, label, &Size::width, maxWidth, suffix);
}

std::string Ellipsizer::ellipsize(std::string_view text, Label* label, Size box, std::string_view suffix) {
    return box.width < 0 || box.height < 0 ? std::string() : fit(text, label, &Size::height, box.height, suffix);
}
