#pragma once

#include <filesystem>

#include "desktop/host/MixerOutput.h"
#include "desktop/host/PangoRasterizer.h"
#include "desktop/host/SdlView.h"

namespace desktop {

inline constexpr engine::Size kTabletSize{1280, 800};
inline constexpr engine::Size kPhoneSize{1600, 720};

/// Gives the engine a surface, text, sound and its folders, for as long as it lives. There can be one at a time.
/// Only a host with a window uses the speakers.
class Host {
public:
    /// Throws a `StartError` when there is no display or no OpenGL ES.
    Host(SdlView::Kind kind, engine::Size size, const std::filesystem::path& writableFolder);
    ~Host();

    /// The folder above the running program, which holds "bin/" and "assets/".
    static std::filesystem::path getInstallFolder();

    SdlView& getView() { return m_view; }
    PangoRasterizer& getRasterizer() { return m_rasterizer; }
    MixerOutput& getMixer() { return m_mixer; }

private:
    SdlView m_view;
    PangoRasterizer m_rasterizer;
    MixerOutput m_mixer;
};

}
