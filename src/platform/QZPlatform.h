/* SPDX-License-Identifier: MIT */
// The platform layer: the subset of the Windows API and of the class library
// that the environment's libraries and this product use, with the same names.
// On Windows the Windows half is the real API; the class-library half is ours
// on every system. This header alone knows which system it is on.
#ifndef QZPLATFORM_H
#define QZPLATFORM_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#if defined(_WIN32)
#  if defined(QZPLATFORM_BUILD)
#    define QZPLATFORM_API __declspec(dllexport)
#  else
#    define QZPLATFORM_API __declspec(dllimport)
#  endif
#  include <windows.h>
#else
#  define QZPLATFORM_API __attribute__((visibility("default")))

typedef int BOOL;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef void *HINSTANCE;
#  ifndef TRUE
#    define TRUE 1
#    define FALSE 0
#  endif
#  define INVALID_FILE_ATTRIBUTES  ((DWORD)0xFFFFFFFF)
#  define FILE_ATTRIBUTE_READONLY  ((DWORD)0x00000001)
#  define FILE_ATTRIBUTE_DIRECTORY ((DWORD)0x00000010)
#  define FILE_ATTRIBUTE_NORMAL    ((DWORD)0x00000080)

// Attributes of a file or folder; INVALID_FILE_ATTRIBUTES when it cannot be
// found or queried. Paths have Windows meaning (see QZPlatformResolvePath).
extern "C" QZPLATFORM_API DWORD GetFileAttributesA(const char *path);
#endif

// ---------------------------------------------------------------------------
// Paths and files
// ---------------------------------------------------------------------------

// Paths keep their Windows meaning on every system: '\' and '/' both separate
// folders, and a name that does not exist exactly is matched case-blind in its
// folder, as on a Windows file system. Writes the native path for winPath into
// native (size bytes, zero-terminated); returns 0, or non-zero when it does not
// fit. A name that matches nothing is kept as written.
extern "C" QZPLATFORM_API unsigned int QZPlatformResolvePath(const char *winPath, char *native,
                                                              size_t size);

// A read-only view of a whole file: its bytes in private memory, followed by a
// zero byte. address is never null after a successful map, also for an empty
// file (size 0).
struct QZFileView {
    const void *address;
    uint64_t size;
    void *handle;   // platform's own
};

// Takes the file's bytes as they stand at one moment: what another program
// does to the file meanwhile (truncate, grow, rewrite in place, replace,
// delete) never faults the caller, and a file that changes while it is read
// is read again. Returns 0, or an errno number when the file is missing
// (ENOENT), a folder (EISDIR), cannot be read, could not be read at one
// moment (EAGAIN) or holds more than 1 GiB (EFBIG, before any byte is
// copied); on Windows too, so that strerror describes it in the same words
// everywhere.
extern "C" QZPLATFORM_API unsigned int QZPlatformMapFile(const char *winPath, QZFileView *view);
extern "C" QZPLATFORM_API void QZPlatformUnmapFile(QZFileView *view);

// ---------------------------------------------------------------------------
// Random bytes
// ---------------------------------------------------------------------------

// Fills size bytes at buffer from the system's source of random bytes, for
// keys that input must not be able to guess. Returns 0, or an errno number
// when the system gives none (the buffer is then undefined).
extern "C" QZPLATFORM_API unsigned int QZPlatformRandomBytes(void *buffer, size_t size);

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------

// A block of at least size bytes for memory that is written whole soon after
// (a table zero-filled, a file read in), or null; released by
// QZPlatformFreeBlock (null allowed). Where the system can, a large block
// comes in huge pages, so that its first touch in a fresh process costs a page
// fault per 2 MiB instead of one per 4 KiB (and is faulted in at once, below).
// On Linux a thread keeps the blocks of 64 KiB or more that it releases (up to
// 16 of them and 64 MiB) for its next requests, until it ends or calls
// QZPlatformReleaseKeptBlocks; their bytes are whatever they held.
extern "C" QZPLATFORM_API void *QZPlatformAllocateBlock(size_t size);
extern "C" QZPLATFORM_API void QZPlatformFreeBlock(void *block);
// Frees the blocks the calling thread keeps: a program done with its calls,
// or one that measures a call's memory, has them back at once.
extern "C" QZPLATFORM_API void QZPlatformReleaseKeptBlocks(void);
// On Linux a fresh large block is faulted in before it is handed out, a huge
// page at a time while the pages come fast; once one takes longer than this
// many nanoseconds (on a virtual machine: the host had taken it back), the
// rest of the block by several threads at once. 0 restores the default of
// 1 ms; a test sets 1 to take the parallel way at every block.
extern "C" QZPLATFORM_API void QZPlatformSetSlowFaultTime(unsigned long nanoseconds);

// ---------------------------------------------------------------------------
// Threads
// ---------------------------------------------------------------------------

// A value of each thread, null until the thread sets it, handed to end(value)
// when a thread that set it ends (the process's end is no thread's end).
// QZPlatformThreadSlot returns the slot, or 0 when the system has none left.
extern "C" QZPLATFORM_API unsigned long QZPlatformThreadSlot(void (*end)(void *value));
extern "C" QZPLATFORM_API void *QZPlatformThreadValue(unsigned long slot);
extern "C" QZPLATFORM_API void QZPlatformSetThreadValue(unsigned long slot, void *value);

// ---------------------------------------------------------------------------
// The class library subset
// ---------------------------------------------------------------------------

