// SPDX-License-Identifier: MIT
// A narrow text with value semantics. The buffer is allocated exactly for the
// text; an empty text holds no buffer, yet always converts to "".
#include <stdio.h>
#include <string.h>

#include <new>

#include "QZPlatform.h"
#include "QZPlatformAlloc.h"

static const char kEmptyText[] = "";

static int TextLength(const char *text) {
    if (text == nullptr) return 0;
    size_t length = strlen(text);
    if (length > (size_t)INT32_MAX - 1) throw std::bad_alloc();
    return (int)length;
}

// The new buffer is filled before the old one is released, so a text may be
// assigned or appended from within itself.
void CString::Adopt(char *text, int length) {
    QzRelease(m_text);
    m_text = text;
    m_length = length;
}

void CString::Assign(const char *text, int length) {
    if (text == nullptr || length <= 0) {
        Adopt(nullptr, 0);
        return;
    }
    char *buffer = (char *)QzAllocate((size_t)length + 1);
    memcpy(buffer, text, (size_t)length);
    buffer[length] = '\0';
    Adopt(buffer, length);
}

void CString::Append(const char *text, int length) {
    if (text == nullptr || length <= 0) return;
    if (length > INT32_MAX - 1 - m_length) throw std::bad_alloc();
    int total = m_length + length;
    char *buffer = (char *)QzAllocate((size_t)total + 1);
    if (m_length != 0) memcpy(buffer, m_text, (size_t)m_length);
    memcpy(buffer + m_length, text, (size_t)length);
    buffer[total] = '\0';
    Adopt(buffer, total);
}

CString::CString() : m_text(nullptr), m_length(0) {}

CString::CString(const char *text) : m_text(nullptr), m_length(0) {
    Assign(text, TextLength(text));
}

// Takes length bytes as they are; the source need not be zero-terminated.
CString::CString(const char *text, int length) : m_text(nullptr), m_length(0) {
    Assign(text, length);
}

CString::CString(const CString &other) : m_text(nullptr), m_length(0) {
    Assign(other.m_text, other.m_length);
}

CString::CString(CString &&other) noexcept : m_text(other.m_text), m_length(other.m_length) {
    other.m_text = nullptr;
    other.m_length = 0;
}

CString::~CString() { QzRelease(m_text); }

CString &CString::operator=(const CString &other) {
    if (this != &other) Assign(other.m_text, other.m_length);
    return *this;
}

CString &CString::operator=(CString &&other) noexcept {
    if (this != &other) {
        QzRelease(m_text);
        m_text = other.m_text;
        m_length = other.m_length;
        other.m_text = nullptr;
        other.m_length = 0;
    }
    return *this;
}

CString &CString::operator=(const char *text) {
    Assign(text, TextLength(text));
    return *this;
}

int CString::GetLength() const { return m_length; }
bool CString::IsEmpty() const { return m_length == 0; }
void CString::Empty() { Adopt(nullptr, 0); }

// An index outside the text reads as the terminating zero.
char CString::GetAt(int index) const {
    return index >= 0 && index < m_length ? m_text[index] : '\0';
}
char CString::operator[](int index) const { return GetAt(index); }

CString::operator const char *() const { return GetString(); }
const char *CString::GetString() const { return m_text != nullptr ? m_text : kEmptyText; }

CString &CString::operator+=(const CString &text) {
    Append(text.m_text, text.m_length);
    return *this;
}

CString &CString::operator+=(const char *text) {
    Append(text, TextLength(text));
    return *this;
}

CString &CString::operator+=(char c) {
    Append(&c, 1);
    return *this;
}

CString operator+(const CString &a, const char *b) {
    CString result(a);
    result += b;
    return result;
}

bool operator==(const CString &a, const char *b) {
    return strcmp(a.GetString(), b != nullptr ? b : kEmptyText) == 0;
}

bool operator==(const CString &a, const CString &b) {
    return a.m_length == b.m_length && strcmp(a.GetString(), b.GetString()) == 0;
}

void CString::Format(const char *format, ...) {
    va_list args;
    va_start(args, format);
    try {
        FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// Short results are formatted on the stack; longer ones are formatted again
// into a buffer of their exact size. The format may be this string's own text.
void CString::FormatV(const char *format, va_list args) {
    if (format == nullptr) {
        Empty();
        return;
    }
    char small[256];
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(small, sizeof small, format, args);
    if (length < 0 || length == INT32_MAX) {
        va_end(again);
        Empty();  // an encoding error leaves nothing sensible to show
        return;
    }
    if ((size_t)length < sizeof small) {
        va_end(again);
        Assign(small, length);
        return;
    }
    char *buffer;
    try {
        buffer = (char *)QzAllocate((size_t)length + 1);
    } catch (...) {
        va_end(again);
        throw;
    }
    vsnprintf(buffer, (size_t)length + 1, format, again);
    va_end(again);
    Adopt(buffer, length);
}
