#include "platform/Help.h"

namespace {
Help* g_instance = nullptr;
} // namespace

Help* Help::instance() {
    return g_instance;
}

Help* Help::setInstance(Help* instance) {
    Help* previous = g_instance;
    g_instance = instance;
    return previous;
}
