#pragma once

#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

namespace engine {

/// Hears the elements and texts of an XML document, in order.
class SaxListener {
public:
    using Attributes = OrderedMap<std::string>;

    virtual ~SaxListener() = default;

    virtual void startElement(std::string_view name, const Attributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    /// One whole run of text with its entities decoded. Runs of nothing but white space are left out.
    virtual void textHandler(std::string_view text) = 0;
};

/// Reads UTF-8 XML. Never loads anything that the document refers to.
class SaxParser {
public:
    /// False, and one log line, for a malformed document; the listener has then heard all that came before the fault.
    static bool parse(std::string_view xml, SaxListener& listener);
};

}
