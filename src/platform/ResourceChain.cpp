// SPDX-License-Identifier: MIT
// The chain of extension modules searched for resources. Shared libraries
// register from their load code in dependency order, possibly before this
// library's own globals are constructed, so the chain is built on first use;
// it is never destroyed, because modules unregister from their unload code
// at process exit as well. Texts are looked up under the lock shared, so that
// threads writing warnings at once do not queue; the chain changes under it
// alone.
#include <mutex>
#include <shared_mutex>  // std::shared_lock

#include "QZPlatform.h"
#include "QZStripedLock.h"

namespace {
// Held shared by every text lookup, and so written at every warning on every
// thread: striped.
using ChainLock = QzStripedLock<struct ChainTag>;

struct ResourceChain {
    ChainLock mutex;
    CDynLinkLibrary *head = nullptr;  // first registered first
};

ResourceChain &Chain() {
    static ResourceChain *chain = new ResourceChain;
    return *chain;
}

// Takes library out of the chain, if it is there. The caller holds the lock.
void Unlink(ResourceChain &chain, CDynLinkLibrary *library) {
    for (CDynLinkLibrary **link = &chain.head; *link != nullptr; link = &(*link)->m_next) {
        if (*link == library) {
            *link = library->m_next;
            library->m_next = nullptr;
            return;
        }
    }
}
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE &state, HINSTANCE hModule) {
    if (hModule == nullptr) return FALSE;  // a module is known by its handle
    state.hModule = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

// Ends every CDynLinkLibrary of the module; they are unlinked under the lock
// and deleted after it, since their destructors take the lock themselves.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE &state) {
    ResourceChain &chain = Chain();
    CDynLinkLibrary *ended = nullptr;
    {
        std::lock_guard<ChainLock> lock(chain.mutex);
        CDynLinkLibrary **link = &chain.head;
        while (*link != nullptr) {
            CDynLinkLibrary *library = *link;
            if (library->m_state == &state) {
                *link = library->m_next;
                library->m_next = ended;
                ended = library;
            } else {
                link = &library->m_next;
            }
        }
    }
    while (ended != nullptr) {
        CDynLinkLibrary *next = ended->m_next;
        ended->m_next = nullptr;
        delete ended;
        ended = next;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE &state) : m_state(&state), m_next(nullptr) {
    ResourceChain &chain = Chain();
    std::lock_guard<ChainLock> lock(chain.mutex);
    CDynLinkLibrary **link = &chain.head;
    while (*link != nullptr) link = &(*link)->m_next;
    *link = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    ResourceChain &chain = Chain();
    std::lock_guard<ChainLock> lock(chain.mutex);
    Unlink(chain, this);
}

extern "C" unsigned int QZPlatformResourceModuleCount(void) {
    ResourceChain &chain = Chain();
    std::shared_lock<ChainLock> lock(chain.mutex);
    unsigned int count = 0;
    for (CDynLinkLibrary *library = chain.head; library != nullptr; library = library->m_next)
        ++count;
    return count;
}

extern "C" void QZPlatformWithResourceChainLocked(void (*work)(void *), void *context) {
    if (work == nullptr) return;
    ResourceChain &chain = Chain();
    std::lock_guard<ChainLock> lock(chain.mutex);
    work(context);
}

// The text is copied under the lock, so a module cannot unload while it is read.
BOOL CString::LoadString(UINT id) {
    ResourceChain &chain = Chain();
    std::shared_lock<ChainLock> lock(chain.mutex);
    for (CDynLinkLibrary *library = chain.head; library != nullptr; library = library->m_next) {
        const AFX_EXTENSION_MODULE *state = library->m_state;
        for (UINT i = 0; state->strings != nullptr && i < state->stringCount; ++i) {
            if (state->strings[i].id == id) {
                *this = state->strings[i].text;
                return TRUE;
            }
        }
    }
    Empty();
    return FALSE;
}
