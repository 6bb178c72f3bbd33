// XServer: a private Xvfb display for the tests that run the game on a real X server.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#pragma once

#include <sys/types.h>

#include <string>

namespace testx {

// Starts Xvfb on a free display number (of its own range) and waits (boundedly) until it takes
// connections. The destructor ends it, even when it was stopped.
class XServer {
public:
    XServer();
    ~XServer();

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return name; }

    // Stops the server as a hung one: it keeps its connections but answers nothing.
    void freeze();

private:
    // Starts Xvfb on `display`; sets the name once it takes connections.
    void start(int display);

    pid_t server = -1;
    std::string name;
};

}  // namespace testx
