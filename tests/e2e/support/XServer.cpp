#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "Spawn.h"

namespace orvane::e2e {

XServer::XServer(ScreenSize size) : size_(size) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the display number";
        return;
    }
    // Above 3, so handing it over as descriptor 3 is a real copy that survives the start.
    const int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
    close(fds[1]);
    fds[1] = writeEnd;
    // Xvfb writes the number of the display it chose to descriptor 3 once it accepts clients.
    const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height) + "x24";
    const auto pid =
        Spawn({.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
               .environment = EnvironmentWith({}),
               .passFd = fds[1]});
    close(fds[1]);
    if (!pid) {
        close(fds[0]);
        failure_ = "Xvfb could not be started (is it installed?)";
        return;
    }
    pid_ = *pid;
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not report its display";
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    StopChild(pid_);
}

void XServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    WaitForChild(pid_, std::chrono::seconds(10));
    pid_ = -1;
}

}  // namespace orvane::e2e
