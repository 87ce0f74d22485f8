#pragma once

#include <QUrl>

// Opens a web address in the user's default browser.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const QUrl& url) = 0;

    static Browser* instance();
    static Browser* setInstance(Browser* instance);
};
