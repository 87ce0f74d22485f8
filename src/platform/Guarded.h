#pragma once

#include "platform/Messages.h"

#include <QObject>
#include <type_traits>

namespace GuardedDetail {
// Calls the handler with the signal's arguments when it takes them, else without.
template <typename Handler, typename... Args> void invoke(const Handler& handler, Args&&... args) {
    if constexpr (std::is_invocable_v<const Handler&, Args...>)
        guarded([&] { handler(std::forward<Args>(args)...); });
    else
        guarded([&] { handler(); });
}
} // namespace GuardedDetail

// Connects a signal to a window's handler through the error guard, so that no
// handler can let an exception reach the event loop. The handler takes the
// signal's arguments, or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        GuardedDetail::invoke(handler, std::forward<decltype(args)>(args)...);
    });
}
