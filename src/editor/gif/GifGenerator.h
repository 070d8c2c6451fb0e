#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "util/images/GifWriter.h"

namespace appui {

/// Records the running stage as a looping animated GIF: 40 pictures, one every 0.2 s, into one file of the user's
/// folder, which is then handed to the platform to keep among the photos. A node only to run its timed steps; it is
/// in no scene.
class GifGenerator : public engine::Node {
public:
    static constexpr int kFrameCount = 40;
    static constexpr int kFrameDelay = 20;  ///< in hundredths of a second
    static constexpr int kActionTag = 8829;
    static constexpr const char* kFileName = "vexlor-created-gif.gif";

    static GifGenerator* sharedInstance();
    using Node::init;
    bool init() override;
    ~GifGenerator() override;

    /// Starts a recording unless one is running.
    void runGifCreation();
    /// Ends a recording early, keeping the frames written so far.
    void endCreationAndSaveGif();
    bool isRunning() const { return m_bRunning; }
    /// The file of the running recording, or where the next one goes.
    std::string getOutputPath() const;

    void startGifWriter();
    void takeGifFrame() { _saveGifFrame(); }
    void endGifWriter();
    /// 560 x 400.
    engine::Size _getDefaultScreenshotSize() const;

private:
    void _saveGifFrame();

    std::string m_sOutputPath;
    bool m_bRunning = false;
    util::GifWriter m_writer;
};

}
