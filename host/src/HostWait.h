// Waiting on the UI thread for another thread of the host without blocking
// the messages that thread sends to this one's windows.
#pragma once

#include <windows.h>

#include <functional>

// Waits until done() holds, handling sent messages meanwhile.
inline void HostWaitPumpingSent(const std::function<bool()>& done)
{
    while (!done()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
