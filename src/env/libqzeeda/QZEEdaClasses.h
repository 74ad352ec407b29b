// Engineering data classes whose small members (copy operations, forwarding
// members, the CSV classes' constructors, destructors and virtual tables) are
// defined in libQZEFbTrns; their other members live here in libqzeeda.
#ifndef QZEEDACLASSES_H
#define QZEEDACLASSES_H

#include "QZEEdaApi.h"

// Declared with the path getters issue.

#endif
