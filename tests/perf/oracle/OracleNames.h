/* SPDX-License-Identifier: MIT */
// Every name with linkage in the oracle copies, renamed: the copies then link
// beside the library's own readers and scanner without a clash. Included first
// by each copy, so the shared headers declare the renamed functions there.
#ifndef QZEFB_ORACLENAMES_H
#define QZEFB_ORACLENAMES_H

#define SkipBlanks OracleSkipBlanks
#define SeekSection OracleSeekSection
#define NextKeyValue OracleNextKeyValue
#define RemoveSeparators OracleRemoveSeparators
#define SkipByteOrderMark OracleSkipByteOrderMark
#define MatchSectionHeader OracleMatchSectionHeader
#define SkipLine OracleSkipLine
#define CopyUpper OracleCopyUpper
#define TakeNumber OracleTakeNumber
#define TakeText OracleTakeText
#define ReadSection OracleReadSection
#define ReadHostFile OracleReadHostFile
#define AllocateTable OracleAllocateTable
#define GetHostFileSet OracleGetHostFileSet
#define CheckRequiredItems OracleCheckRequiredItems
#define HostFileMap OracleHostFileMap
#define LinkBlockParam OracleLinkBlockParam
#define ReadDeviceFile OracleReadDeviceFile
#define ReadBlkinfoFile OracleReadBlkinfoFile
#define ReadBlkparamFile OracleReadBlkparamFile
#define ReadTerminalFile OracleReadTerminalFile
#define ReadVcrusageFile OracleReadVcrusageFile
#define ReadViewFile OracleReadViewFile
#define ReadViewParamFile OracleReadViewParamFile

#endif
