/*
 * Hands the stored HTML to the parser, whose header completes the element type that the returned
 * vector needs.
 */
#include "runtime/tutorial/TutorialStep.h"

#include "runtime/tutorial/TutorialXMLParser.h"

namespace data {

TutorialElements TutorialStep::createContentArray() const {
    return TutorialXMLParser::createArrayWithContentsOfString(m_sHtml);
}

}
