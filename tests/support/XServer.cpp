// XServer: Xvfb started with -displayfd, so the free display number comes from the server itself.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Watchdog.h"

namespace testx {

namespace {
// Xvfb announces its display once it listens; far more than it ever needs.
constexpr int startMs = 20000;
}

XServer::XServer()
{
    // Display numbers far above those other servers on a shared machine pick
    // first; a number in use makes the server end, and the next one is tried.
    for (int attempt = 0; attempt < 8 && name.empty(); ++attempt) {
        start(300 + int((getpid() * 7 + attempt * 97) % 600));
    }
}

void XServer::start(int display)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return;
    }
    server = fork();
    if (server == 0) {
        close(ends[0]);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // Without -noreset the server resets when its first client goes,
        // and the media layer connects once to probe before it connects to
        // stay: that second connection could meet the reset and fail.
        const std::string number = ":" + std::to_string(display);
        const std::string fd = std::to_string(ends[1]);
        execlp("Xvfb", "Xvfb", number.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string number;
    pollfd ready = {ends[0], POLLIN, 0};
    char c = 0;
    while (server > 0 && poll(&ready, 1, startMs) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ends[0]);
    if (!number.empty() && c == '\n') {
        name = ":" + number;
    } else if (server > 0) {
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        server = -1;
    }
}

XServer::~XServer()
{
    if (server <= 0) {
        return;
    }
    kill(server, SIGTERM);
    kill(server, SIGCONT);
    Watchdog watchdog(server, 20);
    waitpid(server, nullptr, 0);
}

void XServer::freeze()
{
    kill(server, SIGSTOP);
    // Stopped once waitpid says so; only then is it sure to answer nothing.
    int status = 0;
    waitpid(server, &status, WUNTRACED);
}

}  // namespace testx
