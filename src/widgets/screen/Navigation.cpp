#include "widgets/screen/Navigation.h"

namespace widgets {

namespace {

Navigation* g_pInstalled = nullptr;

}

Navigation& Navigation::current() {
    static Navigation nowhere;
    return g_pInstalled ? *g_pInstalled : nowhere;
}

void Navigation::install(Navigation* navigation) {
    g_pInstalled = navigation;
}

}
