/* SPDX-License-Identifier: MIT */
/* The named path getters of CQZEFilePath as data: the fixed strings they pass
 * and one X-macro list per getter form. The member declarations
 * (QZEFilePathGetters.inc), the definitions, the exported strings and the
 * tests are all expanded from these lists, so a getter is written once.
 *
 * A row names its strings by identifier; QZEFbKey_<id> is the exported string
 * (QZEFilePathKeys.h). Each form's comment gives the one resolver call
 * that its getters make, with the row's strings; "?" forms switch on a null
 * name or a zero number and still make exactly one call. QZEFB_<form>_PARAMS
 * is the parameter list of every getter of the form. */
#ifndef QZEFILEPATHTABLE_H
#define QZEFILEPATHTABLE_H

/* Every fixed key, once: X(id), the text is the identifier itself. */
#define QZEFB_KEYS(X) \
    QZEFB_SYSTEM_KEYS(X) QZEFB_TMPL_KEYS(X) QZEFB_FCS_KEYS(X) QZEFB_HIS_KEYS(X)

/* Keys of project-wide files and folders, backups and locks. */
#define QZEFB_SYSTEM_KEYS(X) \
    X(SYPJTATR) X(SYCST) X(SYPJTREFRDB) X(SYPJTREF) X(SYENGREFRDB) X(SYENGREF) X(SYTAGREFRDB) \
    X(SYTAGREF) X(SYUNT) X(SYUNTXT) X(SYSWT) X(SYSWTXT) X(SYSTS) X(SYSSTSEDF) X(BLKSTSEDF) \
    X(ALMSTSEDF) X(SYATB) X(SYAPR) X(SYALM) X(SYCHG) X(STSCHGEDF) X(SYMLT) X(SYPLT) X(SYINST) \
    X(SYCFG) X(SYSECURITY) X(SYOPEMARK) X(SYDEFSEC) X(SYLOCKA) X(SYLOCKPJTBACKUP) \
    X(SYPJTBACKUPINFO) X(SYPJTNOTBACKUPTXT) X(SYLOCKC) X(SYDSP) X(SYUSRSEC) X(SYACTBL) \
    X(SYREVINF) X(FDAINFOFILE) X(SBFBENV) X(SBFBCFDDFILE) X(SBFBHOSTFILE) X(FCTAGREFRDB) \
    X(MTXEDF) X(SYMLD) X(ETC) X(COM) X(BAT) X(BATETC) X(SELDOC) X(SYBATRG) X(SYFOLDERBATRG) \
    X(SYBATCOM) X(SYFOLDERBATCOM) X(SYBATETCCOM) X(SYFOLDERBATETCCOM) X(SYMUDIXINC) \
    X(SYFOLDERMUDIXINC)

/* Keys of template data files and template sets. */
#define QZEFB_TMPL_KEYS(X) \
    X(DATINFO) X(DATSTNNAME) X(DATENDIAN) X(DATSTN) X(DATINST) X(DATENGMUDIXINC) \
    X(DATENGCALCUINC) X(DATSBIODUMMY) X(DATSTNTAGREF) X(DATFDAHISTDBDEF) X(PJTDEFAULT) \
    X(HISDEFAULT) X(STNDEFAULT) X(STNTAGDEFAULT) X(ACGDEFAULT) X(ENGDEFAULT) X(STNPUBTAG) \
    X(STNFMSTAG) X(STNDATPRMSG) X(STNSEQMSG) X(STNOPGMSG) X(STNARADEF) X(HISWNDSHORT) \
    X(HISHELPWNDSHORT) X(HISTRDCRRCTASGN) X(HISSHORT) X(ENGPARTS) X(HISWND) X(HISHELPWND) \
    X(ACGSYS) X(ACGSKEL) X(BATCHDEFAULT) X(BATCH) X(ACGSHORT) X(INFO) X(DEFFILES) X(ENGDRAW) \
    X(ENGLOGIC) X(SELDOCEX) X(SELDOCPRT) X(RCP) X(DATENGHATCH) X(HATCHDEFAULT) X(HISTRDDSPASGN)

