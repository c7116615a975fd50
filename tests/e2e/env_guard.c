/* Preloaded into a program under test (LD_PRELOAD): every change of the
   environment made while the process has more than one thread is reported on
   stderr, "env guard: NAME changed while N threads ran". getenv on another
   thread is not safe against setenv, unsetenv or putenv: such a change can
   crash a start-up now and then. A line at load shows the guard is in place. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int Threads(void)
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int n = 0;
    for (struct dirent* e; (e = readdir(tasks));)
        n += e->d_name[0] != '.';
    closedir(tasks);
    return n;
}

static void Check(const char* name)
{
    const int n = Threads();
    if (n <= 1)
        return;
    char line[256];
    const size_t len = strcspn(name, "=");
    const int k = snprintf(line, sizeof line, "env guard: %.*s changed while %d threads ran\n", (int)len, name, n);
    if (k > 0)
        (void)!write(2, line, (size_t)k < sizeof line ? (size_t)k : sizeof line - 1);
}

__attribute__((constructor)) static void Watching(void)
{
    static const char kLine[] = "env guard: watching\n";
    (void)!write(2, kLine, sizeof kLine - 1);
}

int setenv(const char* name, const char* value, int overwrite)
{
    Check(name);
    int (*real)(const char*, const char*, int) = (int (*)(const char*, const char*, int))dlsym(RTLD_NEXT, "setenv");
    return real(name, value, overwrite);
}

int unsetenv(const char* name)
{
    Check(name);
    int (*real)(const char*) = (int (*)(const char*))dlsym(RTLD_NEXT, "unsetenv");
    return real(name);
}

int putenv(char* string)
{
    Check(string);
    int (*real)(char*) = (int (*)(char*))dlsym(RTLD_NEXT, "putenv");
    return real(string);
}

int clearenv(void)
{
    Check("(all)");
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "clearenv");
    return real();
}
