// SPDX-License-Identifier: MIT
// The class library's array of unsigned values: a store that grows by
// doubling, new elements zero. Reads and writes through GetAt and SetAt
// outside the array are ignored (GetAt reads 0); ElementAt and the
// subscript by reference expect a valid index.
#include <string.h>

#include <new>

#include "QZPlatform.h"
#include "QZPlatformAlloc.h"

static const int kMinCapacity = 4;

CUIntArray::CUIntArray() : m_data(nullptr), m_size(0), m_capacity(0) {}
CUIntArray::~CUIntArray() { QzRelease(m_data); }

int CUIntArray::GetSize() const { return m_size; }
int CUIntArray::GetUpperBound() const { return m_size - 1; }

void CUIntArray::SetSize(int newSize) {
    if (newSize <= 0) {
        RemoveAll();
        return;
    }
    if (newSize > m_capacity) {
        int capacity = m_capacity < kMinCapacity ? kMinCapacity : m_capacity;
        while (capacity < newSize) capacity = capacity > INT32_MAX / 2 ? newSize : capacity * 2;
        if ((size_t)capacity > SIZE_MAX / sizeof(UINT)) throw std::bad_alloc();
        UINT *data = (UINT *)QzAllocate((size_t)capacity * sizeof(UINT));
        if (m_size != 0) memcpy(data, m_data, (size_t)m_size * sizeof(UINT));
        QzRelease(m_data);
        m_data = data;
        m_capacity = capacity;
    }
    if (newSize > m_size) memset(m_data + m_size, 0, (size_t)(newSize - m_size) * sizeof(UINT));
    m_size = newSize;
}

void CUIntArray::RemoveAll() {
    QzRelease(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

UINT CUIntArray::GetAt(int index) const {
    return index >= 0 && index < m_size ? m_data[index] : 0;
}

void CUIntArray::SetAt(int index, UINT value) {
    if (index >= 0 && index < m_size) m_data[index] = value;
}

UINT &CUIntArray::ElementAt(int index) { return m_data[index]; }
UINT CUIntArray::operator[](int index) const { return GetAt(index); }
UINT &CUIntArray::operator[](int index) { return m_data[index]; }

void CUIntArray::SetAtGrow(int index, UINT value) {
    if (index < 0) return;
    if (index >= m_size) {
        if (index == INT32_MAX) throw std::bad_alloc();
        SetSize(index + 1);
    }
    m_data[index] = value;
}

int CUIntArray::Add(UINT value) {
    int index = m_size;
    SetAtGrow(index, value);
    return index;
}

// Inserting at or beyond the end grows the array; the gap reads 0.
void CUIntArray::InsertAt(int index, UINT value, int count) {
    if (index < 0 || count <= 0) return;
    int oldSize = m_size;
    int base = index < oldSize ? oldSize : index;
    if (count > INT32_MAX - base) throw std::bad_alloc();
    SetSize(base + count);
    if (index < oldSize)
        memmove(m_data + index + count, m_data + index, (size_t)(oldSize - index) * sizeof(UINT));
    for (int i = 0; i < count; ++i) m_data[index + i] = value;
}

// A range reaching past the end is cut at the end.
void CUIntArray::RemoveAt(int index, int count) {
    if (index < 0 || index >= m_size || count <= 0) return;
    if (count > m_size - index) count = m_size - index;
    int tail = m_size - index - count;
    if (tail != 0)
        memmove(m_data + index, m_data + index + count, (size_t)tail * sizeof(UINT));
    m_size -= count;
}