/* Keys of files and folders of FCS stations and station locks. */
#define QZEFB_FCS_KEYS(X) \
    X(FCPROGRAM) X(FCLSF) X(FCLT0) X(FCLT1) X(FCARA) X(FCREFRDB) X(FCREF) X(FCENGREFRDB) \
    X(FCENGREF) X(FCIOMUNIT) X(FCPRTAG) X(FCOGTAG) X(FCADL) X(FCINSTGRP) X(FCFNCL) X(FCSFCL) \
    X(FCPRL) X(FCUSINSTL) X(FCOPTXT1) X(FCOPTXT2) X(FCSTN) X(FCEQUIPMENT) X(FCIOMDEF) \
    X(FCIOMDEFSB) X(FCSWT) X(FCCOMMDATAWW) X(FCWBTAG) X(FCGSW) X(FCSTS) X(FCCHG) \
    X(FCSBIOOFFLDLOG) X(FCFBREFRDB) X(FCIOMLOCK) X(FCPROGRAM2) X(FCCALCUINC) X(FCLC) X(FCMTX) \
    X(FCSEQFUNC) X(FCFOLDERSEQLIBFNC) X(FCSEQMDXFNC) X(FCFOLDERSEQLIBMDXFNC) X(FCSEQSFCSEQ) \
    X(FCFOLDERSEQLIBSFCSEQ) X(FCSEQUNITPROC) X(FCFOLDERSEQLIBUNITPROC) X(FCSEQMDXFNCO) \
    X(FCFOLDERSEQMDXFNCO) X(FCSEQSFCSEQL) X(FCFOLDERSEQSFCSEQL) X(FCSEQSFCSEQO) \
    X(FCFOLDERSEQSFCSEQO) X(FCSEQUNITPRCO) X(FCFOLDERSEQUNITPRCO) X(FCMDXFNC) \
    X(FCFOLDERSEQLIBMDXFNCDISP) X(FCSFCSEQ) X(FCFOLDERSEQLIBSFCSEQDISP) X(FCUNITPROC) \
    X(FCFOLDERSEQLIBUNITPROCDISP) X(FCUSRCSTMPROG) X(FCUSRCSTM) X(FCTPS) X(FCDIF) X(FCUSRPRC) \
    X(FCLOCKB) X(FCMULTGENLOCK) X(FCSTNGENLOCK) X(BACKUPSTNLOCK) X(FCSFCSCL) X(FCCOMMDATAWB) \
    X(FCSQM) X(FCANM) X(FCOPM) X(FCEVM)

/* Keys of files of HIS stations and the common station folders. */
#define QZEFB_HIS_KEYS(X) \
    X(OPREFRDB) X(OPREF) X(OPTRASNG) X(OPTRBLK) X(OPTRASNDSP) X(OPCLSMNG) X(OPCLSDEF) \
    X(OPCLSDEFTMP) X(OPSTN) X(OPSCD) X(OPPANELSET) X(OPMRQ) X(OPTRDEF) X(OUFNC) X(OPWNDLIST) \
    X(OPWNDSUBLIST) X(OPLTMDEF) X(OPSECURITY) X(OPCONFDEF) X(OPHISSEC) X(OPENGREFRDB) \
    X(OPENGREF) X(OPTRGET) X(OPHELP) X(TAGLIST)

/* Strings passed besides the keys: X(id, text). */
#define QZEFB_NAME_STRINGS(X) \
    X(Matrix_d, "Matrix%d")  /* the matrix file name of GetFCSMatrixDefPath(number) */ \
    X(QZSystem, "QZSystem")  /* the template set GetTmplENGHatchPath falls back to */

/* The getters written out in FilePathGetters.cpp, because their call needs more
 * than one key and one form: X(getter). */
#define QZEFB_WRITTEN_OUT_GETTERS(X) \
    X(GetProjectTopDir) X(GetSystemBatchRGPath) X(GetMUDIXIncPath) X(GetTmplENGHatchPath) \
    X(GetFCSMatrixDefPath) /* the overload with a number */

/* --- Project-wide files and folders, backups and locks ----------------------- */

