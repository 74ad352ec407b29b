/* SPDX-License-Identifier: MIT */
// Notes of fbtrns check's own, from the tables the call read: what the
// library takes silently and an engineer would want to know. They never
// change the call's result.
#ifndef FBTRNS_CHECKNOTES_H
#define FBTRNS_CHECKNOTES_H

#include <vector>

#include "CheckPlaces.h"
#include "Diagnostic.h"
#include "QZEFbTrns/QZEFbObserver.h"

// viewFileOpened: false when View.hfs could not be opened (reported already,
// so its empty table is no news).
void AddTableNotes(const QZEFbTables &tables, const CheckPlaces &places, bool viewFileOpened,
                   std::vector<Diagnostic> *notes);

#endif
