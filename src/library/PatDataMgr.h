// The pattern library of one kind and one mode.
#pragma once

#include <afxwin.h>

class CPatDataMgr {
public:
    CPatDataMgr() = default;
    virtual ~CPatDataMgr() = default;
};
