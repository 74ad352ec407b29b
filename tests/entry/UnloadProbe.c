/* SPDX-License-Identifier: MIT */
/* UnloadProbe LIBRARY VERSION NAME...: loads LIBRARY as a plugin host would,
 * checks that QZEFbVersion() tells VERSION, unloads it, and fails when any
 * of the NAMEs (file names of the library and of what it loaded) is still
 * mapped: a library that cannot be unloaded pins itself and its dependencies
 * in every host that closes it. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    void *library;
    const char *(*version)(void);
    FILE *maps;
    char line[4096];
    int i, failures = 0;

    if (argc < 3) {
        fprintf(stderr, "usage: %s LIBRARY VERSION NAME...\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    *(void **)&version = dlsym(library, "QZEFbVersion");
    if (version == NULL || strcmp(version(), argv[2]) != 0) {
        fprintf(stderr, "QZEFbVersion() is not %s\n", argv[2]);
        return 1;
    }
    if (dlclose(library) != 0) {
        fprintf(stderr, "dlclose: %s\n", dlerror());
        return 1;
    }
    maps = fopen("/proc/self/maps", "r");
    if (maps == NULL) return 1;
    while (fgets(line, sizeof line, maps) != NULL)
        for (i = 3; i < argc; ++i)
            if (strstr(line, argv[i]) != NULL) {
                fprintf(stderr, "still mapped after dlclose: %s", line);
                ++failures;
            }
    fclose(maps);
    if (failures == 0) printf("%s unloaded with all it loaded\n", argv[1]);
    return failures == 0 ? 0 : 1;
}
