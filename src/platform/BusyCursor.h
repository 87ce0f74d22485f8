#pragma once

// Shows the busy cursor while it lives and restores the previous one when it
// goes out of scope, on every path including exceptions. Nested ones stack.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Installed by the user interface layer; without them the cursor is only counted.
    using Hook = void (*)();
    static void setHooks(Hook show, Hook restore);
    static int depth();
};
