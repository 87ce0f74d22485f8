#include "platform/Browser.h"

namespace {
Browser* g_instance = nullptr;
} // namespace

Browser* Browser::instance() {
    return g_instance;
}

Browser* Browser::setInstance(Browser* instance) {
    Browser* previous = g_instance;
    g_instance = instance;
    return previous;
}
