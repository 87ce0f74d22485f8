#include "platform/PrintingSystem.h"

namespace {
FixedPrintingSystem g_none;
PrintingSystem* g_instance = &g_none;
} // namespace

PrintingSystem& PrintingSystem::instance() {
    return *g_instance;
}

PrintingSystem* PrintingSystem::setInstance(PrintingSystem* system) {
    PrintingSystem* previous = g_instance;
    g_instance = system ? system : &g_none;
    return previous;
}
