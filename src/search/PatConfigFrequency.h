// One bar frequency that a market of the search configuration offers.
#pragma once

#include <afx.h>

class CPatConfigFrequency : public CObject {
    DECLARE_SERIAL(CPatConfigFrequency)
public:
    CPatConfigFrequency() = default;
    ~CPatConfigFrequency() override = default;

    void Copy(const CPatConfigFrequency& src);

    int m_nType = -1;     // bar frequency code
    CString m_strName;    // caption of the frequency combo box
    int m_nDefault = -1;  // 1: preselected in the combo box
    int m_nReqType = -1;  // sent to the service in place of the type when above 0
};