/* GetSystemFilePath(key, path) */
#define QZEFB_SYSTEM_FILE_PARAMS (CString *path)
#define QZEFB_SYSTEM_FILE_GETTERS(X) \
    X(GetSystemAttributePath, SYPJTATR) \
    X(GetSystemConstPath, SYCST) \
    X(GetSystemPjtRefrencePath, SYPJTREFRDB) \
    X(GetSystemPjtRefrencePath2, SYPJTREF) \
    X(GetSystemEngRefPath, SYENGREFRDB) \
    X(GetSystemEngRefPath2, SYENGREF) \
    X(GetSystemTagRefrencePath, SYTAGREFRDB) \
    X(GetSystemTagRefrencePath2, SYTAGREF) \
    X(GetSystemUnitPath, SYUNT) \
    X(GetSystemUnitTxtPath, SYUNTXT) \
    X(GetSystemSWLabelPath, SYSWT) \
    X(GetSystemSWLabelTxtPath, SYSWTXT) \
    X(GetSystemStsMsgPath, SYSTS) \
    X(GetSystemSysStsLabelEDFPath, SYSSTSEDF) \
    X(GetSystemBlkStsLabelEDFPath, BLKSTSEDF) \
    X(GetSystemAlmStsLabelEDFPath, ALMSTSEDF) \
    X(GetSystemAlmTblPath, SYATB) \
    X(GetSystemAlmPriPath, SYAPR) \
    X(GetSystemAlmDefPath, SYALM) \
    X(GetSystemStsChangePath, SYCHG) \
    X(GetSystemStsChangeEDFPath, STSCHGEDF) \
    X(GetSystemMatrixPath, SYMLT) \
    X(GetSystemPlantClassPath, SYPLT) \
    X(GetSystemInstGroupPath, SYINST) \
    X(GetSystemConfigPath, SYCFG) \
    X(GetSystemSecurityPath, SYSECURITY) \
    X(GetSystemOpeMarkPath, SYOPEMARK) \
    X(GetSystemDefSecurityPath, SYDEFSEC) \
    X(GetSystemALockPath, SYLOCKA) \
    X(GetPjtBackupLockPath, SYLOCKPJTBACKUP) \
    X(GetPjtBackupInfoPath, SYPJTBACKUPINFO) \
    X(GetPjtNotBackupTxtPath, SYPJTNOTBACKUPTXT) \
    X(GetSystemCLockPath, SYLOCKC) \
    X(GetMultFileGenLockPath, SYLOCKA) \
    X(GetSystemDspColorPath, SYDSP) \
    X(GetSystemUserSeclPath, SYUSRSEC) \
    X(GetSystemACTLTablePath, SYACTBL) \
    X(GetSystemRevisionInfoPath, SYREVINF) \
    X(GetSbFbEnvFilePath, SBFBENV) \
    X(GetSbFbCFDDFileDefaultPath, SBFBCFDDFILE) \
    X(GetSbFbHostFileDefaultPath, SBFBHOSTFILE)

/* GetSystemFilePath(key, &path), path being a reference */
#define QZEFB_SYSTEM_FILE_REF_PARAMS (CString &path)
#define QZEFB_SYSTEM_FILE_REF_GETTERS(X) \
    X(GetFDAInfoFilePath, FDAINFOFILE)

/* GetPath(null, number, 0, 0, key, null, path) */
#define QZEFB_SYSTEM_NUMBERED_PARAMS (unsigned int number, CString *path)
#define QZEFB_SYSTEM_NUMBERED_GETTERS(X) \
    X(GetSystemMatrixEDFPath, MTXEDF) \
    X(GetSystemMatrixDefPath, SYMLD)

/* The caller's name stands in the key's place; a null name asks for the folder.
 *   name ? GetSystemFilePath(name, path) : GetSystemFolderPath(folderKey, path) */
#define QZEFB_SYSTEM_NAME_OR_FOLDER_PARAMS (const char *name, CString *path)
#define QZEFB_SYSTEM_NAME_OR_FOLDER_GETTERS(X) \
    X(GetSystemEtcPath, ETC) \
    X(GetSystemCommPath, COM) \
    X(GetSystemBatchPath, BAT) \
    X(GetSystemBatchEtcPath, BATETC) \
    X(GetSeldocPath, SELDOC)

/* Number 0 asks for the folder.
 *   number ? GetPath(null, number, 0, 0, fileKey, null, path)
 *          : GetPath(null, 0, 0, 0, folderKey, null, path) */
