/* SPDX-License-Identifier: MIT */
// An array of unsigned values with an append, an ordered insert and a delete by
// value, for the engineering tools. The array is not kept sorted by itself:
// Add appends wherever the value falls, Insert orders only relative to the
// elements already there.
#ifndef QZEEDAUINTARRAY_H
#define QZEEDAUINTARRAY_H

#include "QZPlatform.h"
#include "QZEFbTrns/QZEFbTrnsExport.h"

class QZEFBTRNS_API CQZEEdaUIntArray {
public:
    CQZEEdaUIntArray();
    ~CQZEEdaUIntArray();
    CQZEEdaUIntArray(const CQZEEdaUIntArray &) = delete;
    CQZEEdaUIntArray &operator=(const CQZEEdaUIntArray &) = delete;

    // Appends value; returns its index, the size before the call.
    int Add(unsigned int value);
    // Inserts value before the first greater element and returns 1, or, when
    // there is none, appends it and returns its index. Equal values go after
    // the ones present.
    int Insert(unsigned int value);
    // Removes the first element equal to value: 1, or 0 when there is none.
    int Delete(unsigned int value);

    // Indexes are not checked: 0 to GetSize() - 1.
    unsigned int GetAt(int index) const;
    unsigned int operator[](int index) const;
    void RemoveAt(int index, int count);
    int GetSize() const;

    CUIntArray values;
};

#endif