class CArchive;
class CDumpContext;
class CWnd;
struct CRuntimeClass {
    const char *m_lpszClassName;
    int m_nObjectSize;
    const CRuntimeClass *m_pBaseClass;
};

// The class library's allocator. Objects of the class library and of the
// environment's classes are allocated and freed through it.
QZPLATFORM_API void *AfxAllocMemory(size_t size);   // throws std::bad_alloc
QZPLATFORM_API void AfxFreeMemory(void *block);

// Root of the class library's classes. The virtual functions stand in the class
// library's order: GetRuntimeClass, destructor, Serialize, AssertValid, Dump.
class QZPLATFORM_API CObject {
public:
    virtual const CRuntimeClass *GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive &archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext &context) const;

    static void *operator new(size_t size);
    static void *operator new[](size_t size);
    static void operator delete(void *block);
    static void operator delete[](void *block);

    static const CRuntimeClass classCObject;

protected:
    CObject();
    CObject(const CObject &) = default;
    CObject &operator=(const CObject &) = default;
};

// A narrow text with value semantics. Allocation failure throws std::bad_alloc.
class QZPLATFORM_API CString {
public:
    CString();
    CString(const char *text);                 // null gives an empty text
    CString(const char *text, int length);
    CString(const CString &other);
    CString(CString &&other) noexcept;
    ~CString();
    CString &operator=(const CString &other);
    CString &operator=(CString &&other) noexcept;
    CString &operator=(const char *text);

    int GetLength() const;
    bool IsEmpty() const;
    void Empty();
    char GetAt(int index) const;
    char operator[](int index) const;
    operator const char *() const;             // always a zero-terminated text
    const char *GetString() const;

    CString &operator+=(const CString &text);
    CString &operator+=(const char *text);
    CString &operator+=(char c);
    friend QZPLATFORM_API CString operator+(const CString &a, const char *b);
    friend QZPLATFORM_API bool operator==(const CString &a, const char *b);
    friend QZPLATFORM_API bool operator==(const CString &a, const CString &b);

    // printf-compatible formatting into this string.
    void Format(const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(const char *format, va_list args);

    // Loads string resource id from the chain of resource modules, first
    // registered module first. FALSE and an empty text when no module has it.
    BOOL LoadString(UINT id);

private:
    char *m_text;     // null while empty
    int m_length;
    void Assign(const char *text, int length);
    void Append(const char *text, int length);
    void Adopt(char *text, int length);  // takes a buffer of QzAllocate
};

// The class library's array of unsigned values.
class QZPLATFORM_API CUIntArray : public CObject {
public:
    CUIntArray();
    ~CUIntArray() override;
    CUIntArray(const CUIntArray &) = delete;
    CUIntArray &operator=(const CUIntArray &) = delete;

    int GetSize() const;
    int GetUpperBound() const;
    void SetSize(int newSize);
    void RemoveAll();
    UINT GetAt(int index) const;
    void SetAt(int index, UINT value);
    UINT &ElementAt(int index);
    UINT operator[](int index) const;
    UINT &operator[](int index);
    void SetAtGrow(int index, UINT value);
    int Add(UINT value);
    void InsertAt(int index, UINT value, int count = 1);
    void RemoveAt(int index, int count = 1);

private:
    UINT *m_data;
    int m_size;
    int m_capacity;
};

// ---------------------------------------------------------------------------
// Extension modules and the resource chain
// ---------------------------------------------------------------------------

// One string resource of a module.
struct QZStringResource {
    UINT id;
    const char *text;
};

// The state of an extension library, filled by AfxInitExtensionModule. A module
// that holds string resources sets strings and stringCount before.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HINSTANCE hModule;
    const QZStringResource *strings;
    UINT stringCount;
};

QZPLATFORM_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE &state, HINSTANCE hModule);
QZPLATFORM_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE &state);

// Adds its module to the chain of modules searched for resources while it
// lives; AfxTermExtensionModule of the module ends it.
class QZPLATFORM_API CDynLinkLibrary : public CObject {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE &state);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary &) = delete;
    CDynLinkLibrary &operator=(const CDynLinkLibrary &) = delete;

    AFX_EXTENSION_MODULE *m_state;
    CDynLinkLibrary *m_next;
};

// Number of modules in the chain now (for tests of load and unload).
extern "C" QZPLATFORM_API unsigned int QZPlatformResourceModuleCount(void);

// Test seam: runs work(context) with the resource chain's lock held, as a
// thread caught inside a registration or LoadString holds it.
extern "C" QZPLATFORM_API void QZPlatformWithResourceChainLocked(void (*work)(void *),
                                                                 void *context);

// Fault seam for tests: the n-th allocation of the class library from now
// (AfxAllocMemory, CString, CUIntArray) throws std::bad_alloc; 0 turns it off.
extern "C" QZPLATFORM_API void QZPlatformFailAllocation(unsigned long n);

// Opens a file that a command line names (a native path) for reading: 0
// and the stream, to be closed with fclose; EISDIR for a folder;
// QZPLATFORM_NOT_REGULAR_FILE for a FIFO, a device or any other file that
// is not a regular one, which is refused without waiting for a writer and
// never read; or the system's errno.
#define QZPLATFORM_NOT_REGULAR_FILE 0xFFFFFFFEu
extern "C" QZPLATFORM_API unsigned int QZPlatformOpenRegularFile(const char *path, FILE **file);

// 1 when the process's standard output is a terminal (a console on
// Windows, whose escape sequences it turns on for colours), 0 when it is a
// file or a pipe.
extern "C" QZPLATFORM_API int QZPlatformStandardOutputIsTerminal(void);

#endif