#define QZEFB_SYSTEM_NUMBER_OR_FOLDER_PARAMS (unsigned int number, CString *path)
#define QZEFB_SYSTEM_NUMBER_OR_FOLDER_GETTERS(X) \
    X(GetSystemBatchCommPath, SYBATCOM, SYFOLDERBATCOM) \
    X(GetSystemBatchEtcCommPath, SYBATETCCOM, SYFOLDERBATETCCOM)

/* --- Template data files and template sets ------------------------------------ */

/* GetTmplFilePath(key, null, path) */
#define QZEFB_TMPL_FILE_PARAMS (CString *path)
#define QZEFB_TMPL_FILE_GETTERS(X) \
    X(GetTmplStnInfoPath, DATINFO) \
    X(GetTmplStnNamePath, DATSTNNAME) \
    X(GetTmplEndianPath, DATENDIAN) \
    X(GetTmplSBIODummyDBPath, DATSBIODUMMY) \
    X(GetTmplTagRefDefaultPath, DATSTNTAGREF)

/* GetTmplFilePath(key, null, &path), path being a reference */
#define QZEFB_TMPL_FILE_REF_PARAMS (CString &path)
#define QZEFB_TMPL_FILE_REF_GETTERS(X) \
    X(GetFDAHISTDBDefaultPath, DATFDAHISTDBDEF)

/* GetTmplFilePath(key, name, path) */
#define QZEFB_TMPL_NAMED_FILE_PARAMS (const char *name, CString *path)
#define QZEFB_TMPL_NAMED_FILE_GETTERS(X) \
    X(GetTmplStnDefPath, DATSTN) \
    X(GetTmplInstPath, DATINST) \
    X(GetTmplENGMUDIXIncPath, DATENGMUDIXINC) \
    X(GetTmplENGCALCUIncPath, DATENGCALCUINC)

/* GetUDFTmplFolderPath(key, templateName, path) */
#define QZEFB_UDF_TMPL_FOLDER_PARAMS (const char *templateName, CString *path)
#define QZEFB_UDF_TMPL_FOLDER_GETTERS(X) \
    X(GetTmplProjectDefaultPath, PJTDEFAULT) \
    X(GetTmplHISDefaultPath, HISDEFAULT) \
    X(GetTmplSTNDefaultPath, STNDEFAULT) \
    X(GetTmplTagListDefaultPath, STNTAGDEFAULT) \
    X(GetTmplACGDefaultPath, ACGDEFAULT) \
    X(GetTmplENGDefaultPath, ENGDEFAULT)

/* GetUDFTmplFilePath(key, null, templateName, path) */
#define QZEFB_UDF_TMPL_FILE_PARAMS (const char *templateName, CString *path)
#define QZEFB_UDF_TMPL_FILE_GETTERS(X) \
    X(GetTmplSTNPubTaglistPath, STNPUBTAG) \
    X(GetTmplSTNFMSTaglistPath, STNFMSTAG) \
    X(GetTmplSTNDatPRMsgPath, STNDATPRMSG) \
    X(GetTmplSTNSeqMsgPath, STNSEQMSG) \
    X(GetTmplSTNOpgMsgPath, STNOPGMSG) \
    X(GetTmplSTNAreaDefPath, STNARADEF) \
    X(GetTmplHISWndShortCutPath, HISWNDSHORT) \
    X(GetTmplHISHelpWndShortCutPath, HISHELPWNDSHORT) \
    X(GetTmplHISTrendCorrectAssignPath, HISTRDCRRCTASGN) \
    X(GetTmplHISShortCutPath, HISSHORT)

/* GetUDFTmplFilePath(key, name, templateName, path), a null name included */
#define QZEFB_UDF_TMPL_NAMED_FILE_PARAMS (const char *templateName, const char *name, CString *path)
#define QZEFB_UDF_TMPL_NAMED_FILE_GETTERS(X) \
    X(GetTmplGraphicPartsPath, ENGPARTS) \
    X(GetTmplHISWndPath, HISWND) \
    X(GetTmplHISHelpWndPath, HISHELPWND)

/* A null name asks for the folder.
 *   name ? GetUDFTmplFilePath(fileKey, name, templateName, path)
 *        : GetUDFTmplFolderPath(folderKey, templateName, path) */
