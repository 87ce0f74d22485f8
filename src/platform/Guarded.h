#pragma once

#include "platform/Messages.h"

#include <QObject>

// Connects a signal to a window's handler through the error guard, so that no
// handler can let an exception reach the event loop. The handler takes the
// signal's arguments, or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    });
}
