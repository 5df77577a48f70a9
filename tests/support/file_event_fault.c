/* Preloaded into a real program by the tests: before the Nth rename onto,
 * or removal of, a file whose name is listed, the program receives a signal
 * (SIGKILL to stop it dead at that point, SIGSTOP to hold it there). The
 * names are compared without regard to case, as the programs match them.
 *   FAULT_NAMES   names without folder, separated by commas
 *   FAULT_AT      which matching event, from 1
 *   FAULT_SIGNAL  the signal's number */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

static int seen = 0;

static int Listed(const char* path) {
    const char* names = getenv("FAULT_NAMES");
    if (!names || !path) return 0;
    const char* base = strrchr(path, '/');
    base = base ? base + 1 : path;
    const size_t length = strlen(base);
    for (const char* at = names; *at;) {
        const char* end = strchr(at, ',');
        const size_t n = end ? (size_t)(end - at) : strlen(at);
        if (n == length && strncasecmp(at, base, n) == 0) return 1;
        if (!end) break;
        at = end + 1;
    }
    return 0;
}

static void Event(const char* path) {
    if (!Listed(path)) return;
    const char* at = getenv("FAULT_AT");
    const char* signal = getenv("FAULT_SIGNAL");
    if (!at || !signal) return;
    if (++seen == atoi(at)) raise(atoi(signal));
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*) = NULL;
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    Event(to);
    return real(from, to);
}

int unlink(const char* path) {
    static int (*real)(const char*) = NULL;
    if (!real) real = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    Event(path);
    return real(path);
}