#define QZEFB_UDF_TMPL_FILE_OR_FOLDER_PARAMS \
    (const char *templateName, const char *name, CString *path)
#define QZEFB_UDF_TMPL_FILE_OR_FOLDER_GETTERS(X) \
    X(GetTmplACGProgPath, ACGSYS, ACGSYS) \
    X(GetTmplACGDBPath, ACGSKEL, ACGSKEL) \
    X(GetTmplBatchPath, BATCHDEFAULT, BATCH)

/* The caller's name stands in the key's place; the folder key serves a null name only.
 *   name ? GetUDFTmplFilePath(name, null, templateName, path)
 *        : GetUDFTmplFolderPath(folderKey, templateName, path) */
#define QZEFB_UDF_TMPL_NAME_OR_FOLDER_PARAMS \
    (const char *templateName, const char *name, CString *path)
#define QZEFB_UDF_TMPL_NAME_OR_FOLDER_GETTERS(X) \
    X(GetTmplACGShortCutPath, ACGSHORT) \
    X(GetTmplInfoPath, INFO) \
    X(GetTmplDefFilesPath, DEFFILES) \
    X(GetTmplFbSymbolPath, ENGDRAW) \
    X(GetTmplLcSymbolPath, ENGLOGIC) \
    X(GetTmplSelDocExPath, SELDOCEX) \
    X(GetTmplSelDocPrtTextPath, SELDOCPRT) \
    X(GetTmplRcpPath, RCP)

/* GetUDFTmplFilePath1(number, key, null, templateName, path), the number first */
#define QZEFB_UDF_TMPL_NUMBERED_FILE_PARAMS \
    (const char *templateName, unsigned int number, CString *path)
#define QZEFB_UDF_TMPL_NUMBERED_FILE_GETTERS(X) \
    X(GetTmplHISTrendDspAssignPath, HISTRDDSPASGN)

/* --- FCS stations, station locks, HIS stations, station folders --------------- */

/* GetFCSFilePath(stationName, key, path) */
#define QZEFB_FCS_FILE_PARAMS (const char *stationName, CString *path)
#define QZEFB_FCS_FILE_GETTERS(X) \
    X(GetSystemTagRefrencePath, FCTAGREFRDB) /* the overload with a station name */ \
    X(GetFCSProgPath, FCPROGRAM) \
    X(GetFCSSFDataPath, FCLSF) \
    X(GetFCSTFData0Path, FCLT0) \
    X(GetFCSTFData1Path, FCLT1) \
    X(GetFCSAreaDefPath, FCARA) \
    X(GetFCSRefrencePath, FCREFRDB) \
    X(GetFCSRefrencePath2, FCREF) \
    X(GetFCSEngRefPath, FCENGREFRDB) \
    X(GetFCSEngRefPath2, FCENGREF) \
    X(GetFCSIOMUnitPath, FCIOMUNIT) \
    X(GetFCSPRTagPath, FCPRTAG) \
    X(GetFCSOGTagPath, FCOGTAG) \
    X(GetFCSAdlDefPath, FCADL) \
    X(GetFCSInstGroupPath, FCINSTGRP) \
    X(GetFCSFncListPath, FCFNCL) \
    X(GetFCSSfcListPath, FCSFCL) \
    X(GetFCSPrListPath, FCPRL) \
    X(GetFCSUsInstListPath, FCUSINSTL) \
    X(GetFCSOpTxt1Path, FCOPTXT1) \
    X(GetFCSOpTxt2Path, FCOPTXT2) \
    X(GetFCSConfigPath, FCSTN) \
    X(GetFCSEquipmentPath, FCEQUIPMENT) \
    X(GetFCSIOMDefPath, FCIOMDEF) \
    X(GetFCSIOMDefSBPath, FCIOMDEFSB) \
    X(GetFCSCommonSWPath, FCSWT) \
    X(GetFCSCommDataWWPath, FCCOMMDATAWW) \
    X(GetFCSWBTagDefPath, FCWBTAG) \
    X(GetFCSGsSWDefPath, FCGSW) \
    X(GetFCSStsLabelPath, FCSTS) \
    X(GetFCSStsChangePath, FCCHG) \
    X(GetFCSSBIOOffLoadLogPath, FCSBIOOFFLDLOG) \
    X(GetFCSFBRefPath, FCFBREFRDB) \
    X(GetFCSIomLockPath, FCIOMLOCK) \
    X(GetHISEngRefPath, OPENGREFRDB) /* HIS engineering references: the FCS resolver */ \
    X(GetHISEngRefPath2, OPENGREF)

