/*
 * Hands `ViewerLayer` a factory that makes an `ImageButton` from a picture and a handler, returned
 * as a plain `MenuItem`.
 */
#include "widgets/stage/ViewerButtons.h"

#include "runtime/stage/ViewerLayer.h"
#include "widgets/buttons/ImageButton.h"

namespace runtime {

void ViewerButtons::install() {
    ViewerLayer::setButtonFactory([](std::string_view picture, engine::MenuItem::Handler handler) {
        return static_cast<engine::MenuItem*>(ImageButton::create(picture, std::move(handler)));
    });
}

}
