/* SPDX-License-Identifier: MIT */
// The work context of one QZEFbReadHostFileSet call, the records of the six
// host file tables, and the stages that run over them. Internal to the
// library; unit tests of a stage include it.
#ifndef QZEFB_HOSTFILESET_H
#define QZEFB_HOSTFILESET_H

#include <stdint.h>
#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "QZEFbTrns/QZEFbCodes.h"

// Room of the table texts, terminating zero included.
#define HFS_TAG_SIZE           33  // PdTag, BlockTag, BlockType
#define HFS_PARAM_NAME_SIZE    34  // ParameterName
#define HFS_DEVICE_CLASS_SIZE  14
#define HFS_ACCESS_SIZE         9
#define HFS_VCR_USAGE_SIZE     80

// Host tags longer than this are reported; the record keeps this many.
#define HFS_REPORTED_TAG_LEN   QZE_FB_TAG_LEN

struct HfsBlockParam;

struct HfsDevice {
    uint8_t deviceNumber;                   // position in the table, from 1
    char PdTag[HFS_TAG_SIZE];               // upper-cased
    uint8_t NodeAddress;                    // 1 to 255
    char DeviceClass[HFS_DEVICE_CLASS_SIZE];
};

struct HfsBlock {
    char BlockTag[HFS_TAG_SIZE];            // upper-cased
    char BlockType[HFS_TAG_SIZE];
    uint16_t BlockIndex;
    HfsBlockParam *firstParam;              // into blockParams; owns nothing
    char PdTag[HFS_TAG_SIZE];               // upper-cased
    uint16_t View1Index;
    uint16_t View2Index;
    uint16_t View3Index;
    uint16_t View4Index;
};

struct HfsBlockParam {
    char ParameterName[HFS_PARAM_NAME_SIZE]; // separator-free, upper-cased
    uint16_t ParameterIndex;
    HfsBlockParam *nextParam;                // same block's list; owns nothing
};

struct HfsTerminal {
    uint8_t sectionNumber;                   // low 8 bits of the header number
    char BlockTag[HFS_TAG_SIZE];
    char ParameterName[HFS_PARAM_NAME_SIZE];
    char Access[HFS_ACCESS_SIZE];
    uint8_t VcrNumber;
    uint8_t PairTerminalNumber;
    uint16_t Index;
};

struct HfsVcrUsage {
    uint8_t sectionNumber;                   // low 8 bits of the header number
    char PdTag[HFS_TAG_SIZE];
    char VcrUsage[HFS_VCR_USAGE_SIZE];
};

struct HfsViewParam {
    char ParameterName[HFS_PARAM_NAME_SIZE];
    uint8_t DataSize;                        // 1 to 255
};

struct HfsView {
    int32_t sectionNumber;
    int32_t ViewType;                        // 1 to 4 in a usable view
    int16_t viewTypeIndex;
    char BlockTag[HFS_TAG_SIZE];             // as written; may be empty
    char PdTag[HFS_TAG_SIZE];                // as written; may be empty
    char BlockType[HFS_TAG_SIZE];
    uint32_t paramCount;
    HfsViewParam *params;                    // owned by the view
};

struct HfsLookupKeys;

// Where development stands, for the places of its reports: the wired
// terminal it develops (0 while it develops the devices, blocks and VCRs)
// and the records its step has got to, each null until then.
struct HfsDevelopStep {
    bool developing;
    unsigned int terminal;
    const HfsDevice *device;
    const HfsBlock *block;
    const HfsBlockParam *param;
    const HfsTerminal *hostTerminal;
    const HfsView *view;
    const HfsTerminal *pairTerminal;
    const HfsVcrUsage *vcrUsage;
    // A terminal's VCR, found in its device's slot: its record is looked up
    // only for a report.
    bool vcrFound;
    uint8_t vcrNumber;
};

// What the readers' indexes did in a call: their lookups (an entry's
// insertion is one) and the slots they probed for them, for tests and
// benchmarks to hold against the size of the input.
struct HfsIndexCounts {
    uint64_t lookups;
    uint64_t probes;
};

struct HostFileSet {
    const char *folderPath;                  // "<folder>\Hfs\", owned by the entry
    unsigned int reserved;
    QZEEdtIOMFbusData *fbusData;             // the caller's record
    unsigned int deviceCount;
    HfsDevice *devices;
    unsigned int blockCount;
    HfsBlock *blocks;
    unsigned int blockParamCount;
    HfsBlockParam *blockParams;
    unsigned int terminalCount;
    HfsTerminal *terminals;
    unsigned int vcrUsageCount;
    HfsVcrUsage *vcrUsages;
    unsigned int viewCount;
    HfsView *views;
    const HfsLookupKeys *lookupKeys;         // development's, while it runs; or null
    HfsDevelopStep step;
    HfsIndexCounts indexCounts;
};

class CString;

// The entry's host file folder: folder, a backslash unless its last byte is
// one, then "Hfs\".
void MakeHostFolderPath(const char *folder, CString *folderPath);

// Init: clears the record's outputs.
unsigned int Init(HostFileSet *set);
unsigned int ClearTerminalOutputs(QZEEdtIOMFbusData *fbusData, uint8_t terminalNumber);
unsigned int ClearDevices(QZEEdtIOMFbusData *fbusData);

// GetHostFileSet: the folder check and the six readers, in this order.
unsigned int GetHostFileSet(HostFileSet *set);
unsigned int ReadDeviceFile(HostFileSet *set);
unsigned int ReadBlkinfoFile(HostFileSet *set);
unsigned int ReadBlkparamFile(HostFileSet *set);
unsigned int ReadTerminalFile(HostFileSet *set);
unsigned int ReadVcrusageFile(HostFileSet *set);
unsigned int ReadViewFile(HostFileSet *set);
unsigned int ReadViewParamFile(HostFileSet *set);
unsigned int LinkBlockParam(HostFileSet *set, const char *blockTag, const char *previousBlockTag,
                            unsigned int k);

// DevelopDef: the tables into the record (DevelopDef.h has its steps).
unsigned int DevelopDef(HostFileSet *set);

// Finish: releases every table.
unsigned int Finish(HostFileSet *set);
unsigned int ReleaseTables(HostFileSet *set);

#endif