/* GetFCSFilePath(stationName, name, key, path), a null name included */
#define QZEFB_FCS_NAMED_FILE_PARAMS (const char *stationName, const char *name, CString *path)
#define QZEFB_FCS_NAMED_FILE_GETTERS(X) \
    X(GetFCSProgPath2, FCPROGRAM2) \
    X(GetFCSCALCUIncPath, FCCALCUINC) \
    X(GetFCSLogicChartPath, FCLC) \
    X(GetFCSMatrixDefPath, FCMTX) /* the overload with a name */

/* A null name asks for the folder, through the three-argument resolver.
 *   name ? GetFCSFilePath(stationName, name, fileKey, path)
 *        : GetFCSFilePath(stationName, folderKey, path) */
#define QZEFB_FCS_FILE_OR_FOLDER_PARAMS (const char *stationName, const char *name, CString *path)
#define QZEFB_FCS_FILE_OR_FOLDER_GETTERS(X) \
    X(GetFCSSeqLibFuncTypePath, FCSEQFUNC, FCFOLDERSEQLIBFNC) \
    X(GetFCSSeqLibMudixFncPath, FCSEQMDXFNC, FCFOLDERSEQLIBMDXFNC) \
    X(GetFCSSeqLibSfcSeqPath, FCSEQSFCSEQ, FCFOLDERSEQLIBSFCSEQ) \
    X(GetFCSSeqLibUnitProcPath, FCSEQUNITPROC, FCFOLDERSEQLIBUNITPROC) \
    X(GetFCSSeqLibMudixFncObjPath, FCSEQMDXFNCO, FCFOLDERSEQMDXFNCO) \
    X(GetFCSSeqLibSfcSeqMudixSrcPath, FCSEQSFCSEQL, FCFOLDERSEQSFCSEQL) \
    X(GetFCSSeqLibSfcSeqObjPath, FCSEQSFCSEQO, FCFOLDERSEQSFCSEQO) \
    X(GetFCSSeqLibUnitProcObjPath, FCSEQUNITPRCO, FCFOLDERSEQUNITPRCO) \
    X(GetFCSSeqLibMudixFncDispPath, FCMDXFNC, FCFOLDERSEQLIBMDXFNCDISP) \
    X(GetFCSSeqLibSfcSeqDispPath, FCSFCSEQ, FCFOLDERSEQLIBSFCSEQDISP) \
    X(GetFCSSeqLibUnitProcDispPath, FCUNITPROC, FCFOLDERSEQLIBUNITPROCDISP) \
    X(GetFCSUserCSTMAlgPath, FCUSRCSTMPROG, FCUSRCSTM)

/* GetPath(stationName, 0, 0, 0, key, name, path), a null name included */
#define QZEFB_STATION_NAMED_FILE_PARAMS (const char *stationName, const char *name, CString *path)
#define QZEFB_STATION_NAMED_FILE_GETTERS(X) \
    X(GetFCSTPPath, FCTPS) \
    X(GetFCSDiffPath, FCDIF) \
    X(GetFCSUserProcedurePath, FCUSRPRC) \
    X(GetHISHelpWindowPath, OPHELP)

/* GetPath(stationName, 0, 0, 0, key, null, path) */
#define QZEFB_STATION_FILE_PARAMS (const char *stationName, CString *path)
#define QZEFB_STATION_FILE_GETTERS(X) \
    X(GetFCSBLockPath, FCLOCKB) \
    X(GetMultFileGenLockPath, FCMULTGENLOCK) /* the overload with a station name */ \
    X(GetStationGenLockPath, FCSTNGENLOCK) \
    X(GetBackupLockStationPath, BACKUPSTNLOCK) \
    X(GetFCSFcsCPath, FCSFCSCL)

/* GetPath(stationName, number, 0, 0, key, null, path) */
#define QZEFB_STATION_NUMBERED_FILE_PARAMS \
    (const char *stationName, unsigned int number, CString *path)
