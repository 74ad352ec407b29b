// SPDX-License-Identifier: MIT
// Root of the class library's classes. The virtual functions other than the
// destructor do nothing here; classes override what they need.
#include "QZPlatform.h"

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr};

CObject::CObject() {}
CObject::~CObject() {}

const CRuntimeClass *CObject::GetRuntimeClass() const { return &classCObject; }
void CObject::Serialize(CArchive &) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext &) const {}

void *CObject::operator new(size_t size) { return AfxAllocMemory(size); }
void *CObject::operator new[](size_t size) { return AfxAllocMemory(size); }
void CObject::operator delete(void *block) { AfxFreeMemory(block); }
void CObject::operator delete[](void *block) { AfxFreeMemory(block); }
