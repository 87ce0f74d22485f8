#include "platform/BusyCursor.h"

namespace {
BusyCursor::Hook g_show = nullptr;
BusyCursor::Hook g_restore = nullptr;
int g_depth = 0;
} // namespace

BusyCursor::BusyCursor() {
    ++g_depth;
    if (g_show)
        g_show();
}

BusyCursor::~BusyCursor() {
    --g_depth;
    if (g_restore)
        g_restore();
}

void BusyCursor::setHooks(Hook show, Hook restore) {
    g_show = show;
    g_restore = restore;
}

int BusyCursor::depth() {
    return g_depth;
}
