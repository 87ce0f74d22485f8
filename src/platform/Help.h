#pragma once

#include <QString>

// Shows the contents page of a help file.
class Help {
public:
    virtual ~Help() = default;
    virtual void showContents(const QString& helpFile) = 0;

    static Help* instance();
    static Help* setInstance(Help* instance);
};
