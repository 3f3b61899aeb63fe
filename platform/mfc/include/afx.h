// Core of the framework: objects with run-time classes, exceptions, strings.
#pragma once

#ifndef _MBCS
#define _MBCS
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tchar.h>
#include <mbstring.h>
#include <stdarg.h>
#include <string>

#define AFXAPI
#define AFX_CDECL __cdecl
#define AFX_INLINE inline
#define afx_msg

#ifndef ASSERT
// The expression is dropped without being evaluated, so a call whose effect is needed belongs in
// VERIFY, which still runs it.
#define ASSERT(f) ((void)0)
#endif
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)
#define UNUSED_ALWAYS(x) ((void)(x))

struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

class CObject;
class CArchive;

// Run-time class: name, size and base chain; a factory when dynamically creatable.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    // Null for a class set up with IMPLEMENT_DYNAMIC: its type can be tested, but there is no
    // factory.
    CObject* (*m_pfnCreateObject)();
    // A function rather than a pointer to the base's record, since that record is a static inside
    // the base's GetThisClass.
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Access is left at public, so members that follow need their own specifier to be private.
#define DECLARE_DYNAMIC(class_name)                     \
public:                                                 \
    static CRuntimeClass* GetThisClass();               \
    virtual CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                   \
    DECLARE_DYNAMIC(class_name)                         \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// One static record per class; GetThisClass and GetRuntimeClass answer the same address for it.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)             \
    CRuntimeClass* class_name::GetThisClass() {                                     \
        static CRuntimeClass rc = { #class_name, (int)sizeof(class_name), 0xFFFF,   \
                                    pfnNew, &base_class_name::GetThisClass };       \
        return &rc;                                                                 \
    }                                                                               \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

// The class needs a default constructor, and cannot be abstract, because the factory runs a plain
// new.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                        \
    CObject* class_name::CreateObject() { return new class_name; }              \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)

// The schema number is dropped; the class gets dynamic creation and no more.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema) IMPLEMENT_DYNCREATE(class_name, base_class_name)

class CObject {
public:
    virtual ~CObject() = default;
    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const {}

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Downcast only when the run-time class allows it; null otherwise.
template <class T>
T* DYNAMIC_DOWNCAST_T(CObject* p)
{
    // T needs its own DECLARE_DYNAMIC. Without it RUNTIME_CLASS(T) finds the base's GetThisClass,
    // and any object of that base would pass the test.
    return (p && p->IsKindOf(RUNTIME_CLASS(T))) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST_T<class_name>(object)
// No run-time test here: the caller must already know the object's class.
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

#include "afxstr.h"
#include "afxexcept.h"
#include "afxfile.h"
