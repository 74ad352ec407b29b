/* SPDX-License-Identifier: MIT */
// Stand-in of the environment's engineering data access library libqzeeda:
// the file map, the project path class with its resolvers, and the engineering
// data classes whose small members live in libQZEFbTrns.
#ifndef LIBQZEEDA_H
#define LIBQZEEDA_H

#include "QZEEdaApi.h"
#include "QZEEdaFileMap.h"
#include "QZEFilePath.h"
#include "QZEEdaClasses.h"

#endif
