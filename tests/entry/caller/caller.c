/* SPDX-License-Identifier: MIT */
/* A separately built C caller of the installed library: the entry, and the
 * key strings as C declares them. */
#include <stdio.h>
#include <string.h>

#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZEFbTrns/QZEFilePathKeys.h"

int main(int argc, char **argv) {
    static QZEEdtIOMFbusData record;
    unsigned int code;
    if (argc < 2) return 2;
    if (strcmp(QZEFbKey_SYPJTATR, "SYPJTATR") != 0 || strcmp(QZEFbKey_Matrix_d, "Matrix%d") != 0)
        return 1;
    memset(&record, 0x5A, sizeof record);
    code = QZEFbReadHostFileSet(argv[1], 0, &record);
    printf("result 0x%08X\n", code);
    if (code != QZEFB_E_NO_DIRECTORY) return 1;
    if (record.deviceCount != 0 || record.reserved[0] != 0x5A) return 1;
    return QZEFbReadHostFileSet(NULL, 0, &record) == QZEFB_E_INV_ARG ? 0 : 1;
}