#define QZEFB_STATION_NUMBERED_FILE_GETTERS(X) \
    X(GetFCSCommDataWBPath, FCCOMMDATAWB) \
    X(GetHISTrendGetPath, OPTRGET)

/* Message files by station number: GetStnNo(stationName, &stationNo), its result
 * ignored, then GetPath(stationName, stationNo, 0, 0, key, null, path) */
#define QZEFB_STATION_NO_FILE_PARAMS (const char *stationName, CString *path)
#define QZEFB_STATION_NO_FILE_GETTERS(X) \
    X(GetFCSPRMsgPath, FCSQM) \
    X(GetFCSANMsgPath, FCANM) \
    X(GetFCSOGMsgPath, FCOPM) \
    X(GetFCSEVMsgPath, FCEVM)

/* GetHISFilePath(stationName, key, path) */
#define QZEFB_HIS_FILE_PARAMS (const char *stationName, CString *path)
#define QZEFB_HIS_FILE_GETTERS(X) \
    X(GetHISRefrencePath, OPREFRDB) \
    X(GetHISRefrencePath2, OPREF) \
    X(GetHISTrendAssignGPath, OPTRASNG) \
    X(GetHISTrendBlockPath, OPTRBLK) \
    X(GetHISTrendAssignDispPath, OPTRASNDSP) \
    X(GetHISClsMngPath, OPCLSMNG) \
    X(GetHISClsDefPath, OPCLSDEF) \
    X(GetHISClsTmpDefPath, OPCLSDEFTMP) \
    X(GetHISConfigPath, OPSTN) \
    X(GetHISSchedulerPath, OPSCD) \
    X(GetHISPanelSetPath, OPPANELSET) \
    X(GetHISSeqMsgReqPath, OPMRQ) \
    X(GetHISTrendDefPath, OPTRDEF) \
    X(GetHISFuncKeyPath, OUFNC) \
    X(GetHISWindowListPath, OPWNDLIST) \
    X(GetHISWindowSubListPath, OPWNDSUBLIST) \
    X(GetHISLtmDefPath, OPLTMDEF) \
    X(GetHISSecurityPath, OPSECURITY) \
    X(GetHISOpeconDefPath, OPCONFDEF) \
    X(GetHISSecOdbPath, OPHISSEC)

/* GetSTNFolderPath(stationName, key, path) */
#define QZEFB_STN_FOLDER_PARAMS (const char *stationName, CString *path)
#define QZEFB_STN_FOLDER_GETTERS(X) \
    X(GetSTNEtcTopPath, ETC) \
    X(GetSTNTagListTopPath, TAGLIST)

/* One folder key; a null name asks for the folder itself.
 *   name ? GetSTNFilePath(stationName, key, name, path)
 *        : GetSTNFolderPath(stationName, key, path) */
#define QZEFB_STN_FILE_OR_FOLDER_PARAMS (const char *stationName, const char *name, CString *path)
#define QZEFB_STN_FILE_OR_FOLDER_GETTERS(X) \
    X(GetSTNTagListPath, TAGLIST) \
    X(GetSTNEtcPath, ETC)

/* Every list of rows above, for code that treats all forms alike: X(LIST). */
#define QZEFB_GETTER_FORMS(X) \
    X(SYSTEM_FILE) X(SYSTEM_FILE_REF) X(SYSTEM_NUMBERED) X(SYSTEM_NAME_OR_FOLDER) \
    X(SYSTEM_NUMBER_OR_FOLDER) X(TMPL_FILE) X(TMPL_FILE_REF) X(TMPL_NAMED_FILE) \
    X(UDF_TMPL_FOLDER) X(UDF_TMPL_FILE) X(UDF_TMPL_NAMED_FILE) X(UDF_TMPL_FILE_OR_FOLDER) \
    X(UDF_TMPL_NAME_OR_FOLDER) X(UDF_TMPL_NUMBERED_FILE) X(FCS_FILE) X(FCS_NAMED_FILE) \
    X(FCS_FILE_OR_FOLDER) X(STATION_NAMED_FILE) X(STATION_FILE) X(STATION_NUMBERED_FILE) \
    X(STATION_NO_FILE) X(HIS_FILE) X(STN_FOLDER) X(STN_FILE_OR_FOLDER)

#endif
