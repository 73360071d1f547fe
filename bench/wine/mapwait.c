/* Launch to window mapped, on the X display: starts a command and prints the
 * milliseconds until a window of the given size is mapped, then ends the
 * command. A native helper of scripts/bench-wine.sh.
 *   mapwait WIDTH HEIGHT TIMEOUT_MS COMMAND [ARGS...]  */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int hasSize(Display* d, Window w, int width, int height)
{
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.width == width && a.height == height;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: mapwait WIDTH HEIGHT TIMEOUT_MS COMMAND [ARGS...]\n");
        return 2;
    }
    int width = atoi(argv[1]), height = atoi(argv[2]);
    double limit = atof(argv[3]);
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    double start = now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    int fd = ConnectionNumber(d), found = 0;
    while (!found && now() - start < limit) {
        while (!found && XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            found = e.type == MapNotify && hasSize(d, e.xmap.window, width, height);
        }
        if (found)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {0, 10000};
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
    double spent = now() - start;
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    if (!found) {
        fprintf(stderr, "mapwait: no %dx%d window mapped within %.0f ms\n", width, height, limit);
        return 1;
    }
    printf("%.1f\n", spent);
    return 0;
}
