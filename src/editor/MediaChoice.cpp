#include "editor/MediaChoice.h"

#include "editor/EditorHost.h"

namespace editor {

void chooseMedia(MediaChoiceRequest request) {
    // The host opens the chooser; one that has none leaves the request unanswered.
    EditorHost::current().openMediaChooser(std::move(request));
}

}
