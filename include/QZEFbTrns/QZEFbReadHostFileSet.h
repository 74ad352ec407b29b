/* SPDX-License-Identifier: MIT */
/* The library's first job: read the host file set of a project folder into the
 * caller's I/O module record. Usable from C; the entry has C linkage so that it
 * can be found by name (dlsym, GetProcAddress, ctypes). */
#ifndef QZEFBREADHOSTFILESET_H
#define QZEFBREADHOSTFILESET_H

#include "QZEFbTrns/QZEFbTrnsExport.h"
#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "QZEFbTrns/QZEFbCodes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads <folder>\Hfs\ (Device, Blkinfo, Blkparam, Terminal, Vcrusage and View
 * .hfs) into fbusData: devices, blocks, VCRs and, for every terminal the caller
 * wired, how the I/O module reaches its parameter. reserved is kept and has no
 * effect. Returns 0 or a QZEFB_E_* code; every fault is reported through the
 * environment's error record and message buffer where it is found. */
QZEFBTRNS_API unsigned int QZEFbReadHostFileSet(const char *folder,
                                                unsigned int reserved,
                                                QZEEdtIOMFbusData *fbusData);

#ifdef __cplusplus
}
#endif

#endif
