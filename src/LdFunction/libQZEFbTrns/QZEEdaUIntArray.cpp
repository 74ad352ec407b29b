// SPDX-License-Identifier: MIT
// The unsigned integer array of the engineering tools, over the class
// library's CUIntArray.
#include "QZEFbTrns/QZEEdaUIntArray.h"

CQZEEdaUIntArray::CQZEEdaUIntArray() {}
CQZEEdaUIntArray::~CQZEEdaUIntArray() {}

int CQZEEdaUIntArray::Add(unsigned int value) {
    int index = values.GetSize();
    values.SetAtGrow(index, value);
    return index;
}

// An insert before an element returns 1, whatever its index; only an append
// returns the new element's index.
int CQZEEdaUIntArray::Insert(unsigned int value) {
    int size = values.GetSize();
    for (int i = 0; i < size; i++) {
        if (values.GetAt(i) > value) {
            values.InsertAt(i, value, 1);
            return 1;
        }
    }
    values.SetAtGrow(size, value);
    return size;
}

int CQZEEdaUIntArray::Delete(unsigned int value) {
    int size = values.GetSize();
    for (int i = 0; i < size; i++) {
        if (values.GetAt(i) == value) {
            values.RemoveAt(i, 1);
            return 1;
        }
    }
    return 0;
}

unsigned int CQZEEdaUIntArray::GetAt(int index) const { return values.GetAt(index); }
unsigned int CQZEEdaUIntArray::operator[](int index) const { return values.GetAt(index); }
void CQZEEdaUIntArray::RemoveAt(int index, int count) { values.RemoveAt(index, count); }
int CQZEEdaUIntArray::GetSize() const { return values.GetSize(); }
