// SPDX-License-Identifier: MIT
// A separately built C++ caller of the installed path getters and helper
// classes.
#include <stdio.h>
#include <string.h>

#include "QZEFbTrns/QZEEdaUIntArray.h"
#include "libqzeeda.h"

int main() {
    CQZEFilePath paths("C:\\prj");
    CString path;
    if (paths.GetSystemAttributePath(&path) != 0 || path.IsEmpty()) return 1;
    printf("GetSystemAttributePath: %s\n", (const char *)path);
    if (paths.GetFCSMatrixDefPath("FCS0101", 12u, &path) != 0) return 1;
    printf("GetFCSMatrixDefPath: %s\n", (const char *)path);
    CString top = paths.GetProjectTopDir();
    if (strcmp(top, "C:\\prj") != 0) return 1;

    CQZEEdaUIntArray values;
    values.Insert(7);
    values.Insert(3);
    return values.GetSize() == 2 && values.GetAt(0) == 3 ? 0 : 1;
}
