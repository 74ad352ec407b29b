/* SPDX-License-Identifier: MIT */
// Notes of fbtrns check's own, from the tables the call read: what the
// library takes silently and an engineer would want to know. They never
// change the call's result.
#ifndef FBTRNS_CHECKNOTES_H
#define FBTRNS_CHECKNOTES_H

#include <functional>

#include "CheckPlaces.h"
#include "Diagnostic.h"
#include "DropCauses.h"
#include "QZEFbTrns/QZEFbObserver.h"

// Each note as it is found, so that none is held: emit is called once per
// note. record: the call's record after development, for what a note says
// of it. viewFileOpened: false when View.hfs could not be opened (reported
// already, so its empty table is no news). drops: the records left out, the
// cause of a note that names one.
void AddTableNotes(const QZEFbTables &tables, const QZEEdtIOMFbusData &record,
                   const CheckPlaces &places, bool viewFileOpened, const DropCauses &drops,
                   const std::function<void(const Diagnostic &)> &emit);

#endif
