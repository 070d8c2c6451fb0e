#pragma once

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace data {

struct TutorialElement;

/// One page of a tutorial, written in a small, well-formed subset of HTML.
class TutorialStep : public engine::Object {
public:
    static TutorialStep* create(std::string html, std::string audioFile) {
        return engine::create<TutorialStep>(std::move(html), std::move(audioFile));
    }
    TutorialStep(std::string html, std::string audioFile)
        : m_sHtml(std::move(html)), m_sAudioFile(std::move(audioFile)) {}

    const std::string& getDataEncodedAsHtml() const { return m_sHtml; }
    /// The voice-over; empty when there is none.
    const std::string& getAudioFile() const { return m_sAudioFile; }

    /// Reads the page afresh, and loads its pictures.
    std::vector<TutorialElement> createContentArray() const;

private:
    std::string m_sHtml;
    std::string m_sAudioFile;
};

}
